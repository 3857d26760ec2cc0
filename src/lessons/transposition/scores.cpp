/*
 * Holds five four-part scores as constant tables and unpacks them into the shared g.ScoreVoices
 * records, one melody per voice. The tables are laid out by note number across the voices, not by
 * time, so cells side by side may belong to different bars. InitScores walks scores and voices,
 * and VoiceOf reads one column downwards until the voice ends. InitScores has to run before
 * anything reads those records.
 */
#include "lessons/transposition/scores.h"

#include <array>

#include "common/state.h"

namespace tq {
namespace {

// One note of a score table: pitch / note-value code / bar, with its marks.
constexpr unsigned kDot = 1;    // one dot
// Each mark is a bit of its own, so marks combine: kDot | kSharp is 1 + 2 = 3.
constexpr unsigned kSharp = 2;  // a sharp before the note
constexpr unsigned kOpen = 4;   // first eighth of a beamed pair
constexpr unsigned kClose = 8;  // second eighth of a beamed pair

// A cell written as {} keeps value -1 and so ends its voice. In the second score's last row three
// voices have ended and the bass still has a note.
struct ScoreCell {
    int pitch = 0;
    int value = -1;  // -1: no note (the voice has ended)
    int bar = 0;
    unsigned marks = 0;
};

// The record index in InitScores also steps by four, so the two must change together.
constexpr int kVoicesPerScore = 4;  // soprano, alto, tenor, bass
// The longest voices, tenor and bass of the fourth score, have 13 notes. Shorter scores leave
// their remaining rows as default cells, which read as ended voices.
constexpr int kMaxRows = 13;
using ScoreRow = std::array<ScoreCell, kVoicesPerScore>;

struct Score {
    int pulse;
    int noteValue;
    int key;
    std::array<ScoreRow, kMaxRows> rows;  // row i holds note i + 1 of each voice
};

// The scores, row by row as they are read across the four voices.
constexpr std::array<Score, 5> kScores = {{
    {2, 2, -2, {{
        {{{-2, 2, 2}, {-5, 2, 2}, {5, 2, 2}, {3, 2, 2}}},
        {{{-2, 2, 2}, {-5, 2, 2}, {5, 2, 2}, {3, 2, 2}}},
        {{{-2, 2, 2}, {-5, 2, 2}, {5, 2, 2}, {3, 2, 2}}},
        {{{2, 2, 3, kDot}, {-3, 2, 3, kDot | kSharp}, {4, 2, 3, kDot}, {0, 2, 3, kDot}}},
        {{{1, 3, 3}, {-3, 3, 3}, {4, 3, 3}, {0, 3, 3}}},
        {{{0, 2, 3}, {-2, 2, 3}, {5, 2, 3}, {3, 2, 3}}},
        {{{2, 2, 4}, {-2, 2, 4}, {5, 2, 4}, {3, 2, 4}}},
        {{{1, 2, 4}, {-3, 2, 4, kSharp}, {4, 2, 4}, {0, 2, 4}}},
        {{{0, 2, 4}, {-5, 2, 4}, {3, 2, 4}, {-4, 2, 4}}},
        {{{-1, 1, 5, kDot}, {-5, 1, 5, kDot}, {2, 1, 5, kDot | kSharp}, {0, 1, 5, kDot}}},
    }}},
    {2, 2, -2, {{
        {{{-2, 2, 2}, {-5, 2, 2}, {5, 2, 2}, {3, 3, 2, kOpen}}},
        {{{-2, 2, 2}, {-2, 3, 2, kOpen}, {7, 2, 2}, {4, 3, 2, kClose}}},
        {{{-2, 2, 2}, {-1, 3, 2, kClose}, {7, 2, 2}, {5, 2, 2}}},
        {{{2, 2, 3, kDot}, {0, 2, 2}, {7, 1, 3}, {4, 3, 2, kOpen}}},
        {{{1, 3, 3}, {-1, 1, 3}, {7, 3, 3, kOpen}, {3, 3, 2, kClose}}},
        {{{0, 2, 3}, {-2, 2, 3}, {6, 3, 3, kClose}, {2, 1, 3, kSharp}}},
        {{{2, 2, 4}, {-2, 2, 4}, {5, 2, 4}, {3, 2, 3}}},
        {{{1, 2, 4}, {-3, 2, 4, kSharp}, {6, 2, 4}, {-2, 2, 4}}},
        {{{0, 2, 4}, {-2, 2, 4}, {7, 2, 4}, {-3, 2, 4}}},
        {{{-1, 1, 5, kDot}, {-3, 1, 5, kDot | kSharp}, {7, 1, 5, kDot}, {-4, 2, 4}}},
        {{{}, {}, {}, {0, 1, 5, kDot}}},
    }}},
    {2, 2, -1, {{
        {{{4, 2, 2, kDot}, {0, 1, 2, kDot}, {7, 2, 2, kDot}, {5, 1, 2, kDot}}},
        {{{3, 3, 2}, {0, 2, 3}, {8, 3, 2}, {1, 2, 3}}},
        {{{2, 2, 2}, {-1, 2, 3, kDot}, {9, 2, 2}, {2, 2, 3, kDot}}},
        {{{3, 2, 3}, {-2, 3, 3}, {8, 2, 3}, {2, 3, 3}}},
        {{{1, 2, 3, kDot}, {-3, 2, 4}, {6, 2, 3}, {5, 1, 4, kDot}}},
        {{{0, 3, 3}, {-3, 2, 4}, {9, 2, 3}, {5, 1, 5, kDot}}},
        {{{0, 2, 4}, {-3, 2, 4}, {7, 1, 4, kDot}, {}}},
        {{{0, 2, 4}, {-3, 1, 5, kDot}, {7, 1, 5, kDot}, {}}},
        {{{0, 2, 4}, {}, {}, {}}},
        {{{0, 1, 5, kDot}, {}, {}, {}}},
    }}},
    {2, 2, 2, {{
        {{{2, 1, 2, kDot}, {0, 1, 2, kDot}, {9, 2, 2}, {7, 2, 2}}},
        {{{2, 1, 3, kDot}, {0, 1, 3, kDot}, {7, 2, 2}, {5, 2, 2}}},
        {{{2, 1, 4, kDot}, {0, 1, 4, kDot}, {10, 2, 2}, {8, 2, 2}}},
        {{{2, 1, 5, kDot}, {0, 1, 5, kDot}, {9, 3, 3, kOpen}, {7, 3, 3, kOpen}}},
        {{{}, {}, {8, 3, 3, kClose}, {6, 3, 3, kClose}}},
        {{{}, {}, {7, 2, 3}, {5, 2, 3}}},
        {{{}, {}, {10, 2, 3}, {8, 2, 3}}},
        {{{}, {}, {9, 2, 4}, {7, 2, 4}}},
        {{{}, {}, {7, 2, 4}, {5, 2, 4}}},
        {{{}, {}, {10, 2, 4}, {8, 2, 4}}},
        {{{}, {}, {9, 3, 5, kOpen}, {7, 3, 5, kOpen}}},
        {{{}, {}, {8, 3, 5, kClose}, {6, 3, 5, kClose}}},
        {{{}, {}, {7, 1, 5}, {5, 1, 5}}},
    }}},
    {1, 2, -4, {{
        {{{-3, 2, 2}, {-5, 2, 2}, {5, 1, 2}, {-2, 1, 2}}},
        {{{-2, 2, 2}, {-4, 2, 2}, {5, 2, 3, kDot}, {-2, 1, 3}}},
        {{{-2, 2, 3}, {-4, 2, 3}, {7, 3, 3}, {2, 1, 4}}},
        {{{-3, 3, 3, kOpen}, {-5, 3, 3, kOpen}, {7, 2, 4}, {6, 2, 5}}},
        {{{0, 3, 3, kClose}, {-3, 3, 3, kClose}, {6, 2, 4}, {5, 2, 5}}},
        {{{0, 2, 4}, {-3, 2, 4}, {6, 2, 5}, {}}},
        {{{-1, 3, 4, kOpen}, {-3, 3, 4, kOpen}, {7, 2, 5}, {}}},
        {{{3, 3, 4, kClose}, {-1, 3, 4, kClose}, {}, {}}},
        {{{3, 2, 5}, {-1, 2, 5}, {}, {}}},
        {{{2, 2, 5}, {0, 2, 5}, {}, {}}},
    }}},
}};

// Copies one column into a melody, with `voice` in 0..3. The metre and key are shared by the whole
// score, so each of its voices gets the same ones.
Melody VoiceOf(const Score& score, int voice) {
    Melody m;
    m.pulse = score.pulse;
    m.noteValue = score.noteValue;
    m.nKey = score.key;
    for (const ScoreRow& row : score.rows) {
        const ScoreCell& c = row[static_cast<size_t>(voice)];
        // The first empty cell stops the reading, so a gap inside a voice would cut off the notes
        // below it. The third score's bass stops at its seventh row with six notes.
        if (c.value < 0) break;
        // The count goes up before it is used, so notes fill from index 1 and slot 0 is left
        // alone.
        MelodyNote& note = m.notes[static_cast<size_t>(++m.nNotes)];
        note.pitch = c.pitch;
        note.noteValue = c.value;
        note.staffNumber = c.bar;
        note.nDots = (c.marks & kDot) ? 1 : 0;
        note.naccidental = (c.marks & kSharp) ? 1 : 0;
        // The first note of a pair carries its beam on the right and the second on the left.
        note.rightBeam = (c.marks & kOpen) ? 1 : 0;
        note.leftBeam = (c.marks & kClose) ? 1 : 0;
    }
    return m;
}

}  // namespace

// Scores and voices count from 0 but records from 1: the second score's tenor is 4 * 1 + 2 + 1 =
// 7. Each record is replaced whole, so no earlier notes remain in it.
void InitScores() {
    for (size_t n = 0; n < kScores.size(); ++n)
        for (int voice = 0; voice < kVoicesPerScore; ++voice)
            g.ScoreVoices[4 * n + static_cast<size_t>(voice) + 1] = VoiceOf(kScores[n], voice);
}

}  // namespace tq
