// The staff press: which staves of which lessons take which tools, the
// values the rows hand on, and the lessons with tools of their own.
#include <algorithm>

#include "canvas/adding_symbols.h"
#include "canvas/staff_canvas_fixture.h"
#include "canvas/staff_press.h"

namespace staff_press_test {

using namespace tq;
using tqtest::StaffCanvas;

namespace {

using P = PaletteId;

// Sixteen staves are loaded up front because the cases below press staff numbers as high as 16.
// Click stands in for a mouse press by calling the handler directly, and its default point serves
// wherever a test does not care about the position.
class StaffPress : public StaffCanvas {
protected:
    StaffPress() { LoadStaves(16); }
    void Click(int staff, double x = 2000, double y = 675) { StaffLines_Click(frm, staff, x, y); }
};

// A tool of each kind the router adds, with its mask bit.
struct ToolKind {
    // The name only labels failures; the bit picks which tool gets pressed and is then compared
    // with what appeared on the staff.
    const char* name;
    int bit;
};
constexpr ToolKind kTools[] = {
    {"sharp", kMaskKeySignature}, {"treble clef", kMaskClefs}, {"quarter", kMaskNotes},
    {"quarter rest", kMaskRests}, {"time signature", kMaskTimeSignature},
};

}  // namespace

// Runs all five tools against each staff, so a mask is checked for what it refuses as well as for
// what it allows. A mask is a sum of bits: 27 is 16 + 8 + 2 + 1, so such a staff refuses only the
// tool whose bit is 4.
TEST_F(StaffPress, EachRowAddsExactlyWhatItsMaskAllows) {
    struct Case {
        int lesson;
        int staff;
        int mask;  // 0: the staff takes nothing
    };
    // The first bar of a transposition answer row (94's staff 7, 95's 12)
    // also takes the clef, which it writes on the segment before it.
    const Case cases[] = {
        {1, 1, 0},   {17, 3, 7},   {15, 2, 3},   {40, 1, 0},   {40, 15, 0},  {40, 2, 1},   {41, 15, 0},
        {41, 16, 1}, {44, 14, 0},  {44, 15, 4},  {44, 16, 1},  {61, 8, 0},   {61, 9, 3},   {64, 2, 3},
        {64, 3, 1},  {64, 15, 0},  {68, 2, 27},  {68, 3, 3},   {68, 8, 0},   {68, 9, 27},  {68, 10, 3},
        {72, 4, 17}, {72, 9, 17},  {72, 5, 1},   {72, 6, 0},   {73, 1, 0},   {73, 2, 3},   {79, 2, 1},
        {87, 4, 0},  {88, 1, 0},   {88, 4, 1},   {81, 5, 8},   {90, 5, 0},   {90, 6, 4},   {94, 7, 15},
        {92, 8, 1},  {95, 10, 0},  {95, 11, 4},  {95, 12, 15}, {95, 13, 1},  {95, 16, 4},
    };
    // The rows expected of lesson 95 below hold for two given staves; the transposition test
    // further down sets one instead and presses staff 8.
    frm.nGivenStaves = 2;
    for (const Case& c : cases) {
        g.nLesson = c.lesson;
        for (const ToolKind& t : kTools) {
            SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << " staff " << c.staff << " " << t.name);
            // Without this the symbols of the previous tool would still be counted, and the result
            // could not be put down to a single press.
            ClearAdded();
            switch (t.bit) {
                case kMaskKeySignature: Tool(P::Accidentals, "Sharp"); break;
                case kMaskClefs: Tool(P::Clef, "Treble"); break;
                case kMaskNotes: Tool(P::Notes, "Quarter"); break;
                case kMaskRests: Tool(P::Rests, "Quarter"); break;
                default: TimeTool(); break;
            }
            Click(c.staff);
            // Turns the counts back into a mask of the kinds now present, with rests counted apart
            // from notes although both come from Notes().
            const int added = (Signs() ? kMaskKeySignature : 0) | (Clefs() ? kMaskClefs : 0) |
                              (Notes(false) ? kMaskNotes : 0) | (Notes(true) ? kMaskRests : 0) |
                              (Metres() ? kMaskTimeSignature : 0);
            // The right side is either the tool's own bit or 0, so a refused press that adds
            // something fails, and so does a press that adds a symbol of another kind.
            EXPECT_EQ(added, c.mask & t.bit);
            if (added) {
                // Two symbols of the one kind would leave no 1 in the list, and the count would be
                // 0. A second kind has already failed the comparison above.
                const std::vector<int> kinds = {Signs(), Clefs(), Notes(false), Notes(true), Metres()};
                EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 1), 1) << "one symbol a press";
            }
        }
    }
}

// The setting is switched on again for each lesson, and the clearing must not depend on a symbol
// being added: in lesson 89 an odd staff such as 3 takes nothing.
TEST_F(StaffPress, EveryPressClearsTheTemplateNotesFlagSetting) {
    for (int lesson : {1, 17, 89}) {
        g.nLesson = lesson;
        frm.NoteSymbol(0).HideFlags = true;
        Click(3);
        EXPECT_FALSE(frm.NoteSymbol(0).HideFlags) << lesson;
    }
}

TEST_F(StaffPress, RowsHandOnTheirSpacingAndKeyOffsets) {
    Tool(P::Notes, "Quarter");
    g.nLesson = 17;  // even spacing, 570 apart from 455
    Click(2);
    Click(2);
    // The second note counts as 2 in the even spacing, so it stands 455 + 1140 = 1595 from the
    // staff's left edge.
    EXPECT_EQ(frm.NoteSymbol(2).Left, kStaffLeft + 455 + 2 * 570);
    // Clearing lets the numbering begin again, so that NoteSymbol(2) is once more the second note
    // of the pair.
    ClearAdded();
    g.nLesson = 68;  // by rhythm, 500 a quarter from 650
    Click(2);
    Click(2);
    // Here the second note is just one quarter past the start, 650 + 500 = 1150, where even
    // spacing counted two steps.
    EXPECT_EQ(frm.NoteSymbol(2).Left, kStaffLeft + 650 + 500);
    g.nLesson = 53;
    Tool(P::Accidentals, "Flat");
    Click(2);
    EXPECT_EQ(frm.KeySign(1).Left, kStaffLeft + 110);
    g.nLesson = 90;
    // The flat of lesson 53 is still loaded, so this one becomes element 2.
    Click(7);
    EXPECT_EQ(frm.KeySign(2).Left, kStaffLeft + 15);
}

TEST_F(StaffPress, RhythmLessonsPutNotesAtOneHeightAndNeedANoteTool) {
    g.nLesson = 79;
    Click(2, 2000, 300);
    EXPECT_EQ(Notes(false), 0) << "no note tool pressed";
    Tool(P::Notes, "Eighth");
    // The two presses differ only in height, 100 against 1500, and the notes must still share one
    // Top.
    Click(2, 2000, 100);
    Click(2, 2000, 1500);
    ASSERT_EQ(Notes(false), 2);
    EXPECT_EQ(frm.NoteSymbol(1).Top, frm.NoteSymbol(2).Top);
    EXPECT_EQ(frm.NoteSymbol(1).Left, kStaffLeft + 150);
    // The gap runs from the right edge of the first note's ink to the second one's stem, and 30
    // twips make two pixels of 15.
    EXPECT_GE(frm.NoteSymbol(2).StemPosition() - frm.NoteSymbol(1).InkRect().right(), 30)
        << "after the first one's flag, two white pixels on";
}

TEST_F(StaffPress, TranspositionNotesStandWhereThePointerWas) {
    Tool(P::Notes, "Quarter");
    g.nLesson = 91;
    Click(8, 2500);
    // The template moves to the same place as the note added: 2500 - 330 = 2170 from the staff's
    // left edge. Lesson 95 takes off 660 instead, giving 2340.
    EXPECT_EQ(frm.NoteSymbol(0).Left, kStaffLeft + 2500 - 330);
    EXPECT_EQ(frm.NoteSymbol(1).Left, kStaffLeft + 2500 - 330);
    g.nLesson = 95;
    frm.nGivenStaves = 1;
    Click(8, 3000);
    EXPECT_EQ(frm.NoteSymbol(2).Left, kStaffLeft + 3000 - 660);
    Click(3, 3000);
    EXPECT_EQ(Notes(false), 2) << "the given score takes nothing";
}

TEST_F(StaffPress, BarLinesMeasureFromStaffOneWhileTheirToolIsPressed) {
    g.nLesson = 80;
    // Staff 3 is moved away from staff 1, so a bar line measured from the pressed staff would miss
    // the places expected below.
    frm.StaffLines(3).Left = 4000;
    ShowPalette(frm, Palette(frm, P::Misc));
    Click(3, 2500);
    // An upper bound of 0 means that only the template is loaded.
    EXPECT_EQ(frm.Bar.UBound(), 0) << "Barline not pressed";
    PressButton(frm, P::Misc, 13);
    EraseMode();
    Click(3, 2500);
    EXPECT_EQ(frm.Bar.UBound(), 0) << "erasing";
    frm.SetMousePointer(frmTonquill::kPointerDefault);
    Click(3, 2500);
    ASSERT_EQ(frm.Bar.UBound(), 1);
    EXPECT_EQ(frm.Bar(1).Left, kStaffLeft + 12000 - 30) << "no note right of " << kStaffLeft + 2500;
    // This note starts at 3000, right of the press at 2500, so the fallback place at 11970 no
    // longer applies.
    tq::Note& n = frm.NoteSymbol.Load(1);
    n.Left = kStaffLeft + 3000;
    n.Width = 585;
    Click(3, 2500);
    // The expected place is read from the template note after the press, not worked out from note
    // 1's own Left and Width.
    EXPECT_EQ(frm.Bar(2).Left, frm.NoteSymbol(0).Left + frm.NoteSymbol(0).Width - 30);
}

TEST_F(StaffPress, RestLessonsAddRestsAtThePressUnlessErasing) {
    Tool(P::Rests, "Half");
    g.nLesson = 89;
    Click(3, 2500);
    EXPECT_EQ(Notes(true), 0) << "odd staves take nothing";
    Click(4, 2500);
    ASSERT_EQ(Notes(true), 1);
    EXPECT_EQ(frm.NoteSymbol(1).Left, kStaffLeft + 2500);
    EXPECT_EQ(frm.NoteSymbol(1).Note, 1);

    g.nLesson = 82;
    // Three lines, the first of which (the first third) is a bracket.
    frm.LineBase.Load(1).SetEnds(kStaffLeft + 3000, 0, kStaffLeft + 4000, 0);
    frm.LineBase.Load(2).SetEnds(kStaffLeft + 6000, 0, kStaffLeft + 7000, 0);
    frm.LineBase.Load(3).SetEnds(kStaffLeft + 8000, 0, kStaffLeft + 9000, 0);
    Click(2, 4000);
    EXPECT_EQ(Notes(true), 2) << "the press on the bracket's right end";
    Click(2, 1000);
    EXPECT_EQ(Notes(true), 2) << "outside the bracket";
    // The next press is at 3000, the bracket's left end, so it is the tool and not the place that
    // keeps a rest from being added.
    Tool(P::Rests, "Erase");
    Click(2, 3000);
    EXPECT_EQ(Notes(true), 2) << "the rest palette's Erase is pressed";
}

namespace {

// Adds the four ledger line previews to the staves, since the pointer handlers show and hide
// elements that must already be loaded.
class StaffPointer : public StaffPress {
protected:
    StaffPointer() {
        for (int e = 1; e <= 4; ++e) frm.lnLeger.Load(e);
    }
    // The previews shown, and the staff they were measured against (the
    // Top of the first one less the top line's depth and 150).
    int PreviewsShown() const {
        int n = 0;
        for (int e = 1; e <= 4; ++e) n += frm.lnLeger(e).Visible;
        return n;
    }
    // Undoes the placing of the first preview: for a staff whose Top is 465 the line lies at 465 +
    // 375 - 150 = 690, and this gives 465 again.
    double PreviewStaffTop() const { return frm.lnLeger(1).Y1 - 375 + 150; }
};

}  // namespace

TEST_F(StaffPointer, PreviewsFollowThePointerOverTheLessonsStaffAndLeaveWithIt) {
    struct Case {
        int lesson;
        int staff;      // the staff hovered
        int measured;   // the staff the previews are measured against; 0 the template
        bool shown;
    };
    const Case cases[] = {
        {2, 0, 0, true},  {7, 0, 0, true},  {41, 16, 16, true}, {40, 3, 3, true}, {92, 7, 7, true},
        {92, 5, 0, false}, {95, 6, 0, false}, {22, 3, 0, false},
    };
    frm.StaffLines(0).Top = 465;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << " staff " << c.staff);
        g.nLesson = c.lesson;
        // Starting with all four shown tells the outcomes apart: two left over a staff with
        // previews, none where they are hidden, and four where the handler does nothing.
        for (int e = 1; e <= 4; ++e) frm.lnLeger(e).Visible = true;
        StaffLines_MouseMove(frm, c.staff, 2000, 50);  // two steps' lines above the top line
        if (!c.shown) {
            EXPECT_EQ(PreviewsShown(), c.lesson == 22 ? 4 : 0) << "other lessons leave them alone";
            continue;
        }
        EXPECT_EQ(PreviewsShown(), 2);
        EXPECT_EQ(PreviewStaffTop(), frm.StaffLines(c.measured).Top);
        EXPECT_EQ(frm.lnLeger(1).X1, frm.StaffLines(c.measured).Left + 2000 - 100);
        // Off the staves onto the frame: gone, but not while erasing.
        EraseMode();
        fraLesson_MouseMove(frm);
        EXPECT_EQ(PreviewsShown(), 2);
        frm.SetMousePointer(frmTonquill::kPointerDefault);
        fraLesson_MouseMove(frm);
        EXPECT_EQ(PreviewsShown(), 0);
    }
}

TEST_F(StaffPointer, TheFrameShowsTheCrossOrTheEraserInTheCrossLessons) {
    g.nLesson = 10;
    EraseMode();
    fraLesson_MouseMove(frm);
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerEraser);
    frm.SetMousePointer(frmTonquill::kPointerDefault);
    fraLesson_MouseMove(frm);
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerCross);

    g.nLesson = 22;  // not a cross lesson
    // Puts back the default first, because the cross set above would otherwise still be there and
    // hide whether lesson 22 leaves the pointer alone.
    frm.SetFramePointer(frmTonquill::kPointerDefault);
    fraLesson_MouseMove(frm);
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerDefault);
}

}  // namespace staff_press_test
