#pragma once
// Distances and choices between two notes, and equal letters among four.
//
// The routines that read notes take the plain values of the notes instead:
//   top1, top2 / NotePlace::Top -> Note::Top (twips)
//   NotePlace::Left             -> Note::Left (twips)
//   NotePlace::NoteLeft         -> Note::NoteLeft (head offset in pixels)
#include <QString>
#include <array>

namespace tq {

// The distance of two notes' tops in staff steps (75 twips), rounded to the
// nearest whole number, halves to even.
int StepsBetween(double top1, double top2);

// The number an interval name ends with ("P8" is 8); 1 when the last
// character is no digit or is 0, so that a unison name gives 1.
int IntervalNumber(const QString& name);

// Where a note stands, as far as telling two notes apart needs.
struct NotePlace {
    double Top = 0;
    double Left = 0;
    int NoteLeft = 0;
};

// The value that belongs to the lower of two notes: the greater Top; at the
// same height the note further left; at the same place value1 when note 1's
// head offset is the smaller, else value2.
int ValueOfLowerNote(const NotePlace& note1, const NotePlace& note2, int value1, int value2);

// The value that belongs to the upper of two notes: the smaller Top; at the
// same height the note further right; at the same place value2 when note 1's
// head offset is the smaller, else value1.
int ValueOfUpperNote(const NotePlace& note1, const NotePlace& note2, int value1, int value2);

// Looks for equal values among slots 1..4 (values[0] is slot 1), testing the
// pairs 1-2, 1-3, 1-4, 2-3, 2-4, 3-4 in that order. The last equal pair wins:
// returns its first slot and writes its second to `second`. Returns 0 and
// leaves `second` alone when no two are equal.
int FindEqualPair(const std::array<int, 4>& values, int& second);

}  // namespace tq
