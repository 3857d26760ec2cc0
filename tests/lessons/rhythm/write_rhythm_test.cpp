// Lessons 79, 83, 86 and 87: the row of two time signatures and four bars
// SetupWriteRhythm and SetupGroupRhythm lay out, and bars written and
// grouped with the palettes, graded.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lessons/rhythm/write_rhythm.h"
#include "palettes/beams.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "symbols/metre.h"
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
    // The first time signature stands one clearance into the row, the
    // second one clearance after the double bar line before it.
    QRectF doubleBar;
    for (const QRectF& r : frm.Bar(2).InkRects()) doubleBar |= r;
    const double before[] = {frm.StaffLines(1).Left.v(), doubleBar.right()};
    for (int m = 1; m <= 2; ++m) {
        const Metre& metre = frm.tmMeter(m);
        EXPECT_EQ(tqtest::WhiteColumnsBetween(QRectF(before[m - 1] - 1, metre.InkRect().top(), 1, 1), metre.InkRect()),
                  kWhiteBeforeFigures);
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

// A bar of 87 takes a full bar of the value that splits its beat, and
// other textbook bars, by presses: every press shows its preview and puts
// its note there; beamed, the bar earns its share. Its notes stand by their
// length: a longer note never in less room than a shorter one, inks two
// white pixels apart, the last clear of the bar line.
TEST_F(WriteRhythmLessonTest, ABarTakesEveryTextbookBarOfItsMetreItsNotesStandingByTheirLength) {
    struct Case {
        int pulses, value;
        std::vector<const char*> values;  // "Half." is a half dotted
        std::vector<std::pair<size_t, size_t>> beams;
        bool lastFlagClear = true;  // unbeamed, the last note's flag keeps clear of the bar line
    };
    const std::vector<const char*> twelveEighths(12, "Eighth"), nineSixteenths(9, "Sixteenth"),
        twelveSixteenths(12, "Sixteenth"), eightEighths(8, "Eighth");
    const Case cases[] = {
        {CompoundQuadruple, Eighth, twelveEighths, {{0, 2}, {3, 5}, {6, 8}, {9, 11}}},
        {CompoundTriple, Sixteenth, nineSixteenths, {{0, 2}, {3, 5}, {6, 8}}},
        {CompoundQuadruple, Sixteenth, twelveSixteenths, {{0, 2}, {3, 5}, {6, 8}, {9, 11}}},
        {SimpleQuadruple, Quarter, eightEighths, {{0, 3}, {4, 7}}},
        {SimpleQuadruple, Half, std::vector<const char*>(8, "Quarter"), {}},
        {CompoundTriple, Quarter,
         {"Quarter", "Quarter", "Quarter", "Half.", "Eighth", "Eighth", "Eighth", "Eighth", "Eighth", "Eighth"},
         {{4, 9}},
         false},
    };
    Open(87, Mode::Practice);
    constexpr int kStaff = 2;
    const Note& preview = *frm.NotePreview;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "metre " << c.pulses << "/" << c.value);
        Randomize(1);
        Lessons()[87].generate(frm);
        frm.tmMeter(1).Pulses = c.pulses;
        frm.tmMeter(1).noteValue = c.value;
        const Staff& staff = frm.StaffLines(kStaff);
        std::vector<int> notes;
        for (QString value : c.values) {
            const bool dotted = value.endsWith('.');
            if (dotted) value.chop(1);
            ClickPaletteButton(P::Notes, value);
            const double x =
                notes.empty() ? staff.Left + 300 : frm.NoteSymbol(notes.back()).HeadRect().right() + 150;
            const double y = staff.Top + 900;
            HoverAt(x, y);
            ASSERT_TRUE(preview.isVisibleTo(frm.fraLesson0)) << "note " << notes.size() + 1;
            const double left = preview.Left;
            ClickAt(x, y);
            const std::vector<int> after = NotesOn(kStaff);
            ASSERT_EQ(after.size(), notes.size() + 1) << "note " << notes.size() + 1;
            int added = 0;
            for (int i : after)
                if (std::find(notes.begin(), notes.end(), i) == notes.end()) added = i;
            EXPECT_EQ(frm.NoteSymbol(added).Left, left) << "where its preview stood";
            notes.push_back(added);
            if (dotted) {
                ClickPaletteButton(P::Notes, "Dot");
                const QPointF head = frm.NoteSymbol(added).HeadRect().center();
                ClickAt(head.x(), head.y());
            }
        }
        const auto white = [](const QRectF& a, const QRectF& b) {
            return std::floor(b.left() / 15) - std::ceil(a.right() / 15);
        };
        QRectF barLine;
        for (const QRectF& r : frm.Bar(1).InkRects()) barLine |= r;
        if (c.lastFlagClear) {
            EXPECT_GE(white(frm.NoteSymbol(notes.back()).InkRect(), barLine), 2) << "the last note, its flag shown";
        }
        ClickPaletteButton(P::Misc, "Arrow");
        for (const auto& [first, last] : c.beams) {
            for (size_t k = first; k <= last; ++k) {
                const QPointF head = frm.NoteSymbol(notes[k]).HeadRect().center();
                ClickAt(head.x(), head.y());
            }
            ClickPaletteButton(P::Misc, "Beam");
            EXPECT_TRUE(frm.NoteSymbol(notes[first]).HideFlags.v());
        }
        PressStop();
        EXPECT_EQ(Score(), "25%");
        for (int i : notes) ExpectUnmarked(frm.NoteSymbol(i));

        for (size_t k = 0; k + 1 < notes.size(); ++k) {
            const Note& a = frm.NoteSymbol(notes[k]);
            const Note& b = frm.NoteSymbol(notes[k + 1]);
            EXPECT_GE(white(a.InkRect(), b.InkRect()), 2) << "notes " << k << " and " << k + 1;
            for (size_t j = 0; j + 1 < notes.size(); ++j) {
                const Note& d = frm.NoteSymbol(notes[j]);
                if (a.noteValue() > d.noteValue()) {
                    EXPECT_GE(b.Left - a.Left, frm.NoteSymbol(notes[j + 1]).Left - d.Left)
                        << "note " << k << " longer than note " << j;
                }
            }
        }
        EXPECT_GE(white(frm.NoteSymbol(notes.back()).InkRect(), barLine), 2) << "the last note and the bar line";
    }
}

// After Stop, a red note is chosen by one press of the Arrow, its mark
// gone, and the notes so chosen take a beam.
TEST_F(WriteRhythmLessonTest, RedNotesAreChosenByOnePressAndBeamed) {
    Open(79, Mode::Practice);
    frm.tmMeter(1).Pulses = SimpleDuple;
    frm.tmMeter(1).noteValue = Quarter;
    WriteBar(2, {"Eighth", "Eighth", "Eighth", "Eighth"});
    PressStop();
    const std::vector<int> notes = NotesOn(2);
    ASSERT_EQ(notes.size(), 4u);
    for (int i : notes) ExpectMarked(frm.NoteSymbol(i), "Incorrect Note grouping.");
    ClickPaletteButton(P::Misc, "Arrow");
    for (int i : {notes[0], notes[1]}) {
        const QPointF head = frm.NoteSymbol(i).HeadRect().center();
        ClickAt(head.x(), head.y());
        EXPECT_EQ(frm.NoteSymbol(i).ForeColor, SelectColor);
        EXPECT_TRUE(frm.NoteSymbol(i).ToolTipText.v().isEmpty());
    }
    ClickPaletteButton(P::Misc, "Beam");
    const int b = BeamStartingAt(frm.BeamFlag, frm.NoteSymbol(notes[0]));
    ASSERT_NE(b, 0);
    EXPECT_EQ(frm.BeamFlag(b).Count(), 2);
    EXPECT_EQ(frm.NoteSymbol(notes[2]).ForeColor, ErrorColor) << "the notes not chosen keep their mark";
}

// The Eraser takes a beamed note: the beam stays over the others, their
// stems, and its number over its centre; with one note left it goes and
// that note shows its flag again.
TEST_F(WriteRhythmLessonTest, TheEraserTakesABeamedNoteOutOfItsBeam) {
    Open(79, Mode::Practice);
    frm.tmMeter(1).Pulses = SimpleDuple;
    frm.tmMeter(1).noteValue = Quarter;
    WriteBar(2, {"Eighth", "Eighth", "Eighth", "Quarter"});
    std::vector<int> notes = NotesOn(2);
    ASSERT_EQ(notes.size(), 4u);
    std::sort(notes.begin(), notes.end(),
              [&](int a, int b) { return frm.NoteSymbol(a).Left < frm.NoteSymbol(b).Left; });
    ClickPaletteButton(P::Misc, "Arrow");
    for (size_t k = 0; k < 3; ++k) {
        const QPointF head = frm.NoteSymbol(notes[k]).HeadRect().center();
        ClickAt(head.x(), head.y());
    }
    ClickPaletteButton(P::Misc, "Beam");
    const QPointF first = frm.NoteSymbol(notes[0]).HeadRect().center();
    ClickAt(first.x(), first.y());  // chooses the beam
    ClickPaletteButton(P::Misc, "Tuplet");
    ASSERT_EQ(InUseIndexes(frm.lblAs, kTupletColumn).size(), 1u);
    const Label& number = frm.lblAs(InUseIndexes(frm.lblAs, kTupletColumn).front());
    ClickPaletteButton(P::Notes, "Eraser");
    const auto erase = [&](int i) {
        const QPointF head = frm.NoteSymbol(i).HeadRect().center();
        ClickAt(head.x(), head.y());
        EXPECT_FALSE(g.SymbolInUse(i, kNoteColumn)) << "the note is erased";
    };
    erase(notes[1]);
    const int b = BeamStartingAt(frm.BeamFlag, frm.NoteSymbol(notes[0]));
    ASSERT_NE(b, 0);
    const BeamMusic& beam = frm.BeamFlag(b);
    ASSERT_EQ(beam.Count(), 2);
    EXPECT_EQ(beam.Item(1).StemX, frm.NoteSymbol(notes[0]).StemPosition());
    EXPECT_EQ(beam.Item(2).StemX, frm.NoteSymbol(notes[2]).StemPosition());
    EXPECT_EQ(beam.Item(1).RightBeams, 1);
    EXPECT_EQ(beam.Item(2).LeftBeams, 1);
    EXPECT_TRUE(IsTupletNumberOf(number, beam)) << "the number stands over the beam's centre";
    erase(notes[0]);
    EXPECT_TRUE(InUseIndexes(frm.BeamFlag, kBeamColumn).empty());
    EXPECT_TRUE(InUseIndexes(frm.lblAs, kTupletColumn).empty());
    EXPECT_FALSE(frm.NoteSymbol(notes[2]).HideFlags.v()) << "the eighth left alone shows its flag";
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
