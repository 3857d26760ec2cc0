// A press on a note of NoteSymbol in each kind of lesson, through the note
// handlers.
#include <QTest>

#include "canvas/adding_symbols.h"
#include "canvas/beam_selection.h"
#include "canvas/note_canvas_fixture.h"
#include "canvas/note_tools.h"
#include "canvas/sign_handlers.h"
#include "common/colors.h"
#include "palettes/beams.h"
#include "platform/numeric.h"

namespace note_press_test {

using namespace tq;
using tqtest::NoteCanvas;

namespace {

using P = PaletteId;

// The tests reach the note handlers through the fixture's press helpers, which take a point in the
// pressed note's own coordinates. N returns a reference, so a note can be set up or checked in
// place.
class NotePress : public NoteCanvas {
protected:
    Note& N(int i) { return frm.NoteSymbol(i); }
    int Notes() const { return static_cast<int>(Added(frm.NoteSymbol, kNoteColumn).size()); }
};

TEST_F(NotePress, LessonsWithoutNoteToolsIgnoreThePressAlsoInTheEraseMode) {
    for (int lesson : {1, 3, 16, 35, 96}) {
        for (bool erasing : {false, true}) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << (erasing ? " erasing" : ""));
            // Both modes run for each lesson, so notes from the pass before are cleared first. In
            // the erase pass the note must also stay loaded, which shows that the Eraser is
            // ignored as well as the Sharp.
            ClearAdded();
            g.nLesson = lesson;
            Tool(P::Accidentals, "Sharp");
            if (erasing) EraseMode();
            const int i = PutNote(2, 2000, 4);
            PressHead(i);
            ASSERT_TRUE(frm.NoteSymbol.IsLoaded(i));
            EXPECT_EQ(N(i).AccidentalName, 0);
            EXPECT_FALSE(g.fMouseIsDown);
        }
    }
}

TEST_F(NotePress, TheScaleLessonsWriteAccidentalsStraightIntoTheNote) {
    const std::pair<const char*, int> tools[] = {{"Sharp", 1},        {"Flat", 2},         {"Double Sharp", 4},
                                                 {"Double Flat", 3},  {"Natural Sharp", 6}, {"Natural Flat", 7},
                                                 {"Natural", 5}};
    for (int lesson : {30, 34}) {
        g.nLesson = lesson;
        const int i = PutNote(2, 2000, 4);
        // One note takes all seven tools in turn, so each code must replace the one before it. No
        // tool may toggle or add to what the note already carries.
        for (const auto& [key, code] : tools) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << " " << key);
            Tool(P::Accidentals, key);
            PressHead(i);
            EXPECT_EQ(N(i).AccidentalName, code);
            EXPECT_FALSE(g.fMouseIsDown) << "no drag";
        }
    }
    // The last accidental tool of the loop is still pressed here. Index 0 is the template, so a
    // sign written to it could pass to notes made later.
    PressNote(0, 350, 720);
    EXPECT_EQ(N(0).AccidentalName, 0) << "the template takes nothing";
    // Erase alone clears an accidental, and leaves the note.
    const int plain = PutNote(3, 2000, 4);
    const int sharp = PutNote(3, 2450, 4);
    N(sharp).AccidentalName = 1;
    // This is the eraser of the accidental palette. A note without an accidental has nothing for
    // it to take, and must still not be removed.
    Tool(P::Accidentals, "Erase");
    ASSERT_TRUE(frm.EraserMode());
    PressHead(plain);
    PressHead(sharp);
    EXPECT_EQ(N(plain).AccidentalName, 0);
    EXPECT_EQ(N(sharp).AccidentalName, 0);
    EXPECT_TRUE(frm.NoteSymbol.IsLoaded(plain) && frm.NoteSymbol.IsLoaded(sharp));
}

TEST_F(NotePress, ScaleLessonsApplyTheToolWithTheirOwnOptions) {
    g.nLesson = 17;
    // Value 2 is a quarter, 2048 long, and this one ends at 4096. A dot that counts would add 1024
    // and move the end to 5120, as it does for the note in lesson 20 below.
    const int i = PutNote(2, 2000, 4, 2, 4096);
    Tool(P::Notes, "Dot");
    PressHead(i);
    EXPECT_EQ(N(i).DotsNumberOf, 1);
    EXPECT_EQ(N(i).RhythmicOffset, 4096) << "lesson 17's dots leave the rhythm";
    g.nLesson = 20;
    const int j = PutNote(3, 2000, 4, 2, 4096);
    // The Dot tool is still pressed from lesson 17, so only the lesson number and the note differ
    // between the two results.
    PressHead(j);
    EXPECT_EQ(N(j).RhythmicOffset, 5120);
    Tool(P::Notes, "Eighth");
    PressHead(j);
    EXPECT_EQ(N(j).Note, 3);
    EXPECT_TRUE(g.fMouseIsDown) << "picked up";
}

TEST_F(NotePress, ErasingTheUpperNoteGivesTheGivenNoteItsPlainPlacesBack) {
    g.nLesson = 38;
    // The given note lives in NoteSymbol2, apart from the student's notes in NoteSymbol. Work on
    // the upper note must therefore reach across into the other array.
    const int given = PutGiven(2, 3000, 2);
    const int upper = PutNote(2, 3000, 3, 0);
    Tool(P::Accidentals, "Sharp");
    PressHead(upper);
    EXPECT_EQ(N(upper).AccidentalName, 1);
    EXPECT_EQ(N(upper).NoteLeft, 44) << "a second: the upper head beside";
    EXPECT_EQ(N(upper).AccidentalOffset, 16);
    EXPECT_EQ(frm.NoteSymbol2(given).AccidentalOffset, 15);
    // The given head is set aside by hand, so that the 30 expected at the end can only come from
    // the erase putting it back.
    frm.NoteSymbol2(given).NoteLeft = 44;
    Tool(P::Notes, "Eraser");
    PressHead(upper);  // the accidental
    PressHead(upper);  // the note
    ASSERT_FALSE(frm.NoteSymbol.IsLoaded(upper));
    EXPECT_EQ(frm.NoteSymbol2(given).NoteLeft, 30);
    EXPECT_EQ(frm.NoteSymbol2(given).AccidentalOffset, 2);
}

TEST_F(NotePress, Lesson41OutsideEveryStaffDoesNothing) {
    g.nLesson = 41;
    const int i = PutNote(16, 3000, 4, 0);
    Tool(P::Notes, "Whole");
    // PressNote takes a y measured from the note's Top. The point 100 above the top of staff 16 is
    // therefore turned into an offset by taking N(i).Top away.
    const double gap = StaffTop(16) - 100 - N(i).Top;  // between staves 15 and 16
    PressNote(i, HeadX(N(i)), gap);
    EXPECT_EQ(Notes(), 1);
    EXPECT_FALSE(g.fMouseIsDown);
    // The same tool and lesson now add a note, so the press before it was refused for its place
    // alone. A step is 75 twips, and 150 makes two steps, a third.
    PressNote(i, HeadX(N(i)), kHeadY - 150);  // a third above, on staff 16
    EXPECT_EQ(Notes(), 2);
}

TEST_F(NotePress, Lesson64AddsAKeySignatureSignBesideTheNotesOfStaff2Only) {
    g.nLesson = 64;
    const int n1 = PutNote(1, 3000, 4, 0);
    const int n2 = PutNote(2, 3000, 4, 0);
    const int n3 = PutNote(3, 3000, 4, 0);
    Tool(P::Accidentals, "Sharp");
    // The same press is made beside a note on each of three staves. A single sign afterwards,
    // tagged "2", proves that staves 1 and 3 added none.
    for (int i : {n1, n2, n3}) PressNote(i, HeadX(N(i)) + 400, kHeadY - 375);  // the top line, beside the head
    ASSERT_EQ(Signs(), 1);
    const Accidental& sign = frm.KeySign(Added(frm.KeySign, kKeySignColumn)[0]);
    EXPECT_EQ(sign.Tag.v(), "2");
    EXPECT_EQ(sign.Left, kStaffLeft + 510 - 400);
    EXPECT_EQ(N(n2).AccidentalName, 0);
    // The press on the head comes last and on staff 3, where the press beside the head did
    // nothing. It must write to the note and leave the count of signs at one.
    PressHead(n3);  // on a head the sharp goes to the note
    EXPECT_EQ(N(n3).AccidentalName, 1);
    EXPECT_EQ(Signs(), 1);
}

// Eighths at Left 1000, 1500, 2010 and 2500; the last two under a beam with
// its tuplet number.
class RhythmPress : public NotePress {
protected:
    // The order of building matters: the notes come first, then the beam from their stems, then
    // the number, which is placed by the finished beam.
    RhythmPress() {
        g.nLesson = 79;
        // The size is read before the note is appended, so the four eighths end at 1024, 2048,
        // 3072 and 4096.
        for (double left : {1000, 1500, 2010, 2500}) n.push_back(PutNote(2, left, 4, 3, 1024 * (n.size() + 1)));
        beam = FreeSymbolIndex(frm.BeamFlag, kBeamColumn);
        // Loading the control is not enough: its slot must also be marked in SymbolInUse, or the
        // index would still count as free. The label below needs the same pair of steps.
        g.SymbolInUse(beam, kBeamColumn) = true;
        BeamMusic& b = frm.BeamFlag.Load(beam);
        b.Tag = "2";
        // HideFlags is what marks a note as beamed. Each beam item also keeps its note's stem
        // position, which has to be brought up to date whenever the note moves.
        for (int i : {n[2], n[3]}) {
            N(i).HideFlags = true;
            b.Add({1, 1, true, N(i).StemPosition()});
        }
        // Beam items count from 1, and the beam begins at its first stem. The erase test checks
        // that this still holds after the notes have moved.
        b.Left = b.Item(1).StemX;
        label = FreeSymbolIndex(frm.lblAs, kTupletColumn);
        g.SymbolInUse(label, kTupletColumn) = true;
        Label& number = frm.lblAs.Load(label);
        number.Caption = "1";
        PlaceTupletNumber(number, b, frm.NoteSymbol);
    }
    std::vector<int> n;
    int beam = 0;
    int label = 0;
};

TEST_F(RhythmPress, ErasingANoteClosesTheGapWithTheBeamAndItsTupletNumber) {
    const BeamMusic& b = frm.BeamFlag(beam);
    Tool(P::Notes, "Eraser");
    PressHead(n[1]);
    ASSERT_FALSE(frm.NoteSymbol.IsLoaded(n[1]));
    // The erased eighth was 1024 long, so the later ends 3072 and 4096 each come down by 1024.
    EXPECT_EQ(N(n[2]).RhythmicOffset, 2048);
    EXPECT_EQ(N(n[3]).RhythmicOffset, 3072);
    // The three eighths left stand an eighth's room apart, from the bar's
    // first place; the beam and its number go with their notes.
    EXPECT_EQ(N(n[0]).Left, kStaffLeft + 150);
    EXPECT_GT(N(n[2]).Left, N(n[0]).Left);
    // The notes stood 500, 510 and 490 apart at first. Equal distances now show that the bar was
    // spaced anew, and not just shifted left by one gap.
    EXPECT_EQ(N(n[3]).Left - N(n[2]).Left, N(n[2]).Left - N(n[0]).Left);
    EXPECT_EQ(b.Item(1).StemX, N(n[2]).StemPosition());
    EXPECT_EQ(b.Item(2).StemX, N(n[3]).StemPosition());
    EXPECT_EQ(b.Left, N(n[2]).StemPosition());
    EXPECT_EQ(frm.lblAs(label).Left, TupletCentre(b));
}

TEST_F(RhythmPress, ABeamedNoteTakesNoValueToolButTheArrowSelectsItsBeam) {
    Tool(P::Notes, "Half");
    PressHead(n[2]);
    // The note keeps value 3, an eighth, and no drag starts: a new value under a beam would no
    // longer agree with the beam.
    EXPECT_EQ(N(n[2]).Note, 3);
    EXPECT_FALSE(g.fMouseIsDown);
    PressHead(n[0]);
    EXPECT_EQ(N(n[0]).Note, 1) << "an unbeamed note takes it";
    // The value tool is let go first, so that the press on n[3] is read as a selection and not as
    // another change of value.
    ReleaseButton(frm, P::Notes, 4);
    PressTool(P::Misc, kArrowButton);
    PressHead(n[3]);
    // Only n[3] is pressed, but n[2] shares its beam, so both notes and the beam take the
    // selection colour. The tuplet button is then enabled.
    EXPECT_EQ(N(n[2]).ForeColor, SelectColor);
    EXPECT_EQ(N(n[3]).ForeColor, SelectColor);
    EXPECT_EQ(frm.BeamFlag(beam).ForeColor, SelectColor);
    EXPECT_TRUE(ButtonEnabled(frm, P::Misc, kTupletButton));
}

TEST_F(NotePress, RegroupingChangesOnlyTheSecondStaffAndThenSelects) {
    g.nLesson = 88;
    // The two eighths agree in place, value and end. Only the staff differs, so it alone decides
    // which one the tools may change.
    const int given = PutNote(1, 2000, 4, 3, 1024);
    const int mine = PutNote(2, 2000, 4, 3, 1024);
    Tool(P::Notes, "Dot");
    PressHead(given);
    PressHead(mine);
    EXPECT_EQ(N(given).DotsNumberOf, 0);
    EXPECT_EQ(N(mine).DotsNumberOf, 1);
    // Half of the eighth's 1024 is added: 1024 + 512 = 1536.
    EXPECT_EQ(N(mine).RhythmicOffset, 1536);
    Tool(P::Notes, "Eraser");
    PressHead(given);
    // One press is enough to remove the note, since it carries no accidental that the Eraser would
    // have to take first.
    PressHead(mine);
    EXPECT_TRUE(frm.NoteSymbol.IsLoaded(given));
    EXPECT_FALSE(frm.NoteSymbol.IsLoaded(mine));
}

TEST_F(NotePress, TheRestLessonsDotAndEraseRestsOnly) {
    g.nLesson = 84;
    const int rest = PutNote(2, 2000, 4);
    // The rest flag is what the tools of the rest palette go by; the plain note beside it must
    // come through both the dot and the erase unchanged.
    N(rest).rest = true;
    const int note = PutNote(2, 2500, 4);
    Tool(P::Rests, "Dot");
    PressHead(rest);
    PressHead(note);
    EXPECT_EQ(N(rest).DotsNumberOf, 1);
    EXPECT_EQ(N(rest).Width, 350);
    EXPECT_EQ(N(note).DotsNumberOf, 0);
    Tool(P::Rests, "Erase");
    PressHead(note);
    PressHead(rest);
    EXPECT_TRUE(frm.NoteSymbol.IsLoaded(note));
    EXPECT_FALSE(frm.NoteSymbol.IsLoaded(rest));
}

TEST_F(NotePress, APhraseMarkFromTheHeadUnderThePointerIsFramed) {
    g.nLesson = 51;
    const int a = PutNote(1, 2000, 4);
    const int b = PutNote(1, 2000, 6);  // a head above a's, in the same column
    PressTool(P::Misc, 7);              // UpSlur
    // The handler is called for a, but 150 twips above its head lies the head two steps higher,
    // which is b's. The head under the pointer, not the index passed in, decides where the mark
    // starts.
    PressNote(a, HeadX(N(a)), kHeadY - 150);
    ASSERT_EQ(Added(frm.PhraseMark, kPhraseColumn).size(), 1u);
    const Phrase& mark = frm.PhraseMark(g.nCurrentCtl);
    // Put from b; it then arches over the stems it spans.
    EXPECT_EQ(mark.HomeTop, N(b).Top + 400) << "from b, above";
    EXPECT_EQ(mark.CurveDirection, -1);
    EXPECT_TRUE(frm.shpRect(0).Visible);
    // The frame is drawn 30 twips outside the left edge of the mark that has just become the
    // current control.
    EXPECT_EQ(frm.shpRect(0).Left, mark.Left - 30);
    EraseMode();
    // The erase mode is on, but the press lands on a note. In this lesson that must not take the
    // phrase mark away.
    PressHead(a);
    EXPECT_EQ(Added(frm.PhraseMark, kPhraseColumn).size(), 1u);
}

// A press on a phrase mark where another note's head lies under it starts a
// mark from that note; in the erase mode it erases the mark.
TEST_F(NotePress, APressOnAMarkOverAHeadStartsAMarkFromThatNote) {
    g.nLesson = 51;
    for (bool erasing : {false, true}) {
        SCOPED_TRACE(erasing ? "erasing" : "writing");
        ClearAdded();
        // Marks left by the first pass would spoil the counts of the second. The loop stops at 1
        // because index 0 is the template.
        for (int i = frm.PhraseMark.UBound(); i >= 1; --i) frm.PhraseMark.Unload(i);
        const int a = PutNote(1, 2000, 4);
        const int b = PutNote(1, 2600, 6);
        const int m = AddPhraseMark(frm, true, 1, frm.StaffLines, N(a), frm.PhraseMark, 5);
        ASSERT_NE(m, 0);
        if (erasing) EraseMode();
        const double fromA = frm.PhraseMark(m).Left;
        const QPointF head = N(b).HeadRect().center();
        // The handler expects a point relative to the mark, so the mark's own Left and Top are
        // taken from the centre of b's head.
        PhraseMark_MouseDown(frm, m, head.x() - fromA, head.y() - frm.PhraseMark(m).Top);
        const std::vector<int> marks = Added(frm.PhraseMark, kPhraseColumn);
        if (erasing) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_NE(g.nCurrentCtl, m);
        // Marks start at the same distance from their notes, so the two marks stand as far apart
        // as the notes do: 2600 - 2000 = 600.
        EXPECT_EQ(frm.PhraseMark(g.nCurrentCtl).Left - fromA, 600) << "from b";
        EXPECT_FALSE(g.fMouseIsDown) << "the first mark is not taken";
    }
}

TEST_F(NotePress, TheBarLineToolPutsABarLineAtThePointer) {
    g.nLesson = 80;
    const int i = PutNote(1, 2000, 4);
    // The press without a tool shows that the bar line added next comes from the tool and not from
    // the lesson.
    PressHead(i);
    EXPECT_TRUE(Added(frm.Bar, kBarColumn).empty()) << "no tool";
    PressTool(P::Misc, 13);
    PressHead(i);
    EXPECT_EQ(Added(frm.Bar, kBarColumn).size(), 1u);
    EraseMode();
    // Erasing at a note does not reach the bar line, although that was put at the very same point.
    PressHead(i);
    EXPECT_EQ(Added(frm.Bar, kBarColumn).size(), 1u);
}

TEST_F(NotePress, AChordLessonStacksNotesUpToItsColumnLimit) {
    g.nLesson = 73;
    const int i = PutNote(3, 3000, 2, 0);
    Tool(P::Notes, "Whole");
    // The presses go up a third at a time, so no two heads share a place. With the first note they
    // would make five, and the column must stop at four.
    for (int k = 1; k <= 4; ++k) PressNote(i, HeadX(N(i)), kHeadY - 150 * k);
    EXPECT_EQ(Notes(), 4);
}

TEST_F(NotePress, AMousePressOnANoteWidgetReachesTheHandler) {
    g.nLesson = 30;
    const int i = PutNote(2, 2010, 4);
    Tool(P::Accidentals, "Flat");
    // This press goes through Qt's own event delivery and not through a direct call. The point is
    // in widget pixels: at 15 twips each, (20, 48) is (300, 720).
    QTest::mousePress(&N(i), Qt::LeftButton, {}, QPoint(20, 48));
    EXPECT_EQ(N(i).AccidentalName, 2);
}

}  // namespace

}  // namespace note_press_test
