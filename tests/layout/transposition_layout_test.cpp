// The templates of the transposition lessons 90-95 after selection: the
// standard layout, whatever another lesson left on them.
#include <gtest/gtest.h>

#include "common/state.h"
#include "layout/template_layout.h"
#include "support/lesson_fixture.h"

namespace transposition_layout_test {

using namespace tq;

namespace {

struct TranspositionLayoutTest : tqtest::LessonTest {
    // Gives the templates values that differ from those expected below, so a member that selection
    // does not write shows. A new expectation needs an odd value for its member here too.
    void LeaveOddValues() {
        // The list's type is spelled out because the controls are of different classes and their
        // pointers have to convert to Control*.
        for (Control* c : std::initializer_list<Control*>{&frm.StaffLines(0), &frm.NoteSymbol(0), &frm.lblAs(0),
                                                          &frm.Bar(0), &frm.ClefSymbol(0), &frm.ChordSymbol(0),
                                                          &frm.KeySign(0), &frm.BeamFlag(0)}) {
            c->Left = 7;
            c->Top = 7;
            c->Width = 7;
            c->Height = 7;
        }
        frm.NoteSymbol(0).NoteLeft = 7;
        frm.NoteSymbol(0).Note = 3;
        frm.tmMeter(0).Pulses = 6;
        frm.tmMeter(0).noteValue = 4;
        frm.lblAs(0).FontSize = 7;
        frm.KeySign(0).KeySignatureMode = 1;
        // These two are checked by their ends, so they are set through SetEnds and not in the loop
        // above.
        frm.LineBase(0).SetEnds(7, 7, 7, 7);
        frm.lnLeger(0).SetEnds(7, 7, 7, 7);
    }
};

TEST_F(TranspositionLayoutTest, EachLessonTakesTheStandardLayout) {
    for (int lesson = 90; lesson <= 95; ++lesson) {
        SCOPED_TRACE(lesson);
        // Called again for each lesson: all six expect the same layout, so what 90 wrote would
        // otherwise pass for the work of 91.
        LeaveOddValues();
        g.nLesson = lesson;
        SetupControls(frm);
        const Staff& staff = frm.StaffLines(0);
        EXPECT_EQ(staff.Left, 120);
        EXPECT_EQ(staff.Top, 465);
        EXPECT_EQ(staff.Width, 1800);
        EXPECT_EQ(staff.Height, 1995);
        const tq::Note& note = frm.NoteSymbol(0);
        EXPECT_EQ(note.Left, 1370);
        EXPECT_EQ(note.Top, 495);
        EXPECT_EQ(note.Width, 1100);
        EXPECT_EQ(note.Height, 1900);
        EXPECT_EQ(note.Note, 0);
        EXPECT_EQ(note.NoteLeft, 40);
        EXPECT_EQ(frm.Bar(0).Left, 2435);
        EXPECT_EQ(frm.Bar(0).Top, 930);
        EXPECT_EQ(frm.Bar(0).Height, 8500);
        // The metre was left at 6 and 4, so both parts must have been written.
        EXPECT_EQ(frm.tmMeter(0).Pulses, 3);
        EXPECT_EQ(frm.tmMeter(0).noteValue, 2);
        const Label& as = frm.lblAs(0);
        EXPECT_EQ(as.Left, 200);
        EXPECT_EQ(as.Top, 2070);
        EXPECT_EQ(as.Width, 660);
        EXPECT_EQ(as.Height, 330);
        EXPECT_EQ(as.FontSize, 12);
        EXPECT_EQ(frm.ClefSymbol(0).Left, 285);
        EXPECT_EQ(frm.ClefSymbol(0).Top, 645);
        EXPECT_EQ(frm.ChordSymbol(0).Left, 2300);
        EXPECT_EQ(frm.ChordSymbol(0).Top, 2070);
        // The mode was left at 1 and the size at 7 by 7, so all three must change.
        EXPECT_EQ(frm.KeySign(0).KeySignatureMode, 0);
        EXPECT_EQ(frm.KeySign(0).Width, 135);
        EXPECT_EQ(frm.KeySign(0).Height, 495);
        // The line starts at ChordSymbol's Left, 2300, runs 1475 to the right and lies 230 below
        // the Top of 2070 that ChordSymbol shares with lblAs.
        EXPECT_EQ(frm.LineBase(0).X1, 2300);
        EXPECT_EQ(frm.LineBase(0).X2, 3775);
        EXPECT_EQ(frm.LineBase(0).Y1, 2300);
        EXPECT_EQ(frm.lnLeger(0).X1, 1000);
        EXPECT_EQ(frm.lnLeger(0).X2, 2500);
        EXPECT_EQ(frm.lnLeger(0).Y2, 2300);
        EXPECT_EQ(frm.BeamFlag(0).Width, 1500);
    }
}

}  // namespace

}  // namespace transposition_layout_test
