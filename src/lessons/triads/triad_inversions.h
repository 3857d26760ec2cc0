#pragma once
// Lesson 55: a triad and its two inversions on each of two given notes.
// Two groups of three bars (staves 2-4 and 5-7); the first bar of each
// group holds its given note (NoteSymbol 1 and 2), the tonic of a key of
// the exercise's mode, with its accidental written. The student writes the
// triad in root position on the given note, then its first and second
// inversions in the group's next two bars.
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

void SetupWriteTriadInversions(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                               ControlArray<tq::Clef>& ClefSymbol, ControlArray<Staff>& StaffLines);

// Each bar holds the given note's triad (major when the instruction says
// "major", else minor) in its position, 16.6667 a bar; the three bars of a
// group must be three different arrangements: of two alike the first
// scores and the later one earns nothing, red "Incorrect Notes.".
void CalculateWriteTriadInversions(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines,
                                   ControlArray<tq::Clef>& ClefSymbol);

}  // namespace tq
