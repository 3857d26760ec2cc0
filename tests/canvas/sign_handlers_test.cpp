// Key-signature signs dragged back into their slots, lesson 51's phrase
// marks stretched and snapped to the notes, slurs and time signatures erased.
#include "canvas/adding_symbols.h"
#include "canvas/sign_handlers.h"
#include "canvas/staff_canvas_fixture.h"
#include "palettes/palette_tools.h"
#include "platform/numeric.h"
#include "symbols/accidental.h"
#include "support/note_ink.h"
#include "symbols/metre.h"

namespace sign_handlers_test {

using namespace tq;
using tqtest::StaffCanvas;

namespace {

using P = PaletteId;

class SignHandlers : public StaffCanvas {
protected:
    SignHandlers() { LoadStaves(8); }
    // Sharps on a staff as the student adds them, at a press height in the
    // middle of the staff.
    void AddSharps(int staff, int n, int keyOffset) {
        Tool(P::Accidentals, "Sharp");
        for (int k = 0; k < n; ++k) AddKeySignatureAccidental(frm, staff, 600, frm.StaffLines, frm.KeySign, keyOffset);
    }
    // A sign is picked up with neither Sharp nor Flat in force: with one of
    // them a press on a sign writes another.
    void Drag(int sign, double fromX, double fromY, double toX, double toY) {
        ReleaseAllButtons(frm, P::Accidentals);
        KeySign_MouseDown(frm, sign, fromX, fromY);
        KeySign_MouseMove(frm, sign, toX, toY);
        KeySign_MouseUp(frm, sign, toX, toY);
    }
};

}  // namespace

TEST_F(SignHandlers, ASignDraggedUpSnapsAndTheSignsAreRespaced) {
    struct Case {
        int lesson;
        int offset;
    };
    for (const Case& c : {Case{12, 0}, Case{53, -400}}) {
        SCOPED_TRACE(c.lesson);
        ClearAdded();
        g.nLesson = c.lesson;
        AddSharps(1, 3, c.offset);
        Accidental& third = frm.KeySign(3);
        ASSERT_EQ(third.Top, StaffTop(1) + 600 - 290);
        // Picked up at its mark, moved two steps up and 200 right.
        Drag(3, 60, 280, 260, 130);
        EXPECT_FALSE(g.fMouseIsDown);
        EXPECT_EQ(third.Top, 75 * Int((StaffTop(1) + 600 - 290 - 150 + 130 + 15) / 75.0) - 275);
        EXPECT_EQ(third.Top, StaffTop(1));
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(frm.KeySign(k).Left, kStaffLeft + 510 + c.offset + kKeySignatureStep * (k - 1));
    }
    // Dropped far above its staff: back to the staff's Top + 200.
    Drag(2, 60, 280, 60, -3000);
    EXPECT_EQ(frm.KeySign(2).Top, StaffTop(1) + 200);
}

TEST_F(SignHandlers, ErasingAnySignOfAStaffErasesItsLastAndTheTimeSignatureFollows) {
    // A lesson that takes time signatures: its signs stand 400 twips
    // further left, clear of the time signature after them.
    g.nLesson = 71;
    AddSharps(1, 3, -400);
    AddSharps(2, 1, -400);
    TimeTool();
    AddTimeSignature(frm, 1, 0, frm.StaffLines, frm.tmMeter, frm.KeySign);
    ASSERT_EQ(tqtest::WhiteColumnsBetween(frm.KeySign(3).InkRect(), frm.tmMeter(1).InkRect()), kWhiteBeforeFigures);
    EraseMode();
    KeySign_MouseDown(frm, 1, 60, 280);
    EXPECT_TRUE(frm.KeySign.IsLoaded(1));
    EXPECT_FALSE(frm.KeySign.IsLoaded(3));
    EXPECT_FALSE(g.SymbolInUse(3, kKeySignColumn));
    EXPECT_EQ(tqtest::WhiteColumnsBetween(frm.KeySign(2).InkRect(), frm.tmMeter(1).InkRect()), kWhiteBeforeFigures);
    EXPECT_TRUE(frm.EraserMode()) << "signs are left";
}

TEST_F(SignHandlers, GivenSignsAndTimeSignaturesOfTheTranspositionLessonsNeverMove) {
    g.nLesson = 90;
    AddSharps(1, 1, -495);
    AddSharps(7, 1, -495);
    Accidental& given = frm.KeySign(1);
    const double top = given.Top, left = given.Left;
    Drag(1, 60, 280, 400, 0);
    EXPECT_EQ(given.Top, top);
    EXPECT_EQ(given.Left, left);
    EXPECT_FALSE(g.fMouseIsDown);
    Drag(2, 60, 280, 400, 280);
    EXPECT_EQ(frm.KeySign(2).Left, kStaffLeft + 510 - 500);

    // Lesson 95 with two given staves: their time signatures stay, a third
    // goes in the erase mode.
    g.nLesson = 95;
    frm.nGivenStaves = 2;
    TimeTool();
    for (int s = 1; s <= 3; ++s) AddTimeSignature(frm, s, 0, frm.StaffLines, frm.tmMeter, frm.KeySign);
    EraseMode();
    for (int i = 1; i <= 3; ++i) tmMeter_MouseDown(frm, i, 0, 0);
    EXPECT_TRUE(frm.tmMeter.IsLoaded(1));
    EXPECT_TRUE(frm.tmMeter.IsLoaded(2));
    EXPECT_FALSE(frm.tmMeter.IsLoaded(3));
}

TEST_F(SignHandlers, TimeSignaturesAndSlursAreErasedOnlyInTheEraseMode) {
    struct Case {
        int lesson;
        bool erased;  // in the erase mode
    };
    TimeTool();
    for (const Case& c : {Case{81, true}, Case{68, true}, Case{12, false}}) {
        SCOPED_TRACE(c.lesson);
        g.nLesson = c.lesson;
        ClearAdded();
        AddTimeSignature(frm, 1, 0, frm.StaffLines, frm.tmMeter, frm.KeySign);
        frm.SetMousePointer(frmTonquill::kPointerDefault);
        tmMeter_MouseDown(frm, 1, 0, 0);
        EXPECT_TRUE(frm.tmMeter.IsLoaded(1));
        EraseMode();
        tmMeter_MouseDown(frm, 1, 0, 0);
        EXPECT_EQ(!frm.tmMeter.IsLoaded(1), c.erased);
    }

    g.nLesson = 17;
    frm.SetMousePointer(frmTonquill::kPointerDefault);
    frm.PhraseMark.Load(1);
    g.SymbolInUse(1, kPhraseColumn) = true;
    PhraseMark_MouseDown(frm, 1, 20, 20);
    EXPECT_TRUE(frm.PhraseMark.IsLoaded(1));
    EraseMode();
    PhraseMark_MouseDown(frm, 1, 20, 20);
    EXPECT_FALSE(frm.PhraseMark.IsLoaded(1));
    EXPECT_FALSE(g.SymbolInUse(1, kPhraseColumn));
}

namespace {

// Lesson 51: eight notes at Left 1000, 1500, .., 4500, their heads 60 twips
// in, and a phrase mark from the second note.
class PhraseMarks : public SignHandlers {
protected:
    PhraseMarks() {
        g.nLesson = 51;
        for (int i = 1; i <= 8; ++i) {
            tq::Note& n = frm.NoteSymbol.Load(i);
            n.Left = 500 + 500 * i;
            n.NoteLeft = 4;
        }
        frm.PhraseMark.Load(1);
        mark().Left = 1210;
        mark().Width = 800;
        g.SymbolInUse(1, kPhraseColumn) = true;
    }
    Phrase& mark() { return frm.PhraseMark(1); }
    // Pressed and let go where it stands.
    void PressAndRelease() {
        PhraseMark_MouseDown(frm, 1, 20, 20);
        PhraseMark_MouseUp(frm, 1, 20, 20);
    }
    // Grabs the mark 20 twips left of its right end and lets it go at x.
    void Stretch(double x) {
        PhraseMark_MouseDown(frm, 1, mark().Width - 20, 80);
        PhraseMark_MouseMove(frm, 1, x, 80);
        PhraseMark_MouseUp(frm, 1, x, 80);
    }
};

}  // namespace

TEST_F(PhraseMarks, AMarkEndsAtTheLastNoteBeforeItsEnd) {
    PressAndRelease();
    EXPECT_EQ(mark().Width, 2000 - 1210 + 60 + 150);
    EXPECT_TRUE(frm.shpRect(0).Visible) << "framed";
    Stretch(9000);
    EXPECT_EQ(mark().Left + mark().Width, 4500 + 60 + 150) << "past note 8: back to it";
    EXPECT_FALSE(g.fMouseIsDown);

    // A mark that begins at note 8 keeps its width.
    mark().Left = 4500 + 60 + 150;
    mark().Width = 400;
    PressAndRelease();
    EXPECT_EQ(mark().Width, 400);
}

TEST_F(PhraseMarks, DraggingStretchesFromTheRightEndToNoLessThan101) {
    PhraseMark_MouseDown(frm, 1, 780, 80);
    EXPECT_EQ(frm.nGrabX, 20);
    PhraseMark_MouseMove(frm, 1, 80, 80);
    EXPECT_EQ(mark().Width, 800) << "100 is too short";
    PhraseMark_MouseMove(frm, 1, 81, 80);
    EXPECT_EQ(mark().Width, 101);
    EXPECT_EQ(mark().Left, 1210);
    EraseMode();
    PhraseMark_MouseDown(frm, 1, 20, 20);
    EXPECT_FALSE(frm.PhraseMark.IsLoaded(1));
}

}  // namespace sign_handlers_test
