#pragma once
// Lesson 72's checker: the cadence the student wrote under the end of a
// stored melody (phrase_cadences.h) and its name, graded as one item of 100.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

inline const QString kIncompleteCadence = QStringLiteral("Incomplete cadence.");
inline const QString kIncorrectCadenceKind = QStringLiteral("Incorrect kind of Cadence.");
inline const QString kMissingCadenceName = QStringLiteral("Missing cadence definition");
inline const QString kMisplacedMelodicNote = QStringLiteral("Misplaced melodic note.");

// The cadences tried in order: the degrees of the chords ending bars 3 and 4
// and the two tile captions that name them.
struct PhraseCadence {
    int firstDegree;
    int secondDegree;
    const char* kind;
    const char* numerals;
};

// Grades the exercise: the rhythm of bars 3 and 4 on both rows (lower bar 3
// wrong: every melody note "Incomplete cadence."), then the two chords as
// root-position four-part triads under the melody for each cadence in turn
// (with none passing, only a chord wrong for the nearest cadence is red);
// the first cadence whose two chords pass settles the answer and its tile
// decides (a wrong tile "Incorrect kind of Cadence.", none: the melody
// "Missing cadence definition"); then the voice leading, and no note of the
// student above the melody's last notes ("Misplaced melodic note."). An
// exercise without a loaded melody or whose metre gives no beats counts as
// wrong and marks nothing.
void CalculateWritePhraseCadences(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                                  ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                                  ControlArray<Label>& lblAs, ControlArray<Metre>& tmMeter);

}  // namespace tq
