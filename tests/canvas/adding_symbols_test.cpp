// Adding clefs, key-signature signs, time signatures, notes, rests and bar
// lines: the router's tool order and mask, where each symbol lands, the
// limits, and the re-spacing of a staff's notes after a drop.
#include <cmath>

#include "canvas/adding_symbols.h"
#include "canvas/drag_drop.h"
#include "canvas/staff_canvas_fixture.h"
#include "support/golden.h"
#include "symbols/accidental.h"
#include "support/note_ink.h"
#include "symbols/metre.h"

namespace adding_symbols_test {

using namespace tq;
using tqtest::StaffCanvas;

namespace {

using Adding = StaffCanvas;

using P = PaletteId;

// What a press added: which kind, counted by array.
struct Kinds {
    int signs, clefs, notes, rests, metres;
    bool operator==(const Kinds&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Kinds& k) {
    return os << "signs " << k.signs << " clefs " << k.clefs << " notes " << k.notes << " rests " << k.rests
              << " metres " << k.metres;
}

}  // namespace

TEST_F(Adding, TheFirstPressedToolDecidesAndItsMaskBitAdmitsIt) {
    LoadStaves(1);
    struct Case {
        const char* what;
        std::function<void()> press;
        int mask;
        Kinds added;
    };
    const Kinds none{0, 0, 0, 0, 0};
    const Case cases[] = {
        {"sharp, mask 7", [&] { Tool(P::Accidentals, "Sharp"); }, 7, {1, 0, 0, 0, 0}},
        {"flat, mask 1", [&] { Tool(P::Accidentals, "Flat"); }, 1, none},
        {"treble, mask 3", [&] { Tool(P::Clef, "Treble"); }, 3, none},
        {"treble, mask 4", [&] { Tool(P::Clef, "Treble"); }, 4, {0, 1, 0, 0, 0}},
        {"quarter, mask 1", [&] { Tool(P::Notes, "Quarter"); }, 1, {0, 0, 1, 0, 0}},
        {"quarter rest, mask 1", [&] { Tool(P::Rests, "Quarter"); }, 1, none},
        {"quarter rest, mask 16", [&] { Tool(P::Rests, "Quarter"); }, 16, {0, 0, 0, 1, 0}},
        {"time tool, mask 8", [&] { TimeTool(); }, 8, {0, 0, 0, 0, 1}},
        {"time tool, mask 7", [&] { TimeTool(); }, 7, none},
        // Two tools pressed by code: the accidental palette comes first, and
        // without its bit the note palette is not asked.
        {"sharp and quarter, mask 1",
         [&] {
             Tool(P::Notes, "Quarter");
             Tool(P::Accidentals, "Sharp");
             PressButton(frm, P::Notes, 5);
         },
         1, none},
        // A tool pressed on a hidden palette is no tool.
        {"sharp on a hidden palette",
         [&] {
             Tool(P::Notes, "Quarter");
             Palette(frm, P::Accidentals).hide();
             PressButton(frm, P::Accidentals, 3);
         },
         3, {0, 0, 1, 0, 0}},
        {"quarter in the erase mode",
         [&] {
             Tool(P::Notes, "Quarter");
             EraseMode();
         },
         31, none},
        {"nothing pressed", [&] { ReleaseAllButtons(frm, P::Notes); }, 31, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAdded();
        frm.SetMousePointer(frmTonquill::kPointerDefault);
        c.press();
        frm.nGrabX = 40;
        frm.nGrabY = 50;
        AddSelectedSymbol(frm, 1, 675, 5, 450, 1100, c.mask, 0);
        EXPECT_EQ((Kinds{Signs(), Clefs(), Notes(false), Notes(true), Metres()}), c.added);
        EXPECT_EQ(frm.nGrabX, 0);
        EXPECT_EQ(frm.nGrabY, 0);
    }
}

TEST_F(Adding, KeySignaturesFillSevenSlotsAndPushTheTimeSignatureRight) {
    LoadStaves(2);
    const double left = kStaffLeft, top = StaffTop(2);
    TimeTool(0, 2);  // 2/8
    AddSelectedSymbol(frm, 2, 300, 3, 150, 650, 27, -400);
    ASSERT_EQ(Metres(), 1);
    Metre& metre = frm.tmMeter(1);
    // One clearance after the start of the staff's lines.
    EXPECT_EQ(tqtest::WhiteColumnsBetween(QRectF(left - 1, metre.InkRect().top(), 1, 1), metre.InkRect()),
              kWhiteBeforeFigures);
    EXPECT_EQ(metre.Top, top + 350);
    EXPECT_EQ(metre.Pulses, 1);
    EXPECT_EQ(metre.noteValue, 3);
    AddSelectedSymbol(frm, 2, 300, 3, 150, 650, 27, -400);
    EXPECT_EQ(Metres(), 1) << "one time signature a staff";

    // Pressed just under the top line: a sign stands on the staff.
    Tool(P::Accidentals, "Flat");
    const double line = frm.StaffLines(2).TopLineY();
    ASSERT_EQ(std::fmod(line, 75.0), 0.0) << "the top line on the grid of steps";
    for (int k = 0; k < 8; ++k) AddSelectedSymbol(frm, 2, line + (k == 0 ? 59 : 60), 3, 150, 650, 27, -400);
    ASSERT_EQ(Signs(), 7) << "seven signs a staff";
    for (int k = 0; k < 7; ++k) {
        const Accidental& s = frm.KeySign(k + 1);
        EXPECT_EQ(s.Left, left + 110 + kKeySignatureStep * k);
        EXPECT_EQ(s.RhythmicOffset, k);
        EXPECT_EQ(s.AccidentalSign, 2);
        EXPECT_EQ(s.Tag.v(), "2");
        EXPECT_TRUE(s.Visible);
        EXPECT_EQ(s.Top, top + line + (k == 0 ? 0 : 75) - 290)
            << "heights 59 and 60 under the top line snap to it and to the space under it";
    }
    // One clearance after the last sign.
    EXPECT_EQ(tqtest::WhiteColumnsBetween(frm.KeySign(7).InkRect(), metre.InkRect()), kWhiteBeforeFigures);

    // Without the time-signature bit the time signature stays where it is.
    ClearAdded();
    TimeTool();
    AddSelectedSymbol(frm, 1, 300, 1, 150, 600, 11, -400);
    const double placed = frm.tmMeter(1).Left;
    Tool(P::Accidentals, "Sharp");
    AddSelectedSymbol(frm, 1, 300, 1, 150, 600, 3, -400);
    EXPECT_EQ(frm.tmMeter(1).Left, placed);
    EXPECT_EQ(frm.KeySign(1).AccidentalSign, 1);
}

TEST_F(Adding, OneClefAStaffOfThePressedKind) {
    LoadStaves(3);
    struct Case {
        const char* key;
        int staff;
        int kind;
    };
    for (const Case& c : {Case{"Treble", 1, 0}, Case{"Bass", 2, 1}, Case{"C_Clef", 3, 2}}) {
        Tool(P::Clef, c.key);
        AddSelectedSymbol(frm, c.staff, 675, 1, 150, 70, 4, 0);
        AddSelectedSymbol(frm, c.staff, 900, 1, 150, 70, 4, 0);
        const tq::Clef& clef = frm.ClefSymbol(c.staff);
        EXPECT_EQ(clef.Clef, c.kind) << c.key;
        EXPECT_EQ(clef.Left, kStaffLeft + 60);
        EXPECT_EQ(clef.Top, StaffTop(c.staff) + 675 - 720);
        EXPECT_EQ(clef.Tag.v(), QString::number(c.staff));
    }
    EXPECT_EQ(Clefs(), 3) << "a second clef on a staff is refused";
}

TEST_F(Adding, NothingLandsWithoutAStaffOrAFreeIndex) {
    LoadStaves(1);
    Tool(P::Clef, "Bass");
    for (int staff : {0, 2, -1}) AddSelectedSymbol(frm, staff, 300, 1, 150, 70, 31, 0);
    EXPECT_EQ(Clefs(), 0);
    // Every index up to 200 taken by symbols of another lesson's arrays.
    for (int i = 1; i <= 200; ++i) g.SymbolInUse(i, kClefColumn) = true;
    AddSelectedSymbol(frm, 1, 675, 1, 150, 70, 31, 0);
    EXPECT_EQ(frm.ClefSymbol.UBound(), 0);
}

TEST_F(Adding, NotesStandByRhythmEvenlyOrAtTheirAlignment) {
    LoadStaves(1);
    const double left = kStaffLeft;
    Tool(P::Notes, "Quarter");
    struct Case {
        const char* what;
        NoteOptions options;
        double third;  // Left of a third quarter after two
    };
    const Case cases[] = {
        {"rhythm", {.nSpacing = 500}, left + 650 + 2 * 500},
        {"rhythm with corrections", {.nSpacing = 500, .fValueAdjust = true}, left + 650 + 2 * 500 - 256},
        {"even", {.nSpacing = 500, .fEvenSpacing = true}, left + 650 + 3 * 150},
        {"no quarter width", {}, left + 650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAdded();
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(AddNoteSymbol(frm, 1, 300, frm.StaffLines, frm.NoteSymbol, 5, 650, 150, c.options), k);
        const tq::Note& third = frm.NoteSymbol(3);
        EXPECT_EQ(third.Left, c.third);
        EXPECT_EQ(third.RhythmicOffset, 6144);
        EXPECT_EQ(third.Note, 2);
        EXPECT_EQ(third.Tag.v(), "1");
        EXPECT_TRUE(third.Visible);
        EXPECT_TRUE(g.SymbolInUse(3, kNoteColumn));
        EXPECT_EQ(third.Top, StaffTop(1) + 300 - 725);
    }

    // An alignment control gives the Left, and only notes left of it count.
    ClearAdded();
    Tool(P::Notes, "Half");
    AddNoteSymbol(frm, 1, 300, frm.StaffLines, frm.NoteSymbol, 5, 650, 150);
    frm.NoteSymbol(1).Left = 5000;
    Label mark;
    mark.Left = 3000;
    const int k = AddNoteSymbol(frm, 1, 300, frm.StaffLines, frm.NoteSymbol, 5, 650, 150, {.objAlign = &mark});
    EXPECT_EQ(frm.NoteSymbol(k).Left, 3000);
    EXPECT_EQ(frm.NoteSymbol(k).RhythmicOffset, 4096);
}

TEST_F(Adding, ChordPartnersAndOtherStemsAreNotCounted) {
    LoadStaves(1);
    Tool(P::Notes, "Whole");
    for (int k = 0; k < 3; ++k) AddNoteSymbol(frm, 1, 300, frm.StaffLines, frm.NoteSymbol, 13, -150, 1500);
    // A whole note, then a chord of two whole notes.
    frm.NoteSymbol(2).RhythmicOffset = 16384;
    frm.NoteSymbol(3).RhythmicOffset = 16384;
    const int k = AddNoteSymbol(frm, 1, 400, frm.StaffLines, frm.NoteSymbol, 13, -150, 1500, {.nRhythmicOff = 16384});
    EXPECT_EQ(frm.NoteSymbol(k).RhythmicOffset, 16384) << "counts only the first whole note";

    frm.NoteSymbol(2).StemDirection = 0;
    const int up = AddNoteSymbol(frm, 1, 400, frm.StaffLines, frm.NoteSymbol, 13, -150, 1500, {.nStemDirection = -1});
    EXPECT_EQ(frm.NoteSymbol(up).RhythmicOffset, 4 * 8192) << "notes 1, 3 and 4 stem up";
}

TEST_F(Adding, TheNoteLimitAndAStrayElementLeaveTheRestAlone) {
    LoadStaves(2);
    Tool(P::Notes, "Eighth");
    EXPECT_EQ(AddNoteSymbol(frm, 1, 300, frm.StaffLines, frm.NoteSymbol, 1, 650, 150), 1);
    EXPECT_EQ(AddNoteSymbol(frm, 1, 300, frm.StaffLines, frm.NoteSymbol, 1, 650, 150), 0);
    // Another staff counts its own notes; a loaded element that is not
    // flagged keeps its index.
    frm.NoteSymbol.Load(2);
    EXPECT_EQ(AddNoteSymbol(frm, 2, 300, frm.StaffLines, frm.NoteSymbol, 1, 650, 150), 3);
    EXPECT_EQ(AddNoteSymbol(frm, 0, 300, frm.StaffLines, frm.NoteSymbol, 9, 650, 150), 0);
}

TEST_F(Adding, RestsHangAtTheirValuesHeight) {
    LoadStaves(1);
    Tool(P::Rests, "Whole");
    const int whole = AddRestSymbol(frm, 1, frm.StaffLines, frm.NoteSymbol, 60, 150, 50, {.nSpacing = 800});
    Tool(P::Rests, "Eighth");
    const int eighth = AddRestSymbol(frm, 1, frm.StaffLines, frm.NoteSymbol, 60, 150, 50, {.nSpacing = 800});
    const tq::Note& w = frm.NoteSymbol(whole);
    const tq::Note& e = frm.NoteSymbol(eighth);
    EXPECT_TRUE(w.rest && e.rest);
    EXPECT_EQ(w.Note, 0);
    EXPECT_EQ(e.Note, 3);
    EXPECT_EQ(e.Top - w.Top, 95);
    EXPECT_EQ(w.Top, StaffTop(1) - 60);
    EXPECT_EQ(e.Left, kStaffLeft + 150 + 4 * 800);
    EXPECT_EQ(e.RhythmicOffset, 8192 + 1024);
}

TEST_F(Adding, BarLinesFillRowsOfThirteenUpToTwenty) {
    LoadStaves(1);
    frm.Bar(0).Top = 1410;
    // With no note right of it a bar line stands at staff 1's end; each is
    // moved aside, as no two stand at one place.
    for (int k = 0; k < 21; ++k) {
        const int before = frm.Bar.UBound();
        AddBarLine(frm, frm.Bar, frm.StaffLines, 4000);
        if (frm.Bar.UBound() == before) continue;
        EXPECT_EQ(frm.Bar(frm.Bar.UBound()).Left, kStaffLeft + 12000 - 30) << "no note right of it: staff 1's end";
        frm.Bar(frm.Bar.UBound()).Left = kStaffLeft + 300 * k;
    }
    ASSERT_EQ(frm.Bar.UBound(), 20);
    EXPECT_EQ(frm.Bar(13).Top, 1410);
    EXPECT_EQ(frm.Bar(14).Top, 1410 + 2020);
    const BarLine& b = frm.Bar(1);
    EXPECT_TRUE(b.Visible && b.Enabled);
    ASSERT_EQ(b.SegmentCount(), 1);
    EXPECT_EQ(b.Segment(1), 25 + StaffTop(1) / 15);

    // A free slot below the limit is taken again.
    frm.Bar.Unload(5);
    g.SymbolInUse(5, kBarColumn) = false;
    AddBarLine(frm, frm.Bar, frm.StaffLines, 4000);
    EXPECT_TRUE(frm.Bar.IsLoaded(5));
}

// Between two notes a bar line stands 30 twips inside the right edge of the
// note before while its line keeps 60 twips from both notes' ink there; a
// flag in the way or a next note close by moves it just clear, and a white
// too narrow for both margins takes it in its middle.
TEST_F(Adding, ABarLineStandsRightOfTheNoteBeforeItClearOfBoth) {
    LoadStaves(1);
    enum class Expect { OldPlace, JustPastTheFlag, JustBeforeTheNext, Middle };
    struct Case {
        const char* what;
        int value;  // of the note before: a quarter has no flag, a sixteenth one
        double nextLeft;
        Expect expect;
    };
    const Case cases[] = {
        {"a quarter with room", 2, 3000, Expect::OldPlace},
        {"a sixteenth's flag", 4, 3000, Expect::JustPastTheFlag},
        {"the next note close", 2, 2350, Expect::JustBeforeTheNext},
        {"a flag and the next note close", 4, 2350, Expect::Middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int b = frm.Bar.UBound(); b >= 1; --b) {
            frm.Bar.Unload(b);
            g.SymbolInUse(b, kBarColumn) = false;
        }
        for (int i = frm.NoteSymbol.UBound(); i >= 1; --i) frm.NoteSymbol.Unload(i);
        for (double l : {1000.0, 2000.0, c.nextLeft}) {
            tq::Note& n = frm.NoteSymbol.Load(frm.NoteSymbol.UBound() + 1);
            n.Left = l;
            n.Width = 585;
            n.Note = 2;
        }
        frm.NoteSymbol(2).Note = c.value;
        AddBarLine(frm, frm.Bar, frm.StaffLines, 2100);
        ASSERT_TRUE(frm.Bar.IsLoaded(1));
        const QRectF line = frm.Bar(1).InkRects().front();
        const double before = line.left() - frm.NoteSymbol(2).InkRect().right();
        const double after = frm.NoteSymbol(3).InkRect().left() - line.right();
        switch (c.expect) {
            case Expect::OldPlace:
                EXPECT_EQ(frm.Bar(1).Left, 2000 + 585 - 30);
                EXPECT_GE(before, 60);
                EXPECT_GE(after, 60);
                break;
            case Expect::JustPastTheFlag:
                EXPECT_GE(before, 60);
                EXPECT_LT(before, 61);
                EXPECT_GE(after, 60);
                break;
            case Expect::JustBeforeTheNext:
                EXPECT_GE(before, 60);
                EXPECT_GE(after, 60);
                EXPECT_LT(after, 61);
                break;
            case Expect::Middle:
                EXPECT_LT(before + after, 135);
                EXPECT_NEAR(before, after, 1);
                break;
        }
    }
}

// The press is the template's Left; the pixels the bracket's ends are drawn
// on take it too. The rest stands inside the bracket, wherever it was pressed.
TEST_F(Adding, ARestGoesUnderABracketEndsIncluded) {
    LoadStaves(1);
    Tool(P::Rests, "Quarter");
    // Three lines, the first of which is the bracket 3000..4000.
    for (int i = 1; i <= 3; ++i) frm.LineBase.Load(i).SetEnds(3000 * i, 0, 3000 * i + 1000, 0);
    tq::Note& mark = frm.NoteSymbol(0);
    mark.Width = 585;
    for (double press : {2984.0, 2985.0, 4000.0, 4015.0, 4016.0}) {
        ClearAdded();
        mark.Left = press;
        RestUnderBracket(frm, 1, frm.StaffLines, frm.NoteSymbol, frm.LineBase, 60, 150, 150, mark);
        const bool inside = press >= 2985 && press <= 4015;
        ASSERT_EQ(Notes(true), inside ? 1 : 0) << press;
        if (inside) {
            EXPECT_EQ(frm.NoteSymbol(1).Width, 200);
            EXPECT_GE(frm.NoteSymbol(1).InkRect().left(), 3000);
            EXPECT_LE(frm.NoteSymbol(1).InkRect().right(), 4000);
        }
    }
}

TEST_F(Adding, ADroppedNoteReordersItsStaffByPlace) {
    LoadStaves(2);
    Tool(P::Notes, "Quarter");
    for (double l : {2000, 1500, 1800}) {
        const int k = AddNoteSymbol(frm, 1, 300, frm.StaffLines, frm.NoteSymbol, 9, 0, 450);
        frm.NoteSymbol(k).Left = l;
    }
    const int other = AddNoteSymbol(frm, 2, 300, frm.StaffLines, frm.NoteSymbol, 9, 0, 450);
    const double otherLeft = frm.NoteSymbol(other).Left;
    g.fMouseIsDown = true;
    RespaceRhythm(frm, 1, 0, 0, frm.StaffLines, frm.NoteSymbol, 450);
    EXPECT_FALSE(g.fMouseIsDown);
    const int order[] = {2, 3, 1};
    for (int k = 1; k <= 3; ++k) {
        const tq::Note& n = frm.NoteSymbol(order[k - 1]);
        EXPECT_EQ(n.Left, kStaffLeft + 1100 + 450 * k) << order[k - 1];
        EXPECT_EQ(n.RhythmicOffset, 2048 * k);
    }
    EXPECT_EQ(frm.NoteSymbol(other).Left, otherLeft) << "another staff's notes stay";
}

// A staff written by presses: a treble clef, two sharps, 3/4, notes and rests.
TEST_F(Adding, AStaffWrittenByPressesLooksAsDrawn) {
    Staff& staff = LoadStaff(1);
    staff.Left = 300;
    staff.Top = 300;
    staff.Width = 7800;
    staff.LineWidth = 520;
    auto press = [&](int y) { AddSelectedSymbol(frm, 1, y, 10, 0, 1500, 31, 0, {.nSpacing = 700}); };
    Tool(P::Clef, "Treble");
    press(825);  // the clef's G line on the second line
    Tool(P::Accidentals, "Sharp");
    press(375);  // F on the top line
    press(600);  // C in the third space
    TimeTool(1, 1);
    press(0);
    Tool(P::Notes, "Quarter");
    press(825);  // G
    Tool(P::Notes, "Half");
    press(675);  // B
    Tool(P::Rests, "Quarter");
    press(0);
    Tool(P::Notes, "Eighth");
    press(525);  // D
    press(1125);  // C below the staff
    Tool(P::Rests, "Whole");
    press(0);
    tqtest::ExpectMatchesGolden(FramePicture(8400, 1800), "canvas/golden", "staff_by_presses");
}

}  // namespace adding_symbols_test
