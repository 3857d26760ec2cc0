// The score exercises of lesson 95 as the generator lays them out, over many
// exercises of fixed seeds.
#include <QString>
#include <gtest/gtest.h>
#include <set>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "lessons/transposition/transpose_score.h"
#include "lessons/transposition/transpose_score_check.h"
#include "support/lesson_fixture.h"
#include "theory/keys.h"

using namespace tq;

namespace {

constexpr int kExercises = 40;

int LetterOfStep(int step) { return ((step + 14) % 7 + 7) % 7 + 1; }

// The exercise form read back from what the generator left.
int FormOf(frmTonquill& f) {
    auto clef = [&](int i) { return f.ClefSymbol.IsLoaded(i) ? f.ClefSymbol(i).Clef.v() : -1; };
    const ScoreTask t =
        ScoreTaskOf((*f.lblLessonName)->toPlainText(), f.StaffLines.UBound(), clef(2), clef(3));
    static constexpr int kFormOfMode[] = {0, 0, 0, 1, 2, 3, 4};
    return kFormOfMode[t.mode];
}

struct TransposeScoreLessonTest : tqtest::LessonTest {
    template <class F>
    void EachExercise(F look, int exercises = kExercises) {
        Open(95, Mode::Practice);
        for (int e = 0; e < exercises; ++e) {
            ASSERT_TRUE(frm.fExerciseOpen) << "exercise " << e;
            look();
            PressStop();
            modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
            PressGo();
        }
    }
};

TEST_F(TransposeScoreLessonTest, EveryFormLaysItsStavesAndTheFourVoices) {
    std::set<int> forms;
    std::set<int> scores;
    EachExercise([&] {
        const int form = FormOf(frm);
        forms.insert(form);
        const bool open = form >= 1 && form <= 3;
        SCOPED_TRACE("form " + std::to_string(form));
        EXPECT_EQ(frm.StaffLines.UBound(), form == 4 ? 20 : 30);
        EXPECT_EQ(frm.nGivenStaves, open ? 4 : 2);
        ASSERT_EQ(g.nMelody % 4, 0);
        const int score = g.nMelody / 4;
        scores.insert(score);
        const int key = frm.KeySign(1).KeyNewMajor;
        EXPECT_EQ(key, g.ScoreVoices[static_cast<size_t>(g.nMelody)].nKey);
        if (form == 4) {
            EXPECT_NE(frm.ChordSymbol(0).KeyScale.v(), key);
            ASSERT_TRUE(frm.lblAs.IsLoaded(1));
            EXPECT_TRUE(frm.lblAs(1).Caption.v().startsWith("Transpose ")) << frm.lblAs(1).Caption.v().toStdString();
        } else {
            EXPECT_EQ(frm.ChordSymbol(0).KeyScale.v(), key);
            EXPECT_FALSE(frm.lblAs.IsLoaded(1));
        }
        EXPECT_EQ(frm.ChordSymbol(0).ScaleMode.v(), score <= 2 ? 1 : 0);
        const int shift = TonicLetterOfMajor(key) - 8;
        int element = 0;
        for (int v = 1; v <= 4; ++v) {
            const Melody& m = g.ScoreVoices[static_cast<size_t>(4 * score - 4 + v)];
            const int row = open ? v - 1 : (v - 1) / 2;
            for (int j = 1; j <= m.nNotes; ++j) {
                const MelodyNote& rec = m.notes[static_cast<size_t>(j)];
                ++element;
                ASSERT_TRUE(frm.NoteSymbol.IsLoaded(element));
                ASSERT_TRUE(g.SymbolInUse(element, kNoteColumn));
                Note& n = frm.NoteSymbol(element);
                const int segment = rec.staffNumber + 5 * row;
                EXPECT_EQ(n.Tag.v().toInt(), segment);
                // Each note reads its stored letter under its own stave's clef;
                // step 0 of the bass voices' reference staff is an E.
                EXPECT_EQ(LetterIndexAtStep(frm, element, frm.NoteSymbol, frm.ClefSymbol(row + 1),
                                            frm.StaffLines(segment)),
                          LetterOfStep(rec.pitch + shift + (v >= 3 ? 2 : 0)))
                    << "voice " << v << " note " << j;
                EXPECT_EQ(n.AccidentalName.v() != 0, rec.naccidental != 0) << "voice " << v << " note " << j;
                if (!open) {
                    EXPECT_EQ(n.StemDirection.v(), v % 2 == 1 ? -1 : 0);
                }
            }
        }
        EXPECT_FALSE(frm.NoteSymbol.IsLoaded(element + 1));
        // Scores 1 and 3 have no beamed eighths, the others four pairs.
        int beams = 0;
        for (int b = 1; b <= frm.BeamFlag.UBound(); ++b) beams += frm.BeamFlag.IsLoaded(b) ? 1 : 0;
        EXPECT_EQ(beams, score == 1 || score == 3 ? 0 : 4);
        if (!open) {
            // The alto's first note stands under the soprano's, stem down.
            const int alto = g.ScoreVoices[static_cast<size_t>(4 * score - 3)].nNotes + 1;
            EXPECT_EQ(frm.NoteSymbol(alto).Left.v(), frm.NoteSymbol(1).Left.v());
        }
    });
    EXPECT_EQ(forms.size(), 5u);
    EXPECT_EQ(scores.size(), 5u);
}

TEST(ScoreIntervals, AnIntervalThatWouldLeaveTheKeysIsReplaced) {
    struct Case {
        int drawn, key;
        const char* text;
        int change;
    };
    const Case cases[] = {
        {0, 0, "up a major second", 2},    {0, 6, "up a minor third", -3},
        {1, 4, "up a perfect fourth", -1}, {2, -5, "up a major second", 2},
        {5, -4, "down a perfect fourth", 1}, {5, -3, "down a major third", -4},
        {6, 5, "down a major second", -2}, {7, 7, "down a major third", -4},
    };
    for (const Case& c : cases) {
        const ScoreInterval i = ChooseScoreInterval(c.drawn, c.key);
        EXPECT_STREQ(i.text, c.text) << c.drawn << " in " << c.key;
        EXPECT_EQ(i.keyChange, c.change) << c.drawn << " in " << c.key;
        EXPECT_TRUE(c.key + i.keyChange >= -7 && c.key + i.keyChange <= 7);
    }
}

}  // namespace
