// Selecting notes and beams with the Arrow, and the grouping boxes.
#include <QTest>

#include "canvas/beam_selection.h"
#include "canvas/note_canvas_fixture.h"
#include "common/colors.h"
#include "support/fakes.h"

namespace beam_selection_test {

using namespace tq;
using tqtest::NoteCanvas;

namespace {

using P = PaletteId;

// Starts each test in lesson 79 with the Arrow pressed, so that a press on a note head selects.
// Selection is read back from the ForeColor of notes and beams.
class Selection : public NoteCanvas {
protected:
    Selection() {
        g.nLesson = 79;
        PressTool(P::Misc, kArrowButton);
    }
    // A beam over the notes, in use in column 3, tagged with their staff.
    int Beam(std::initializer_list<int> notes) {
        // Takes a free index and flags it in kBeamColumn, the same column that the tests later
        // hand to IsBeamed.
        const int b = FreeSymbolIndex(frm.BeamFlag, kBeamColumn);
        g.SymbolInUse(b, kBeamColumn) = true;
        BeamMusic& beam = frm.BeamFlag.Load(b);
        for (int i : notes) {
            Note& n = frm.NoteSymbol(i);
            // IsBeamed refuses a note without HideFlags unless its last argument is false, so each
            // note under the beam gets it.
            n.HideFlags = true;
            // The item records the stem's direction and position at this moment. Notes must be
            // placed and their stems set before Beam is called, since a stem turned later no
            // longer matches its item.
            beam.Add({1, 1, n.StemDirection == -1, n.StemPosition()});
            // Each note overwrites the tag, so the last one decides the beam's staff; the notes
            // passed in should share one staff.
            beam.Tag = n.Tag.v();
        }
        // Needs the first item, so the list of notes must not be empty.
        beam.Left = beam.Item(1).StemX;
        return b;
    }
    tqtest::FakeModal& modal() { return tqtest::Fakes().modal; }
    OleColor Colour(int i) const { return frm.NoteSymbol(i).ForeColor; }
    bool TupletEnabled() { return ButtonEnabled(frm, P::Misc, kTupletButton); }
};

TEST_F(Selection, TheArrowTogglesAnEighthAndLeavesLongerNotes) {
    // The first argument is the staff and the last the note value: 2 is a quarter, 3 an eighth.
    const int quarter = PutNote(2, 2000, 4, 2);
    const int eighth = PutNote(2, 2500, 4, 3);
    PressHead(quarter);
    EXPECT_EQ(Colour(quarter), vbBlack);
    PressHead(eighth);
    EXPECT_EQ(Colour(eighth), SelectColor);
    PressHead(eighth);
    EXPECT_EQ(Colour(eighth), vbBlack);
    // A note a grading left red is chosen by one press, its mark gone.
    frm.NoteSymbol(eighth).ForeColor = ErrorColor;
    frm.NoteSymbol(eighth).ToolTipText = QStringLiteral("Incorrect Note grouping.");
    PressHead(eighth);
    EXPECT_EQ(Colour(eighth), SelectColor) << "a red note is chosen";
    EXPECT_TRUE(frm.NoteSymbol(eighth).ToolTipText.v().isEmpty());
    PressHead(eighth);
    EXPECT_EQ(Colour(eighth), vbBlack);
    // The note is black at this point, so a press that still selected would show.
    ReleaseButton(frm, P::Misc, kArrowButton);
    PressHead(eighth);
    EXPECT_EQ(Colour(eighth), vbBlack) << "without the Arrow nothing is selected";
}

TEST_F(Selection, NotesOfOneStaffOnly) {
    const int a = PutNote(2, 2000, 4, 3);
    const int b = PutNote(3, 2000, 4, 3);
    PressHead(a);
    // The choice already holds a note on staff 2, so this press on staff 3 is refused with a
    // message and leaves the note black.
    PressHead(b);
    ASSERT_EQ(modal().messages.size(), 1u);
    EXPECT_EQ(modal().messages[0].prompt, "Beaming across bar lines not allowed.");
    EXPECT_EQ(modal().messages[0].title, "Beaming Error");
    EXPECT_EQ(IconOfStyle(modal().messages[0].style), vbCritical);
    EXPECT_EQ(Colour(b), vbBlack);
    // Lets the first note go, which empties the choice. The same press on staff 3 is then
    // accepted, and the message count stays at 1.
    PressHead(a);
    PressHead(b);
    EXPECT_EQ(Colour(b), SelectColor);
    EXPECT_EQ(modal().messages.size(), 1u);
}

TEST_F(Selection, TheGivenStavesOfTheTranspositionLessonsCannotBeSelected) {
    frm.nGivenStaves = 1;
    const int given = PutNote(5, 2000, 4, 3);
    const int answer = PutNote(6, 2000, 4, 3);
    // Calls ToggleNoteColor directly instead of pressing the head, which shows that the refusal
    // lies in that function and not in the handling of the press.
    ToggleNoteColor(frm, given);
    ToggleNoteColor(frm, answer);
    EXPECT_EQ(Colour(given), vbBlack);
    EXPECT_EQ(Colour(answer), SelectColor);
}

// A press on a beamed note chooses its whole beam beside what is chosen on
// its staff (to join them under one beam), and a second press lets the beam
// go alone; a beam on another staff ends the choice there.
TEST_F(Selection, ABeamedNoteSelectsItsWholeBeamBesideTheStaffsChoiceAndASecondPressLetsItGo) {
    const int single = PutNote(2, 1500, 4, 3);
    const int a = PutNote(2, 2000, 4, 3);
    const int b = PutNote(2, 2450, 5, 3);
    const int beam = Beam({a, b});
    const int c = PutNote(3, 2000, 4, 3);
    const int d = PutNote(3, 2450, 5, 3);
    const int other = Beam({c, d});
    PressHead(single);
    ASSERT_EQ(Colour(single), SelectColor);
    PressHead(b);
    EXPECT_EQ(Colour(a), SelectColor);
    EXPECT_EQ(Colour(b), SelectColor);
    EXPECT_EQ(frm.BeamFlag(beam).ForeColor, SelectColor);
    EXPECT_EQ(Colour(single), SelectColor) << "chosen together, to be joined";
    EXPECT_TRUE(TupletEnabled());
    // The beam was chosen through its second note and is let go through its first, so either note
    // stands for the whole beam.
    PressHead(a);
    EXPECT_EQ(Colour(a), vbBlack);
    EXPECT_EQ(Colour(b), vbBlack);
    EXPECT_EQ(frm.BeamFlag(beam).ForeColor, vbBlack);
    EXPECT_EQ(Colour(single), SelectColor);
    // The single note is still selected here, so the tuplet button follows the choice of a beam
    // and not of just any note.
    EXPECT_FALSE(TupletEnabled());
    // Chooses the first beam again, so that the next press has a beam and three notes on staff 2
    // to clear. Unlike a single unbeamed note on another staff, a beamed one replaces the old
    // choice instead of being refused.
    PressHead(b);
    PressHead(c);
    EXPECT_EQ(Colour(c), SelectColor);
    EXPECT_EQ(frm.BeamFlag(other).ForeColor, SelectColor);
    for (int i : {single, a, b}) EXPECT_EQ(Colour(i), vbBlack) << "the other staff's choice ends";
    EXPECT_EQ(frm.BeamFlag(beam).ForeColor, vbBlack);
    EXPECT_TRUE(TupletEnabled());
}

TEST_F(Selection, IsBeamedMatchesStemAndDirection) {
    const int a = PutNote(2, 2000, 4, 3);
    const int b = PutNote(2, 2450, 4, 3);
    Beam({a, b});
    Note& n = frm.NoteSymbol(a);
    EXPECT_TRUE(IsBeamed(a, n, frm.BeamFlag, kBeamColumn));
    EXPECT_FALSE(IsBeamed(a, n, frm.BeamFlag, 6)) << "another column";
    n.HideFlags = false;
    EXPECT_FALSE(IsBeamed(a, n, frm.BeamFlag, kBeamColumn));
    // The last argument false drops the HideFlags condition. The calls below keep it, as the flag
    // stays off and would otherwise hide what they test.
    EXPECT_TRUE(IsBeamed(a, n, frm.BeamFlag, kBeamColumn, false));
    n.StemDirection = 0;
    EXPECT_FALSE(IsBeamed(a, n, frm.BeamFlag, kBeamColumn, false)) << "the stem turned away from its item";
    // Turns the stem back first, so that the staff tag is the one thing that differs.
    n.StemDirection = -1;
    n.Tag = "3";
    EXPECT_FALSE(IsBeamed(a, n, frm.BeamFlag, kBeamColumn, false)) << "a beam of another staff";
}

// The base constructor runs first and sets lesson 79; this one then changes it to 83, while the
// Arrow stays pressed.
class GroupingBoxes : public Selection {
protected:
    GroupingBoxes() { g.nLesson = 83; }
    // A box under the note, as the grouping lessons load them.
    int Box(int note) {
        // Takes the index after the highest loaded one, so several boxes can stand side by side.
        // The tag copied from the note ties the box to its staff.
        const int k = frm.chkGroup.UBound() + 1;
        CheckBox& box = frm.chkGroup.Load(k);
        const Note& n = frm.NoteSymbol(note);
        box.Left = n.Left;
        box.Top = n.Top + 2800;
        box.Tag = n.Tag.v();
        box.Visible = true;
        return k;
    }
    // Sends a real mouse click, so the box changes its own state and a second Tick unticks it.
    void Tick(int k) { QTest::mouseClick(&frm.chkGroup(k), Qt::LeftButton, {}, QPoint(5, 5)); }
    bool Enabled(int k) const { return frm.chkGroup(k).Enabled; }
};

TEST_F(GroupingBoxes, ATickedBoxKeepsItsStaffsBoxesAndUntickingFreesAll) {
    const int b1 = Box(PutNote(1, 2000, 4, 3));
    const int b2 = Box(PutNote(2, 2000, 4, 3));
    const int b3 = Box(PutNote(2, 2500, 4, 3));
    // Enabled beforehand, so that finding it disabled after the tick proves that the tick did it.
    EnableButton(frm, P::Misc, kTupletButton, true);
    Tick(b2);
    EXPECT_FALSE(Enabled(b1));
    EXPECT_TRUE(Enabled(b2));
    EXPECT_TRUE(Enabled(b3));
    EXPECT_FALSE(TupletEnabled());
    // Unticks the box, which frees the one on staff 1 again.
    Tick(b2);
    EXPECT_TRUE(Enabled(b1));
    EXPECT_TRUE(Enabled(b3));
}

TEST_F(GroupingBoxes, ABoxUnderABeamedNoteAsksForATuplet) {
    const int a = PutNote(2, 2000, 4, 3);
    const int b = PutNote(2, 2450, 4, 3);
    Beam({a, b});
    // Stands on staff 1, where ticking a box under an unbeamed note of staff 2 would disable it.
    // That it stays enabled shows that a beamed note takes another path.
    const int other = Box(PutNote(1, 2000, 4, 3));
    const int k = Box(a);
    Tick(k);
    EXPECT_TRUE(TupletEnabled());
    EXPECT_TRUE(Enabled(other)) << "the boxes keep their state";

    g.nLesson = 79;
    // Unticks the first box, and the next line ticks the one on staff 1. In lesson 83 that tick
    // would disable the tuplet button and the box on staff 2, so their unchanged state shows that
    // the lesson number decides.
    Tick(k);
    Tick(other);
    EXPECT_TRUE(TupletEnabled()) << "other lessons' boxes do nothing";
    EXPECT_TRUE(Enabled(k));
}

}  // namespace

}  // namespace beam_selection_test
