#pragma once
// Lesson 58: seven triads written without accidentals, one a bar, in root
// position or an inversion; the student adds the accidentals that make each
// a major triad (exercises 1-2) or a minor one (3-4).
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// Triad t (1..7) stands on staff t + 1: its root is NoteSymbol 3t - 2, the
// other two 3t - 1 and 3t; the hidden ChordSymbol(t + 1) records its key,
// mode and position.
void SetupAddTriadAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                              ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                              ControlArray<Staff>& StaffLines);

// Each triad must be the major (or minor) triad of the key its root names
// as the student left it, in its position: 14.286 a triad. A root naming no
// key of the mode fails its triad.
void CalculateAddTriadAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines,
                                  ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol);

}  // namespace tq
