// Key names and Roman numerals on the lesson frame: the accidental tool on a
// pressed key name, dragging, and the drops onto a staff's answer line or
// into the band above an answer line.
#include <gtest/gtest.h>

#include "canvas/key_name_tiles.h"
#include "common/colors.h"
#include "common/state.h"
#include "palettes/palette_fixture.h"
#include "support/fakes.h"

namespace key_name_tiles_test {

using namespace tq;

namespace {

enum Tool { kSharp = 3, kFlat = 4, kNatural = 5 };

struct KeyNameTiles : tqtest::PaletteFixture {
    KeyNameTiles() {
        frm.ChordSymbol(0).Height = 285;
        frm.ChordRoman(0).Height = 315;
    }
    MusicKey& AddKey(ControlArray<MusicKey>& keys, int i, double left, double top, int column) {
        MusicKey& k = keys.Load(i);
        k.Left = left;
        k.Top = top;
        k.Visible = true;
        g.SymbolInUse(i, column) = true;
        return k;
    }
    void ArmTool(int button) {
        ReleaseAllButtons(frm, PaletteId::Accidentals);
        if (button) PressButton(frm, PaletteId::Accidentals, button);
    }
    Line& AddLine(ControlArray<Line>& lines, int i, double x1, double x2, double y) {
        Line& l = lines.Load(i);
        l.SetEnds(x1, y, x2, y);
        return l;
    }
};

struct ToolCase {
    int mode, key, tool, result, mark;
};

// Sharp and Flat move a key by seven fifths onto the same letter; Natural
// brings a sharp or flat name back to its plain letter, in either mode.
const ToolCase kToolCases[] = {
    {0, 0, kSharp, 7, 1},    {0, 0, kFlat, -7, 2},     {0, -1, kFlat, -1, 2},  {0, 3, kSharp, 3, 1},
    {0, 3, kFlat, -4, 2},    {0, 6, kNatural, -1, 0},  {0, -2, kNatural, 5, 0}, {0, -7, kNatural, 0, 0},
    {0, 7, kNatural, 0, 0},  {0, -1, kNatural, -1, 0}, {0, 5, kNatural, 5, 0},
    {1, 3, kNatural, -4, 0}, {1, -5, kNatural, 2, 0},  {1, 6, kNatural, -1, 0}, {1, -7, kNatural, 0, 0},
    {1, 2, kNatural, 2, 0},  {1, -4, kNatural, -4, 0}, {1, 0, kSharp, 7, 1},    {1, 1, kFlat, -6, 2},
};

TEST_F(KeyNameTiles, TheAccidentalToolOnAKeyNameInEitherArray) {
    struct Where {
        int lesson;
        ControlArray<MusicKey> frmTonquill::*keys;
        void (*down)(LessonFrame&, int, double, double);
        int column;
    };
    const Where places[] = {
        {16, &frmTonquill::ChordSymbol, ChordSymbol_MouseDown, 1},
        {74, &frmTonquill::ChordSymbol, ChordSymbol_MouseDown, 1},
        {74, &frmTonquill::ChordRoman, ChordRoman_MouseDown, 4},
    };
    for (const Where& w : places) {
        g.nLesson = w.lesson;
        for (const ToolCase& c : kToolCases) {
            MusicKey& key = AddKey(frm.*w.keys, 1, 1000, 1000, w.column);
            key.ScaleMode = c.mode;
            key.KeyScale = c.key;
            key.ForcedAccidental = c.tool == kNatural ? 1 : 0;  // a mark the tool does not give
            ArmTool(c.tool);
            w.down(frm, 1, 10, 10);
            EXPECT_EQ(key.KeyScale, c.result) << w.lesson << " mode " << c.mode << " key " << c.key << " tool " << c.tool;
            EXPECT_EQ(key.ForcedAccidental, c.mark);
            EXPECT_TRUE(g.fMouseIsDown) << "the press also picks the name up";
            g.fMouseIsDown = false;
            (frm.*w.keys).Unload(1);
            tqtest::FlushDeletes();
        }
    }
}

// A numeral array's key name takes a tool only once: a tool whose mark it
// carries is passed over. A ChordSymbol key name takes it every time.
TEST_F(KeyNameTiles, APressedRomanKeyNameTakesEachMarkOnce) {
    g.nLesson = 74;
    MusicKey& roman = AddKey(frm.ChordRoman, 1, 1000, 1000, 4);
    MusicKey& symbol = AddKey(frm.ChordSymbol, 1, 1000, 2000, 1);
    ArmTool(kSharp);
    for (int press = 1; press <= 2; ++press) {
        ChordRoman_MouseDown(frm, 1, 5, 5);
        ChordSymbol_MouseDown(frm, 1, 5, 5);
    }
    EXPECT_EQ(roman.KeyScale, 7);
    EXPECT_EQ(symbol.KeyScale, 7);
    EXPECT_EQ(symbol.ForcedAccidental, 1);

    // Natural on a numeral-array name without a mark: passed over, whatever its key.
    ArmTool(kNatural);
    roman.ForcedAccidental = 0;
    ChordRoman_MouseDown(frm, 1, 5, 5);
    EXPECT_EQ(roman.KeyScale, 7);
    // With Sharp and Natural both down, a marked name skips Sharp for Natural.
    PressButton(frm, PaletteId::Accidentals, kSharp);
    roman.ForcedAccidental = 1;
    ChordRoman_MouseDown(frm, 1, 5, 5);
    EXPECT_EQ(roman.KeyScale, 0);
    EXPECT_EQ(roman.ForcedAccidental, 0);
}

// Lesson 16: a key name goes to the answer line of the staff it is
// released over, however far from that line.
TEST_F(KeyNameTiles, AReleaseOverAStaffLandsOnThatStaffsLine) {
    g.nLesson = 16;
    for (int j = 1; j <= 2; ++j) {
        Staff& s = frm.StaffLines.Load(j);
        s.Left = 500 + 3000 * (j - 1);
        s.Top = 1000;
        s.Width = 2500;
        s.Height = 1500;
        AddLine(frm.LineBase, j, 600 + 3000 * (j - 1), 2400 + 3000 * (j - 1), 2800);
        AddLine(frm.lnLeger, j, 650 + 3000 * (j - 1), 2400 + 3000 * (j - 1), 3300);
    }
    MusicKey& name = AddKey(frm.ChordSymbol, 1, 600, 2500, 1);
    MusicKey& numeral = AddKey(frm.ChordRoman, 1, 650, 2970, 2);

    ChordSymbol_MouseDown(frm, 1, 20, 20);
    ChordSymbol_MouseMove(frm, 1, 3020, -1480);  // to (3600, 1020), the top of staff 2
    EXPECT_EQ(name.Left, 3600);
    ChordSymbol_MouseUp(frm, 1, 20, 20);
    EXPECT_EQ(name.Left, 3600);
    EXPECT_EQ(name.Top, 2800 - 285 - 15);
    EXPECT_FALSE(g.fMouseIsDown);

    ChordRoman_MouseDown(frm, 1, 10, 10);
    ChordRoman_MouseMove(frm, 1, 4000, -1000);
    ChordRoman_MouseUp(frm, 1, 10, 10);
    EXPECT_EQ(numeral.Left, 3650);
    EXPECT_EQ(numeral.Top, 3300 - 315 - 15);

    // Released between the staves or on a staff's edge: it stays there.
    for (double x : {3000.0, 3500.0}) {
        name.Left = x;
        name.Top = 500;
        ChordSymbol_MouseDown(frm, 1, 0, 1000);
        ChordSymbol_MouseUp(frm, 1, 0, 1000);
        EXPECT_EQ(name.Left, x);
        EXPECT_EQ(name.Top, 500);
    }
}

// The band above a line: 400 twips for key names, 500 for the numeral
// array's, both edges and both ends excluded.
TEST_F(KeyNameTiles, ALineCatchesADropOnlyInsideItsBand) {
    struct Case {
        int lesson;
        bool roman;
        double x, y;  // release point in the frame
        bool snaps;
    };
    const Case cases[] = {
        {57, false, 1500, 2999, true},  {57, false, 1500, 2601, true},  {57, false, 1500, 3000, false},
        {57, false, 1500, 2600, false}, {57, false, 1000, 2800, false}, {57, false, 2000, 2800, false},
        {57, false, 1001, 2800, true},  {74, true, 1500, 2501, true},   {74, true, 1500, 2500, false},
        {54, true, 1500, 2700, true},   {54, false, 1500, 2700, false},
    };
    AddLine(frm.lnLeger, 1, 1000, 2000, 3000);
    AddLine(frm.LineBase, 1, 5000, 6000, 7000);
    for (const Case& c : cases) {
        g.nLesson = c.lesson;
        ControlArray<MusicKey>& keys = c.roman ? frm.ChordRoman : frm.ChordSymbol;
        MusicKey& key = AddKey(keys, 1, 300, 300, c.roman ? 4 : 1);
        auto up = c.roman ? ChordRoman_MouseUp : ChordSymbol_MouseUp;
        up(frm, 1, c.x - 300, c.y - 300);
        const double h = c.roman ? 315 : 285;
        if (c.snaps) {
            EXPECT_EQ(key.Left, 1000) << c.lesson << " " << c.x << "," << c.y;
            EXPECT_EQ(key.Top, 3000 - h - 15) << c.lesson << " " << c.x << "," << c.y;
        } else {
            EXPECT_EQ(key.Left, 300) << c.lesson << " " << c.x << "," << c.y;
        }
        keys.Unload(1);
        tqtest::FlushDeletes();
    }
}

// A name or numeral dropped on a line that holds one takes its place; the
// one that stood there goes where the dropped one was picked up. Only the
// array's tiles in use in its column move: a given element and the other
// array's tile on the line stay.
TEST_F(KeyNameTiles, ADropOnAnAnsweredLineTakesItsPlace) {
    struct Case {
        int lesson;
        bool roman;
        ControlArray<Line> LessonFrame::*lines;
        int column;
    };
    const Case cases[] = {
        {57, false, &LessonFrame::lnLeger, 1},
        {77, false, &LessonFrame::LineBase, 1},
        {54, true, &LessonFrame::lnLeger, 4},
        {23, true, &LessonFrame::LineBase, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        g.nLesson = c.lesson;
        ControlArray<Line>& lines = frm.*c.lines;
        AddLine(lines, 1, 1000, 2000, 3000);
        AddLine(lines, 2, 3000, 4000, 3000);
        ControlArray<MusicKey>& keys = c.roman ? frm.ChordRoman : frm.ChordSymbol;
        ControlArray<MusicKey>& others = c.roman ? frm.ChordSymbol : frm.ChordRoman;
        auto down = c.roman ? ChordRoman_MouseDown : ChordSymbol_MouseDown;
        auto move = c.roman ? ChordRoman_MouseMove : ChordSymbol_MouseMove;
        auto up = c.roman ? ChordRoman_MouseUp : ChordSymbol_MouseUp;
        const double top = 3000 - (c.roman ? 315 : 285) - 15;
        MusicKey& held = AddKey(keys, 1, 1000, top, c.column);
        MusicKey& dropped = AddKey(keys, 2, 3000, top, c.column);
        MusicKey& given = AddKey(keys, 3, 1000, top, c.column);
        g.SymbolInUse(3, c.column) = false;
        MusicKey& other = AddKey(others, 1, 1000, top, c.roman ? 1 : 4);

        // Dragged over line 1 and released there.
        down(frm, 2, 20, 20);
        move(frm, 2, 1500 - dropped.Left, 2900 - dropped.Top);
        up(frm, 2, 20, 20);
        EXPECT_EQ(dropped.Left, 1000);
        EXPECT_EQ(held.Left, 3000);
        EXPECT_EQ(held.Top, top);
        EXPECT_EQ(given.Left, 1000);
        EXPECT_EQ(other.Left, 1000);
        // Released over its own line, it leaves the others where they are.
        down(frm, 2, 20, 20);
        up(frm, 2, 20, 20);
        EXPECT_EQ(dropped.Left, 1000);
        EXPECT_EQ(held.Left, 3000);

        for (int i : {1, 2, 3}) keys.Unload(i);
        others.Unload(1);
        for (int i : {1, 2}) lines.Unload(i);
        tqtest::FlushDeletes();
    }
}

// Lessons 74, 76, 78: a root name (style 1) belongs on lnLeger, a key name
// (any other style) on LineBase.
TEST_F(KeyNameTiles, TheStyleOfAKeyNameChoosesItsLines) {
    g.nLesson = 74;
    AddLine(frm.lnLeger, 1, 1000, 2000, 3000);
    AddLine(frm.LineBase, 1, 3000, 4000, 3000);
    struct Case {
        int style;
        double x;
        double left;  // after the drop
    };
    const Case cases[] = {{1, 1500, 1000}, {1, 3500, 0}, {5, 3500, 3000}, {5, 1500, 0}};
    for (const Case& c : cases) {
        MusicKey& key = AddKey(frm.ChordSymbol, 1, 0, 0, 1);
        key.KeyNameStyle = c.style;
        ChordSymbol_MouseUp(frm, 1, c.x, 2800);
        EXPECT_EQ(key.Left, c.left) << c.style << " at " << c.x;
        frm.ChordSymbol.Unload(1);
        tqtest::FlushDeletes();
    }
}

TEST_F(KeyNameTiles, WhereANameCannotMoveThePressStillTakesTheToolAndTheEraser) {
    for (int lesson : {49, 52, 65, 90, 92}) {
        g.nLesson = lesson;
        const int column = lesson == 52 ? 3 : lesson >= 90 ? 4 : 1;
        MusicKey& key = AddKey(frm.ChordSymbol, 1, 1000, 1000, column);
        key.KeyScale = 0;
        ArmTool(kFlat);
        ChordSymbol_MouseDown(frm, 1, 10, 10);
        ChordSymbol_MouseMove(frm, 1, 500, 500);
        EXPECT_EQ(key.Left, 1000) << lesson;
        EXPECT_EQ(key.KeyScale, -7) << lesson;
        ChordSymbol_MouseUp(frm, 1, 500, 500);
        EXPECT_FALSE(g.fMouseIsDown) << lesson;

        frm.SetMousePointer(frmTonquill::kPointerEraser);
        ChordSymbol_MouseDown(frm, 1, 10, 10);
        EXPECT_FALSE(frm.ChordSymbol.IsLoaded(1)) << lesson;
        EXPECT_FALSE(g.SymbolInUse(1, column)) << lesson;
        EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerDefault) << "nothing left to erase";
        tqtest::FlushDeletes();
    }
}

// Lessons 17, 18, 24, 49, 65: a numeral only answers the eraser.
TEST_F(KeyNameTiles, NumeralsUnderNotesAreOnlyErased) {
    g.nLesson = 17;
    MusicKey& numeral = AddKey(frm.ChordRoman, 1, 1000, 1000, 4);
    AddKey(frm.ChordRoman, 2, 2000, 1000, 4);
    ChordRoman_MouseDown(frm, 1, 10, 10);
    ChordRoman_MouseMove(frm, 1, 400, 400);
    EXPECT_FALSE(g.fMouseIsDown);
    EXPECT_EQ(numeral.Left, 1000);
    frm.SetMousePointer(frmTonquill::kPointerEraser);
    ChordRoman_MouseDown(frm, 1, 10, 10);
    EXPECT_FALSE(frm.ChordRoman.IsLoaded(1));
    EXPECT_FALSE(g.SymbolInUse(1, 4));
    EXPECT_TRUE(frm.EraserMode()) << "numeral 2 is left";
}

// The student's way, with real mouse events: lesson 16, a key name put on
// staff 1's line by the letter palette, made sharp with the accidental
// palette and dragged over staff 2.
TEST_F(KeyNameTiles, AKeyNameMadeSharpAndDraggedToTheNextStaff) {
    UseTestLesson(
        16,
        [this](frmTonquill& f) {
            for (int j = 1; j <= 2; ++j) {
                Staff& s = f.StaffLines.Load(j);
                s.Left = 500 + 3000 * (j - 1);
                s.Top = 1000;
                s.Width = 2500;
                s.Height = 1500;
                s.Visible = true;
                AddLine(f.LineBase, j, 600 + 3000 * (j - 1), 2400 + 3000 * (j - 1), 2800).Visible = true;
            }
        },
        [](frmTonquill&) {});
    Open(16, Mode::Practice);
    Click(PaletteId::LetterNames, "LetterF");
    Click(PaletteId::Accidentals, "Sharp");
    ASSERT_EQ(frm.ChordSymbol.UBound(), 1);
    MusicKey& name = frm.ChordSymbol(1);
    EXPECT_EQ(name.Left, 600);
    Drag(name, 4000, 1200);
    EXPECT_EQ(name.KeyScale, 6);
    EXPECT_EQ(name.ForcedAccidental, 1);
    EXPECT_EQ(name.Left, 3600);
    EXPECT_EQ(name.Top, 2800 - 285 - 15);
    EXPECT_FALSE(g.fMouseIsDown);
}

// Lesson 74: a root name ("Root:" blue) dragged into the band of a key line
// stays where it was dropped; into the band of the second root line it
// snaps.
TEST_F(KeyNameTiles, ARootNameDraggedOnlyLandsOnRootLines) {
    UseTestLesson(
        74,
        [this](frmTonquill& f) {
            for (int i = 1; i <= 2; ++i) {
                AddLine(f.lnLeger, i, 1000 + 2000 * (i - 1), 2500 + 2000 * (i - 1), 3000).Visible = true;
                AddLine(f.LineBase, i, 1000 + 2000 * (i - 1), 2500 + 2000 * (i - 1), 5000).Visible = true;
            }
            for (int i = 1; i <= 3; ++i) f.lblPunc.Load(i).ForeColor = i == 1 ? ActiveColor : vbBlack;
        },
        [](frmTonquill&) {});
    Open(74, Mode::Practice);
    Click(PaletteId::LetterNames, "LetterA");
    ASSERT_EQ(frm.ChordRoman.UBound(), 1);
    MusicKey& root = frm.ChordRoman(1);
    Drag(root, 3500, 4800);
    EXPECT_EQ(root.Left, 3480) << "over a key line: not snapped";
    Drag(root, 3500, 2800);
    EXPECT_EQ(root.Left, 3000);
    // The lesson's layout gives the numeral template its height.
    EXPECT_EQ(root.Top, 3000 - frm.ChordRoman(0).Height - 15);
}

}  // namespace

}  // namespace key_name_tiles_test
