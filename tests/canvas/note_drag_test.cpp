// Dragging and dropping notes, and the second note array: the tone lessons'
// answers, the note-value boxes and the given notes of the interval lessons.
#include "canvas/note_canvas_fixture.h"
#include "common/values.h"

namespace note_drag_test {

using namespace tq;
using tqtest::NoteCanvas;

namespace {

using P = PaletteId;

class NoteDrag : public NoteCanvas {
protected:
    // Both accessors return the element itself, so a test can change Left, Tag or an accidental
    // through them between a press and its release.
    Note& N(int i) { return frm.NoteSymbol(i); }
    Note& N2(int i) { return frm.NoteSymbol2(i); }
    // The letter-name lessons' one staff is the template: bottom line at 1440,
    // so a note on step s stands at Top 720 - 75 s.
    void LetterStaff(int clef) {
        Staff& s = frm.StaffLines(0);
        s.Left = 120;
        s.Top = 465;
        s.Width = 12600;
        s.Height = 3090;
        frm.ClefSymbol(0).Clef = clef;
    }
    // The same sum as StepTopOn, done for staff 0: 465 + 975 - 720 = 720, less 75 a step. PutNote
    // and Put place a note by StepTopOn, so a test that needs a given step on this staff must set
    // Top again afterwards.
    static double LetterStaffTop(int step) { return 720 - 75.0 * step; }
    // Only the horizontal extent is given, because the drops tested here line up with a tile by
    // its Left and Width and keep the note's own height.
    Label& Tile(int i, double left, double width = 600) {
        Label& t = frm.lblLetter.Load(i);
        t.Left = left;
        t.Width = width;
        t.Visible = true;
        return t;
    }
};

TEST_F(NoteDrag, Lesson4DropsOverATileWithTheLetterOfItsStep) {
    g.nLesson = 4;
    LetterStaff(clefC);  // the alto clef: step 0 is F
    Tile(1, 3000);
    const int i = PutNote(1, 2000, 0);
    N(i).Top = LetterStaffTop(4);
    PressNote(i, 20, 720);
    ASSERT_TRUE(g.fMouseIsDown);
    MoveNote(i, 520, 720);  // 2500
    // The release takes the left edge to the pointer (+ 520) and moves once
    // more by the pointer's way from the grab point (+ 500): 3520, over the
    // tile.
    ReleaseNote(i, 520, 720);
    // The tile spans 3000 to 3600, so 3520 is caught and the note goes 80 in from the tile's left
    // edge. Counting up from F, step 4 is C, and that letter replaces the staff number PutNote
    // left in Tag.
    EXPECT_EQ(N(i).Left, 3080);
    EXPECT_EQ(N(i).Tag.v(), "C");
    EXPECT_EQ(N(i).Top, LetterStaffTop(4));
    EXPECT_FALSE(g.fMouseIsDown);
}

TEST_F(NoteDrag, Lesson2ReleasedWithoutADragStaysAsItWas) {
    g.nLesson = 2;
    LetterStaff(clefTreble);
    const int i = PutNote(1, 2000, 0);
    N(i).Tag = "G";
    // No press goes before this release, so there is no drag to finish: neither the pointer's
    // distance nor the note's step may touch Left or Tag.
    ReleaseNote(i, 300, 100);
    EXPECT_EQ(N(i).Left, 2000);
    EXPECT_EQ(N(i).Tag.v(), "G");
    EXPECT_FALSE(g.fMouseIsDown);
}

TEST_F(NoteDrag, Lesson14RespacesTheStaff200ApartAfterADrop) {
    g.nLesson = 14;
    ShowOnly(P::Notes);
    // The notes are created out of order from left to right, so that an order by index (a, b, c)
    // would fail the check and only the order by Left (b, c, a) passes.
    const int a = PutNote(2, 3000, 4);
    const int b = PutNote(2, 2000, 4);
    const int c = PutNote(2, 2500, 4);
    PressHead(a);
    ASSERT_TRUE(g.fMouseIsDown);
    // The release is at the point of the press, so a keeps its place as the rightmost note and
    // ends at 1300 + 400 from the staff's left with offset 6144.
    ReleaseNote(a, HeadX(N(a)), kHeadY);
    const int order[] = {b, c, a};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(N(order[k]).Left, kStaffLeft + 1300 + 200 * k);
        EXPECT_EQ(N(order[k]).RhythmicOffset, 2048 * (k + 1));
    }
    EXPECT_FALSE(g.fMouseIsDown);
}

TEST_F(NoteDrag, MovesAndReleasesOfOtherLessonsDoNothing) {
    const int i = PutNote(2, 2000, 4);
    for (int lesson : {16, 23, 30, 34, 35}) {
        g.nLesson = lesson;
        // The flag is set by hand, as if a press had started a drag. Otherwise the unmoved note
        // would prove nothing about the lesson, and the check that the release clears the flag
        // would pass by itself.
        g.fMouseIsDown = true;
        MoveNote(i, 500, 300);
        ReleaseNote(i, 500, 300);
        EXPECT_EQ(N(i).Left, 2000) << lesson;
        EXPECT_EQ(N(i).Top, StepTopOn(2, 4)) << lesson;
        EXPECT_FALSE(g.fMouseIsDown) << lesson << ": the press ends with its release";
    }
    g.nLesson = 93;
    // The two lines are made visible first so that the move has something to hide.
    for (int e = 1; e <= 2; ++e) frm.lnLeger.Load(e).Visible = true;
    MoveNote(i, 0, 0);
    EXPECT_FALSE(frm.lnLeger(1).Visible || frm.lnLeger(2).Visible) << "the previews go";
}

// Lessons 6 and 7: item 1's tile at Left 1110, 660 wide, its given note
// NoteSymbol(1), the answer's place 180 right of the tile.
class ToneAnswers : public NoteDrag {
protected:
    ToneAnswers() {
        g.nLesson = 6;
        LetterStaff(clefTreble);
        Tile(1, 1110, 660);
        // This must come before any Answer: Put takes the first free index, so the given note gets
        // 1, the number of its tile, and the answers, sharing the same flags, get later ones.
        given = PutNote(1, 1110, 0);
        N(given).Top = LetterStaffTop(4);
        N(given).AccidentalName = accFlat;  // B flat
    }
    int Answer(double left, int step) {
        const int k = Put(frm.NoteSymbol2, 1, left, 0);
        N2(k).Top = LetterStaffTop(step);
        return k;
    }
    void Press2(int k, double x = 20, double y = 720) { NoteSymbol2_MouseDown(frm, k, x, y); }
    int given = 0;
};

TEST_F(ToneAnswers, WithTheNotePaletteClosedAPressDoesNothing) {
    // Unlike the tests below, this one does not show the note palette first. The answer stands in
    // the right column on the given note's step, so the closed palette is what keeps both the
    // sharp and the eraser from acting.
    const int k = Answer(1290, 4);
    Tool(P::Accidentals, "Sharp");
    Press2(k);
    EXPECT_EQ(N2(k).AccidentalName, 0);
    EXPECT_FALSE(g.fMouseIsDown);
    EraseMode();
    Press2(k);
    EXPECT_TRUE(frm.NoteSymbol2.IsLoaded(k));
}

TEST_F(ToneAnswers, AccidentalsAndANaturalThatOnlyCancelsTheGivenNotesOwn) {
    ShowOnly(P::Notes);
    const int level = Answer(1290, 4);
    const int stepAway = Answer(1290, 5);
    const int outside = Answer(1500, 4);
    N2(outside).AccidentalName = accSharp;
    Tool(P::Accidentals, "Double Sharp");
    Press2(level);
    EXPECT_EQ(N2(level).AccidentalName, accDoubleSharp);
    Tool(P::Accidentals, "Double Flat");
    Press2(level);
    EXPECT_EQ(N2(level).AccidentalName, accDoubleFlat);
    Tool(P::Accidentals, "Natural");
    // The given note is B flat on step 4. The answer on that step has a flat to cancel and gets
    // the sign; the one on step 5 is a C, so its natural leaves no sign; the one at 1500 is out of
    // the item's column at 1290.
    for (int k : {level, stepAway, outside}) Press2(k);
    EXPECT_EQ(N2(level).AccidentalName, accNatural);
    EXPECT_EQ(N2(stepAway).AccidentalName, accNone);
    EXPECT_EQ(N2(outside).AccidentalName, accSharp) << "no item column: unchanged";
    // With the given note's flat gone there is nothing to cancel, so the same press now removes
    // the natural written before.
    N(given).AccidentalName = accNone;
    Press2(level);
    EXPECT_EQ(N2(level).AccidentalName, accNone);
    EXPECT_FALSE(g.fMouseIsDown) << "accidentals start no drag";
}

TEST_F(ToneAnswers, DraggingClearsTheAccidentalAndTheReleaseLinesUpWithATile) {
    ShowOnly(P::Notes);
    const int k = Answer(1290, 4);
    N2(k).AccidentalName = accSharp;
    Press2(k);
    ASSERT_TRUE(g.fMouseIsDown);
    // The pointer is still at the grab point, so even a move of no distance clears the accidental.
    NoteSymbol2_MouseMove(frm, k, 20, 720);
    EXPECT_EQ(N2(k).AccidentalName, accNone);
    // From 1780, released 20 twips in: the left edge at 1800, over the tile.
    N2(k).Left = 1780;
    NoteSymbol2_MouseUp(frm, k, 20, 720);
    // The tile ends at 1110 + 660 = 1770 and catches a left edge below 1830, so 1800 is taken to
    // 1110 + 180.
    EXPECT_EQ(N2(k).Left, 1290);
    EXPECT_EQ(N2(k).Tag.v(), "B");
    EXPECT_FALSE(g.fMouseIsDown);
    // At 1830 it lies on the tile's edge plus 60: it stays.
    Press2(k);
    N2(k).Left = 1810;
    NoteSymbol2_MouseUp(frm, k, 20, 720);
    EXPECT_EQ(N2(k).Left, 1830);
}

TEST_F(NoteDrag, Lesson8DropsLandInABoxOrStay) {
    g.nLesson = 8;
    for (int b = 1; b <= 3; ++b) {
        Shape& box = frm.shpRect.Load(b);
        box.Left = 1000 + 1500.0 * (b - 1);
        box.Top = 2000;
        box.Width = 1200;
        box.Height = 1500;
    }
    ShowOnly(P::Notes);
    const int k = Put(frm.NoteSymbol2, 1, 1180, 0);
    N2(k).Top = 2000;
    NoteSymbol2_MouseDown(frm, k, 100, 300);
    ASSERT_TRUE(g.fMouseIsDown);
    NoteSymbol2_MouseMove(frm, k, 3100, 400);  // a free drag: 3000 right, 100 down
    EXPECT_EQ(N2(k).Left, 4180);
    EXPECT_EQ(N2(k).Top, 2100);
    NoteSymbol2_MouseUp(frm, k, 100, 300);  // the point (4280, 2400) lies in box 3
    // Left was already 4180 after the drag, so it is Top, going back from 2100 to the box's 2000,
    // that shows the snap.
    EXPECT_EQ(N2(k).Left, 4000 + 180);
    EXPECT_EQ(N2(k).Top, 2000);
    EXPECT_FALSE(g.fMouseIsDown);
    N2(k).Left = 3900;
    NoteSymbol2_MouseUp(frm, k, 100, 300);  // the point on box 3's left edge
    EXPECT_EQ(N2(k).Left, 3900);
}

TEST_F(NoteDrag, TheWholeToolOnAGivenNoteWritesOneNoteInItsColumn) {
    for (int lesson : {38, 41}) {
        SCOPED_TRACE(lesson);
        ClearAdded();
        g.nLesson = lesson;
        // The tool pressed in the first pass has to be up again, since the next press expects that
        // no note is written.
        ReleaseButton(frm, P::Notes, 3);
        const int given = PutGiven(3, 3000, 2);
        NoteSymbol2_MouseDown(frm, given, HeadX(N2(given)), kHeadY - 75);
        EXPECT_TRUE(Added(frm.NoteSymbol, kNoteColumn).empty()) << "only the Whole tool writes";
        Tool(P::Notes, "Whole");
        // In the note's own twips, this puts the pointer 100 above the Top of staff 4, between two
        // staves.
        const double gap = StaffTop(4) - 100 - N2(given).Top;
        NoteSymbol2_MouseDown(frm, given, HeadX(N2(given)), gap);
        EXPECT_TRUE(Added(frm.NoteSymbol, kNoteColumn).empty()) << "no staff under the pointer";
        NoteSymbol2_MouseDown(frm, given, HeadX(N2(given)), kHeadY - 75);
        ASSERT_EQ(Added(frm.NoteSymbol, kNoteColumn).size(), 1u);
        const int k = Added(frm.NoteSymbol, kNoteColumn)[0];
        // The given note is on step 2 and the press was 75 above its head's centre, which is one
        // step up.
        EXPECT_EQ(N(k).Top, StepTopOn(3, 3));
        EXPECT_EQ(N(k).Left, 3000);
        EXPECT_EQ(N(k).Tag.v(), "3");
        // NoteLeft counts in units of 15 twips, so 44 against 30 sets the head 210 twips to the
        // right while Left stays the column's 3000.
        EXPECT_EQ(N(k).NoteLeft, 44) << "a second: laid beside the given note";
        EXPECT_EQ(N2(given).NoteLeft, 30);
        EXPECT_FALSE(g.fMouseIsDown);
        // This press is on step 6, a free place on the staff, so it is the column already holding
        // a written note that refuses it.
        NoteSymbol2_MouseDown(frm, given, HeadX(N2(given)), kHeadY - 300);
        EXPECT_EQ(Added(frm.NoteSymbol, kNoteColumn).size(), 1u) << "one note a column";
    }
}

}  // namespace

}  // namespace note_drag_test
