// The templates of the chord lessons 53-78 after selection: each lesson of
// the two groups, selected after a lesson without a layout of its own (64)
// or with the standard layout (61), holds its group's values, whatever
// another lesson left on the templates.
#include <gtest/gtest.h>

#include "common/state.h"
#include "layout/chords_layout.h"
#include "layout/template_layout.h"
#include "support/lesson_fixture.h"

namespace chords_layout_test {

using namespace tq;

namespace {

// With kNaming this makes 16 of the 26 lessons from 53 to 78. A lesson in neither list, such as
// 61, 64 or 70, is held to no group's values, so moving a lesson between the lists changes which
// Expect method judges it.
const std::vector<int> kWriting = {53, 55, 56, 60, 62, 66, 73, 75, 76};
const std::vector<int> kNaming = {54, 57, 58, 59, 74, 77, 78};

// A check runs in three steps: LeaveOddValues spoils the templates, Select runs the real
// selection, and ExpectWritingGroup or ExpectNamingGroup compares the result. Both of those start
// from ExpectCommonRows and add what differs between the groups.
struct ChordsLayoutTest : tqtest::LessonTest {
    // Values no group writes, on every member a group writes.
    void LeaveOddValues() {
        // The controls are of different types and are reached through their common base, so only
        // the four box members can be set in this loop. Members that belong to one type, such as
        // LineCount or NoteTop, are spoiled one by one below.
        for (Control* c : std::initializer_list<Control*>{
                 &frm.StaffLines(0), &frm.NoteSymbol(0), &frm.lblAs(0), &frm.lblLetter(0), &frm.Bar(0),
                 &frm.ClefSymbol(0), &frm.ChordSymbol(0), &frm.ChordRoman(0), &frm.lblMusic(0), &frm.KeySign(0),
                 &frm.lblPunc(0), &frm.AccidentalSymbol(0)}) {
            c->Left = 7;
            c->Top = 7;
            c->Width = 7;
            c->Height = 7;
        }
        Staff& staff = frm.StaffLines(0);
        staff.LineWidth = 7;
        staff.LineTop = 7;
        staff.LineLeft = 7;
        staff.LineCount = 7;
        frm.NoteSymbol(0).NoteTop = 7;
        frm.NoteSymbol(0).NoteLeft = 7;
        frm.NoteSymbol(0).Note = 3;
        for (Label* l : {&frm.lblAs(0), &frm.lblLetter(0), &frm.lblMusic(0)}) l->FontSize = 7;
        frm.lblMusic(0).FontBold = false;
        for (MusicKey* k : {&frm.ChordSymbol(0), &frm.ChordRoman(0)}) {
            k->DisplayStyle = 1;
            // With only two values to choose from, true is odd for the writing group alone, which
            // must end with false. The naming group expects true. KeySignatureMode below works the
            // same way: 1 is odd for the writing group and expected by the naming group.
            k->KeyOption = true;
            k->TextLeft = 7;
            k->TextTop = 7;
            // Both groups expect false here, so a selection has to clear it.
            k->ForcedKey = true;
        }
        frm.KeySign(0).KeySignatureMode = 1;
        for (Line* l : {&frm.LineBase(0), &frm.lnLeger(0), &frm.lnThird(0)}) l->SetEnds(7, 7, 7, 7);
    }

    // SetupControls is given only the window, so the lesson number must be in the global state
    // before the call. What an earlier selection left on the window is deliberately kept.
    void Select(int lesson) {
        g.nLesson = lesson;
        SetupControls(frm);
    }

    // The comparison is exact, with no tolerance, which suits whole numbers of twips. `what` names
    // the control, because a failure is reported at the line in this helper and not at its caller.
    static void ExpectPlace(const Control& c, double left, double top, const char* what) {
        EXPECT_EQ(c.Left, left) << what;
        EXPECT_EQ(c.Top, top) << what;
    }
    // One y serves both ends, so this also checks that the line is level.
    static void ExpectEnds(const Line& l, double x1, double x2, double y, const char* what) {
        EXPECT_EQ(l.X1, x1) << what;
        EXPECT_EQ(l.X2, x2) << what;
        EXPECT_EQ(l.Y1, y) << what;
        EXPECT_EQ(l.Y2, y) << what;
    }

    // What both groups write.
    // The sentences' rows stand `drop` twips lower in the writing group.
    void ExpectCommonRows(double drop) {
        const Staff& staff = frm.StaffLines(0);
        ExpectPlace(staff, 120, 465, "staff");
        EXPECT_EQ(staff.Width, 1800);
        EXPECT_EQ(staff.Height, 1995);
        EXPECT_EQ(staff.LineWidth, 150);
        EXPECT_EQ(staff.LineTop, 30);
        EXPECT_EQ(staff.LineLeft, 0);
        EXPECT_EQ(staff.LineCount, 5);
        const tq::Note& note = frm.NoteSymbol(0);
        ExpectPlace(note, 1370, 495, "note");
        EXPECT_EQ(note.Height, 1900);
        EXPECT_EQ(note.NoteTop, 20);
        EXPECT_EQ(note.NoteLeft, 40);
        EXPECT_EQ(note.Note, 0);
        // The two labels share size and font, but only lblAs belongs to the sentence row and moves
        // with `drop`; lblLetter stays at 400 in both groups.
        for (const auto& [label, left, top] :
             {std::tuple{&frm.lblAs(0), 200.0, 2070 + drop}, std::tuple{&frm.lblLetter(0), 1020.0, 400.0}}) {
            ExpectPlace(*label, left, top, "label");
            EXPECT_EQ(label->Height, 330);
            EXPECT_EQ(label->Width, 660);
            EXPECT_EQ(label->FontSize, 12);
        }
        ExpectPlace(frm.Bar(0), 2435, 930, "bar");
        ExpectPlace(frm.ClefSymbol(0), 285, 645, "clef");
        const MusicKey& key = frm.ChordSymbol(0);
        ExpectPlace(key, 2300, 2070 + drop, "key name");
        EXPECT_EQ(key.DisplayStyle, 0);
        const MusicKey& degree = frm.ChordRoman(0);
        ExpectPlace(degree, 770, 2070 + drop, "degree");
        EXPECT_EQ(degree.Width, 1500);
        EXPECT_EQ(degree.Height, 300);
        EXPECT_EQ(degree.TextLeft, 0);
        EXPECT_EQ(degree.TextTop, -5);
        EXPECT_EQ(degree.DisplayStyle, 2);
        ExpectPlace(frm.lblMusic(0), 1500, 2070 + drop, "words");
        EXPECT_EQ(frm.lblMusic(0).FontSize, 12);
        EXPECT_TRUE(frm.lblMusic(0).FontBold);
        // The drop is added to the row and to its line alike, so the line stays 230 twips below
        // the row's top: with a drop of 0 the row is at 2070 and the line at 2300.
        ExpectEnds(frm.LineBase(0), 2300, 3775, 2300 + drop, "answer line");
        // Expected chords never inherit a forced accidental test.
        EXPECT_FALSE(key.ForcedKey);
        EXPECT_FALSE(degree.ForcedKey);
        // No template is shown.
        for (const Control* c : std::initializer_list<const Control*>{&frm.StaffLines(0), &frm.ClefSymbol(0),
                                                                       &frm.Bar(0), &frm.StaffLines2(0),
                                                                       &frm.ClefSymbol2(0), frm.BarFine})
            EXPECT_FALSE(c->Visible);
    }

    void ExpectWritingGroup() {
        ExpectCommonRows(tq::kWritingSentenceDrop);
        EXPECT_EQ(frm.NoteSymbol(0).Width, 1200);
        EXPECT_EQ(frm.Bar(0).Width, 250);
        EXPECT_EQ(frm.Bar(0).Height, 4500);
        // Values marked as the reset's are not written by the group's own layout but by the
        // selection before it. A change to the reset therefore shows up here too.
        EXPECT_EQ(frm.ChordSymbol(0).Width, 2235);  // the reset's
        EXPECT_FALSE(frm.ChordSymbol(0).KeyOption);  // the reset's
        EXPECT_EQ(frm.KeySign(0).KeySignatureMode, 0);
        EXPECT_EQ(frm.KeySign(0).Width, 135);
        EXPECT_EQ(frm.KeySign(0).Height, 495);
        ExpectPlace(frm.AccidentalSymbol(0), 2700, 2030 + tq::kWritingSentenceDrop, "accidental");
    }

    void ExpectNamingGroup() {
        ExpectCommonRows(0);
        EXPECT_EQ(frm.NoteSymbol(0).Width, 1100);
        EXPECT_EQ(frm.Bar(0).Width, 75);  // the reset's
        EXPECT_EQ(frm.Bar(0).Height, 8500);
        EXPECT_EQ(frm.ChordSymbol(0).Width, 1200);
        EXPECT_TRUE(frm.ChordSymbol(0).KeyOption);
        const Accidental& sign = frm.KeySign(0);
        EXPECT_EQ(sign.KeySignatureMode, 1);
        ExpectPlace(sign, 730, 645, "key signature");
        EXPECT_EQ(sign.Width, 1065);
        EXPECT_EQ(sign.Height, 915);
        // With a drop of 0 the line checked in ExpectCommonRows also lies at 2300, so the three
        // answer lines share one height. For lnThird only that height is compared, not where it
        // begins and ends.
        ExpectEnds(frm.lnLeger(0), 1000, 2500, 2300, "leger answer line");
        ExpectPlace(frm.lblPunc(0), 550, 2100, "punctuation");
        ExpectPlace(frm.AccidentalSymbol(0), 1500, 1900, "accidental");
        EXPECT_EQ(frm.lnThird(0).Y1, 2300);
        EXPECT_EQ(frm.lnThird(0).Y2, 2300);
    }
};

}  // namespace

TEST_F(ChordsLayoutTest, EachLessonHoldsItsGroupsValuesAfterAnotherLayout) {
    // Four starting lessons and 16 lessons give 64 pairs. 64 and 61 start from no group; 54 and 53
    // start from the naming and the writing group, so each group is also selected after the other
    // and after itself.
    for (int before : {64, 61, 54, 53}) {
        for (int lesson : kWriting) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << " after " << before);
            // The odd values are left again for each pair, so that a value written for the
            // previous lesson of the loop cannot make this one pass.
            LeaveOddValues();
            Select(before);
            Select(lesson);
            ExpectWritingGroup();
        }
        for (int lesson : kNaming) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << " after " << before);
            LeaveOddValues();
            Select(before);
            Select(lesson);
            ExpectNamingGroup();
        }
    }
}

// What the writing group does not write (the answer lines of the naming
// group, the beam's width) is as the window built it, whatever the lesson
// before wrote there.
TEST_F(ChordsLayoutTest, TheWritingGroupStartsWhatItDoesNotWriteAsBuilt) {
    Select(61);
    // This is a precondition: lesson 61 must really have changed the width, or finding 870 after
    // the next selection would prove nothing. ASSERT ends the test here if it does not hold.
    ASSERT_EQ(frm.BeamFlag(0).Width, 1500);
    frm.lnLeger(0).SetEnds(11, 12, 13, 12);
    frm.lblPunc(0).Left = 17;
    Select(76);
    EXPECT_EQ(frm.BeamFlag(0).Width, 870);
    EXPECT_EQ(frm.lnLeger(0).X1, 1680);
    EXPECT_EQ(frm.lblPunc(0).Left, 870);
    EXPECT_FALSE(frm.ChordSymbol(0).KeyOption);
    // Going on to the naming group turns KeyOption on, while the beam keeps the width of 870.
    Select(78);
    EXPECT_TRUE(frm.ChordSymbol(0).KeyOption);
    EXPECT_EQ(frm.BeamFlag(0).Width, 870);
}

// A lesson of neither group in this range gets only the reset (63, 64) or
// the standard layout (61, 67-72).
TEST_F(ChordsLayoutTest, LessonsOfNeitherGroupTakeNoGroupLayout) {
    // Lesson 54 is there to leave traces: it sets KeySignatureMode to 1 and narrows ChordSymbol to
    // 1200. Lesson 64 must bring back 0 and 2235.
    Select(54);
    Select(64);
    EXPECT_EQ(frm.KeySign(0).KeySignatureMode, 0) << "lesson 54's whole signature left behind";
    EXPECT_EQ(frm.ChordSymbol(0).Width, 2235);
    Select(70);
    // The width of 1100 and height of 8500 below are also the naming group's numbers, so it is
    // this 0 that tells the standard layout from that group's.
    EXPECT_EQ(frm.KeySign(0).KeySignatureMode, 0);
    EXPECT_EQ(frm.NoteSymbol(0).Width, 1100);
    EXPECT_EQ(frm.Bar(0).Height, 8500);
}

}  // namespace chords_layout_test
