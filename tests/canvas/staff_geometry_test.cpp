#include <QTextEdit>
#include <gtest/gtest.h>

#include "canvas/staff_geometry.h"
#include "common/state.h"
#include "common/values.h"
#include "shell/frm_tonquill.h"

namespace staff_geometry_test {

using namespace tq;

namespace {

// Staff 1 at Top 1200 with its top line 375 twips down (LineTop 25) and the
// bottom line 600 lower, at 1575. A note's head centre is Top + 720, so a
// note stands on the bottom line at Top d = 1455; the note template stands
// at step 3 (d - 225), as the layouts place it.
struct StaffGeometryTest : testing::Test {
    frmTonquill frm;
    Staff& staff = frm.StaffLines.Load(1);
    Note& tmpl = frm.NoteSymbol(0);
    static constexpr int d = 1455;

    StaffGeometryTest() {
        staff.Left = 1815;
        staff.Top = 1200;
        staff.LineTop = 25;
        staff.LineSpace = 10;
        tmpl.Top = 1230;
        tmpl.NoteTop = 0;
    }

    Note& AddNote(int i, double left, double top) {
        Note& n = frm.NoteSymbol.Load(i);
        n.Left = left;
        n.Top = top;
        g.SymbolInUse(i, kNoteColumn) = true;
        return n;
    }

    // Reads a note where it stands, the way code does that places notes.
    int Snap(int i, const Staff& on) {
        g.fMouseIsDown = true;
        frm.nGrabX = 0;
        frm.nGrabY = 0;
        const int step = NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, on);
        g.fMouseIsDown = false;
        return step;
    }

    void SetInstruction(const QString& text) { (*frm.lblLessonName)->setPlainText(text); }
};

}  // namespace

TEST_F(StaffGeometryTest, StepTopCountsFromTheTemplateAtStepThree) {
    EXPECT_EQ(StepTop(tmpl, 3), 1230);
    EXPECT_EQ(StepTop(tmpl, 0), d);
    EXPECT_EQ(StepTop(tmpl, 8), d - 600);
    EXPECT_EQ(StepTop(tmpl, -7), d + 525);
    // A template between whole twips gives whole twips, halves to even.
    tmpl.Top = 1230.5;
    EXPECT_EQ(StepTop(tmpl, 3), 1230);
    tmpl.Top = 1231.5;
    EXPECT_EQ(StepTop(tmpl, 3), 1232);
}

// A note dragged near each step from -7 to 16 lands on it: its stem turns
// toward the staff and its leger lines are counted beyond the staff; inside
// the staff (up to the top line here) stem and line flag stay as they were.
// A space note with leger lines stands 15 twips nearer the staff.
TEST_F(StaffGeometryTest, DraggedNoteSnapsToItsStepWithStemAndLegerLines) {
    constexpr int kKeep = 99;
    struct Case {
        int step;
        int stem;      // kKeep: unchanged
        int legers;
        int lineNote;  // 1 on a line, 0 in a space, kKeep unchanged
        int nudge;     // Top beyond the snapped place
    };
    const Case cases[] = {
        {-7, -1, 3, 0, -15}, {-6, -1, 3, 1, 0}, {-5, -1, 2, 0, -15}, {-4, -1, 2, 1, 0},
        {-3, -1, 1, 0, -15}, {-2, -1, 1, 1, 0}, {-1, -1, 0, 0, 0},   {0, kKeep, 0, kKeep, 0},
        {1, kKeep, 0, kKeep, 0}, {4, kKeep, 0, kKeep, 0}, {7, kKeep, 0, kKeep, 0}, {8, kKeep, 0, kKeep, 0},
        {9, 0, 0, 0, 0},     {10, 0, 1, 1, 0},   {11, 0, 1, 0, 15},  {12, 0, 2, 1, 0},
        {13, 0, 2, 0, 15},   {14, 0, 3, 1, 0},   {15, 0, 3, 0, 15},  {16, 0, 4, 1, 0},
    };
    Note& n = AddNote(1, 3000, 1230);
    for (const Case& c : cases) {
        for (bool lineBefore : {false, true}) {
            n.Left = 3000;
            n.Top = 1230;
            n.StemDirection = 7;  // neither up nor down: shows whether it was written
            n.LegerLines = 5;
            n.LineNote = lineBefore;
            g.fMouseIsDown = true;
            frm.nGrabX = 100;
            frm.nGrabY = 300;
            // Released 20 twips below the step's place, 30 twips right of the grab point.
            const double y = 300 + (StepTop(tmpl, c.step) + 20 - 1230);
            const int step = NoteMouseMove(frm, 1, 130, y, frm.NoteSymbol, staff);
            SCOPED_TRACE(testing::Message() << "step " << c.step << ", LineNote before " << lineBefore);
            EXPECT_EQ(step, c.step);
            EXPECT_DOUBLE_EQ(n.Left, 3030);
            EXPECT_DOUBLE_EQ(n.Top, StepTop(tmpl, c.step) + c.nudge);
            EXPECT_EQ(n.StemDirection, c.stem == kKeep ? 7 : c.stem);
            EXPECT_EQ(n.LegerLines, c.legers);
            EXPECT_EQ(n.LineNote, c.lineNote == kKeep ? lineBefore : c.lineNote == 1);
        }
    }
}

TEST_F(StaffGeometryTest, EachStepCatchesTheSeventyFiveTwipsFromItsOffsetAbove) {
    // The grid runs through d, 30 twips past a multiple of 75 here: a step
    // catches Tops from 30 twips above its place to 44.9 below.
    Note& n = AddNote(1, 3000, 0);
    struct Case { double offset; int step; };
    for (const Case& c : {Case{0, 4}, {44, 4}, {44.9, 4}, {45, 3}, {-30, 4}, {-30.5, 5}, {-31, 5}}) {
        n.Top = StepTop(tmpl, 4) + c.offset;
        EXPECT_EQ(Snap(1, staff), c.step) << c.offset;
        EXPECT_DOUBLE_EQ(n.Top, StepTop(tmpl, c.step)) << c.offset;
    }
}

TEST_F(StaffGeometryTest, WithoutADragOrWithTheEraserTheNoteOnlyReportsItsStep) {
    Note& n = AddNote(1, 3000, d - 600);
    n.StemDirection = -1;
    n.LegerLines = 3;
    EXPECT_EQ(NoteMouseMove(frm, 1, 500, 500, frm.NoteSymbol, staff), 8);  // top line
    n.Top = d;
    g.fMouseIsDown = true;
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    EXPECT_EQ(NoteMouseMove(frm, 1, 500, 500, frm.NoteSymbol, staff), 0);
    EXPECT_DOUBLE_EQ(n.Left, 3000);
    EXPECT_DOUBLE_EQ(n.Top, d);
    EXPECT_EQ(n.StemDirection, -1);
    EXPECT_EQ(n.LegerLines, 3);

    // A note standing exactly between two steps rounds to the even one.
    g.fMouseIsDown = false;
    frm.SetMousePointer(frmTonquill::kPointerDefault);
    struct Case { double top; int step; };
    for (const Case& c : {Case{d - 37.5, 0}, {d - 112.5, 2}, {d + 37.5, 0}, {d + 112.5, -2}, {d - 37.4, 0},
                          {d - 37.6, 1}}) {
        n.Top = c.top;
        EXPECT_EQ(NoteMouseMove(frm, 1, 0, 0, frm.NoteSymbol, staff), c.step) << c.top;
        EXPECT_DOUBLE_EQ(n.Top, c.top);
    }
}

TEST_F(StaffGeometryTest, TheTemplatesHeadOffsetMovesTheStepGrid) {
    // A template whose head sits 4 px lower stands on the bottom line 60
    // twips higher (1395); the moved note's own offset does not count.
    tmpl.NoteTop = 4;
    Note& n = AddNote(1, 3000, 1395);
    n.NoteTop = 0;
    EXPECT_EQ(NoteMouseMove(frm, 1, 0, 0, frm.NoteSymbol, staff), 0);
    n.Top = 1395 - 150 + 20;
    EXPECT_EQ(Snap(1, staff), 2);
    EXPECT_DOUBLE_EQ(n.Top, 1395 - 150);
}

TEST_F(StaffGeometryTest, LineOrSpaceFollowsTheStepWhenTheBottomLineTopIsAWholeNumberOfLines) {
    // Staff Top 1245 puts d at 1500 = 10 x 150, with no offset of the grid.
    // Here the top line counts as beyond the staff (its stem is turned down).
    staff.Top = 1245;
    tmpl.Top = 1500 - 225;
    Note& n = AddNote(1, 3000, 0);
    struct Case { int step; int stem; int legers; bool lineNote; int nudge; };
    for (const Case& c : {Case{-1, -1, 0, false, 0}, {-2, -1, 1, true, 0}, {-3, -1, 1, false, -15},
                          {8, 0, 0, true, 0}, {9, 0, 0, false, 0}, {10, 0, 1, true, 0}, {11, 0, 1, false, 15}}) {
        n.Top = StepTop(tmpl, c.step);
        n.StemDirection = 7;
        EXPECT_EQ(Snap(1, staff), c.step);
        EXPECT_EQ(n.StemDirection, c.stem) << c.step;
        EXPECT_EQ(n.LegerLines, c.legers) << c.step;
        EXPECT_EQ(n.LineNote, c.lineNote) << c.step;
        EXPECT_DOUBLE_EQ(n.Top, StepTop(tmpl, c.step) + c.nudge) << c.step;
    }
}

TEST_F(StaffGeometryTest, ANoteOnItsStepStaysThereAboveTheFrameTop) {
    // With the staff high above the frame's top the bottom-line Top is
    // negative (d = -545): snapping a note on its step leaves it there.
    staff.Top = -800;
    tmpl.Top = -545 - 225;
    Note& n = AddNote(1, 3000, 0);
    for (int step : {0, 3, -2, 10}) {
        n.Top = StepTop(tmpl, step);
        EXPECT_EQ(Snap(1, staff), step);
        EXPECT_EQ(Snap(1, staff), step);
    }
    n.Top = StepTop(tmpl, 3);
    Snap(1, staff);
    EXPECT_DOUBLE_EQ(n.Top, StepTop(tmpl, 3));
}

// Letters of steps -7..16 as a textbook reads the clefs: the treble clef's
// bottom line is E, the bass clef's G, the alto clef's F and the tenor
// clef's D.
TEST_F(StaffGeometryTest, LettersOfEveryStepInTheFourClefs) {
    struct Column { int kind; double clefTop; const char* letters; };  // letters of steps -7..16
    const double tenorPlace = 1200 + 375 - 570;
    const double altoPlace = 1200 + 375 - 420;
    g.nLesson = 40;
    tq::Clef& clef = frm.ClefSymbol.Load(1);
    for (const Column& col : {Column{clefTreble, 1125, "EFGABCDEFGABCDEFGABCDEFG"},
                              Column{clefBass, 1125, "GABCDEFGABCDEFGABCDEFGAB"},
                              Column{clefC, altoPlace, "FGABCDEFGABCDEFGABCDEFGA"},
                              Column{clefC, tenorPlace, "DEFGABCDEFGABCDEFGABCDEF"}}) {
        clef.Clef = col.kind;
        clef.Top = col.clefTop;
        for (int step = -7; step <= 16; ++step)
            EXPECT_EQ(AdjustNoteToStaff(frm, clef, step, staff), QString(QChar(col.letters[step + 7])))
                << "clef " << col.kind << " at " << col.clefTop << ", step " << step;
        EXPECT_EQ(AdjustNoteToStaff(frm, clef, 17, staff), "");
        EXPECT_EQ(AdjustNoteToStaff(frm, clef, -8, staff), "");
    }
    clef.Clef = 3;
    EXPECT_EQ(AdjustNoteToStaff(frm, clef, 0, staff), "");
}

TEST_F(StaffGeometryTest, TenorClefByPlaceAndUpToLesson33ByTheInstruction) {
    const double tenorPlace = 1200 + 375 - 570;
    tq::Clef& clef = frm.ClefSymbol.Load(1);
    clef.Clef = clefC;
    struct Case { int lesson; const char* text; double top; bool tenor; };
    for (const Case& c : {Case{33, "Name the notes in the tenor clef.", tenorPlace, true},
                          {33, "NAME THE TENOR NOTES", tenorPlace, true},
                          {33, "Name the notes in the C clef.", tenorPlace, false},
                          {33, "Name the notes in the tenor clef.", tenorPlace + 150, false},
                          {34, "Name the notes in the C clef.", tenorPlace, true},
                          {34, "Name the notes in the tenor clef.", tenorPlace + 150, false},
                          {34, "", tenorPlace + 0.5, false}}) {
        g.nLesson = c.lesson;
        SetInstruction(c.text);
        clef.Top = c.top;
        frm.fTenorClef = !c.tenor;
        EXPECT_EQ(AdjustNoteToStaff(frm, clef, 0, staff), c.tenor ? "D" : "F") << c.lesson << " " << c.text;
        EXPECT_EQ(frm.fTenorClef, c.tenor) << c.lesson << " " << c.text;
    }
    // Any clef at the tenor place sets the flag; its letters stay its own.
    g.nLesson = 40;
    clef.Clef = clefTreble;
    clef.Top = tenorPlace;
    EXPECT_EQ(AdjustNoteToStaff(frm, clef, 0, staff), "E");
    EXPECT_TRUE(frm.fTenorClef);
    clef.Top = 1125;
    AdjustNoteToStaff(frm, clef, 0, staff);
    EXPECT_FALSE(frm.fTenorClef);
}

TEST_F(StaffGeometryTest, LetterFromNoteSnapsTheNoteAndEndsTheDrag) {
    tq::Clef& clef = frm.ClefSymbol.Load(1);
    clef.Clef = clefBass;
    clef.Top = 1125;
    Note& n = AddNote(1, 3000, StepTop(tmpl, 8) + 20);
    frm.nGrabX = 120;
    frm.nGrabY = 240;
    EXPECT_EQ(LetterFromNote(frm, 1, frm.NoteSymbol, clef, staff), "A");  // the bass clef's top line
    EXPECT_DOUBLE_EQ(n.Top, StepTop(tmpl, 8));
    EXPECT_DOUBLE_EQ(n.Left, 3000);
    EXPECT_FALSE(g.fMouseIsDown);
    EXPECT_EQ(frm.nGrabX, 0);
    EXPECT_EQ(frm.nGrabY, 0);

    // With the eraser showing the note stays where it is and is read there.
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    n.Top = StepTop(tmpl, -2) + 20;
    EXPECT_EQ(LetterFromNote(frm, 1, frm.NoteSymbol, clef, staff), "E");
    EXPECT_DOUBLE_EQ(n.Top, StepTop(tmpl, -2) + 20);
}

TEST_F(StaffGeometryTest, LegerLinePreviewBelowAndAboveTheStaff) {
    // Top line 375 and bottom line 975 below the staff's Top (1200).
    for (int e = 1; e <= 4; ++e) frm.lnLeger.Load(e);
    auto shown = [&] {
        int n = 0;
        for (int e = 1; e <= frm.lnLeger.UBound(); ++e) n += frm.lnLeger(e).Visible ? 1 : 0;
        return n;
    };
    struct Case { double y; int lines; };
    // The leger lines of the step nearest the pointer: none on the first
    // space outside the staff, one from half a step above the first leger
    // line, and so on.
    for (const Case& c : {Case{975 + 100, 0}, {975 + 112, 0}, {975 + 113, 1}, {975 + 249.5, 1}, {975 + 325, 2},
                          {975 + 400, 2}, {975 + 550, 3}, {975 + 925, 4}, {375 - 100, 0}, {375 - 112, 0},
                          {375 - 113, 1}, {375 - 400, 2}, {375 - 475, 3}}) {
        ShowLegerLines(400, c.y, frm.lnLeger, staff);
        EXPECT_EQ(shown(), c.lines) << c.y;
        for (int e = 1; e <= c.lines; ++e) EXPECT_TRUE(frm.lnLeger(e).Visible) << c.y << " line " << e;
    }
    // Lines hang one staff space apart from the bottom (or top) line, from
    // 100 left of the pointer to 200 right of it.
    ShowLegerLines(400, 975 + 325, frm.lnLeger, staff);
    for (int e = 1; e <= 4; ++e) {
        const Line& l = frm.lnLeger(e);
        EXPECT_DOUBLE_EQ(l.Y1, 1200 + 975 + 150.0 * e);
        EXPECT_DOUBLE_EQ(l.Y2, l.Y1);
        EXPECT_DOUBLE_EQ(l.X1, 1815 + 400 - 100);
        EXPECT_DOUBLE_EQ(l.X2, 1815 + 400 + 200);
    }
    ShowLegerLines(50, 375 - 250, frm.lnLeger, staff);
    EXPECT_DOUBLE_EQ(frm.lnLeger(1).Y1, 1200 + 375 - 150);
    EXPECT_DOUBLE_EQ(frm.lnLeger(3).Y2, 1200 + 375 - 450);
    EXPECT_DOUBLE_EQ(frm.lnLeger(2).X1, 1815 + 50 - 100);
    // Over the staff, its lines included, nothing shows.
    for (double y : {975.0, 375.0, 600.0}) {
        ShowLegerLines(400, 975 + 1000, frm.lnLeger, staff);
        ShowLegerLines(400, y, frm.lnLeger, staff);
        EXPECT_EQ(shown(), 0) << y;
    }
}

TEST_F(StaffGeometryTest, LegerLinePreviewNeverShowsMoreThanTenWhenAskedForMoreThanItHas) {
    for (int e = 1; e <= 12; ++e) frm.lnLeger.Load(e);
    auto shown = [&] {
        int n = 0;
        for (int e = 1; e <= 12; ++e) n += frm.lnLeger(e).Visible ? 1 : 0;
        return n;
    };
    ShowLegerLines(0, 975 + 25 + 150 * 11, frm.lnLeger, staff);
    EXPECT_EQ(shown(), 11);  // as many as asked for while the array holds them
    ShowLegerLines(0, 975 + 25 + 150 * 13, frm.lnLeger, staff);
    EXPECT_EQ(shown(), 10);
    EXPECT_FALSE(frm.lnLeger(11).Visible);
}

namespace {

// Three notes of one chord column, a step apart, and a mirrored head
// beside them. With h = Left + 255 the head boxes span x 3275..3425 and
// y Top + 640 .. Top + 800.
struct ChordColumnTest : StaffGeometryTest {
    ChordColumnTest() {
        AddNote(1, 3000, 1230);  // head y 1870..2030
        AddNote(2, 3000, 1155);  // head y 1795..1955
        AddNote(3, 3000, 1080);  // head y 1720..1880
        Note& m = AddNote(4, 3000, 1305);  // head y 1945..2105, mirrored right: x 3500..3650
        m.MirroredNoteHead = true;
        m.StemDirection = -1;
    }
    // The point is given inside note 1 (Left 3000, Top 1230).
    int HeadAt(double x, double y, bool& found, bool any = false) {
        return NoteHeadAt(1, frm.NoteSymbol, x - 3000, y - 1230, found, any);
    }
};

}  // namespace

TEST_F(ChordColumnTest, NoteHeadAtFindsTheHighestIndexUnderThePoint) {
    bool found = true;
    struct Case { double x, y; int note; };
    for (const Case& c : {Case{3300, 2000, 1}, {3300, 1900, 2}, {3300, 1850, 3}, {3300, 1790, 3},
                          {3550, 2000, 4}, {3600, 2100, 4}}) {
        found = false;
        EXPECT_EQ(HeadAt(c.x, c.y, found), c.note) << c.x << "," << c.y;
        EXPECT_TRUE(found);
    }
    // The point comes from the element it is given in.
    EXPECT_EQ(NoteHeadAt(3, frm.NoteSymbol, 300, 820, found), 2);  // frame 3300, 1900
}

TEST_F(ChordColumnTest, HeadBoxesHaveStrictEdgesAndMirroredHeadsMove) {
    bool found = true;
    // Edges of note 1's box that no other box covers: x 3275 and 3425 at
    // y 2000 (note 4 begins at 3500); y 2030 at x 3300.
    for (auto [x, y] : {std::pair{3275.0, 2000.0}, {3425.0, 2000.0}, {3300.0, 2030.0}, {3450.0, 2000.0}}) {
        found = true;
        EXPECT_EQ(HeadAt(x, y, found), 1) << x << "," << y;  // no hit gives back the index it was given
        EXPECT_FALSE(found) << x << "," << y;
    }
    EXPECT_EQ(HeadAt(3276, 2000, found), 1);
    EXPECT_TRUE(found);
    // A mirrored head on a stem down sits on the left of the stem.
    frm.NoteSymbol(4).StemDirection = 0;
    EXPECT_EQ(NoteHeadAt(2, frm.NoteSymbol, 3100 - 3000, 2050 - 1155, found), 4);
    EXPECT_EQ(HeadAt(3550, 2050, found), 1);
    EXPECT_FALSE(found);
}

TEST_F(ChordColumnTest, OnlyNotesInUseCountUnlessAnyNoteIsAsked) {
    bool found = false;
    g.SymbolInUse(3, kNoteColumn) = false;
    EXPECT_EQ(HeadAt(3300, 1850, found), 2);
    EXPECT_EQ(HeadAt(3300, 1850, found, true), 3);
    // Unloaded elements and notes flagged in another column are passed over.
    g.SymbolInUse(3, 5) = true;
    frm.NoteSymbol.Unload(2);
    EXPECT_EQ(HeadAt(3300, 1900, found, true), 1);
    EXPECT_EQ(HeadAt(3300, 1790, found, true), 3);
    EXPECT_TRUE(found);
    EXPECT_EQ(NoteHeadAt(4, frm.NoteSymbol, 300, 1790 - 1305, found), 4);
    EXPECT_FALSE(found);
}

TEST_F(ChordColumnTest, NoteAtCountsTheWholeHeightAndGivesZeroWithoutAHit) {
    bool found = false;
    // Note boxes: x 3275..3425, y from Top to Top + 1500.
    struct Case { double x, y; int note; };
    for (const Case& c : {Case{3300, 2500, 3}, {3300, 2600, 2}, {3300, 2700, 1}, {3300, 1100, 3},
                          {3550, 2780, 4}}) {
        found = false;
        EXPECT_EQ(NoteAt(1, frm.NoteSymbol, c.x - 3000, c.y - 1230, found), c.note) << c.x << "," << c.y;
        EXPECT_TRUE(found);
    }
    for (auto [x, y] : {std::pair{3300.0, 2730.0}, {3300.0, 1080.0}, {3275.0, 2000.0}, {3000.0, 2000.0}}) {
        found = true;
        EXPECT_EQ(NoteAt(1, frm.NoteSymbol, x - 3000, y - 1230, found), 0) << x << "," << y;
        EXPECT_FALSE(found);
    }
    // A point given in an element that is not loaded finds nothing.
    found = true;
    EXPECT_EQ(NoteAt(9, frm.NoteSymbol, 300, 700, found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(NoteHeadAt(9, frm.NoteSymbol, 300, 700, found), 9);
    EXPECT_FALSE(found);
}

TEST_F(StaffGeometryTest, FindSameColumnMatchesStaffAndLeftInIndexOrder) {
    struct Place { double left; const char* tag; };
    const Place places[] = {{3000, "2"}, {3000, "1"}, {3600, "1"}, {3000, "1"}};
    for (int i = 1; i <= 4; ++i) {
        Note& n = frm.NoteSymbol.Load(i);
        n.Left = places[i - 1].left;
        n.Tag = places[i - 1].tag;
    }
    EXPECT_EQ(FindSameColumn(frm.NoteSymbol(4), frm.NoteSymbol), 2);  // flags are not consulted
    EXPECT_EQ(FindSameColumn(frm.NoteSymbol(3), frm.NoteSymbol), 3);  // itself
    tq::Clef& clef = frm.ClefSymbol.Load(1);
    clef.Left = 3000;
    clef.Tag = "2";
    EXPECT_EQ(FindSameColumn(clef, frm.NoteSymbol), 1);
    clef.Tag = "3";
    EXPECT_EQ(FindSameColumn(clef, frm.NoteSymbol), 0);
    clef.Tag = "1";
    clef.Left = 3000.5;
    EXPECT_EQ(FindSameColumn(clef, frm.NoteSymbol), 0);
    frm.NoteSymbol.Unload(2);
    EXPECT_EQ(FindSameColumn(frm.NoteSymbol(4), frm.NoteSymbol), 4);
}

// The letter-name staff: step 0 (the bottom line) at Top 1125.
TEST_F(StaffGeometryTest, WholeNotesSnapDownOntoTheLetterStaffWithLegerLinesBeyondIt) {
    struct Case {
        double top;
        double snapped;
        int legerLines;
        bool lineNote;  // for notes beyond the staff
    };
    const Case cases[] = {
        {1100, 1125, 0, false}, {1150, 1200, 0, false}, {1125, 1125, 0, false}, {450, 450, 0, false},
        {375, 375, 1, true},    {300, 300, 1, false},   {1275, 1275, 1, true},  {1350, 1350, 1, false},
        {1425, 1425, 2, true},  {224, 225, 2, true},
    };
    for (const Case& c : cases) {
        Note& n = frm.NoteSymbol.Load(1);
        n.Top = c.top;
        n.LegerLines = 5;
        n.StemDirection = -1;
        AdjustNoteToStaff1(frm, frm.ClefSymbol(0), n, frm.lblLetter, 80);
        EXPECT_EQ(n.Top, c.snapped) << c.top;
        EXPECT_EQ(n.LegerLines, c.legerLines) << c.top;
        const bool beyond = c.snapped < 450 || c.snapped > 1200;
        if (beyond) {
            EXPECT_EQ(n.LineNote, c.lineNote) << c.top;
        }
        EXPECT_EQ(n.StemDirection, c.snapped < 450 ? 0 : -1) << "stems turn down above the staff: " << c.top;
        frm.NoteSymbol.Unload(1);
    }
}

TEST_F(StaffGeometryTest, ANoteWithinReachOfALetterTileLinesUpWithIt) {
    Label& tile = frm.lblLetter.Load(1);
    tile.Left = 1000;
    tile.Width = 450;
    Note& n = frm.NoteSymbol.Load(1);
    for (double left : {940.0, 941.0, 1509.0, 1510.0}) {
        n.Left = left;
        AlignNoteToLetter(n, frm.lblLetter, 80);
        EXPECT_EQ(n.Left, left == 940 || left == 1510 ? left : 1080) << left;
    }
    // A later tile within reach of the new place takes the note again.
    Label& next = frm.lblLetter.Load(2);
    next.Left = 1100;
    next.Width = 450;
    n.Left = 1000;
    AlignNoteToLetter(n, frm.lblLetter, 80);
    EXPECT_EQ(n.Left, 1180);
}

TEST_F(StaffGeometryTest, TheLetterLessonsTagAWholeNoteWithItsLetter) {
    struct Case {
        int lesson;
        int clef;
        bool tenor;
        double top;
        const char* tag;
    };
    const Case cases[] = {
        {2, clefBass, false, 1050, "A"},  {2, clefTreble, false, 1125, "E"}, {6, clefTreble, false, 1275, "C"},
        {4, clefTreble, false, 1125, "F"},  // the C-clef lesson reads alto or tenor, whatever the clef
        {4, clefC, true, 1125, "D"},      {2, clefC, false, 1125, "-"},    {3, clefTreble, false, 1125, "-"},
        {2, clefTreble, false, -150, "-"},  // step 17 has no letter
    };
    for (const Case& c : cases) {
        g.nLesson = c.lesson;
        frm.fTenorClef = c.tenor;
        frm.ClefSymbol(0).Clef = c.clef;
        Note& n = frm.NoteSymbol.Load(1);
        n.Tag = "-";
        n.Top = c.top;
        AdjustNoteToStaff1(frm, frm.ClefSymbol(0), n, frm.lblLetter, 80);
        EXPECT_EQ(n.Tag.v(), c.tag) << c.lesson << " " << c.top;
        frm.NoteSymbol.Unload(1);
    }
}

}  // namespace staff_geometry_test
