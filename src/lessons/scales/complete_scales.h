#pragma once
// Lessons 30 and 34, "Write the correct clef, key signature, and
// accidentals to form the following scales.": six staves of eight given
// half notes rising by step, each named by a key, its minor form and the
// degree it starts on; the student finds the clef in which the notes start
// on that degree and writes it, the signature and the accidentals.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// Lays out one exercise: six different keys, major or harmonic or melodic
// minor, the notes of all items starting at one height (-3..3 steps above
// the bottom line), each item in a clef drawn for it (lesson 30 treble or
// bass; 34 also alto and tenor) that fixes its first degree; a melodic item
// never starts on degree 6 or 7 (its clef is swapped). No instruction of
// its own: the lesson's title stays.
void SetupCompleteScales(frmTonquill& frm, ControlArray<Accidental>& objKeySign, ControlArray<tq::Note>& objNote,
                         ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff,
                         ControlArray<MusicKey>& objKey, ControlArray<Label>& objMusic);

// The clef codes of these lessons: the letters by which the clef's bottom
// line lies above E.
enum HiddenClef { kHiddenTenor = -1, kHiddenTreble = 0, kHiddenAlto = 1, kHiddenBass = 2 };

// The degree 1..7 of the first given note, u steps above the bottom line
// in clef code c, in a key whose tonic letter is `tonic` (1 C .. 7 B).
int FirstDegree(int u, int c, int tonic);

// The item's caption after its form: ", from Mediant to Mediant. ".
QString DegreePhrase(int degree);

}  // namespace tq
