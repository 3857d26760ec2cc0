#include <QSet>
#include <gtest/gtest.h>

#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "shell/exercise_cycle.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"
#include "players/player_file.h"
#include "support/sweep_tally.h"

namespace define_terms_test {

using namespace tq;

namespace {

struct DefineTermsTest : tqtest::LessonTest {
    // The term tile whose caption is the term of definition i.
    int TermFor(int i) {
        const QString definition = frm.lblAs(i).Caption;
        for (const auto& row : g.TermDefinitions)
            if (row[2] == definition)
                for (int t = 1; t <= 10; ++t)
                    if (frm.lblMusic(t).Caption.v() == row[1]) return t;
        return 0;
    }

    // Drags term tile t onto the answer line of definition i.
    void Answer(int t, int i) { Drag(frm.lblMusic(t), 1200, 550.0 * i - 200); }

    // Drops every term on the answer line of its definition.
    void AnswerAll() {
        for (int i = 1; i <= 10; ++i) {
            const int t = TermFor(i);
            ASSERT_GT(t, 0) << i;
            Answer(t, i);
        }
    }
};

}  // namespace

TEST_F(DefineTermsTest, TheExerciseShowsTenDifferentPairsFromTheLessonsRows) {
    Open(96, Mode::Practice);
    QSet<QString> definitions, terms;
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(frm.lblAs.IsLoaded(i) && frm.lblMusic.IsLoaded(i) && frm.LineBase.IsLoaded(i));
        definitions.insert(frm.lblAs(i).Caption);
        terms.insert(frm.lblMusic(i).Caption);
        EXPECT_DOUBLE_EQ(frm.lblAs(i).Top, 550.0 * i - 50);
        EXPECT_DOUBLE_EQ(frm.lblMusic(i).Left, 11300);
        EXPECT_DOUBLE_EQ(frm.lblMusic(i).Height, 285);
        EXPECT_DOUBLE_EQ(frm.LineBase(i).Y1, 550.0 * i + 250);
        // Lesson 96 asks only the first 35 terms of the glossary.
        bool early = false;
        for (size_t r = 1; r <= 35; ++r) early = early || g.TermDefinitions[r][1] == frm.lblMusic(i).Caption.v();
        EXPECT_TRUE(early) << frm.lblMusic(i).Caption.v().toStdString();
    }
    EXPECT_EQ(definitions.size(), 10);
    EXPECT_EQ(terms.size(), 10);
    EXPECT_FALSE(frm.lblAs.IsLoaded(11));
    EXPECT_TRUE(frm.fExerciseOpen);
    // No instruction is written: the title Start put there stays.
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "96. Define each term.");
}

TEST_F(DefineTermsTest, AllTermsOnTheirLinesScoreFullMarksInTestMode) {
    Open(97, Mode::Test);
    EXPECT_EQ(modal().messages.back().prompt, "Starting lesson 97 exercise 1");
    AnswerAll();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int t = 1; t <= 10; ++t) ExpectUnmarked(frm.lblMusic(t));
    EXPECT_EQ(frm.nExerciseCounter, 3);  // on to exercise 2
    EXPECT_EQ(g.LessonAttempts[97], 1);
    EXPECT_EQ(SavedLine(97), "L3S100M1Q1");
}

TEST_F(DefineTermsTest, UnmovedTermsAreAllWrong) {
    Open(98, Mode::Test);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int t = 1; t <= 10; ++t) ExpectMarked(frm.lblMusic(t), "Incorrect Definition.");
    // A second Stop after answering changes only the tool tip.
    AnswerAll();
    PressStop();
    EXPECT_EQ(Score(), "0%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    EXPECT_EQ(frm.nExerciseCounter, 2);
}

TEST_F(DefineTermsTest, ATermOnAnotherDefinitionsLineIsWrongAndPracticeSavesNothing) {
    QString before;
    ASSERT_TRUE(ReadEncodedFile(PlayerFilePath(), before));
    Open(96, Mode::Practice);
    AnswerAll();
    const int first = TermFor(1), second = TermFor(2);
    Answer(first, 2);
    Answer(second, 1);
    PressStop();
    EXPECT_EQ(Score(), "80%");
    ExpectMarked(frm.lblMusic(first), "Incorrect Definition.");
    ExpectMarked(frm.lblMusic(second), "Incorrect Definition.");
    QString after;
    ASSERT_TRUE(ReadEncodedFile(PlayerFilePath(), after));
    EXPECT_EQ(after, before);
}

// The clock runs out while a term is held over its definition's line: the
// term is dropped there as the student would drop it, snapped onto the line
// and graded on it; the button let go later moves nothing.
TEST_F(DefineTermsTest, ATermHeldWhenTheClockRunsOutIsDroppedWhereItIsHeld) {
    Open(96, Mode::Test);
    for (int i = 1; i <= 9; ++i) {
        const int t = TermFor(i);
        ASSERT_GT(t, 0) << i;
        Answer(t, i);
    }
    const int held = TermFor(10);
    ASSERT_GT(held, 0);
    // Where a drop at the same point puts it.
    Control& tile = frm.lblMusic(held);
    const double homeLeft = tile.Left, homeTop = tile.Top;
    const double x = 1237, y = 550.0 * 10 - 170;
    Answer(held, 10);
    Drag(tile, x, y);
    const double droppedLeft = tile.Left, droppedTop = tile.Top;
    Drag(tile, homeLeft + 20, homeTop + 20);
    ASSERT_EQ(tile.Left.v(), homeLeft);

    Press(tile, 20, 20);
    MoveTo(tile, x - tile.Left, y - tile.Top);
    ASSERT_NE(tile.Top.v(), droppedTop) << "held, the term is not yet snapped";
    const double heldX = x - tile.Left, heldY = y - tile.Top;
    tqtest::Fakes().clock.Advance(1000LL * 3600);
    Timer1_Timer(frm);
    EXPECT_EQ(modal().Prompts().count("Sorry, you ran out of time."), 1);
    EXPECT_EQ(tile.Left.v(), droppedLeft);
    EXPECT_EQ(tile.Top.v(), droppedTop);
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(tile);
    Release(tile, heldX, heldY);
    EXPECT_EQ(tile.Left.v(), droppedLeft);
    EXPECT_EQ(tile.Top.v(), droppedTop);
}

// Every term each lesson asks, over as many exercises as it takes to meet
// them all: each term dropped on its own definition's line scores full marks
// with nothing red; and in every exercise two terms swapped mark those two
// alone. The sweep answers by the words the student reads, a definition and
// its term, not by the order the tiles were laid out in.
TEST_F(DefineTermsTest, EveryTermOfEachLessonOnItsDefinitionScoresFullMarksAndTwoSwappedMarkOnlyThem) {
    struct Case {
        int lesson;
        size_t rows;  // the glossary rows the lesson draws from
    };
    for (const Case c : {Case{96, 35}, Case{97, 166}, Case{98, 279}}) {
        SCOPED_TRACE(c.lesson);
        Open(c.lesson, Mode::Practice);
        ASSERT_GE(g.TermDefinitions.size(), c.rows + 1);
        QSet<QString> wanted, met;
        for (size_t r = 1; r <= c.rows; ++r) wanted.insert(g.TermDefinitions[r][1] + ":" + g.TermDefinitions[r][2]);
        tqtest::SweepTally tally("lesson " + std::to_string(c.lesson) + " sweep");
        for (unsigned seed = 1; met.size() < wanted.size() && seed < 3000; ++seed) {
            const auto exercise = tally.Play();
            PrepareGenerator(c.lesson, 2, seed);
            Lessons()[c.lesson].generate(frm);
            for (int i = 1; i <= 10; ++i) met.insert(frm.lblMusic(TermFor(i)).Caption.v() + ":" + frm.lblAs(i).Caption.v());
            AnswerAll();
            PressStop();
            EXPECT_EQ(Score(), "100%") << "seed " << seed;
            for (int t = 1; t <= 10; ++t) ExpectUnmarked(frm.lblMusic(t));

            const int a = static_cast<int>(seed % 10) + 1, b = a % 10 + 1;
            const int ta = TermFor(a), tb = TermFor(b);
            Answer(ta, b);
            Answer(tb, a);
            PressStop();
            EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 80%") << "seed " << seed;
            for (int t = 1; t <= 10; ++t) ExpectVerdict(frm.lblMusic(t), t == ta || t == tb, "Incorrect Definition.");
            ExpectSpoiltAlone({&frm.lblMusic(ta), &frm.lblMusic(tb)}, 80);
        }
        EXPECT_EQ(met, wanted) << "the sweep met " << met.size() << " of " << wanted.size() << " terms";
        tally.Report();
    }
}

TEST_F(DefineTermsTest, AGlossaryTooSmallOpensNoExercise) {
    g.TermDefinitions = {{}, {"", "a", "x"}, {"", "b", "x"}, {"", "a", "y"}};
    for (int i = 0; i < 12; ++i) g.TermDefinitions.push_back({"", "same", QString("def %1").arg(i)});
    Open(96, Mode::Practice);
    EXPECT_FALSE(frm.fExerciseOpen);
    EXPECT_FALSE(frm.lblAs.IsLoaded(1));
    ASSERT_EQ(modal().messages.size(), 1u);
    EXPECT_EQ(modal().messages[0].title, "Define each term");
}

TEST_F(DefineTermsTest, ATermDroppedOnADefinitionGoesBackWhereItWasPickedUp) {
    Open(96, Mode::Practice);
    const int t = TermFor(1);
    ASSERT_GT(t, 0);
    Label& term = frm.lblMusic(t);
    const double startTop = term.Top;
    struct Drop {
        const char* what;
        double x, y;         // where the pointer lets go, in the lesson frame
        double left, top;    // where the term then stands
    };
    // From its place in the column: onto a definition's words it comes back;
    // dropped where it covers no text it stays where it was let go.
    const Drop fromColumn[] = {
        {"on the third definition", 5000, 550.0 * 3 + 100, 11300, startTop},
        {"on the last definition's right end", 10500, 550.0 * 10, 11300, startTop},
        {"below every row", 11500, 7000, 11500 - 20, 7000 - 20},
    };
    for (const Drop& d : fromColumn) {
        SCOPED_TRACE(d.what);
        Drag(term, d.x, d.y);
        EXPECT_DOUBLE_EQ(term.Left, d.left);
        EXPECT_DOUBLE_EQ(term.Top, d.top);
        term.Left = 11300;
        term.Top = startTop;
    }
    // From an answer line it goes back onto that line, and grades there.
    Answer(t, 1);
    ASSERT_DOUBLE_EQ(term.Left, 500);
    const double onLineTop = term.Top;
    Drag(term, 4000, 550.0 * 6);
    EXPECT_DOUBLE_EQ(term.Left, 500);
    EXPECT_DOUBLE_EQ(term.Top, onLineTop);
    PressStop();
    ExpectUnmarked(term);
}

// A term let go at the frame's edge, at a corner or past it, in any of the
// three lessons, stands whole inside the frame, as near where it was let go
// as the frame allows; nowhere is it cut off.
TEST_F(DefineTermsTest, ATermDroppedAtTheFramesEdgeStandsWholeInsideIt) {
    struct Drop {
        const char* what;
        double x, y;  // the pointer lets go here, in pixels from the frame's lower right corner
    };
    const Drop drops[] = {
        {"on the lower right corner", -1, -1},
        {"past the lower right corner", 40, 40},
        {"on the right edge", -1, -200},
        {"on the lower edge", -300, -1},
        {"past the upper left corner", -2000, -2000},
    };
    for (int lesson : {96, 97, 98}) {
        Open(lesson, Mode::Practice);
        const double width = frm.fraLesson0->Width, height = frm.fraLesson0->Height;
        for (const Drop& d : drops) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << ", " << d.what);
            Label& term = frm.lblMusic(1);
            Drag(term, std::max(width + 15 * d.x, -15.0 * 20), std::max(height + 15 * d.y, -15.0 * 20));
            EXPECT_GE(term.Left, 0);
            EXPECT_GE(term.Top, 0);
            EXPECT_LE(term.Left + term.Width, width);
            EXPECT_LE(term.Top + term.Height, height);
        }
    }
}

}  // namespace define_terms_test
