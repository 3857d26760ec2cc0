// Lessons 83 and 88 as the student answers them: the given quarters beamed
// by their grouping boxes into whole bars, and a rhythm copied onto the
// answer staff with the beams of the other metre.
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/beams.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"
#include "theory/rhythm.h"

namespace group_regroup_test {

using namespace tq;
using P = PaletteId;

namespace {

struct GroupingTest : tqtest::LessonTest {
    std::vector<int> NotesOn(int staff) {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(staff)) r.push_back(i);
        std::stable_sort(r.begin(), r.end(),
                         [this](int a, int b) { return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left; });
        return r;
    }
    Note& N(int i) { return frm.NoteSymbol(i); }

    // Ticks the boxes first..first + count - 1 and presses Beam: the notes
    // over them are halved and beamed (a lone note only halved).
    void BeamBoxes(int first, int count) {
        for (int k = first; k < first + count; ++k) Click(frm.chkGroup(k), 60, 60);
        ClickPaletteButton(P::Misc, "Beam");
    }

    // One bar of `notes` quarters over boxes from `firstBox`, grouped by
    // beats: the notes spread over the beats, the fuller beats first, and
    // each beat's notes beamed and halved until they fill it.
    void GroupBar(int firstBox, int notes, const Metre& m) {
        const int beat = static_cast<int>(BeatLengthInTicks(m.Pulses, m.noteValue));
        const int beats = static_cast<int>(BarLengthInQuarters(m.Pulses, m.noteValue) * 2048) / beat;
        int box = firstBox;
        for (int b = 0; b < beats; ++b) {
            const int left = beats - b;
            const int here = (notes + left - 1) / left;
            notes -= here;
            Fill(box, here, beat);
            box += here;
        }
    }
    void Fill(int box, int n, int beat) {
        switch (beat) {
        case 1024:  // an eighth beat: one eighth, two sixteenths, a sixteenth and two thirty-seconds
            BeamBoxes(box, n);
            if (n >= 2) BeamBoxes(box, n);
            if (n == 3) BeamBoxes(box + 1, 2);
            break;
        case 2048:  // a quarter, two eighths, an eighth and two sixteenths, four sixteenths
            if (n >= 2) BeamBoxes(box, n);
            if (n == 3) BeamBoxes(box + 1, 2);
            if (n == 4) BeamBoxes(box, 4);
            break;
        case 4096:  // two quarters, a quarter and two eighths, four eighths, three eighths and two sixteenths
            if (n == 3) BeamBoxes(box + 1, 2);
            if (n >= 4) BeamBoxes(box, n);
            if (n == 5) BeamBoxes(box + 3, 2);
            break;
        default:
            FAIL() << "no plan for a beat of " << beat;
        }
    }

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
    int box = 1;
    for (int staff : {2, 3, 5, 6}) {
        const int notes = static_cast<int>(NotesOn(staff).size());
        GroupBar(box, notes, frm.tmMeter(staff < 4 ? 1 : 2));
        box += notes;
    }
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
    // the beat's end.
    void Copy(int longer = -1) {
        const std::vector<int> given = NotesOn(1);
        for (size_t k = 0; k < given.size(); ++k) {
            PressValue(N(given[k]).Note - (static_cast<int>(k) == longer ? 1 : 0));
            Click(frm.StaffLines(2), frm.StaffLines(2).Width - 100, 900);
        }
        const std::vector<int> copy = NotesOn(2);
        ASSERT_EQ(copy.size(), given.size());
        const Metre& target = frm.tmMeter(2);
        const int beat = static_cast<int>(BeatLengthInTicks(target.Pulses, target.noteValue));
        int position = 0;
        for (size_t k = 0; k < copy.size();) {
            std::vector<int> run;
            if (position % beat == 0) {
                int sum = 0;
                for (size_t j = k; j < copy.size() && N(copy[j]).noteValue() < 2048 && sum < beat; ++j) {
                    sum += N(copy[j]).noteValue();
                    run.push_back(copy[j]);
                }
            }
            if (run.size() >= 2) {
                if (!ButtonPressed(frm, P::Misc, 14)) ClickPaletteButton(P::Misc, "Arrow");
                for (int i : run) Click(N(i), 15.0 * N(i).NoteLeft + 95, 720);
                ClickPaletteButton(P::Misc, "Beam");
                for (int i : run) position += N(i).noteValue();
                k += run.size();
            } else {
                position += N(copy[k]).noteValue();
                ++k;
            }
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

TEST_F(RegroupLessonTest, ANoteALongerValueIsRedAndOnlyTheBeatsBeforeItScore) {
    OpenPlainRhythm();
    // The first note of the second bar, one value longer.
    const std::vector<int> given = NotesOn(1);
    int ticks = 0, second = -1;
    for (size_t k = 0; k < given.size() && second < 0; ++k) {
        if (ticks == 6144) second = static_cast<int>(k);
        ticks += N(given[k]).noteValue();
    }
    ASSERT_GT(second, 0);
    Copy(second);
    PressStop();
    const int bars = frm.Bar.UBound();
    EXPECT_EQ(Score(), QString::number(static_cast<int>(100.0 / bars + 0.49)) + "%");
    const std::vector<int> copy = NotesOn(2);
    ExpectMarked(N(copy[static_cast<size_t>(second)]), "Incorrect note value.");
    for (size_t k = 0; k < copy.size(); ++k)
        if (static_cast<int>(k) != second) ExpectUnmarked(N(copy[k]));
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
