#pragma once
// The grader of lesson 95: a four-part score rewritten from short score to
// open score, from open score to short score, or transposed in short score.
// Stave s (1..6, from the top) is staff segments 5s-4 (its clef) .. 5s; the
// given staves come first (nGivenStaves of them), the answer staves follow.
// Every note, beam and key-signature sign the student places carries its
// segment in Tag.
//
// Each answer stave's key signature, accidentals and notes are read in the
// clef drawn on it, right or wrong; a stave without a clef in the clef it
// asks for.
//
// Points: clefs 10, key signatures 10, time signatures 10, shared among the
// answer staves; the notes 70, 17.5 a voice shared equally among its notes.
// 0.49 is added before the score is shown.
#include <QString>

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

// What an exercise asks: 0..2 short score into modern vocal score, string
// quartet or vocal score; 3..5 the three open scores into short score; 6 a
// short score transposed.
struct ScoreTask {
    int mode = 0;
    int staves = 0;  // given and answer staves together
};

// The task from the instruction, the staff segments' upper bound and the
// Clef values of given clefs 2 and 3 (-1 when not loaded).
ScoreTask ScoreTaskOf(const QString& instruction, int staffUpperBound, int clef2, int clef3);

// Answer clef kinds.
enum ScoreClefKind { kScoreTreble = 1, kScoreBass = 2, kScoreAlto = 3, kScoreTenor = 4 };

// Where voice v (1..4) of a task is read and written.
struct ScoreVoiceRule {
    int givenStave;
    int answerStave;
    int clef;        // ScoreClefKind
    int stepOffset;  // staff steps from the given note down to its answer note
    int stem;        // -1 up, 0 down: tells the two voices of a short-score stave apart
};
const ScoreVoiceRule& ScoreVoiceRuleOf(int mode, int voice);

// The clef kind answer stave `stave` must carry in a mode.
int ScoreAnswerClef(int mode, int stave);

void CalculateTransposeScore(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol, ControlArray<tq::Note>& NoteSymbol,
                             ControlArray<tq::Clef>& ClefSymbol, ControlArray<Staff>& StaffLines,
                             ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                             ControlArray<BeamMusic>& BeamFlag);

}  // namespace tq
