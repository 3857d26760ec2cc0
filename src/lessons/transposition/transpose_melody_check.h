#pragma once
// The grader of the melody-transposition lessons 90-94. The given melody
// stands on staff segments 1-5 (clef, then four bars), the student's copy on
// segments 6-10 (clef, then four bars, the key signature on segment 7).
// Lessons 90-92 ask for the melody at the same pitch or an octave away in a
// named clef and for the melody's key on the "Key:" line; lessons 93-94 ask
// for it moved by the interval or for the instrument that lblAs(1) names, or
// into the key that ChordSymbol(0) holds.
//
// Points: key name 10 (90-92), clef 10, key signature 10, time signature 10,
// and the notes share 60 (90-92) or 70 (93-94) equally among the given notes.
// 0.49 is added before the score is shown.
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/beam_music.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The student's beams in these lessons are registered in this column.
constexpr int kTranspositionBeamColumn = 6;
// The key name the student places on the "Key:" line (ChordSymbol(1)).
constexpr int kTranspositionKeyNameColumn = 4;

// The clef the answer is written in, as the clef step establishes it.
enum TargetClef { kNoTargetClef = 0, kTargetTreble = 1, kTargetBass = 2, kTargetAlto = 3, kTargetTenor = 4 };

// How the given melody's clef reads from its height: -2 bass, -1 alto,
// 1 tenor, 0 treble.
int GivenClefPosition(double clefTop);

// The staff steps from a given note down to its answer note before the shift
// is applied. givenClef is the given clef's kind (0 treble, 1 bass, 2 C),
// givenClefPos its height code, samePitch whether the instruction asks for
// the same pitch, octaveLesson whether the lesson is 90-92.
int TranspositionStepOffset(int givenClef, int givenClefPos, int targetClef, bool up, bool samePitch,
                            bool octaveLesson);

// Whether an answer note's accidental code fits the given note's, where the
// given note's letter takes keyGiven (0 none, 1 sharp, 2 flat) from the given
// key and the answer note's letter keyAnswer from the answer key.
bool AccidentalPairFits(int keyGiven, int keyAnswer, int givenCode, int answerCode);

void CalculateTransposeMelody(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<tq::Note>& objNote,
                              ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff,
                              ControlArray<Accidental>& objKeySign, ControlArray<Metre>& objTime,
                              ControlArray<BeamMusic>& objBeam);

}  // namespace tq
