#pragma once
// The check that a student who writes one chord in several positions does
// not write the same arrangement twice (lessons 55 and 73).
#include "platform/control_array.h"
#include "symbols/note.h"

namespace tq {

// What a chord that repeats an earlier one's arrangement reads.
inline const QString kIncorrectNotes = QStringLiteral("Incorrect Notes.");

// Compares the chord on staff segment `nStaffIndex` with the chords on the
// later segments of its group and fails when one of them stands at exactly
// the same heights. A chord is the notes in use (kNoteColumn) tagged with
// its segment; chords are numbered by segment - 1, and chords 1..nGroupSize
// form one group, nGroupSize + 1..6 the other. Heights alone count: the
// notes of each chord are sorted from the lowest, and two chords repeat when
// they hold as many notes at the same Tops, whatever their accidentals.
//
// Every repeating later chord's notes turn red "Incorrect Notes." and its
// segment goes into `nRepeatStaff` (the last one found; left as it was when
// none repeats). A chord of more than four notes is wrong on its own: it
// repeats nothing and is never repeated, and the call for it fails; it does
// not fail the calls for the other chords.
bool CheckChordsDiffer(int nStaffIndex, ControlArray<Note>& objNote, int nGroupSize, int& nRepeatStaff);

}  // namespace tq
