#pragma once
// The rhythm of one bar of a written cadence: do the bar's chords fill it
// exactly? Used by the writing checkers of lessons 68, 70, 71 and 72; the
// caller decides what a wrong bar costs.
#include <QString>

#include "platform/control_array.h"
#include "symbols/note.h"

namespace tq {

// What a wrong bar's notes read.
inline const QString kIncorrectNoteValue = QStringLiteral("Incorrect note value.");

// The notes in use tagged with staff segment `nTag`, read as chords: the
// notes that end at one tick with one value count once. True when those
// chords add up to one bar of metre kind `nPulses` (1..6) with beat code
// `nNoteValue` (0 whole .. 4 sixteenth), and no chord is a half note ending
// at the third quarter (one that straddles the bar's middle). Every note of
// the bar is reset to black first; such a half note turns red "Incorrect
// note value.", and a bar that does not add up turns red whole. An empty
// bar fails with nothing to mark; under a metre whose bar length is unknown
// (0) only an empty bar passes.
bool CheckBarRhythm(int nTag, ControlArray<Note>& objNote, int nPulses, int nNoteValue);

}  // namespace tq
