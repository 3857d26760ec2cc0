#pragma once
// Slurs and phrase marks that the student writes stand clear of what they
// span. Each starts from where it was put (its HomeTop) and moves away from
// the heads, an arch up and a curve below down, a pixel at a time, until its
// ink keeps kArchClearance from every head, sign, leger line, stem and dot
// of its staff beneath it, from the numerals written under them and from the
// marks of its staff already placed: the shorter marks first, so that a mark
// spanning others arches over them. Grading reads a mark's Left, Width and
// CurveDirection, never its Top.
#include "platform/control_array.h"
#include "symbols/music_key.h"
#include "symbols/phrase.h"

namespace tq {

class LessonFrame;

// Three pixels: two of white at 1x with room for the curve's antialiasing.
inline constexpr double kArchClearance = 45;

// Places every mark of `marks` in use (column 5) again, staff by staff, from
// its HomeTop; an arch goes no higher than its frame's top, a curve below
// no lower than its frame's bottom. The numerals in use (column 4) of
// `numerals`, where given, count as the ink of their staff.
void ArchPhraseMarks(ControlArray<Phrase>& marks, const ControlArray<MusicKey>* numerals = nullptr);
// The same for the frame's slurs and phrase marks, clear of its numerals.
void ArchPhraseMarks(LessonFrame& frm);

}  // namespace tq
