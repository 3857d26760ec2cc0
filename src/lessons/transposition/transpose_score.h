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

// A short score the student writes has its bass staff further below its
// treble staff than the rows of the given music stand. Transposed, the
// tenor's highest notes reach three leger lines over the bass staff and the
// alto's lowest two under the treble staff: eight staff steps more let each
// stand where only its own staff takes the press, its stem clear of the
// other's head. Written from an open score the voices keep their given
// places, and one step more keeps the stems that turn toward the other
// staff two white pixels from its heads (the window's height on a 768-pixel
// screen leaves no room for more under the four given staves).
inline constexpr double kTransposedBassDrop = 600;
inline constexpr double kFromOpenScoreBassDrop = 75;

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
