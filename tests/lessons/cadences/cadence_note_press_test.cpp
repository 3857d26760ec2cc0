// Presses on notes in the cadence-writing lessons: a press on a note's own
// column, the Eraser, and a press that lands on the staff under the pointer
// (the note controls stand tall over the staves around them); in lesson 72
// the given melody keeps its notes and a sign the student adds under it can
// be dragged and erased.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "canvas/hit_tests.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "platform/numeric.h"
#include "lessons/triads/triad_writer.h"
#include "symbols/accidental.h"

namespace tqtest {
namespace cadence_note_press_test {

using namespace tq;

namespace {

struct Point {
    double x, y;
};

class CadenceNotePressTest : public TriadLessonTest {
protected:
    // A point inside note i that lies over staff S and not on any head.
    // With `onTheLines`, only a point from the space over staff S's top
    // line to the one under its bottom line: where a key signature's sign
    // stands.
    std::optional<Point> PointOverStaff(int i, int S, bool onTheLines = false) {
        const Note& note = frm.NoteSymbol(i);
        const Staff& staff = frm.StaffLines(S);
        for (double y = 0; y < note.Height; y += 15)
            for (double x = 0; x < note.Width; x += 15) {
                const double height = note.Top + y - staff.Top;
                if (onTheLines && (height < staff.TopLineY() - 90 || height > staff.BottomLineY() + 90)) continue;
                bool hit = false;
                NoteHeadAt(i, frm.NoteSymbol, x, y, hit);
                if (!hit && HitTestArray(x, y, note, frm.StaffLines) == S) return Point{x, y};
            }
        return std::nullopt;
    }
    std::vector<int> NotesOn(int S) const {
        std::vector<int> r;
        for (int i : InUseNotes())
            if (frm.NoteSymbol(i).Tag.v() == QString::number(S)) r.push_back(i);
        return r;
    }
    // The first note written on staff S with the whole-note tool.
    int FirstNote(int S) {
        ClickPaletteButton(PaletteId::Notes, "Whole");
        const std::vector<int> before = InUseNotes();
        Click(frm.StaffLines(S), 1200, 900);
        return NoteAddedSince(before);
    }
};

TEST_F(CadenceNotePressTest, Lesson70APressBesideTheColumnWritesOnTheStaffUnderThePointer) {
    // The first bars of the lower row (odd staves) start their notes right
    // of the signatures, the second bars (even) at their left edge; a note
    // passed through lands where a press on that staff puts it.
    struct Case {
        int from, to;
    };
    std::vector<double> offsets;
    for (const Case c : {Case{2, 9}, Case{3, 10}}) {
        SCOPED_TRACE(c.to);
        Open(70, Mode::Practice);
        const int pressed = FirstNote(c.from);
        ASSERT_NE(pressed, 0);
        const std::optional<Point> p = PointOverStaff(pressed, c.to);
        ASSERT_TRUE(p) << "note " << pressed << " reaches no point over staff " << c.to;
        ASSERT_TRUE(NotesOn(c.to).empty());
        Click(frm.NoteSymbol(pressed), p->x, p->y);
        const std::vector<int> added = NotesOn(c.to);
        ASSERT_EQ(added.size(), 1u);
        const double offset = frm.NoteSymbol(added[0]).Left - frm.StaffLines(c.to).Left;
        offsets.push_back(offset);

        Open(70, Mode::Practice);
        const int direct = FirstNote(c.to);
        ASSERT_NE(direct, 0);
        EXPECT_EQ(frm.NoteSymbol(direct).Left - frm.StaffLines(c.to).Left, offset);
    }
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(offsets[0] - offsets[1], 700);
}

TEST_F(CadenceNotePressTest, Lesson68TheEraserTakesThePressedNoteWhereverThePointerIs) {
    Open(68, Mode::Practice);
    const int note = FirstNote(2);
    ASSERT_NE(note, 0);
    const std::optional<Point> p = PointOverStaff(note, 9);
    ASSERT_TRUE(p);
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    Press(frm.NoteSymbol(note), p->x, p->y);
    EXPECT_TRUE(NotesOn(2).empty());
    EXPECT_TRUE(NotesOn(9).empty());
}

TEST_F(CadenceNotePressTest, Lesson72TheMelodyKeepsItsNotes) {
    Open(72, Mode::Practice);
    const int n = g.nMelodyNotes;
    ASSERT_GE(n, 3);
    const int last = n;
    const int lastStaff = frm.NoteSymbol(last).Tag.v().toInt();
    const int lower = lastStaff + 5;

    // A value tool on the last melody note, at another height in its
    // column, stacks a chord note at its offset and leaves the note as it is.
    const int value = frm.NoteSymbol(last).Note;
    const double top = frm.NoteSymbol(last).Top;
    ClickPaletteButton(PaletteId::Notes, "Whole");
    const std::vector<int> before = InUseNotes();
    Click(frm.NoteSymbol(last), 15.0 * frm.NoteSymbol(last).NoteLeft + 95,
          15.0 * frm.NoteSymbol(last).NoteTop + 720 + 150);
    const int stacked = NoteAddedSince(before);
    ASSERT_NE(stacked, 0);
    EXPECT_EQ(frm.NoteSymbol(stacked).Tag.v().toInt(), lastStaff);
    EXPECT_EQ(frm.NoteSymbol(stacked).RhythmicOffset, frm.NoteSymbol(last).RhythmicOffset);
    EXPECT_EQ(frm.NoteSymbol(last).Note, value);
    EXPECT_EQ(frm.NoteSymbol(last).Top, top);

    // The lower row takes a note whatever note the pointer is over.
    const std::optional<Point> p = PointOverStaff(last, lower);
    ASSERT_TRUE(p) << "the last melody note reaches no point over staff " << lower;
    const std::vector<int> beforeLower = NotesOn(lower);
    Click(frm.NoteSymbol(last), p->x, p->y);
    EXPECT_EQ(NotesOn(lower).size(), beforeLower.size() + 1);

    // The Eraser over another staff takes the student's note, never the
    // melody's.
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    for (int i : {last, stacked}) {
        const std::optional<Point> q = PointOverStaff(i, lower);
        ASSERT_TRUE(q);
        Press(frm.NoteSymbol(i), q->x, q->y);
    }
    EXPECT_TRUE(frm.NoteSymbol.IsLoaded(last) && g.SymbolInUse(last, kNoteColumn));
    EXPECT_FALSE(frm.NoteSymbol.IsLoaded(stacked) && g.SymbolInUse(stacked, kNoteColumn));
}

TEST_F(CadenceNotePressTest, Lesson72ASignWrittenUnderTheMelodyIsDraggedAndErased) {
    Open(72, Mode::Practice);
    const int last = g.nMelodyNotes;
    const int lower = frm.NoteSymbol(last).Tag.v().toInt() + 5;
    const std::optional<Point> p = PointOverStaff(last, lower, true);
    ASSERT_TRUE(p) << "the last melody note reaches no point over staff " << lower;
    ClickPaletteButton(PaletteId::Accidentals, "Sharp");
    for (int k = 0; k < 2; ++k) Click(frm.NoteSymbol(last), p->x, p->y);
    std::vector<int> signs;
    for (int i : InUseIndexes(frm.KeySign, kKeySignColumn))
        if (frm.KeySign.IsLoaded(i) && frm.KeySign(i).Tag.v() == QString::number(lower)) signs.push_back(i);
    ASSERT_EQ(signs.size(), 2u);
    ASSERT_GT(signs.front(), 2) << "elements 1 and 2 are the melody's signatures";
    const Accidental& given = frm.KeySign(2);
    const double givenLeft = given.Left, givenTop = given.Top;

    // Dragged off its slot, a sign drops onto the step under the pointer
    // and back into its place in the signature. A note value in force
    // releases Sharp, with which a press on a sign would write another.
    ClickPaletteButton(PaletteId::Notes, "Quarter");
    const Staff& staff = frm.StaffLines(lower);
    Accidental& second = frm.KeySign(signs.back());
    const double top = second.Top;
    const double toY = staff.Top + 600;
    Drag(second, second.Left + 700, toY, 60, 280);
    EXPECT_EQ(second.Left, staff.Left + 510 - 400 + kKeySignatureStep);
    EXPECT_EQ(second.Top, 75 * Int((toY + 15) / 75) - 275);
    EXPECT_NE(second.Top, top);
    Drag(frm.KeySign(2), givenLeft + 700, givenTop + 300, 60, 280);
    EXPECT_EQ(given.Left, givenLeft);
    EXPECT_EQ(given.Top, givenTop);

    // The eraser takes the staff's last sign at each press; the melody's
    // signatures stay.
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    for (int i : {1, 2}) Press(frm.KeySign(i), 60, 280);
    for (int k = 0; k < 2; ++k) Press(frm.KeySign(signs.front()), 60, 280);
    for (int i : signs) EXPECT_FALSE(frm.KeySign.IsLoaded(i) || g.SymbolInUse(i, kKeySignColumn)) << i;
    EXPECT_TRUE(frm.KeySign.IsLoaded(1));
    EXPECT_TRUE(frm.KeySign.IsLoaded(2));
}

}  // namespace

}  // namespace cadence_note_press_test
}  // namespace tqtest
