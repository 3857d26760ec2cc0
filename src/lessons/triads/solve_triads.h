#pragma once
// Lesson 57, solving triads: seven tonic triads of different keys, major or
// minor, in any position, one a bar (written accidentals in exercises 1-2,
// the bars' key signatures in 3-4); under each the student names the root,
// the kind and the position with tiles on three answer lines.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// What an unanswered triad's notes read until it is answered.
inline const QString kMissingTriadIdentification = QStringLiteral("Missing triad identification.");

// Lays out one exercise of lesson 57.
void SetupSolveTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                      ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                      ControlArray<Label>& lblAs, ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                      ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger,
                      ControlArray<Line>& lnThird, ControlArray<Label>& lblPunc);

// Grades lesson 57: a triad scores 14.286 when its root, kind and position
// tiles name its notes.
void CalculateSolveTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                          ControlArray<Label>& lblAs, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                          ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird, ControlArray<Accidental>& KeySign);

}  // namespace tq
