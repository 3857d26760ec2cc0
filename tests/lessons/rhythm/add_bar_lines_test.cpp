// Lessons 80, 81 and 85: the exercises SetupAddBarLines lays out, the
// student's bar lines and time signatures placed with the palettes' tools,
// and their grading.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <QPushButton>
#include <QRectF>
#include <QStatusBar>
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "lessons/rhythm/add_bar_lines_check.h"
#include "palettes/beams.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"
#include "support/sweep_tally.h"
#include "lessons/rhythm/rhythm_writer.h"
#include "lessons/rhythm/textbook_rhythm.h"
#include "theory/rhythm.h"

namespace add_bar_lines_test {

using namespace tq;
using P = PaletteId;

namespace {

struct BarLinesTest : tqtest::LessonTest {
    Staff& Staff1() { return frm.StaffLines(1); }
    int Notes() const { return frm.NoteSymbol.UBound(); }

    // The notes after which a bar is full, the last note included; a
    // triplet's eighths count two thirds.
    std::vector<int> BarEnds() {
        QSet<int> tripletStems;
        for (int t = 1; t <= frm.lblAs.UBound(); ++t)
            for (int b = 1; b <= frm.BeamFlag.UBound(); ++b)
                if (frm.lblAs.IsLoaded(t) && TupletCentre(frm.BeamFlag(b)) == frm.lblAs(t).Left.v())
                    for (int k = 1; k <= frm.BeamFlag(b).Count(); ++k) tripletStems.insert(frm.BeamFlag(b).Item(k).StemX);
        const Metre& m = frm.tmMeter(1);
        const long long bar3 = 3LL * static_cast<long long>(BarLengthInQuarters(m.Pulses, m.noteValue) * 2048);
        std::vector<int> ends;
        long long sum3 = 0;
        for (int i = 1; i <= Notes(); ++i) {
            const Note& n = frm.NoteSymbol(i);
            sum3 += tripletStems.contains(n.StemPosition()) ? 2 * n.noteValue() : 3 * n.noteValue();
            if (sum3 % bar3 == 0) ends.push_back(i);
        }
        return ends;
    }
    // The notes inside a bar, before a bar's last note.
    std::vector<int> MidBarNotes() {
        const std::vector<int> ends = BarEnds();
        std::vector<int> mid;
        for (int i = 1; i < Notes(); ++i)
            if (std::find(ends.begin(), ends.end(), i) == ends.end()) mid.push_back(i);
        return mid;
    }
    // A click on the staff with the bar-line tool between note i and the
    // next: the bar line goes after note i. After the last note, the
    // closing bar line.
    BarLine& BarAfter(int i) {
        const double x = i < Notes() ? frm.NoteSymbol(i + 1).Left - 1 - Staff1().Left : Staff1().Width - 50;
        const int before = frm.Bar.UBound();
        Click(Staff1(), x, 900);
        EXPECT_EQ(frm.Bar.UBound(), before + 1) << "no bar line after note " << i;
        return frm.Bar(frm.Bar.UBound());
    }
    // Every bar line of the rhythm, the closing one last.
    void AllBarLines() {
        for (int i : BarEnds()) BarAfter(i);
    }

    // Builds a time signature on the time palette and places it on staff 1.
    void PlaceMetre(int pulses, int value) {
        frmTime& time = TimePalette(frm);
        ASSERT_TRUE(PaletteShown(frm, P::Time));
        time.cmdGroup[pulses > 3 ? 1 : 0]->click();
        time.cmdBeat[static_cast<size_t>((pulses - 1) % 3)]->click();
        time.cmdValue[static_cast<size_t>(value - 1)]->click();
        Click(*time.Metre1, 20, 20);
        ASSERT_TRUE(TimeToolPressed(frm));
        Click(Staff1(), 300, 900);
        ASSERT_TRUE(frm.tmMeter.IsLoaded(2));
    }

    QImage Picture() {
        QImage img(14460 / 15, 3000 / 15, QImage::Format_RGB32);
        img.fill(Qt::white);
        frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
        return img;
    }
};

}  // namespace

TEST_F(BarLinesTest, MetresAreDrawnFromTheLessonsRangesAndSetRight) {
    struct Case {
        int lesson;
        QSet<QString> metres;
    };
    const QSet<QString> simple = {"1/1", "1/2", "2/2", "2/3", "3/2", "3/3"};
    const Case cases[] = {
        {80, simple},
        {81, simple},
        {85, simple + QSet<QString>{"4/2", "4/3", "4/4", "5/3", "5/4", "6/3", "6/4"}},
    };
    Randomize(5);
    for (const Case& c : cases) {
        QSet<QString> seen;
        int twoTwo = 0;
        const int draws = 900;
        for (int k = 0; k < draws; ++k) {
            const MetreDraw m = DrawMetre(c.lesson, 2);
            seen.insert(QString("%1/%2").arg(m.pulses).arg(m.value));
            if (m == MetreDraw{1, 1}) ++twoTwo;
        }
        EXPECT_EQ(seen, c.metres) << "lesson " << c.lesson;
        // 2/2 takes three chances in nine in the simple lessons.
        if (c.lesson != 85) { EXPECT_NEAR(twoTwo, draws / 3, draws / 10); }
    }
    // The regroup lesson: 3/4 at even counters, 6/8 at odd ones.
    EXPECT_EQ(DrawMetre(88, 2), (MetreDraw{2, 2}));
    EXPECT_EQ(DrawMetre(88, 3), (MetreDraw{4, 3}));
    EXPECT_EQ(DrawMetre(88, 4), (MetreDraw{2, 2}));
}

TEST_F(BarLinesTest, LessonEightyShowsTheRhythmWithItsTimeSignatureAndNoBarLine) {
    Open(80, Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "80. Add bar lines on each of the following according to the given time signature.");
    EXPECT_EQ(modal().messages.back().prompt, "Starting lesson 80 exercise 1");
    EXPECT_EQ(frm.Bar.UBound(), 0);
    ASSERT_TRUE(frm.tmMeter.IsLoaded(1));
    EXPECT_TRUE(frm.tmMeter(1).Visible.v());
    EXPECT_EQ(frm.tmMeter(1).Left.v(), Staff1().Left + 30);
    EXPECT_EQ(frm.tmMeter(1).Top.v(), Staff1().Top + 350);
    // The staff ends past the last note, by its room and that of a closing
    // bar line.
    const Note& last = frm.NoteSymbol(Notes());
    EXPECT_GT(Staff1().Left + Staff1().Width, last.InkRect().right() + 30);
    EXPECT_TRUE(ButtonPressed(frm, P::Misc, 13));
    EXPECT_FALSE(TimePalette(frm).IsButtonDown());
    EXPECT_FALSE(PaletteShown(frm, P::Notes));
    // The templates are the standard layout as the exercise changed them.
    EXPECT_EQ(frm.StaffLines(0).Width.v(), 13000);
    EXPECT_EQ(frm.StaffLines(0).LineWidth.v(), 900);
    EXPECT_EQ(frm.StaffLines(0).Left.v(), 120);
    EXPECT_EQ(frm.StaffLines(0).Top.v(), 465);
    EXPECT_EQ(frm.NoteSymbol(0).NoteLeft.v(), 0);
    EXPECT_EQ(frm.NoteSymbol(0).NoteTop.v(), 20);
    EXPECT_EQ(frm.Bar(0).Top.v(), 930);
    EXPECT_EQ(frm.Bar(0).Width.v(), 90);
    EXPECT_EQ(frm.lblAs(0).FontSize.v(), 8);
    EXPECT_TRUE(frm.lblAs(0).FontItalic.v());
    EXPECT_EQ(frm.BeamFlag(0).Top.v(), 715);
}

// Lesson 80 over every metre its generator draws. The bar lines a textbook
// places (after each note that completes a bar, bar lengths from the test's
// own statement of time, a triplet's eighths two thirds of their value, the
// closing one included) score full marks with nothing red. Then the first,
// a middle and the last bar spoilt in turn, each way a student may: its bar
// line a note early or a note late, left out, or one more inside the bar.
// Exactly the spoilt place is red with its reason (the misplaced or extra
// bar line; the bar's last note where its bar line is missing), every other
// bar line and note stays black, and the score is the lesson's rule: each
// right bar line 100 / the bar lines placed, less 100 / the bars for each
// bar line too many or too few, shown whole after adding 0.49.
TEST_F(BarLinesTest, EveryMetreTakesItsBarLinesAndMarksEachSpoiltBarAlone) {
    namespace tb = tqtest::textbook;
    const std::set<tb::Figures> metres = {{2, 2}, {2, 4}, {3, 4}, {3, 8}, {4, 4}, {4, 8}};
    const int smoke = qEnvironmentVariableIntValue("TONQUILL_SMOKE_SEEDS");
    const int perMetre = smoke > 0 ? smoke : 2;
    Open(80, Mode::Practice);
    tqtest::SweepTally tally("lesson 80");
    std::map<tb::Figures, int> met;
    std::set<std::string> kindsMet;
    const auto regenerate = [&](std::uint32_t seed) {
        // Later exercises draw rests: every other seed is one.
        PrepareGenerator(80, seed % 2 ? 2 : 7, seed);
        Lessons()[80].generate(frm);
    };
    const auto allMet = [&] {
        return std::all_of(metres.begin(), metres.end(), [&](const tb::Figures& f) { return met[f] >= perMetre; });
    };
    for (std::uint32_t seed = 1; seed < 400u * static_cast<std::uint32_t>(perMetre) && !allMet(); ++seed) {
        regenerate(seed);
        const tb::Figures f = tb::FiguresOf(frm.tmMeter(1));
        EXPECT_TRUE(metres.count(f)) << tb::Name(f).toStdString();
        if (met[f] >= perMetre) continue;
        ++met[f];
        const tb::StaffRhythm r = tb::ReadStaffRhythm(frm);
        SCOPED_TRACE((tb::Name(f) + " seed " + QString::number(seed)).toStdString() + ": " + tb::Describe(r, f));
        ASSERT_EQ(static_cast<int>(r.notes.size()), Notes());
        // The notes (1-based) that end each bar.
        const long long bar3 = 3LL * tb::Facts(f).bar;
        std::vector<int> ends;
        for (size_t k = 0; k < r.notes.size(); ++k)
            if ((r.notes[k].start + r.notes[k].length) % bar3 == 0) ends.push_back(static_cast<int>(k) + 1);
        ASSERT_GE(ends.size(), 2u);
        ASSERT_EQ(ends.back(), Notes()) << "the rhythm does not end with a whole bar";
        const int bars = static_cast<int>(ends.size());

        // Places the bar lines after the notes `after` (0 stands for the
        // closing one, placed last), grades, and checks the score and that
        // exactly `wrongAfter`'s bar line (a note) is red, or the last note
        // of bar `missing` (0-based) is, or nothing.
        const auto play = [&](const std::string& what, std::vector<int> after, int wrongAfter, int missing) {
            SCOPED_TRACE(what);
            kindsMet.insert(what.substr(0, what.find(' ')));
            const auto played = tally.Play();
            regenerate(seed);
            std::sort(after.begin(), after.end());
            std::map<int, int> lineAfter;  // note -> bar line
            int right = 0;
            for (int i : after) {
                BarAfter(i);
                lineAfter[i] = frm.Bar.UBound();
                right += std::count(ends.begin(), ends.end(), i) ? 1 : 0;
            }
            PressStop();
            const int placed = static_cast<int>(after.size());
            const int expected = static_cast<int>(
                std::floor(100.0 * right / placed + 0.49 - 100.0 * std::abs(bars - placed) / bars));
            EXPECT_EQ(Score().toStdString(), std::to_string(expected) + "%");
            for (const auto& [i, b] : lineAfter)
                ExpectVerdict(frm.Bar(b), i == wrongAfter, "Incorrect Bar line position.");
            for (int i = 1; i <= Notes(); ++i)
                ExpectVerdict(frm.NoteSymbol(i), missing >= 0 && i == ends[static_cast<size_t>(missing)],
                              "Missing bar line.");
            if (expected < 100) ExpectLostMarksShown();
        };
        play("right", ends, -1, -1);
        // The first, a middle and the last bar (a rhythm of short notes may
        // fill the staff in two bars).
        for (const int b : std::set<int>{0, bars / 2, bars - 1}) {
            const int end = ends[static_cast<size_t>(b)];
            const int start = b > 0 ? ends[static_cast<size_t>(b) - 1] + 1 : 1;
            const std::string where = " in bar " + std::to_string(b + 1);
            std::vector<int> others = ends;
            others.erase(others.begin() + b);
            // A note early: the bar has a note before its last.
            if (end > start) {
                std::vector<int> early = others;
                early.push_back(end - 1);
                play("early" + where, early, end - 1, -1);
            }
            // A note late: after the next bar's first note, which does not
            // end that bar.
            if (b + 1 < bars && ends[static_cast<size_t>(b) + 1] > end + 1) {
                std::vector<int> late = others;
                late.push_back(end + 1);
                play("late" + where, late, end + 1, -1);
            }
            play("missing" + where, others, -1, b);
            // One more inside the bar, after its first note.
            if (end > start) {
                std::vector<int> extra = ends;
                extra.push_back(start);
                play("extra" + where, extra, start, -1);
            }
        }
    }
    tally.Report();
    for (const tb::Figures& f : metres) { EXPECT_GE(met[f], perMetre) << tb::Name(f).toStdString(); }
    EXPECT_EQ(kindsMet, (std::set<std::string>{"right", "early", "late", "missing", "extra"}));
}

TEST_F(BarLinesTest, EveryBarLineRightScoresFullMarksAndIsSaved) {
    Open(80, Mode::Test);
    AllBarLines();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int b = 1; b <= frm.Bar.UBound(); ++b) ExpectUnmarked(frm.Bar(b));
    EXPECT_EQ(SavedLine(80), "L3S100M1Q1");
    EXPECT_TRUE(frm.cmdGo->Enabled.v());
}

TEST_F(BarLinesTest, NoBarLineScoresNothingAndMarksNothing) {
    Open(80, Mode::Practice);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    EXPECT_EQ(frm.Bar.UBound(), 0);
}

TEST_F(BarLinesTest, AWrongBarLineIsRedAndTheCountOfBarLinesWeighs) {
    Open(80, Mode::Practice);
    const std::vector<int> ends = BarEnds();
    const auto bars = static_cast<int>(ends.size());
    ASSERT_GE(bars, 2);
    // One right inner bar line, one after a note inside a bar, the closing
    // one: two of three right, and three bar lines for `bars` bars.
    BarLine& right = BarAfter(ends.front());
    BarLine& wrong = BarAfter(MidBarNotes().back());
    BarLine& closing = BarAfter(Notes());
    PressStop();
    const int expected = static_cast<int>(std::floor(200.0 / 3 + 0.49 - 100.0 * std::abs(bars - 3) / bars));
    EXPECT_EQ(Score(), QString::number(expected) + "%");
    if (bars == 3) { EXPECT_EQ(Score(), "67%"); }
    ExpectUnmarked(right);
    ExpectMarked(wrong, "Incorrect Bar line position.");
    ExpectUnmarked(closing);
}

// A press on a note with the bar-line tool puts the bar line at the
// pointer, where a press on the staff at that point puts it; with the
// Eraser down a press on a note adds none. The answer left at that one bar
// line loses the other bars' shares, and their last notes show why.
TEST_F(BarLinesTest, APressOnANoteWithTheBarLineToolPutsTheBarLineAtThePointer) {
    Open(80, Mode::Practice);
    const std::vector<int> ends = BarEnds();
    const int i = ends.front();
    ASSERT_LT(i, Notes());
    const double x = frm.NoteSymbol(i + 1).Left - 1 - frm.NoteSymbol(i).Left;
    Click(frm.NoteSymbol(i), x, 200);
    ASSERT_EQ(frm.Bar.UBound(), 1);
    const int left = frm.Bar(1).Left.v();
    PressStop();
    ExpectUnmarked(frm.Bar(1));
    const auto bars = static_cast<double>(ends.size());
    EXPECT_EQ(Score(), QString::number(static_cast<int>(std::floor(100 + 0.49 - 100 * (bars - 1) / bars))) + "%");
    for (int e : ends) ExpectVerdict(frm.NoteSymbol(e), e != i, "Missing bar line.");
    ExpectLostMarksShown();

    Open(80, Mode::Practice);
    EXPECT_EQ(BarAfter(i).Left.v(), left);
    ClickPaletteButton(P::Misc, "Eraser");
    Click(frm.NoteSymbol(i), x, 200);
    EXPECT_EQ(frm.Bar.UBound(), 1);
}

// The closing bar line is written by a press past the last note, on the
// staff or just past its end, where the preview showed it; a second press
// there writes no second one and says so; further out the press says why
// it writes nothing.
TEST_F(BarLinesTest, APressJustPastTheStaffsEndWritesTheClosingBarLine) {
    const auto previewedBarLines = [this] {
        int shown = 0;
        for (const BarLine* b : frm.fraLesson0->findChildren<BarLine*>())
            if (b->objectName() == "PressPreview" && b->isVisibleTo(frm.fraLesson0)) ++shown;
        return shown;
    };
    const auto said = [this] { return frm.statusBar()->currentMessage(); };
    for (const double past : {105.0, 405.0}) {
        SCOPED_TRACE(past);
        Open(80, Mode::Practice);
        const std::vector<int> ends = BarEnds();
        for (size_t k = 0; k + 1 < ends.size(); ++k) BarAfter(ends[k]);
        const double x = Staff1().Left + Staff1().Width + past, y = Staff1().Top + 900;
        HoverAt(x, y);
        EXPECT_EQ(previewedBarLines(), 1);
        const int before = frm.Bar.UBound();
        ClickAt(x, y);
        ASSERT_EQ(frm.Bar.UBound(), before + 1) << "no closing bar line";
        EXPECT_EQ(frm.Bar(before + 1).Left.v(), Staff1().Left + Staff1().Width - 30);
        PressStop();
        EXPECT_EQ(Score(), "100%");

        frm.ClearStatusMessage();
        ClickAt(x, y);
        EXPECT_EQ(frm.Bar.UBound(), before + 1);
        EXPECT_EQ(said(), "A bar line already stands here.");
    }
    frm.ClearStatusMessage();
    ClickAt(Staff1().Left + Staff1().Width + 600, Staff1().Top + 900);
    EXPECT_EQ(said(), "Symbols are written on the staff, between its start and its end.");
}

TEST_F(BarLinesTest, AnErasedBarLineNoLongerCounts) {
    Open(80, Mode::Practice);
    const std::vector<int> ends = BarEnds();
    for (size_t k = 0; k + 1 < ends.size(); ++k) BarAfter(ends[k]);
    BarLine& wrong = BarAfter(MidBarNotes().back());
    const int wrongIndex = frm.Bar.UBound();
    BarAfter(Notes());
    ClickPaletteButton(P::Misc, "Eraser");
    Press(wrong, 20, 200);
    ASSERT_FALSE(frm.Bar.IsLoaded(wrongIndex));
    PressStop();
    EXPECT_EQ(Score(), "100%");
}

TEST_F(BarLinesTest, ABarLineAfterATripletsSecondEighthIsWrong) {
    // A fixed seed whose exercise holds a triplet.
    int triplet = 0;
    Open(80, Mode::Practice);
    for (std::uint32_t seed = 1; seed < 200 && triplet == 0; ++seed) {
        Randomize(seed);
        Lessons()[80].generate(frm);
        for (int t = 1; t <= frm.lblAs.UBound(); ++t)
            if (frm.lblAs.IsLoaded(t)) triplet = t;
    }
    ASSERT_GT(triplet, 0);
    // The triplet's second eighth: the note whose stem is the beam's
    // second item.
    int second = 0;
    for (int b = 1; b <= frm.BeamFlag.UBound(); ++b)
        if (TupletCentre(frm.BeamFlag(b)) == frm.lblAs(triplet).Left.v())
            for (int i = 1; i <= Notes(); ++i)
                if (frm.NoteSymbol(i).StemPosition() == frm.BeamFlag(b).Item(2).StemX) second = i;
    ASSERT_GT(second, 0);
    BarLine& wrong = BarAfter(second);
    BarLine& rightAfterTriplet = BarAfter(second + 1);
    PressStop();
    ExpectMarked(wrong, "Incorrect Bar line position.");
    // The triplet as a whole fills its quarter: after it a bar may end.
    const std::vector<int> ends = BarEnds();
    if (std::find(ends.begin(), ends.end(), second + 1) != ends.end())
        ExpectUnmarked(rightAfterTriplet);
}

// A bar line pressed after any note of the rhythm keeps clear of the ink
// of the note before it and of the note after it (flags, dots, rests and
// whole notes included), and it grades as a bar line after that note: right
// after a bar's last note, wrong inside a bar. Every other seed is a later
// exercise, which gives rests.
TEST_F(BarLinesTest, APressedBarLineStandsClearOfBothNotesAndGradesAfterTheNoteBeforeIt) {
    constexpr unsigned kSeeds = 8;
    constexpr double kClear = 60;
    constexpr int kBarLinesInARow = 13;
    int flags = 0, dots = 0, triplets = 0, rests = 0, barEnds = 0;
    for (unsigned s = 0; s < kSeeds; ++s) {
        const unsigned seed = 20261212 + 7919 * s;
        auto openExercise = [&] {
            Open(80, Mode::Practice, seed);
            if (s % 2 == 1) {
                PrepareGenerator(80, 7, seed);
                Lessons()[80].generate(frm);
            }
        };
        openExercise();
        const int notes = Notes();
        const std::vector<int> ends = BarEnds();
        for (int t = 1; t <= frm.lblAs.UBound(); ++t) triplets += frm.lblAs.IsLoaded(t) ? 1 : 0;
        // As many bar lines at a time as one row holds, then graded.
        for (int from = 1; from <= notes; from += kBarLinesInARow) {
            if (from > 1) openExercise();
            std::vector<std::pair<int, const BarLine*>> placed;
            for (int i = from; i <= std::min(notes, from + kBarLinesInARow - 1); ++i) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " after note " << i);
                const Note& n = frm.NoteSymbol(i);
                flags += !n.rest && n.Note >= 3 && !n.HideFlags ? 1 : 0;
                dots += n.DotsNumberOf > 0 ? 1 : 0;
                rests += n.rest ? 1 : 0;
                const BarLine& bar = BarAfter(i);
                const QRectF line = bar.InkRects().front();
                EXPECT_GE(line.left() - n.InkRect().right(), kClear);
                if (i < notes) { EXPECT_GE(frm.NoteSymbol(i + 1).InkRect().left() - line.right(), kClear); }
                placed.emplace_back(i, &bar);
            }
            PressStop();
            for (const auto& [i, bar] : placed) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " after note " << i);
                if (std::find(ends.begin(), ends.end(), i) != ends.end()) {
                    ExpectUnmarked(*bar);
                    ++barEnds;
                } else {
                    ExpectMarked(*bar, "Incorrect Bar line position.");
                }
            }
        }
    }
    // The seeds gave the shapes that crowd a bar line.
    EXPECT_GT(flags, 0);
    EXPECT_GT(dots, 0);
    EXPECT_GT(triplets, 0);
    EXPECT_GT(rests, 0);
    EXPECT_GT(barEnds, 2 * static_cast<int>(kSeeds));
}

TEST_F(BarLinesTest, LessonEightyOneHidesTheTimeSignatureAndJudgesTheOnePlaced) {
    Open(81, Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "81. Add the correct time signature for each of the following rhythms.");
    const Metre& hidden = frm.tmMeter(1);
    EXPECT_FALSE(hidden.Visible.v());
    EXPECT_TRUE(g.SymbolInUse(1, kMetreColumn));
    EXPECT_LE(hidden.Pulses.v(), 3);
    // The bar lines stand, the closing one at the staff's end.
    ASSERT_GE(frm.Bar.UBound(), 1);
    EXPECT_EQ(frm.Bar(frm.Bar.UBound()).Left.v(), Staff1().Left + Staff1().Width - 30);
    EXPECT_EQ(static_cast<int>(BarEnds().size()), frm.Bar.UBound());
    PlaceMetre(hidden.Pulses, hidden.noteValue);
    EXPECT_TRUE(frm.tmMeter(2).Visible.v());
    // The note value left pressed on the hidden note palette took no click.
    EXPECT_EQ(frm.NoteSymbol.UBound(), BarEnds().back());
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(frm.tmMeter(2));
    EXPECT_EQ(SavedLine(81), "L3S100M1Q1");
}

TEST_F(BarLinesTest, AWrongTimeSignatureTurnsBothRedUntilCorrected) {
    Open(81, Mode::Practice);
    // An exercise in 2/4.
    for (std::uint32_t seed = 1; seed < 100 && !(frm.tmMeter(1).Pulses == 1 && frm.tmMeter(1).noteValue == 2); ++seed) {
        Randomize(seed);
        Lessons()[81].generate(frm);
    }
    ASSERT_EQ(frm.tmMeter(1).Pulses.v(), 1);
    ASSERT_EQ(frm.tmMeter(1).noteValue.v(), 2);
    PlaceMetre(1, 1);  // 2/2
    PressStop();
    EXPECT_EQ(Score(), "0%");
    ExpectMarked(frm.tmMeter(1), "Incorrect Time Signature.");
    ExpectMarked(frm.tmMeter(2), "Incorrect Time Signature.");
    // Erased, placed again right and graded again: both black, and only the
    // score's tool tip moves.
    ClickPaletteButton(P::Misc, "Eraser");
    Press(frm.tmMeter(2), 20, 200);
    ASSERT_FALSE(frm.tmMeter.IsLoaded(2));
    PlaceMetre(1, 2);
    PressStop();
    ExpectUnmarked(frm.tmMeter(1));
    ExpectUnmarked(frm.tmMeter(2));
    EXPECT_EQ(Score(), "0%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
}

TEST_F(BarLinesTest, NoTimeSignatureScoresNothingAndMarksNothing) {
    Open(85, Mode::Practice);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    ExpectUnmarked(frm.tmMeter(1));
}

TEST_F(BarLinesTest, LessonEightyFiveTakesACompoundTimeSignature) {
    Open(85, Mode::Practice);
    for (std::uint32_t seed = 1; seed < 100 && frm.tmMeter(1).Pulses <= 3; ++seed) {
        Randomize(seed);
        Lessons()[85].generate(frm);
    }
    const Metre& hidden = frm.tmMeter(1);
    ASSERT_GT(hidden.Pulses.v(), 3);
    PlaceMetre(hidden.Pulses, hidden.noteValue);
    PressStop();
    EXPECT_EQ(Score(), "100%");
}

// A signature is judged by the pulses below its beat too: where a given note
// starts between two of them and runs past the next (a quarter a sixteenth
// after 6/4's quarter pulse, a dotted eighth after a sixteenth in 2/4) the
// rhythm is not written so in it, and the signature is wrong; the same bar
// keeping its pulses (the syncopation sixteenth, eighth, sixteenth among
// them) is right. Each rhythm stands in place of the exercise's own, hidden
// in another metre of the same bar.
TEST_F(BarLinesTest, ASignatureIsRightOnlyWhereTheGivenNotesKeepToThePulsesBelowItsBeat) {
    using tqtest::textbook::Figures;
    struct Case {
        const char* rhythm;
        Figures hidden, answer;
        bool right;
    };
    const Case cases[] = {
        {"4 4 4 [8 16 16 16] 4 [16 16 16]", {12, 8}, {6, 4}, false},
        {"4. 8 4 16 4 [8 8 16 8]", {12, 8}, {6, 4}, false},
        {"4 4 4 [8 16 16 16 16 8] 4", {12, 8}, {6, 4}, true},
        {"[16 8.] 4", {4, 8}, {2, 4}, false},
        {"[16 8 16] 4", {4, 8}, {2, 4}, true},
    };
    Open(85, Mode::Practice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rhythm);
        PrepareGenerator(85, 2, 1);
        Lessons()[85].generate(frm);
        ClearExercise({{kNoteColumn, &frm.NoteSymbol}, {kBeamColumn, &frm.BeamFlag}, {kTupletColumn, &frm.lblAs}});
        tqtest::RhythmWriter(frm).Write(1, c.rhythm);
        const MetreDraw hidden = tqtest::textbook::DrawOf(c.hidden), answer = tqtest::textbook::DrawOf(c.answer);
        frm.tmMeter(1).Pulses = hidden.pulses;
        frm.tmMeter(1).noteValue = hidden.value;
        PlaceMetre(answer.pulses, answer.value);
        PressStop();
        EXPECT_EQ(Score(), c.right ? "100%" : "0%");
        ExpectVerdict(frm.tmMeter(2), !c.right, "Incorrect Time Signature.");
    }
}

// A given bar of silence is a whole rest hanging from the fourth line: its
// ink from that line down, clear of the middle line, in every lesson and
// metre that draws one (4/4 and 2/2).
TEST_F(BarLinesTest, AWholeBarRestHangsFromTheFourthLine) {
    std::set<std::pair<int, int>> met;  // lesson, metre kind
    for (int lesson : {80, 81, 85}) {
        Open(lesson, Mode::Practice);
        for (std::uint32_t seed = 1; seed < 300 && met.count({lesson, 1}) + met.count({lesson, 3}) < 2; ++seed) {
            PrepareGenerator(lesson, 7, seed);
            Lessons()[lesson].generate(frm);
            const Metre& m = frm.tmMeter(1);
            const int bar = static_cast<int>(BarLengthInQuarters(m.Pulses, m.noteValue) * 2048);
            for (int i : tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn)) {
                const Note& rest = frm.NoteSymbol(i);
                if (!rest.rest || rest.noteValue() != bar) continue;
                SCOPED_TRACE(testing::Message() << "lesson " << lesson << " seed " << seed << " rest " << i);
                met.insert({lesson, m.Pulses});
                const QRectF ink = rest.InkRect();
                EXPECT_LE(std::abs(ink.top() - tqtest::StepY(Staff1(), 6)), 15) << "not hanging from the fourth line";
                EXPECT_LE(ink.bottom(), tqtest::StepY(Staff1(), 4) - 15) << "down to the middle line";
            }
        }
    }
    const std::set<std::pair<int, int>> each = {{80, 1}, {80, 3}, {81, 1}, {81, 3}, {85, 1}, {85, 3}};
    EXPECT_EQ(met, each);
}

// The time signature the student places before the given rhythm keeps a
// clear space before its first note, whatever its figures, and stays on
// the staff; the hidden one is still what it is judged against.
TEST_F(BarLinesTest, APlacedTimeSignatureKeepsClearOfTheFirstNote) {
    for (int lesson : {81, 85}) {
        Open(lesson, Mode::Practice);
        const QRectF first = frm.NoteSymbol(1).InkRect();
        for (int pulses = lesson == 81 ? 1 : 4; pulses <= (lesson == 81 ? 3 : 6); ++pulses)
            for (int value = 1; value <= 4; ++value) {
                SCOPED_TRACE(testing::Message() << "lesson " << lesson << " metre " << pulses << "/" << value);
                PlaceMetre(pulses, value);
                const QRectF figures = frm.tmMeter(2).InkRect();
                EXPECT_GE(first.left() - figures.right(), 60);
                EXPECT_GE(figures.left(), Staff1().Left);
                EXPECT_EQ(frm.NoteSymbol(1).InkRect(), first) << "the rhythm moved";
                ClickPaletteButton(P::Misc, "Eraser");
                Press(frm.tmMeter(2), 20, 200);
                ASSERT_FALSE(frm.tmMeter.IsLoaded(2));
            }
    }
}

TEST_F(BarLinesTest, ExercisesLookAsDrawn) {
    Open(80, Mode::Practice);
    const std::vector<int> ends = BarEnds();
    BarAfter(ends.front());
    BarAfter(MidBarNotes().back());
    PressStop();
    tqtest::ExpectMatchesGolden(Picture(), "lessons/rhythm/golden", "lesson80_exercise1");

    Open(85, Mode::Practice);
    for (std::uint32_t seed = 1; seed < 100 && frm.tmMeter(1).Pulses <= 3; ++seed) {
        Randomize(seed);
        Lessons()[85].generate(frm);
    }
    PlaceMetre(frm.tmMeter(1).Pulses, frm.tmMeter(1).noteValue);
    tqtest::ExpectMatchesGolden(Picture(), "lessons/rhythm/golden", "lesson85_compound");
}

}  // namespace add_bar_lines_test
