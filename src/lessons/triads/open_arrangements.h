#pragma once
// Lesson 61: two triads described in words ("a) The first inversion of the
// diminished triad of D"), each with three bars of a grand staff; in each
// bar the student writes a different four-part open-position arrangement of
// its triad, with accidentals or with the key signature at the start of
// the item's first bar.
#include <QString>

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

// A bar of lesson 61 whose three upper voices stand in close position.
inline const QString kNotInOpenPosition = QStringLiteral("Not in open position.");

// Staves 1..7 the upper row, 8..14 the lower; item g (1, 2) has the bars on
// upper staves 3g - 1 .. 3g + 1 and the staves under them. Item g's text is
// lblAs(g), its letter's sign AccidentalSymbol(g), its key the hidden
// ChordSymbol(g).
void SetupWriteOpenArrangements(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                                ControlArray<tq::Clef>& ClefSymbol, ControlArray<Label>& lblAs,
                                ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                                ControlArray<Accidental>& AccidentalSymbol, ControlArray<MusicKey>& ChordSymbol);

// Each bar holds its item's triad in four parts in the asked position and
// in open position (a member of the triad left out between two of the
// three upper voices; upper voices in close position are red "Not in open
// position."), 16.6667 a bar. An item's first bar may carry its key signature on both
// staves, which then holds for the item's three bars; a wrong one turns
// red and costs the first bar. Of equal arrangements of an item the first
// scores and each later one earns nothing, red "Incorrect Notes.".
void CalculateWriteOpenArrangements(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines,
                                    ControlArray<tq::Clef>& ClefSymbol, ControlArray<Label>& lblAs,
                                    ControlArray<Accidental>& KeySign, ControlArray<MusicKey>& ChordSymbol);

}  // namespace tq
