#pragma once
// The note, rest, clef and accidental palettes: the placing tools of the
// staff canvas. A click presses its tool, which the canvas reads on the
// student's next click; in a lesson that places its answers in boxes a note
// or rest value is placed at once in the first free answer box and nothing
// is pressed.
#include <QString>

#include "platform/control_array.h"
#include "symbols/note.h"

namespace tq {

class LessonFrame;
class PaletteToolbar;

// The palettes' own work for a clicked key (the shared click handler runs
// around it).
void NotesKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);
void RestsKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);
void ClefKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);
void AccidentalsKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);

// Loads a copy of objNote's template beside the first anchor (element 1 ..
// UBound of objLetter) that no note in use stands at, as the lesson's
// BoxTaken rule tells: Left = the anchor's Left + nOffset (under SamePlace
// also its Top, and a shorter stem for eighths and sixteenths), at the first index that is neither in use (column 2 of
// the symbols-in-use table) nor loaded, marked in use, in front and visible.
// A note is added only while objNote's upper bound is below nBounds or an
// index 1 .. UBound of objLetter is free. Index is the new element's index;
// when nothing is created Index is 0 (unchanged when there are no anchors)
// and the result is null.
Note* CreateWholeNote(int& Index, const ControlArrayBase& objLetter, ControlArray<Note>& objNote, int nBounds,
                      int nOffset);

}  // namespace tq
