// Lessons 79, 83, 86 and 87: the row of two time signatures and four bars
// SetupWriteRhythm and SetupGroupRhythm lay out, and bars written and
// grouped with the palettes, graded.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/rhythm/write_rhythm.h"
#include "palettes/beams.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/lesson_fixture.h"
#include "theory/rhythm.h"

namespace write_rhythm_test {

using namespace tq;
using P = PaletteId;

namespace {

struct WriteRhythmLessonTest : tqtest::LessonTest {
    // The notes in use on a staff, by index.
    std::vector<int> NotesOn(int staff) {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(staff)) r.push_back(i);
        return r;
    }
    static double Quarters(const Metre& m) { return BarLengthInQuarters(m.Pulses, m.noteValue); }
    const Metre& MetreOf(int staff) { return frm.tmMeter(staff < 4 ? 1 : 2); }

    // A new exercise of the lesson shown, on a seed, until `wanted` holds.
    template <class Pred>
    void GenerateUntil(int lesson, Pred wanted) {
        for (std::uint32_t seed = 1; seed < 300; ++seed) {
            Randomize(seed);
            Lessons()[lesson].generate(frm);
            if (wanted()) return;
        }
        FAIL() << "no exercise of lesson " << lesson << " as wanted";
    }

    // The student writes a bar: a value pressed on the Note Symbols palette,
    // then a click on the bar's staff after its notes, for each value.
    void WriteBar(int staff, std::initializer_list<const char*> values) {
        static const QStringList kKeys = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
        for (const char* value : values) {
            // The value's button (code + 3) is pressed unless it already is.
            if (!ButtonPressed(frm, P::Notes, static_cast<int>(kKeys.indexOf(value)) + 3))
                ClickPaletteButton(P::Notes, value);
            Click(frm.StaffLines(staff), 2900, 900);
        }
    }
    // Two bars of a simple metre: every beat a note of the beat's value;
    // then the first two beats as one note of twice the value. Where the
    // beat is an eighth, eighths side by side would go under one beam: two
    // beats stand as a quarter, and 3/8's odd eighth comes last, then first.
    void WriteSimpleBars(int firstStaff) {
        static const char* kValues[] = {"Whole", "Half", "Quarter", "Eighth"};
        const Metre& m = MetreOf(firstStaff);
        const int beats = m.Pulses + 1;  // kinds 1..3: 2, 3, 4 beats
        if (m.noteValue == Eighth) {
            for (int k = 0; k < beats / 2; ++k) WriteBar(firstStaff, {"Quarter"});
            if (beats % 2) {
                WriteBar(firstStaff, {"Eighth"});
                WriteBar(firstStaff + 1, {"Eighth", "Quarter"});
            } else {
                WriteBar(firstStaff + 1, {"Half"});
            }
            return;
        }
        std::vector<const char*> first(static_cast<size_t>(beats), kValues[m.noteValue]);
        for (const char* v : first) WriteBar(firstStaff, {v});
        WriteBar(firstStaff + 1, {kValues[m.noteValue - 1]});
        for (int k = 2; k < beats; ++k) WriteBar(firstStaff + 1, {kValues[m.noteValue]});
    }
};

TEST_F(WriteRhythmLessonTest, TheRowHoldsTwoDifferentTimeSignaturesAndFourEmptyBars) {
    Open(79, Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "79. Write two bar examples using different rhythm for each time signature.");
    struct StaffRow {
        double left, width;
        int lineWidth;
    };
    const StaffRow staves[] = {{120, 600, 300}, {720, 3100, 340}, {3820, 3100, 340},
                               {6920, 600, 300}, {7520, 3100, 340}, {10620, 3100, 340}};
    ASSERT_EQ(frm.StaffLines.UBound(), 6);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const Staff& s = frm.StaffLines(i);
        EXPECT_EQ(s.Left.v(), staves[i - 1].left);
        EXPECT_EQ(s.Width.v(), staves[i - 1].width);
        EXPECT_EQ(s.LineWidth.v(), staves[i - 1].lineWidth);
        EXPECT_EQ(s.Top.v(), 465);
        EXPECT_TRUE(s.Visible.v());
    }
    struct BarRow {
        double left;
        int type;
        bool visible;
    };
    const BarRow bars[] = {{3745, 0, true}, {6845, 1, true}, {7445, 0, false}, {10545, 0, true}, {13645, 1, true}};
    ASSERT_EQ(frm.Bar.UBound(), 5);
    for (int b = 1; b <= 5; ++b) {
        SCOPED_TRACE(b);
        const BarLine& bar = frm.Bar(b);
        EXPECT_EQ(bar.Left.v(), bars[b - 1].left);
        EXPECT_EQ(bar.BarLineType.v(), bars[b - 1].type);
        EXPECT_EQ(bar.Width.v(), bars[b - 1].type == 1 ? 150 : frm.Bar(0).Width.v());
        EXPECT_EQ(bar.Visible.v(), bars[b - 1].visible);
    }
    for (int m = 1; m <= 2; ++m) {
        const Metre& metre = frm.tmMeter(m);
        EXPECT_EQ(metre.Left.v(), frm.StaffLines(3 * m - 2).Left + 160);
        EXPECT_EQ(metre.Top.v(), frm.StaffLines(3 * m - 2).Top + 350);
        EXPECT_TRUE(metre.Visible.v());
    }
    EXPECT_TRUE(InUseIndexes(frm.NoteSymbol, kNoteColumn).empty());
    EXPECT_EQ(frm.chkGroup.UBound(), 0);
    EXPECT_EQ(frm.NoteSymbol(0).Note.v(), 0);
    EXPECT_TRUE(PaletteShown(frm, P::Notes));
    EXPECT_TRUE(PaletteShown(frm, P::Misc));
}

TEST_F(WriteRhythmLessonTest, MetresAreDrawnFromTheLessonsRangesAndDiffer) {
    struct Case {
        int lesson;
        bool compound;
    };
    for (const Case c : {Case{79, false}, Case{83, false}, Case{86, true}, Case{87, true}}) {
        SCOPED_TRACE(c.lesson);
        Open(c.lesson, Mode::Practice);
        bool sawCompound = false, sawThreeEight = false;
        for (std::uint32_t seed = 1; seed <= 120; ++seed) {
            Randomize(seed);
            Lessons()[c.lesson].generate(frm);
            const Metre& a = frm.tmMeter(1);
            const Metre& b = frm.tmMeter(2);
            EXPECT_FALSE(a.Pulses == b.Pulses && a.noteValue == b.noteValue);
            for (const Metre* m : {&a, &b}) {
                EXPECT_FALSE(m->Pulses == 1 && m->noteValue == 3) << "2/8";
                if (m->Pulses > 3) sawCompound = true;
                if (m->Pulses == 2 && m->noteValue == 3) sawThreeEight = true;
            }
            // The given quarters can fill every bar.
            for (int staff : {2, 3, 5, 6})
                if (c.lesson == 83 || c.lesson == 86) {
                    EXPECT_GE(static_cast<double>(NotesOn(staff).size()), Quarters(MetreOf(staff)));
                }
        }
        EXPECT_EQ(sawCompound, c.compound);
        EXPECT_TRUE(sawThreeEight);
    }
}

TEST_F(WriteRhythmLessonTest, TheGivenQuartersFollowTheirTable) {
    struct Case {
        int lesson;
        double first, second;  // bar lengths in quarter notes
        int counts[4];         // staves 2, 3, 5, 6
    };
    const Case cases[] = {
        {83, 3, 2, {5, 6, 7, 5}},
        {83, 6, 8, {7, 6, 7, 6}},   // 3/2 then 4/2
        {86, 6, 2, {9, 8, 9, 7}},   // 12/8 then 2/4
        {86, 2, 9, {7, 8, 9, 8}},   // 2/4 then 9/4
    };
    for (const Case& c : cases) {
        const int staves[] = {2, 3, 5, 6};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(GivenQuarters(c.lesson, staves[k], staves[k] < 4 ? c.first : c.second), c.counts[k])
                << c.lesson << " staff " << staves[k];
    }
    // A laid-out exercise: quarters in use on each bar, a box under each.
    Open(86, Mode::Practice);
    int boxes = 0;
    for (int staff : {2, 3, 5, 6}) {
        const std::vector<int> notes = NotesOn(staff);
        EXPECT_EQ(static_cast<int>(notes.size()), GivenQuarters(86, staff, Quarters(MetreOf(staff))));
        for (int i : notes) {
            const Note& n = frm.NoteSymbol(i);
            EXPECT_EQ(n.Note.v(), 2);
            EXPECT_TRUE(n.Visible.v());
            ++boxes;
            ASSERT_TRUE(frm.chkGroup.IsLoaded(boxes));
            const CheckBox& box = frm.chkGroup(boxes);
            EXPECT_EQ(box.Left.v(), n.Left.v());
            EXPECT_EQ(box.Top.v(), n.Top + 2800);
            EXPECT_EQ(box.Tag.v(), n.Tag.v());
            EXPECT_TRUE(box.Visible.v());
        }
    }
    EXPECT_EQ(frm.chkGroup.UBound(), boxes);
}

// The notes of a bar stand by their values, spaced again at each change:
// each press puts its note where the preview showed it; a value or a dot
// pressed on a note, or the note erased, gives the bar's notes their new
// rooms, a longer note keeping more room than a shorter one after it; a
// beam and its notes move together (a note added after them included), so
// the grading still finds the beam at its first note.
TEST_F(WriteRhythmLessonTest, TheBarsNotesStandByTheirValuesThroughEveryChange) {
    Open(79, Mode::Practice);
    constexpr int kStaff = 2;
    frm.tmMeter(1).Pulses = SimpleQuadruple;
    frm.tmMeter(1).noteValue = Half;
    const Staff& staff = frm.StaffLines(kStaff);
    const Note& preview = *frm.NotePreview;
    const double x = staff.Left + 2900, y = staff.Top + 900;
    // A value pressed, then the staff: the note stands where its preview
    // stood.
    auto write = [&](const char* value) {
        ClickPaletteButton(P::Notes, value);
        HoverAt(x, y);
        ASSERT_TRUE(preview.isVisibleTo(frm.fraLesson0)) << value;
        const double left = preview.Left;
        ClickAt(x, y);
        EXPECT_EQ(frm.NoteSymbol(NotesOn(kStaff).back()).Left, left) << value << ": where its preview stood";
    };
    for (const char* value : {"Eighth", "Eighth", "Quarter", "Quarter"}) write(value);
    const std::vector<int> notes = NotesOn(kStaff);
    ASSERT_EQ(notes.size(), 4u);
    // On its head; a note the press erases takes no release.
    auto press = [&](int i) {
        Note& n = frm.NoteSymbol(i);
        const double x = 15.0 * n.NoteLeft + 95, y = 15.0 * n.NoteTop + 720;
        Press(n, x, y);
        if (n.isVisibleTo(frm.fraLesson0)) Release(n, x, y);
    };
    ClickPaletteButton(P::Misc, "Arrow");
    press(notes[0]);
    press(notes[1]);
    ClickPaletteButton(P::Misc, "Beam");
    ASSERT_TRUE(frm.NoteSymbol(notes[0]).HideFlags);

    struct Change {
        const char* key;
        int note;                // of `notes`; -1: a press on the staff
        std::vector<int> ticks;  // the bar's notes afterwards, left to right
    };
    const Change changes[] = {
        {"Half", -1, {1024, 1024, 2048, 2048, 4096}},
        {"Whole", 2, {1024, 1024, 8192, 2048, 4096}},
        {"Dot", 3, {1024, 1024, 8192, 3072, 4096}},
        {"Eraser", 2, {1024, 1024, 3072, 4096}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.key);
        if (c.note < 0) {
            write(c.key);
        } else {
            ClickPaletteButton(P::Notes, c.key);
            press(notes[static_cast<size_t>(c.note)]);
        }
        std::vector<const Note*> bar;
        for (int i : NotesOn(kStaff)) bar.push_back(&frm.NoteSymbol(i));
        std::sort(bar.begin(), bar.end(), [](const Note* a, const Note* b) { return a->Left < b->Left; });
        std::vector<int> ticks;
        for (const Note* n : bar) ticks.push_back(n->noteValue());
        ASSERT_EQ(ticks, c.ticks);
        EXPECT_EQ(bar.front()->Left, staff.Left + 150) << "the first note stays at the bar's start";
        for (size_t j = 0; j + 2 < bar.size(); ++j) {
            const double room = bar[j + 1]->Left - bar[j]->Left;
            const double next = bar[j + 2]->Left - bar[j + 1]->Left;
            if (ticks[j] > ticks[j + 1]) {
                EXPECT_GT(room, next) << "note " << j;
            }
        }
        // The beam over the two eighths, the first two notes.
        const int b = BeamStartingAt(frm.BeamFlag, *bar[0]);
        ASSERT_NE(b, 0) << "the beam starts at its first note";
        const BeamMusic& beam = frm.BeamFlag(b);
        ASSERT_EQ(beam.Count(), 2);
        EXPECT_EQ(beam.Item(1).StemX, bar[0]->StemPosition());
        EXPECT_EQ(beam.Item(2).StemX, bar[1]->StemPosition());
    }
}

TEST_F(WriteRhythmLessonTest, FourRightBarsScoreFullMarks) {
    Open(79, Mode::Test);
    WriteSimpleBars(2);
    WriteSimpleBars(5);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(frm.tmMeter(1));
    ExpectUnmarked(frm.tmMeter(2));
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(SavedLine(79), "L3S100M1Q1");
}

TEST_F(WriteRhythmLessonTest, ABarAnEighthShortFailsUnderItsTimeSignature) {
    Open(87, Mode::Practice);
    GenerateUntil(87, [&] { return frm.tmMeter(1).Pulses <= 3 && frm.tmMeter(2).Pulses <= 3 &&
                                   frm.tmMeter(2).noteValue == 2; });
    WriteSimpleBars(2);
    const int beats = frm.tmMeter(2).Pulses + 1;
    for (int k = 0; k < beats; ++k) WriteBar(5, {"Quarter"});
    for (int k = 1; k < beats; ++k) WriteBar(6, {"Quarter"});
    WriteBar(6, {"Eighth"});
    PressStop();
    EXPECT_EQ(Score(), "75%");
    ExpectUnmarked(frm.tmMeter(1));
    ExpectMarked(frm.tmMeter(2), "Incorrect Rhythms.");
}

}  // namespace

}  // namespace write_rhythm_test
