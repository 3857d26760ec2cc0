#pragma once
// Where the clef stands on the standard staff, the staff segment of the chord
// and standard layouts (Top 465, its top line 30 pixels down), which the
// generators that lay out staves of their own on the same pattern follow.
namespace tq {

constexpr double kTrebleClefTop = 645;      // the Top of a treble clef
constexpr double kBassClefTop = 360;        // of a bass clef on the same staff
constexpr double kLowerBassClefTop = 1680;  // of a bass clef on the staff below it in a pair

constexpr double ClefTopOnStaff(bool treble) { return treble ? kTrebleClefTop : kBassClefTop; }

}  // namespace tq
