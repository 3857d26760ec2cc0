// Lesson 51, intervals between the notes of a scale: the pairs a task asks
// for, the exercises the generator lays out, and phrase marks drawn with the
// mouse and graded.
#include <QPainterPath>
#include <QPointF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_catalogue.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "lessons/intervals/scale_intervals.h"
#include "platform/random.h"
#include "support/golden.h"

namespace scale_intervals_test {

using namespace tq;
using P = PaletteId;

namespace {

constexpr double kPixel = 15;  // twips
const QString kIncorrect = "Incorrect Interval.";
const QString kTooMany = "Too many phrase marks.";
const QString kToolbar = " Alternate between phrase marks by clicking the symbol on the toolbar.";

struct ScaleIntervalsTest : tqtest::IntervalLessonTest {
    // The number of the asked kind: how many notes a pair spans.
    int Span() {
        const QString kind = frm.lblMusic(0).Caption;
        return kind.contains("thirds") ? 3 : kind.contains("fourths") ? 4 : 5;
    }
    // The first notes of the pairs the checker expects: those it marks red
    // when nothing is marked.
    std::vector<int> RedFirstNotes() {
        std::vector<int> r;
        for (int k = 1; k <= 8; ++k)
            if (frm.NoteSymbol(k).ForeColor == ErrorColor) r.push_back(k);
        return r;
    }
    std::vector<int> Marks() {
        std::vector<int> r;
        for (int m : InUseIndexes(frm.PhraseMark, kPhraseColumn))
            if (frm.PhraseMark.IsLoaded(m)) r.push_back(m);
        return r;
    }
    static double HeadAt(const Note& n) { return n.Left + 15.0 * n.NoteLeft + 150; }
    // A phrase mark from note s, stretched by its right end to note e.
    int MarkPair(int s, int e) {
        if (!ButtonPressed(frm, P::Misc, 7)) ClickPaletteButton(P::Misc, "UpSlur");
        const std::vector<int> before = Marks();
        Note& from = frm.NoteSymbol(s);
        Click(from, 15.0 * from.NoteLeft + 95, 600);
        int m = 0;
        for (int i : Marks())
            if (std::find(before.begin(), before.end(), i) == before.end()) m = i;
        EXPECT_NE(m, 0) << "no phrase mark from note " << s;
        if (!m) return 0;
        Phrase& mark = frm.PhraseMark(m);
        // The end is let go a little past the second head and snaps back
        // onto it.
        const double x = HeadAt(frm.NoteSymbol(e)) + 50 - mark.Left - 20;
        Press(mark, mark.Width - 20, 20);
        MoveTo(mark, x, 20);
        Release(mark, x, 20);
        EXPECT_EQ(mark.Left, HeadAt(from));
        EXPECT_EQ(mark.Left + mark.Width, HeadAt(frm.NoteSymbol(e)));
        return m;
    }
    // A point on a mark's curve, halfway along it.
    static QPointF OnCurve(const Phrase& mark) {
        const QPainterPath ink = mark.Ink();
        const double x = mark.Left + mark.Width / 2;
        double top = 0, bottom = 0;
        for (double y = mark.Top; y <= mark.Top + mark.Height; y += 1) {
            if (!ink.contains(QPointF(x, y))) continue;
            if (top == 0) top = y;
            bottom = y;
        }
        return {x, (top + bottom) / 2};
    }
    // A pair marked with the pointer as the student marks it: a press on
    // note s's head starts a mark, a press on the middle of its curve takes
    // it and drags its right end to note e. Returns the mark, 0 when none.
    int MarkPairWithThePointer(int s, int e) {
        const std::vector<int> before = Marks();
        const QPointF head = frm.NoteSymbol(s).HeadRect().center();
        ClickAt(head.x(), head.y());
        int m = 0;
        for (int i : Marks())
            if (std::find(before.begin(), before.end(), i) == before.end()) m = i;
        EXPECT_NE(m, 0) << "no phrase mark from note " << s;
        if (!m) return 0;
        Phrase& mark = frm.PhraseMark(m);
        // The pointer keeps its distance from the mark's right end, which is
        // let go a little past note e's head and snaps back onto it.
        const QPointF on = OnCurve(mark);
        const double toX = on.x() + HeadAt(frm.NoteSymbol(e)) + 50 - (mark.Left + mark.Width);
        EXPECT_EQ(DragAt(on.x(), on.y(), toX, on.y()), &mark)
            << "the press on the curve of the mark from note " << s;
        EXPECT_EQ(mark.Left, HeadAt(frm.NoteSymbol(s)));
        EXPECT_EQ(mark.Left + mark.Width, HeadAt(frm.NoteSymbol(e)));
        return m;
    }
    std::vector<int> Expected() {
        return ScalePairsOnStaff(frm, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines, frm.lblMusic, frm.KeySign).firsts;
    }
    // Marks every expected pair; returns their first notes.
    std::vector<int> MarkAll() {
        const std::vector<int> pairs = Expected();
        for (int s : pairs) MarkPair(s, s + Span() - 1);
        return pairs;
    }
};

}  // namespace

TEST(ScaleIntervalPairs, ThePairsOfTheKindAsTheKeySoundsThem) {
    struct Case {
        const char* what;
        ScaleIntervalTask task;
        std::vector<int> pairs;
    };
    const Case cases[] = {
        {"C major from C, minor thirds", {0, true, 1, 0, false}, {2, 3, 6}},
        {"C major from C, major thirds", {0, true, 2, 0, false}, {1, 4, 5}},
        {"C major from C, fourths: F-B is augmented", {0, true, 3, 0, true}, {1, 2, 3, 5}},
        {"C major from C, fifths", {0, true, 4, 0, false}, {1, 2, 3, 4}},
        {"A minor from A, minor thirds: E-G sharp is major", {0, false, 1, -2, false}, {1, 2, 4}},
        {"A minor from A, fifths: B-F and C-G sharp are not perfect", {0, false, 4, -2, false}, {1, 4}},
        {"E flat major from F, fourths: A flat-D is augmented", {-3, true, 3, -4, false}, {1, 2, 4, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleIntervalPairs(c.task), c.pairs) << c.what;
}

// For seeded exercises in each clef, with and without the signature, in
// each terminology, the checker expects exactly the pairs of the drawn task.
TEST_F(ScaleIntervalsTest, TheCheckerExpectsThePairsOfTheDrawnScale) {
    const struct {
        int counter;
        int clef;
        double top;
    } clefs[] = {{2, clefTreble, 645}, {3, clefBass, 360}, {4, clefC, 345}, {5, clefC, 495}};
    Open(51, Mode::Practice);
    int withSignature = 0, without = 0;
    for (int seed = 1; seed <= 48; ++seed) {
        const auto& c = clefs[seed % 4];
        g.nIntervalTerm = seed % 3 + 1;
        Randomize(seed);
        const ScaleIntervalTask task = DrawScaleIntervalTask();
        Randomize(seed);
        Generate(c.counter);
        EXPECT_EQ(frm.ClefSymbol(1).Clef, c.clef);
        EXPECT_EQ(frm.ClefSymbol(1).Top, c.top);
        EXPECT_EQ(frm.KeySign(1).KeyNewMajor, task.signature ? task.key : 0);
        EXPECT_EQ(frm.KeySign(1).SharpOrder, c.counter == 4 ? 1 : 0);
        (task.signature ? withSignature : without)++;
        EXPECT_EQ(frm.lblMusic(1).Caption.v(),
                  "Mark all the " + ScaleIntervalKind(task.kind) + " that are found between the notes of this scale.");
        EXPECT_EQ(Expected(), ScaleIntervalPairs(task)) << "seed " << seed;
        Lessons()[g.nLesson].check(frm);
        EXPECT_EQ(RedFirstNotes(), ScaleIntervalPairs(task)) << "seed " << seed;
    }
    EXPECT_GT(withSignature, 0);
    EXPECT_GT(without, 0);
}

TEST_F(ScaleIntervalsTest, EveryPairMarkedScoresAllAndGoKeepsTheToolbarSentenceOnce) {
    Open(51, Mode::Test);
    const QString title = QString::fromLatin1(LessonInfoOf(51).title);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), title + kToolbar);
    MarkAll();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int k = 1; k <= 8; ++k) ExpectUnmarked(frm.NoteSymbol(k));
    for (int m : Marks()) ExpectUnmarked(frm.PhraseMark(m));
    PressGo();
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), title + kToolbar);
    EXPECT_TRUE(Marks().empty()) << "the marks of the last exercise are gone";
}

// The box around the phrase mark a slur tool selects belongs to its
// exercise: the next exercise and the lesson list show none of it.
TEST_F(ScaleIntervalsTest, TheSelectionBoxGoesWithItsExercise) {
    Open(51, Mode::Test);
    const std::vector<int> pairs = Expected();
    ASSERT_GE(pairs.size(), 2u);
    auto selectAMark = [&] {
        for (int s : {pairs[0], pairs[1]}) MarkPair(s, s + Span() - 1);
        ClickPaletteButton(P::Misc, "DownSlur");
        ASSERT_TRUE(frm.shpRect(0).Visible);
    };
    selectAMark();
    PressStop();
    PressGo();
    EXPECT_FALSE(frm.shpRect(0).Visible) << "Go";
    selectAMark();
    modal().AnswerMessage(vbYes);  // "You may lose points if you Quit now."
    frm.mnuGameNewLesson->trigger();
    EXPECT_FALSE(frm.shpRect(0).Visible) << "New Lesson";
}

// A mark's curve runs over the heads between its notes and ends on the head
// of its last note. A press on a head must still start a mark from that note,
// in whatever order the student marks the pairs, also where a mark ends on
// the note the next one starts from; a press on the curve takes the mark.
TEST_F(ScaleIntervalsTest, EveryPairMarkedWithThePointerInAnyOrderScoresAll) {
    struct Case {
        const char* what;
        unsigned seed;
        bool backward;
        const char* slur;
        bool sharedNotes;  // a pair ends on the note another starts from
    };
    const Case cases[] = {
        {"five fourths, two chains, left to right", 4, false, "UpSlur", true},
        {"five fourths, two chains, right to left", 4, true, "UpSlur", true},
        {"thirds, one chain, left to right", 2, false, "UpSlur", true},
        {"thirds, one chain, right to left", 2, true, "UpSlur", true},
        {"four overlapping fifths, left to right", 14, false, "UpSlur", false},
        {"four overlapping fifths, right to left", 14, true, "UpSlur", false},
        {"four overlapping fifths below, left to right", 14, false, "DownSlur", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(51, Mode::Practice, c.seed);
        std::vector<int> pairs = Expected();
        const int span = Span();
        const bool shared = std::any_of(pairs.begin(), pairs.end(), [&](int a) {
            return std::find(pairs.begin(), pairs.end(), a + span - 1) != pairs.end();
        });
        ASSERT_EQ(shared, c.sharedNotes) << "the seeded exercise is not the one the case needs";
        if (c.backward) std::reverse(pairs.begin(), pairs.end());
        ClickPaletteButton(P::Misc, c.slur);
        for (int s : pairs) MarkPairWithThePointer(s, s + span - 1);
        EXPECT_EQ(Marks().size(), pairs.size());
        PressStop();
        EXPECT_EQ(Score(), "100%");
    }
}

// A mark's box ends a pixel past its curve, and the next note's box lies
// under the rest of its right end: a press just beside that end, clear of
// the heads, takes the mark and stretches it, where a press on a head or
// away from the end starts a mark of its own.
TEST_F(ScaleIntervalsTest, APressBesideAShortMarksRightEndStretchesIt) {
    struct Case {
        const char* what;
        const char* slur;
        double dx, dy;  // from the end of the curve
        bool stretches;
    };
    const Case cases[] = {
        {"right of the end", "UpSlur", 2 * kPixel, 0, true},
        {"right of and below the end", "UpSlur", 2 * kPixel, 2 * kPixel, true},
        {"below the end", "UpSlur", 0, 2 * kPixel, true},
        {"left of and below the end, under the curve", "UpSlur", -3 * kPixel, 2 * kPixel, true},
        {"right of and above the end", "UpSlur", 4 * kPixel, -2 * kPixel, true},
        {"right of the end of a mark below", "DownSlur", 2 * kPixel, 0, true},
        {"above the end of a mark below", "DownSlur", kPixel, -2 * kPixel, true},
        {"ten pixels right: the next note's", "UpSlur", 10 * kPixel, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(51, Mode::Practice, 4);
        ClickPaletteButton(P::Misc, c.slur);
        const QPointF head = frm.NoteSymbol(3).HeadRect().center();
        ClickAt(head.x(), head.y());
        ASSERT_EQ(Marks().size(), 1u);
        Phrase& mark = frm.PhraseMark(Marks()[0]);
        // The end of the curve as drawn: its last ink on the right, the
        // middle of that column.
        const QPainterPath ink = mark.Ink();
        const double endX = ink.boundingRect().right() - 1;
        double top = 0, bottom = 0;
        for (double y = mark.Top; y <= mark.Top + mark.Height; y += 1) {
            if (!ink.contains(QPointF(endX, y))) continue;
            if (top == 0) top = y;
            bottom = y;
        }
        ASSERT_GT(bottom, 0);
        const QPointF from(endX + c.dx, (top + bottom) / 2 + c.dy);
        const double left = mark.Left;
        // Let go a little past note 5's head: the end snaps onto it.
        const double toX = from.x() + HeadAt(frm.NoteSymbol(5)) + 50 - (mark.Left + mark.Width);
        DragAt(from.x(), from.y(), toX, from.y());
        if (c.stretches) {
            EXPECT_EQ(Marks().size(), 1u) << "no second mark";
            EXPECT_EQ(mark.Left, left);
            EXPECT_EQ(mark.Left + mark.Width, HeadAt(frm.NoteSymbol(5)));
        } else {
            EXPECT_EQ(Marks().size(), 2u) << "a mark of its own";
            EXPECT_EQ(mark.Left + mark.Width, left + 450) << "the first mark as it was";
        }
    }
}

// A new mark, selected, whose right end lies at the note where an older mark
// ends (laid down there, or stretched there over the older one): a drag from
// the selected mark's end, or a few pixels from it toward the older mark's
// end, stretches the selected mark, and the older one stays as it was.
TEST_F(ScaleIntervalsTest, ADragOfAnEndTwoMarksShareTakesTheSelectedMark) {
    struct Case {
        const char* what;
        const char* slur;
        int from;          // the new mark's first note
        double towardOld;  // pixels from the new mark's end toward the older one's, at most to it
    };
    const Case cases[] = {
        {"a new mark from note 3, on its end", "UpSlur", 3, 0},
        {"a new mark from note 3, toward the older mark's end", "UpSlur", 3, 5},
        {"a new mark over the older one, on its end", "UpSlur", 1, 0},
        {"a new mark over the older one, toward the older mark's end", "UpSlur", 1, 3},
        {"a new mark over the older one, nearer the older mark's end", "UpSlur", 1, 5},
        {"marks below, a new mark over the older one, toward the older mark's end", "DownSlur", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(51, Mode::Practice, 4);
        ClickPaletteButton(P::Misc, c.slur);
        const int older = MarkPairWithThePointer(2, 4);
        ASSERT_NE(older, 0);
        const int added = c.from == 3 ? 0 : MarkPairWithThePointer(c.from, 4);
        if (c.from == 3) {
            const QPointF head = frm.NoteSymbol(3).HeadRect().center();
            ClickAt(head.x(), head.y());
        }
        ASSERT_EQ(Marks().size(), 2u);
        Phrase& mark = frm.PhraseMark(added ? added : (Marks()[0] == older ? Marks()[1] : Marks()[0]));
        Phrase& old = frm.PhraseMark(older);
        ASSERT_LT(std::abs(mark.Left + mark.Width - (old.Left + old.Width)), 4 * kPixel) << "both end at note 4";
        ASSERT_TRUE(frm.shpRect(0).Visible) << "the new mark selected";
        const double oldLeft = old.Left, oldWidth = old.Width;

        const QPointF apart = old.RightEnd() - mark.RightEnd();
        const double distance = std::hypot(apart.x(), apart.y());
        const QPointF from =
            mark.RightEnd() + (distance > 0 ? std::min(1.0, c.towardOld * kPixel / distance) : 0.0) * apart;
        const double toX = from.x() + HeadAt(frm.NoteSymbol(5)) + 50 - (mark.Left + mark.Width);
        DragAt(from.x(), from.y(), toX, from.y());
        EXPECT_EQ(Marks().size(), 2u) << "no third mark";
        EXPECT_EQ(mark.Left, HeadAt(frm.NoteSymbol(c.from)));
        EXPECT_EQ(mark.Left + mark.Width, HeadAt(frm.NoteSymbol(5))) << "the selected mark stretched";
        EXPECT_EQ(old.Left, oldLeft);
        EXPECT_EQ(old.Width, oldWidth) << "the older mark as it was";
    }
}

TEST_F(ScaleIntervalsTest, NoMarksScoreNothingAndMarkEachPairSFirstNote) {
    Open(51, Mode::Test);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    const std::vector<int> pairs = Expected();
    ASSERT_FALSE(pairs.empty());
    for (int k = 1; k <= 8; ++k) {
        if (std::find(pairs.begin(), pairs.end(), k) != pairs.end())
            ExpectMarked(frm.NoteSymbol(k), kIncorrect);
        else
            ExpectUnmarked(frm.NoteSymbol(k));
    }
}

// Each mark is judged on its own: a mark over a pair of the asked kind stays
// black; a pair of it left unmarked turns its first note red; a mark over
// any other two notes is red "Incorrect Interval.", a second mark over one
// pair "Too many phrase marks.". Each fault takes one pair's share, and the
// score never falls below 0.
TEST_F(ScaleIntervalsTest, EachMarkAndPairIsJudgedOnItsOwn) {
    struct Case {
        const char* what;
        bool leaveFirst;   // the first pair left unmarked
        bool wrongPair;    // a mark over the first two notes that are no such pair
        bool markedTwice;  // the last pair marked again
        bool offTheHeads;  // every mark moved 15 twips right
    };
    const Case cases[] = {
        {"one pair left unmarked", true, false, false, false},
        {"another pair marked in place of one", true, true, false, false},
        {"a wrong pair marked as well", false, true, false, false},
        {"a pair marked twice", false, false, true, false},
        {"every mark off the heads", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(51, Mode::Practice);
        const std::vector<int> pairs = Expected();
        const int expected = static_cast<int>(pairs.size());
        ASSERT_GE(expected, 2);
        ASSERT_LE(expected, 4) << "the staff takes five marks";
        int other = 0;
        for (int s = 1; s + Span() - 1 <= 8 && other == 0; ++s)
            if (std::find(pairs.begin(), pairs.end(), s) == pairs.end()) other = s;
        ASSERT_NE(other, 0);
        std::vector<int> rightMarks, wrongMarks, twice;
        for (int s : pairs)
            if (!(c.leaveFirst && s == pairs.front())) rightMarks.push_back(MarkPair(s, s + Span() - 1));
        if (c.wrongPair) wrongMarks.push_back(MarkPair(other, other + Span() - 1));
        if (c.markedTwice) twice.push_back(MarkPair(pairs.back(), pairs.back() + Span() - 1));
        if (c.offTheHeads) {
            for (int m : Marks()) frm.PhraseMark(m).Left = frm.PhraseMark(m).Left + 15;
            wrongMarks.insert(wrongMarks.end(), rightMarks.begin(), rightMarks.end());
            wrongMarks.insert(wrongMarks.end(), twice.begin(), twice.end());
            rightMarks.clear();
            twice.clear();
        }
        PressStop();
        const int found = static_cast<int>(rightMarks.size());
        const int marks = static_cast<int>(Marks().size());
        const int extra = std::max(0, marks - expected);
        EXPECT_NEAR(frm.ExerciseScore, std::max(0.0, 100.0 * (found - extra) / expected), 1e-9);
        for (int m : rightMarks) ExpectUnmarked(frm.PhraseMark(m));
        for (int m : wrongMarks) ExpectMarked(frm.PhraseMark(m), kIncorrect);
        for (int m : twice) ExpectMarked(frm.PhraseMark(m), kTooMany);
        for (int s = 1; s <= 8; ++s) {
            const bool spanned = std::any_of(rightMarks.begin(), rightMarks.end(), [&](int m) {
                return frm.PhraseMark(m).Left == HeadAt(frm.NoteSymbol(s));
            });
            const bool missing = std::find(pairs.begin(), pairs.end(), s) != pairs.end() && !spanned;
            ExpectVerdict(frm.NoteSymbol(s), missing, kIncorrect);
        }
        ExpectLostMarksShown();
    }
}

TEST_F(ScaleIntervalsTest, Lesson51Exercise1Graded) {
    Open(51, Mode::Practice);
    // The last pair left unmarked.
    const std::vector<int> pairs = Expected();
    ASSERT_FALSE(pairs.empty());
    for (size_t i = 0; i + 1 < pairs.size(); ++i) MarkPair(pairs[i], pairs[i] + Span() - 1);
    PressStop();
    tqtest::ExpectMatchesGolden(Picture(13800, 4000), "lessons/intervals/golden", "lesson51_exercise1");
}

}  // namespace scale_intervals_test
