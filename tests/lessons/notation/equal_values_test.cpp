// Lesson 8: one note or rest equal to each group, put into its box with the
// Note Values or Rests palette, and graded by length.
#include <QSet>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/notation/equal_values.h"
#include "lessons/notation/letter_names_fixture.h"
#include "palettes/palette_tools.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "support/fakes.h"

namespace equal_values_test {

using namespace tq;

namespace {

// Lengths in ticks, 2048 a quarter note.
int Ticks(int code, int dots) {
    const int base = 8192 >> code;
    return dots ? base + base / 2 : base;
}

// The palette key and dot that write a length as one note or rest; an empty
// key for a length no single value writes.
struct Value {
    QString key;
    bool dot = false;
};
Value ValueOf(int ticks) {
    static const char* kKeys[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
    for (int code = 0; code <= 4; ++code)
        for (int dots : {0, 1})
            if (Ticks(code, dots) == ticks) return {kKeys[code], dots == 1};
    return {};
}

bool RestCounter(int c) { return QSet<int>{4, 7, 9, 11, 13, 15}.contains(c); }

}  // namespace

struct EqualValuesTest : tqtest::LetterNamesTest {
    // The length of group g, from its given elements.
    int GroupTicks(int g) {
        int sum = 0;
        for (int k = 1; k <= frm.NoteSymbol.UBound(); ++k)
            if (frm.NoteSymbol.IsLoaded(k) && frm.NoteSymbol(k).Tag.v() == QString::number(g))
                sum += frm.NoteSymbol(k).noteValue();
        return sum;
    }

    int AnswersInUse() { return static_cast<int>(InUseIndexes(frm.NoteSymbol2, kNoteColumn).size()); }

    // A click on the value that answers group g; the answer goes into the
    // first empty box. Returns the answer written, or null.
    tq::Note* Answer(int g) {
        const Value v = ValueOf(GroupTicks(g));
        EXPECT_FALSE(v.key.isEmpty() || v.dot) << "group " << g;
        const int before = frm.NoteSymbol2.UBound();
        ClickPaletteButton(RestCounter(frm.nExerciseCounter) ? PaletteId::Rests : PaletteId::Notes, v.key);
        return frm.NoteSymbol2.UBound() > before ? &frm.NoteSymbol2(frm.NoteSymbol2.UBound()) : nullptr;
    }
};

TEST_F(EqualValuesTest, EveryBoxAnsweredRightInTestModeShows100AndPassesOn100) {
    Open(8, Mode::Test);
    EXPECT_EQ(modal().Prompts().back(), "Starting lesson 8 exercise 1");
    EXPECT_EQ(frm.ExerciseDeadline - tqtest::Fakes().clock.MonotonicMs(), 30'000);
    ASSERT_NE(ShownPalette(PaletteId::Notes), nullptr);
    for (int g = 1; g <= 18; ++g) {
        tq::Note* answer = Answer(g);
        ASSERT_NE(answer, nullptr) << g;
        EXPECT_DOUBLE_EQ(answer->Left, frm.shpRect(g).Left + 180);
        EXPECT_DOUBLE_EQ(answer->Top, frm.shpRect(g).Top);
    }
    // Every box holds its answer: a further click adds nothing.
    ClickPaletteButton(PaletteId::Notes, "Quarter");
    EXPECT_EQ(AnswersInUse(), 18);

    PressStop();
    EXPECT_EQ(Score(), "100%");
    EXPECT_DOUBLE_EQ(frm.ExerciseScore, 100) << "18 x 5.556 cut to its whole part";
    for (int i = 1; i <= 18; ++i) ExpectUnmarked(frm.NoteSymbol2(i));
    EXPECT_EQ(SavedLine(8), "L3S100M1Q1");

    // The next exercise's notice comes up over boxes that already show it,
    // not this exercise's score.
    QString scoreBehind, exerciseBehind;
    modal().WhileMessageShows([&](const tq::MessageRequest&) {
        scoreBehind = Score();
        exerciseBehind = frm.lblLevel->Caption;
    });
    PressGo();
    EXPECT_EQ(modal().Prompts().back(), "Starting lesson 8 exercise 2");
    EXPECT_EQ(scoreBehind, "0%");
    EXPECT_EQ(exerciseBehind, "2");
}

// Two boxes empty and a right answer dragged onto an answered box: 16 right
// answers make 88.896, shown as 88% and passed on as 88. The empty boxes
// show nothing; the second answer in a box is red and earns nothing.
TEST_F(EqualValuesTest, EmptyBoxesAndAStackedAnswer) {
    Open(8, Mode::Test);
    for (int g = 1; g <= 17; ++g) ASSERT_NE(Answer(g), nullptr);
    tq::Note& extra = frm.NoteSymbol2(17);
    ASSERT_EQ(extra.noteValue(), GroupTicks(17));
    const Shape& box1 = frm.shpRect(1);
    Drag(extra, box1.Left + box1.Width / 2, box1.Top + box1.Height / 2);
    ASSERT_DOUBLE_EQ(extra.Left, box1.Left + 180);
    ASSERT_DOUBLE_EQ(extra.Top, box1.Top);
    // Box 17 is empty again; box 18 never was answered.
    PressStop();
    EXPECT_EQ(Score(), "88%");
    EXPECT_DOUBLE_EQ(frm.ExerciseScore, 88);
    ExpectUnmarked(frm.NoteSymbol2(1));
    ExpectMarked(extra, "Incorrect note value.");
    EXPECT_TRUE(SavedLine(8).startsWith("L2S88M1Q1")) << SavedLine(8).toStdString();
}

// Lengths only: a note answers rests and a rest notes; dots count.
TEST_F(EqualValuesTest, AnswersAreGradedByLengthAlone) {
    Open(8, Mode::Practice);
    struct Given {
        int code, dots;
        bool rest;
    };
    struct Case {
        const char* name;
        std::vector<Given> given;
        int code, dots;
        bool right;
    };
    const Case cases[] = {
        {"three halves: a dotted whole", {{1, 0, false}, {1, 0, false}, {1, 0, false}}, 0, 1, true},
        {"three eighths: a dotted quarter", {{3, 0, false}, {3, 0, false}, {3, 0, false}}, 2, 1, true},
        {"three eighths: not a quarter", {{3, 0, false}, {3, 0, false}, {3, 0, false}}, 2, 0, false},
        {"two dotted quarters: a dotted half", {{2, 1, false}, {2, 1, false}}, 1, 1, true},
        {"a quarter and a half rest: a dotted half", {{2, 0, false}, {1, 0, true}}, 1, 1, true},
        {"a dotted eighth and a sixteenth: a quarter", {{3, 1, false}, {4, 0, false}}, 2, 0, true},
        {"a half and a whole: a dotted whole", {{1, 0, false}, {0, 0, false}}, 0, 1, true},
        {"a half and a whole: not a whole", {{1, 0, false}, {0, 0, false}}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.NoteSymbol2}});
        // Group 1 becomes the case's elements; the other given elements of
        // the exercise leave it.
        for (int k = 1; k <= frm.NoteSymbol.UBound(); ++k) {
            tq::Note& note = frm.NoteSymbol(k);
            const bool inCase = k <= static_cast<int>(c.given.size());
            note.Tag = inCase ? "1" : "2";
            if (!inCase) continue;
            const Given& e = c.given[static_cast<size_t>(k - 1)];
            note.Note = e.code;
            note.DotsNumberOf = e.dots;
            note.rest = e.rest;
        }
        ClickPaletteButton(PaletteId::Notes, "Whole");
        ASSERT_EQ(AnswersInUse(), 1);
        tq::Note& answer = frm.NoteSymbol2(1);
        answer.Note = c.code;
        answer.DotsNumberOf = c.dots;
        PressStop();
        if (c.right)
            ExpectUnmarked(answer);
        else
            ExpectMarked(answer, "Incorrect note value.");
        EXPECT_EQ(Int(frm.ExerciseScore), c.right ? 5 : 0);
    }
}

// Over many draws, by counter: the group sizes, the rests, the value rule,
// the spacing term and the beams; every group can be answered by one note
// or rest of at most a dotted whole.
TEST(EqualValuesGroups, SizesRestsValuesAndBeamsByCounter) {
    for (int c = 2; c <= 15; ++c) {
        SCOPED_TRACE(testing::Message() << "counter " << c);
        Randomize(static_cast<std::uint32_t>(c));
        QSet<int> sizes;
        QSet<QString> shapes;
        for (int draw = 0; draw < 400; ++draw) {
            const EqualValueGroup group = DrawEqualValueGroup(c);
            const int n = static_cast<int>(group.elements.size());
            const int b = group.base;
            const int code = 5 - b;
            sizes.insert(n);
            ASSERT_GE(b, 1);
            ASSERT_LE(b, 4);
            // Halves come in pairs, but in threes at counters 5-7.
            if (b == 4) { EXPECT_EQ(n, c >= 5 && c <= 7 ? 3 : 2); }
            EXPECT_EQ(group.rests, RestCounter(c));
            int sum = 0;
            QString shape;
            for (const EqualValueElement& e : group.elements) {
                sum += Ticks(e.code, e.dots);
                shape += QString::number(code - e.code) + (e.dots ? "." : "") + " ";
            }
            shapes.insert(shape);
            EXPECT_LE(sum, 12288);
            EXPECT_FALSE(ValueOf(sum).key.isEmpty()) << shape.toStdString();

            const auto& e = group.elements;
            if (c <= 7) {
                for (const EqualValueElement& x : e) EXPECT_TRUE(x.code == code && x.dots == 0);
                EXPECT_EQ(group.f, 0);
            } else if (c <= 9) {
                EXPECT_EQ(e[0].code, code);
                EXPECT_EQ(e[1].dots, 0);
                EXPECT_EQ(std::abs(e[1].code - code), 1);
                EXPECT_EQ(group.f, e[1].code < code ? 1 : 0);
            } else if (c <= 11) {
                const bool dottedFirst = e[0].dots == 1;
                EXPECT_EQ(e[0].code, code);
                EXPECT_EQ(e[1].dots, dottedFirst ? 0 : 1);
                EXPECT_EQ(e[1].code, dottedFirst ? code + 1 : code - 1);
                EXPECT_EQ(group.f, dottedFirst ? 0 : 1);
            } else if (c <= 13) {
                for (const EqualValueElement& x : e) EXPECT_TRUE(x.code == code && x.dots == 1);
                EXPECT_EQ(group.f, 0);
            }

            // Beams: over eighths and shorter only, at counters 2, 5 and 14.
            const bool mayBeam = b <= 2 && (c == 2 || c == 5 || c == 14);
            if (!mayBeam) { EXPECT_FALSE(group.Beamed()) << shape.toStdString(); }
            if ((c == 2 || c == 5) && b <= 2) {
                EXPECT_EQ(group.beamFirst, 0);
                EXPECT_EQ(group.beamLast, n - 1);
            }
            if (group.Beamed()) {
                for (int j = group.beamFirst; j <= group.beamLast; ++j)
                    EXPECT_LT(Ticks(e[static_cast<size_t>(j)].code, e[static_cast<size_t>(j)].dots), 2048);
            }
            if (c == 14 && b <= 2) {
                // Patterns of longer elements (1) among the base (0).
                const std::map<QString, std::pair<int, int>> beams = {
                    // n = 2: both dotted are never beamed.
                    {"0. 0. ", {0, -1}},
                    // n = 4: the alternating patterns are never beamed.
                    {"1 0 1 0 ", {0, -1}}, {"1 0 0 1 ", {0, -1}}, {"0 1 1 0 ", {0, -1}}, {"0 1 0 1 ", {0, -1}},
                    {"0 0 0 0 ", {0, 3}},
                    {"1 1 0 0 ", b == 1 ? std::pair{0, 3} : std::pair{2, 3}},
                    {"0 0 1 1 ", b == 1 ? std::pair{0, 3} : std::pair{0, 1}},
                    // n = 3: b L b only with a sixteenth base.
                    {"0 1 0 ", b == 1 ? std::pair{0, 2} : std::pair{0, -1}},
                    {"1 0 0 ", b == 1 ? std::pair{0, 2} : std::pair{1, 2}},
                    // n = 2: a longer last element only with a sixteenth base.
                    {"0 1 ", b == 1 ? std::pair{0, 1} : std::pair{0, -1}},
                    {"0 1. ", b == 1 ? std::pair{0, 1} : std::pair{0, -1}},
                    {"0. -1 ", {0, 1}},
                    // Plain groups and a shorter last element: all of them.
                    {"0 0 ", {0, 1}}, {"0 -1 ", {0, 1}}, {"0 0 0 ", {0, 2}},
                    {"0 0 1 ", b == 1 ? std::pair{0, 2} : std::pair{0, 1}},
                };
                if (auto it = beams.find(shape); it != beams.end()) {
                    const auto [first, last] = it->second;
                    EXPECT_EQ(group.Beamed(), last > first) << shape.toStdString() << " b " << b;
                    if (last > first) {
                        EXPECT_TRUE(group.beamFirst == first && group.beamLast == last);
                    }
                }
            }
        }
        if (c <= 4) { EXPECT_EQ(sizes, (QSet<int>{2, 4})); }
        if (c >= 5 && c <= 7) { EXPECT_EQ(sizes, QSet<int>{3}); }
        if (c >= 8 && c <= 13) { EXPECT_EQ(sizes, QSet<int>{2}); }
        if (c >= 14) {
            EXPECT_EQ(sizes, (QSet<int>{2, 3, 4}));
            EXPECT_GE(shapes.size(), 15) << "the pair, three and four patterns";
        }
    }
}

// The laid-out exercise: three rows of six groups, each given element
// tagged with its group and spaced over 880 twips (moved left where it
// would run under its "="), rests at rest counters,
// flags hidden under beams, the palettes and the allowance following the
// counter.
TEST_F(EqualValuesTest, TheExerciseFollowsTheCounter) {
    for (int c : {2, 4, 13, 14}) {
        SCOPED_TRACE(testing::Message() << "counter " << c);
        OpenAt(8, c, Mode::Test);
        ASSERT_EQ(frm.nExerciseCounter, c);
        EXPECT_EQ(frm.ExerciseDeadline - tqtest::Fakes().clock.MonotonicMs(), c >= 14 ? 60'000 : 30'000);
        const bool rests = RestCounter(c);
        EXPECT_EQ(ButtonEnabled(frm, PaletteId::Notes, 5), !rests) << "the quarter note";
        EXPECT_EQ(ButtonEnabled(frm, PaletteId::Rests, 5), rests) << "the quarter rest";
        int beamed = 0;
        for (int g = 1; g <= 18; ++g) {
            const double dx = 2400.0 * ((g - 1) % 6), dy = 1000.0 * ((g - 1) / 6);
            EXPECT_DOUBLE_EQ(frm.shpRect(g).Left, frm.shpRect(0).Left + dx);
            EXPECT_DOUBLE_EQ(frm.shpRect(g).Top, frm.shpRect(0).Top + dy);
            EXPECT_EQ(frm.shpRect(g).BorderStyle, 1);
            EXPECT_EQ(frm.lblMusic(g).Caption.v(), "=");
            std::vector<const tq::Note*> group;
            for (int k = 1; k <= frm.NoteSymbol.UBound(); ++k)
                if (frm.NoteSymbol(k).Tag.v() == QString::number(g)) group.push_back(&frm.NoteSymbol(k));
            ASSERT_GE(group.size(), 2u);
            ASSERT_LE(group.size(), 4u);
            // A group that would run under its "=" stands further left, by
            // whole pixels.
            const double moved = frm.NoteSymbol(0).Left + dx - group.front()->Left;
            EXPECT_GE(moved, 0);
            EXPECT_DOUBLE_EQ(std::fmod(moved, 15.0), 0);
            // A group is beamed when its flagged values hide their flags.
            bool hidden = false;
            for (const tq::Note* n : group) {
                EXPECT_DOUBLE_EQ(n->Top, frm.NoteSymbol(0).Top + dy);
                EXPECT_EQ(n->rest, rests);
                if (rests) { EXPECT_EQ(n->NoteTop, 3); }
                hidden = hidden || (n->HideFlags && n->noteValue() < 2048);
            }
            if (hidden) ++beamed;
        }
        EXPECT_EQ(frm.BeamFlag.UBound(), beamed) << "one beam a beamed group";
        for (int k = 1; k <= frm.BeamFlag.UBound(); ++k) EXPECT_GE(frm.BeamFlag(k).Count(), 2);
        if (c == 2) { EXPECT_GT(beamed, 0); }
        if (c == 4 || c == 13) { EXPECT_EQ(beamed, 0); }
    }
}

}  // namespace equal_values_test
