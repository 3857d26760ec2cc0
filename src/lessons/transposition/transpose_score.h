#pragma once
// The exercise of lesson 95: one of the five stored four-part scores in one
// of five forms. Form 0 gives a short score (voices 1-2 on a treble stave,
// 3-4 on a bass stave) to rewrite on four staves; forms 1-3 give an open
// score (one stave a voice, in three clef arrangements) to rewrite as a
// short score; form 4 gives a short score to transpose into a key named by
// a key or an interval. The given staves stand at the top, the empty answer
// staves below them.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/metre.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// Two voices of a short score stand close. The given music draws every stem
// this long (the plain stem is kPlainStemLength); a stem that still reaches a
// note of the other voice shortens, in the given music and in the student's
// answer alike, but never below the shortest length.
inline constexpr int kCloseVoiceStemLength = -16;
inline constexpr int kShortestVoiceStemLength = -28;

// The answer staves stand further apart than the rows of the given music,
// so that each takes a note pressed on its third leger line above or below
// (and its preview there) where the staff next to it would otherwise reach:
// its reach of three leger lines and a step each way ends before the next
// staff's begins. A short score transposed has its bass staff eight steps
// lower than a row's distance, the tenor's highest notes standing three
// leger lines over it with their stems clear of the treble staff's heads;
// every other answer staff stands six steps lower than the one above.
inline constexpr double kTransposedBassDrop = 600;
inline constexpr double kAnswerStavesApart = 450;

// The twips a quarter takes in the given score's bars.
inline constexpr int kScoreQuarterSpacing = 600;

// The change of key and the wording of form 4's interval drawn as `drawn`
// (0..7), replaced where the key would go beyond seven sharps or flats.
struct ScoreInterval {
    const char* text;
    int keyChange;
};
ScoreInterval ChooseScoreInterval(int drawn, int key);

void SetupTransposeScore(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol, ControlArray<Label>& lblAs,
                         ControlArray<tq::Note>& NoteSymbol, ControlArray<tq::Clef>& ClefSymbol,
                         ControlArray<Staff>& StaffLines, ControlArray<BarLine>& Bar,
                         ControlArray<Accidental>& KeySign, ControlArray<Metre>& tmMeter,
                         ControlArray<Line>& LineBase);

}  // namespace tq
