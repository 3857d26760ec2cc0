#pragma once
// The row of staff segments on which lessons 74, 77 and 78 write one given
// chord a bar: a narrow segment that carries the clef alone, then a segment
// a chord, side by side without a gap, each closed by a bar line.
#include <QString>
#include <vector>

#include "lessons/chord_bars.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

// The clef of an exercise by its counter, set on the clef template before
// ClefSymbol(1) is loaded: treble, bass, alto and tenor for counters 2..5,
// and again for 6..9; treble for any other. Alto and tenor are both the C
// clef, the tenor one line (150 twips) higher.
struct ExerciseClef {
    int kind;
    double top;
};
ExerciseClef ClefOfExercise(int counter);

// Loads `count` segments from element `first`, `drop` twips below the
// template, shown: the first 795 wide at the template's Left, the others
// `barWidth` wide, each joining the one before.
void LayOutChordRow(ControlArray<Staff>& StaffLines, int first, int count, double drop,
                    double barWidth = kChordBarWidth);

// Loads bar line i (not yet shown, nothing added to it): at the template's
// Top, closing its segment of a row laid out with `barWidth` (230 twips
// right of its bar's place in a row of the usual bars); the lines of a
// second row of bars stand a row lower.
BarLine& LoadChordBar(ControlArray<BarLine>& Bar, int i, double barWidth = kChordBarWidth);

// Moves the chord of bar i (its notes on the staves `tags`, together) left
// where its ink comes near the bar line closing the bar, as far as what
// stands before it allows: the bar line before it in its row (or else the
// clef bar's clef) and the bar's key signatures `signatures` that are
// shown. Nothing grades where a given chord stands; a student's presses
// find its notes wherever they are.
void KeepChordClearOfItsBarLine(ControlArray<Note>& NoteSymbol, const ControlArray<BarLine>& Bar, int i,
                                const std::vector<QString>& tags, const tq::Clef& clef,
                                const std::vector<const Accidental*>& signatures);

}  // namespace tq
