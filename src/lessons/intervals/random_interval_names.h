#pragma once
// The random tasks of the interval lessons: interval names to write (38, 41,
// 42, 45) and interval kinds to find in a key (50).
#include <QString>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/control_array.h"

namespace tq {

// The names the label indexes 1..12 of an exercise hold so far; entry i is
// label i's caption ("" while it has none). Entry 0 is never read.
using UsedIntervalNames = std::vector<QString>;

// Writes a random interval name, in the player's terminology
// (g.nIntervalTerm), into the caption of label `Index` of `objLabel`.
// Restricted: only perfect unisons, fourths, fifths and octaves and major or
// minor seconds, thirds, sixths and sevenths (twelve names); unrestricted:
// also diminished and augmented ones, where lessons 42 and 45 turn a
// diminished second into a major one. Labels 1..12 take a name that no entry
// 1..12 of `used` holds: a used major or minor name becomes the other one of
// its number when that one is free, any other used name is drawn again.
// A label above 12 takes its first draw. No label array: nothing happens.
void SetRandomIntervalName(int Index, const UsedIntervalNames& used, bool restricted, ControlArray<Label>* objLabel);

// Draws an interval kind to find in a major key (`major` non-zero) or a
// harmonic minor key: its description, as GetIntervalSymbol reads it, goes
// into `description`; the result is how many different intervals of that
// kind the key holds (1..5).
int GetRandomIntervalKind(QString& description, int major);

}  // namespace tq
