#include <QStringList>
#include <gtest/gtest.h>

#include "common/state.h"
#include "lessons/transposition/scores.h"
#include "shell/frm_tonquill.h"
#include "shell/startup.h"
#include "theory/accidentals.h"
#include "theory/keys.h"
#include "theory/pitch.h"
#include "theory/rhythm.h"

namespace scores_test {

using namespace tq;

namespace {

// The sounding name of note i of a score record, with an octave number and a
// "." for a dot: "B flat 3" reads "Bb3". Soprano and alto are read on a
// treble staff whose step 0 is C5, tenor and bass on a bass staff whose step 0
// is E3.
QString NoteName(int record, int i) {
    const Melody& m = g.ScoreVoices[static_cast<size_t>(record)];
    const MelodyNote& n = m.notes[static_cast<size_t>(i)];
    const bool treble = (record - 1) % 4 < 2;
    const int degreesFromC0 = (treble ? 5 * 7 : 3 * 7 + 2) + n.pitch + TonicLetterOfMajor(m.nKey) - 8;
    const int letter = degreesFromC0 % 7 + 1;
    const int sign = n.naccidental == 1 ? 1 : KeyAccidental(letter, m.nKey, true);
    return LetterName(letter) + (sign == 1 ? "#" : sign == 2 ? "b" : "") + QString::number(degreesFromC0 / 7) +
           (n.nDots > 0 ? "." : "");
}

QStringList Voice(int record) {
    QStringList names;
    for (int i = 1; i <= g.ScoreVoices[static_cast<size_t>(record)].nNotes; ++i) names << NoteName(record, i);
    return names;
}

}  // namespace

TEST(StoredScores, ScoreOneReadsAsWritten) {
    InitScores();
    EXPECT_EQ(QStringList({NoteName(1, 1), NoteName(2, 1), NoteName(3, 1), NoteName(4, 1)}),
              QStringList({"G4", "D4", "Bb3", "G3"}));
    EXPECT_EQ(Voice(1), QStringList({"G4", "G4", "G4", "D5.", "C5", "Bb4", "D5", "C5", "Bb4", "A4."}));
    // The sharps are the raised leading note of G minor; the close is on D major.
    EXPECT_EQ(NoteName(2, 4), "F#4.");
    EXPECT_EQ(QStringList({NoteName(1, 10), NoteName(2, 10), NoteName(3, 10), NoteName(4, 10)}),
              QStringList({"A4.", "D4.", "F#3.", "D3."}));
    // The second score keeps the soprano and changes the lower voices.
    EXPECT_EQ(g.ScoreVoices[5], g.ScoreVoices[1]);
    EXPECT_NE(g.ScoreVoices[8], g.ScoreVoices[4]);
}

TEST(StoredScores, EveryBarOfEveryVoiceIsFull) {
    InitScores();
    for (int score = 1; score <= 5; ++score) {
        const Melody& soprano = g.ScoreVoices[static_cast<size_t>(4 * score - 3)];
        const double bar = BarLengthInQuarters(soprano.pulse, soprano.noteValue) * kTicksPerQuarter;
        for (int record = 4 * score - 3; record <= 4 * score; ++record) {
            const Melody& m = g.ScoreVoices[static_cast<size_t>(record)];
            SCOPED_TRACE(record);
            EXPECT_EQ(m.pulse, soprano.pulse);
            EXPECT_EQ(m.noteValue, soprano.noteValue);
            EXPECT_EQ(m.nKey, soprano.nKey);
            ASSERT_GT(m.nNotes, 0);
            double ticks[6] = {};
            for (int i = 1; i <= m.nNotes; ++i) {
                const MelodyNote& n = m.notes[static_cast<size_t>(i)];
                ASSERT_TRUE(n.staffNumber >= 2 && n.staffNumber <= 5) << i;
                EXPECT_FALSE(n.rest || n.invisible) << i;
                ticks[n.staffNumber] += TicksOfValue(n.noteValue) * (n.nDots ? 1.5 : 1.0);
                // Beams join two eighths of one bar.
                if (n.rightBeam) {
                    const MelodyNote& next = m.notes[static_cast<size_t>(i + 1)];
                    EXPECT_TRUE(n.noteValue == Eighth && next.noteValue == Eighth && next.leftBeam == 1 &&
                                next.staffNumber == n.staffNumber && n.leftBeam == 0 && next.rightBeam == 0) << i;
                }
            }
            for (int b = 2; b <= 5; ++b) EXPECT_EQ(ticks[b], bar) << "bar " << b - 1;
            for (int i = m.nNotes + 1; i <= 50; ++i) EXPECT_EQ(m.notes[static_cast<size_t>(i)], MelodyNote{}) << i;
        }
    }
}

TEST(StoredScores, OnlyRecordsOneToTwentyAreWrittenAndRerunningChangesNothing) {
    InitScores();
    const std::vector<Melody> first = g.ScoreVoices;
    ASSERT_EQ(first.size(), 41u);
    EXPECT_EQ(first[0], Melody{});
    for (size_t r = 21; r <= 40; ++r) EXPECT_EQ(first[r], Melody{}) << r;
    for (size_t r = 1; r <= 20; ++r) EXPECT_NE(first[r].pulse, 0) << r;
    InitScores();
    EXPECT_EQ(g.ScoreVoices, first);
}

TEST(StoredScores, StartUpFillsThemBeforeAnyLesson) {
    frmTonquill frm;
    InitializeMainWindow(frm);
    const std::vector<Melody> atStartUp = g.ScoreVoices;
    g.ScoreVoices = Shared{}.ScoreVoices;
    InitScores();
    EXPECT_EQ(atStartUp, g.ScoreVoices);
    EXPECT_EQ(atStartUp[1].nNotes, 10);
}

}  // namespace scores_test
