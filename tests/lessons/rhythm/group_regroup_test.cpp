// Lessons 83 and 88 as the student answers them: the given quarters beamed
// by their grouping boxes into whole bars, and a rhythm copied onto the
// answer staff with the beams of the other metre.
#include <QImage>
#include <QRectF>
#include <QStatusBar>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/beams.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"
#include "lessons/rhythm/box_grouping.h"

namespace group_regroup_test {

using namespace tq;
using P = PaletteId;
using tqtest::textbook::Facts;
using tqtest::textbook::FiguresOf;

namespace {

struct GroupingTest : tqtest::BoxGrouping<tqtest::LessonTest> {
    std::vector<int> NotesOn(int staff) {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(staff)) r.push_back(i);
        std::stable_sort(r.begin(), r.end(),
                         [this](int a, int b) { return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left; });
        return r;
    }
    Note& N(int i) { return frm.NoteSymbol(i); }

    QImage Picture() {
        QImage img(14460 / 15, 4000 / 15, QImage::Format_RGB32);
        img.fill(Qt::white);
        frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
        return img;
    }
};

TEST_F(GroupingTest, LessonEightyThreeBeamedRightByTheBoxesScoresFullMarks) {
    Open(83, Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "83. Given the time signature, group each of the following notes to make one complete bar.");
    for (int staff : {2, 3, 5, 6})
        ASSERT_TRUE(GroupAsTextbook(staff, Facts(FiguresOf(frm.tmMeter(staff < 4 ? 1 : 2)))));
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(frm.tmMeter(1));
    ExpectUnmarked(frm.tmMeter(2));
    EXPECT_EQ(SavedLine(83), "L3S100M1Q1");
    tqtest::ExpectMatchesGolden(Picture(), "lessons/rhythm/golden", "lesson83_grouped");
}

struct RegroupLessonTest : GroupingTest {
    // An exercise of 88 whose given rhythm has no dotted note.
    void OpenPlainRhythm() {
        Open(88, Mode::Practice);
        for (std::uint32_t seed = 1; seed < 300; ++seed) {
            bool dotted = false;
            for (int i : NotesOn(1)) dotted = dotted || N(i).DotsNumberOf > 0 || N(i).rest;
            if (!dotted && NotesOn(1).size() >= 4) return;
            Randomize(seed);
            Lessons()[88].generate(frm);
        }
        FAIL() << "no plain rhythm";
    }
    void PressValue(int value) {
        static const QStringList kKeys = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
        if (!ButtonPressed(frm, P::Notes, value + 3)) ClickPaletteButton(P::Notes, kKeys[value]);
    }
    // Copies the given rhythm onto staff 2, `longer` (an index into the
    // given notes, -1 none) one value longer, then beams each run of notes
    // shorter than a quarter that starts a beat of the target metre, up to
    // the beat's end, the beats counted by the given notes.
    void Copy(int longer = -1) {
        const std::vector<int> given = NotesOn(1);
        for (size_t k = 0; k < given.size(); ++k) {
            PressValue(N(given[k]).Note - (static_cast<int>(k) == longer ? 1 : 0));
            Click(frm.StaffLines(2), frm.StaffLines(2).Width - 100, 900);
        }
        const std::vector<int> copy = NotesOn(2);
        ASSERT_EQ(copy.size(), given.size());
        const int beat = Facts(FiguresOf(frm.tmMeter(2))).beat;
        int position = 0;
        for (size_t k = 0; k < copy.size();) {
            size_t end = k;
            if (position % beat == 0)
                for (int sum = 0; end < copy.size() && N(copy[end]).noteValue() < 2048 && sum < beat; ++end)
                    sum += N(given[end]).noteValue();
            if (end - k >= 2) {
                if (!ButtonPressed(frm, P::Misc, 14)) ClickPaletteButton(P::Misc, "Arrow");
                for (size_t j = k; j < end; ++j) Click(N(copy[j]), 15.0 * N(copy[j]).NoteLeft + 95, 720);
                ClickPaletteButton(P::Misc, "Beam");
            } else {
                end = k + 1;
            }
            for (; k < end; ++k) position += N(given[k]).noteValue();
        }
    }
};

TEST_F(RegroupLessonTest, ACopyBeamedForTheOtherMetreScoresFullMarksAfterATranspositionLesson) {
    // A transposition lesson left four given staves: beams on staff 2
    // still go on.
    frm.nGivenStaves = 4;
    OpenPlainRhythm();
    EXPECT_EQ(frm.nGivenStaves, 0);
    Copy();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : NotesOn(2)) ExpectUnmarked(N(i));
    ExpectUnmarked(frm.tmMeter(2));
    tqtest::ExpectMatchesGolden(Picture(), "lessons/rhythm/golden", "lesson88_regrouped");
}

// A note written one value longer is red and costs the beats it stands in
// alone: the beats after it earn as those before it. Its bar runs long: the
// notes that end past its end turn red "Incorrect Rhythms." and so does the
// time signature; the next bar keeps its own notes.
TEST_F(RegroupLessonTest, ANoteALongerValueIsRedAndCostsOnlyItsOwnBeats) {
    OpenPlainRhythm();
    // A quarter or longer note, in the second bar where there is one, never
    // in the last bar: there a note one value longer leaves the bar no room
    // for the notes after it.
    const std::vector<int> given = NotesOn(1);
    int lastBarStart = 0;
    for (int i : given) lastBarStart += N(i).noteValue();
    lastBarStart = (lastBarStart - 1) / 6144 * 6144;
    int ticks = 0, longer = -1, start = 0, total = 0;
    for (size_t k = 0; k < given.size(); ++k) {
        if (N(given[k]).noteValue() >= 2048 && ticks < lastBarStart &&
            (longer < 0 || (start < 6144 && ticks >= 6144))) {
            longer = static_cast<int>(k);
            start = ticks;
        }
        ticks += N(given[k]).noteValue();
    }
    total = ticks;
    ASSERT_GE(longer, 0) << "choose a rhythm with a quarter or longer note";
    ASSERT_LT(longer + 1, static_cast<int>(given.size())) << "choose a rhythm where notes follow it";
    Copy(longer);
    PressStop();
    const int beat = Facts(FiguresOf(frm.tmMeter(2))).beat;
    const int beats = (total + 6143) / 6144 * 6144 / beat;
    const int end = start + N(given[static_cast<size_t>(longer)]).noteValue();
    const int lost = (end - 1) / beat - start / beat + 1;
    EXPECT_EQ(Score(), QString::number(static_cast<int>(100.0 * (beats - lost) / beats + 0.49)) + "%");
    const std::vector<int> copy = NotesOn(2);
    const int bar = start / 6144;
    int time = 0, held = 0;  // the given time of each note; the ticks its bar of the copy holds
    for (size_t k = 0; k < copy.size(); ++k) {
        const bool inBar = time / 6144 == bar;
        time += N(given[k]).noteValue();
        if (inBar) held += N(copy[k]).noteValue();
        if (static_cast<int>(k) == longer)
            ExpectMarked(N(copy[k]), "Incorrect note value.");
        else if (inBar && held > 6144)
            ExpectMarked(N(copy[k]), "Incorrect Rhythms.");
        else
            ExpectUnmarked(N(copy[k]));
        // No note stands across a bar line from the note it copies.
        for (int b = 1; b <= frm.Bar.UBound(); ++b)
            EXPECT_EQ(N(copy[k]).Left < frm.Bar(b).Left, N(given[k]).Left < frm.Bar(b).Left)
                << "note " << k + 1 << ", bar line " << b;
    }
    ExpectMarked(frm.tmMeter(2), "Incorrect Rhythms.");
}

// A note more than the rhythm has, pressed after a right copy (an eighth,
// or a sixteenth), would stand past the closing bar line: the last bar has
// no room left. The preview shows nothing there, the press writes nothing
// and says why, and the copy keeps its full marks. Where the last bar has
// room for a shorter note only, a longer one is refused alike and the
// shorter one written.
TEST_F(RegroupLessonTest, ANoteMoreThanTheLastBarHoldsIsNeitherPreviewedNorWritten) {
    const QString kNoRoom =
        QStringLiteral("The last bar has no room for this note: no note goes past the closing bar line.");
    const auto previewShown = [this] {
        if (frm.NotePreview && frm.NotePreview->isVisibleTo(frm.fraLesson0)) return true;
        for (const Control* c : frm.fraLesson0->findChildren<Control*>())
            if (c->objectName() == "PressPreview" && c->isVisibleTo(frm.fraLesson0)) return true;
        return false;
    };
    for (int value : {3, 4}) {
        SCOPED_TRACE(value);
        OpenPlainRhythm();
        const Staff& staff = frm.StaffLines(2);
        Copy();
        const size_t copied = NotesOn(2).size();
        PressValue(value);
        for (int press = 0; press < 2; ++press) {
            HoverAt(staff.Left + staff.Width - 100, staff.Top + 900);
            EXPECT_FALSE(previewShown()) << "press " << press + 1;
            frm.ClearStatusMessage();
            Click(frm.StaffLines(2), staff.Width - 100, 900);
            EXPECT_EQ(NotesOn(2).size(), copied) << "press " << press + 1;
            EXPECT_EQ(frm.statusBar()->currentMessage(), kNoRoom);
        }
        PressStop();
        EXPECT_EQ(Score(), "100%");
    }

    // The copy without its last note, which is an eighth: a quarter finds
    // no room in the last bar, the eighth does.
    Open(88, Mode::Practice);
    const auto endsOnAPlainEighth = [this] {
        bool dotted = false;
        for (int i : NotesOn(1)) dotted = dotted || N(i).DotsNumberOf > 0 || N(i).rest;
        return !dotted && N(NotesOn(1).back()).Note.v() == 3;
    };
    for (std::uint32_t seed = 1; seed < 500 && !endsOnAPlainEighth(); ++seed) {
        Randomize(seed);
        Lessons()[88].generate(frm);
    }
    ASSERT_TRUE(endsOnAPlainEighth()) << "no rhythm ending on an eighth";
    const Staff& staff = frm.StaffLines(2);
    const std::vector<int> given = NotesOn(1);
    for (size_t k = 0; k + 1 < given.size(); ++k) {
        PressValue(N(given[k]).Note);
        Click(frm.StaffLines(2), staff.Width - 100, 900);
    }
    const size_t copied = NotesOn(2).size();
    ASSERT_EQ(copied + 1, given.size());
    PressValue(2);
    frm.ClearStatusMessage();
    Click(frm.StaffLines(2), staff.Width - 100, 900);
    EXPECT_EQ(NotesOn(2).size(), copied);
    EXPECT_EQ(frm.statusBar()->currentMessage(), kNoRoom);
    PressValue(3);
    Click(frm.StaffLines(2), staff.Width - 100, 900);
    EXPECT_EQ(NotesOn(2).size(), copied + 1);
}

// The given rhythm is written through the Note Values palette's buttons:
// each exercise still opens with no value chosen, so that a press on the
// copy writes nothing the student did not choose.
TEST_F(RegroupLessonTest, EachExerciseOpensWithNoValueChosen) {
    Open(88, Mode::Test);
    for (int exercise = 1; exercise <= 3; ++exercise) {
        SCOPED_TRACE(exercise);
        for (int b = kNoteWholeButton; b <= kNoteDotButton; ++b)
            EXPECT_FALSE(ButtonPressed(frm, P::Notes, b)) << "button " << b;
        Click(frm.StaffLines(2), frm.StaffLines(2).Width - 100, 900);
        EXPECT_TRUE(NotesOn(2).empty());
        PressValue(2);
        Click(frm.StaffLines(2), frm.StaffLines(2).Width - 100, 900);
        ASSERT_EQ(NotesOn(2).size(), 1u);
        EXPECT_EQ(N(NotesOn(2).front()).Note.v(), 2);
        PressStop();
        PressGo();
    }
}

// The given bar lines span both staves and stand in room of their own: the
// student's copy, spaced by the same rule, keeps every note in the bar of
// the given note it copies and its ink as clear of the bar lines.
TEST_F(RegroupLessonTest, TheCopyStandsUnderTheGivenRhythmClearOfItsBarLines) {
    OpenPlainRhythm();
    ASSERT_GE(frm.Bar.UBound(), 3) << "choose a rhythm of three bars or more";
    Copy();
    const std::vector<int> given = NotesOn(1);
    const std::vector<int> copy = NotesOn(2);
    ASSERT_EQ(copy.size(), given.size());
    for (size_t k = 0; k < copy.size(); ++k) {
        const QRectF ink = N(copy[k]).InkRect();
        for (int b = 1; b <= frm.Bar.UBound(); ++b) {
            const double x = frm.Bar(b).Left;
            EXPECT_EQ(N(copy[k]).Left < x, N(given[k]).Left < x) << "note " << k << ", bar line " << b;
            for (const QRectF& line : frm.Bar(b).InkRects())
                EXPECT_FALSE(ink.intersects(line.adjusted(-60, 0, 60, 0))) << "note " << k << " touches bar line " << b;
        }
    }
}

// The answer staff's first note stands at the x of the given rhythm's first
// beam: a tuplet number goes over the student's own beam and comes off it.
TEST_F(RegroupLessonTest, ATupletOnTheAnswerStaffTakesTheStudentsOwnBeam) {
    Open(88, Mode::Practice);
    PressValue(3);
    for (int k = 0; k < 3; ++k) Click(frm.StaffLines(2), frm.StaffLines(2).Width - 100, 900);
    const std::vector<int> mine = NotesOn(2);
    ASSERT_EQ(mine.size(), 3u);
    auto select = [&](int i) {
        if (!ButtonPressed(frm, P::Misc, 14)) ClickPaletteButton(P::Misc, "Arrow");
        Click(N(i), 15.0 * N(i).NoteLeft + 95, 720);
    };
    for (int i : mine) select(i);
    ClickPaletteButton(P::Misc, "Beam");
    int given = 0, own = 0;
    for (int b : InUseIndexes(frm.BeamFlag, kBeamColumn)) {
        if (frm.BeamFlag(b).Left.v() != N(mine[0]).StemPosition()) continue;
        (frm.BeamFlag(b).Tag.v() == "1" ? given : own) = b;
    }
    ASSERT_NE(given, 0) << "the exercise's first given beam starts elsewhere";
    ASSERT_NE(own, 0);

    select(mine[1]);
    ClickPaletteButton(P::Misc, "Tuplet");
    std::vector<int> numbers;
    for (int t : InUseIndexes(frm.lblAs, kTupletColumn))
        if (frm.lblAs.IsLoaded(t)) numbers.push_back(t);
    ASSERT_EQ(numbers.size(), 1u);
    const Label& number = frm.lblAs(numbers[0]);
    const BeamMusic& beam = frm.BeamFlag(own);
    EXPECT_EQ(number.Caption.v(), "3");
    EXPECT_EQ(number.Tag.v(), "2");
    EXPECT_EQ(number.Left, TupletCentre(beam));
    // Just over the beam's line, drawn 255 twips above its Top.
    const double clearance = beam.Top + 15.0 * beam.NoteTop - 255 - (number.Top + number.Height);
    EXPECT_GT(clearance, 0);
    EXPECT_LE(clearance, 150);

    select(mine[2]);
    ClickPaletteButton(P::Misc, "Tuplet");
    EXPECT_FALSE(frm.lblAs.IsLoaded(numbers[0]));
    EXPECT_TRUE(frm.BeamFlag.IsLoaded(given));
}

}  // namespace

}  // namespace group_regroup_test
