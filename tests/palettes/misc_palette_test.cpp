// The Miscellaneous palette as the student clicks it: its tools, its tone
// tiles in lesson 5, the phrase marks of lesson 51, and where Flag, Beam and
// Tuplet go in each lesson.
#include "palettes/beam_fixture.h"
#include "palettes/beams.h"

namespace misc_palette_test {

using namespace tq;

namespace {

using P = PaletteId;

// Adds nothing to BeamLesson; the separate name gives these tests a suite of their own under
// TEST_F.
class MiscPalette : public tqtest::BeamLesson {};

TEST_F(MiscPalette, Lesson5ToneButtonsPutTheirTilesOnTheLines) {
    OpenWithStaves(5, 0);
    frm.NoteSymbol.Load(1);
    for (int i = 1; i <= 4; ++i) {
        Line& l = frm.LineBase.Load(i);
        // Lines start at 900, 2900, 4900 and 6900, so the three tiles are expected at 1100, 3100
        // and 5100 and the fourth line stays empty.
        l.SetEnds(900 + 2000 * (i - 1), 2400, 2400 + 2000 * (i - 1), 2400);
    }
    // The Eraser button is a toggle, so the pointer is set to a known state before the click that
    // must turn it on.
    frm.SetMousePointer(frmTonquill::kPointerDefault);
    ClickMisc("Eraser");
    EXPECT_TRUE(frm.EraserMode());
    EXPECT_EQ(frm.lblLetter.UBound(), 0) << "the Eraser adds no tile";
    const char* keys[] = {"Whole", "Chromatic", "Diatonic"};
    const char* captions[] = {"WT", "CS", "DS"};
    for (const char* key : keys) ClickMisc(key);
    ASSERT_EQ(frm.lblLetter.UBound(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(frm.lblLetter(i).Caption.v(), captions[i - 1]);
        EXPECT_EQ(frm.lblLetter(i).Left, frm.LineBase(i).X1 + 200);
    }
    EXPECT_FALSE(frm.EraserMode()) << "a tone button ends erase mode";
    EXPECT_TRUE(MiscPressed().empty());
}

TEST_F(MiscPalette, Lesson17SlurToolsTakeTurnsUnderTheCross) {
    OpenWithStaves(17, 1);
    ClickMisc("UpSlur");
    EXPECT_EQ(MiscPressed(), std::vector<int>{7});
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerCross);
    ClickMisc("DownSlur");
    // Comparing the whole list also proves that button 7 came up when 8 went down.
    EXPECT_EQ(MiscPressed(), std::vector<int>{8});
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerCross);
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerDefault) << "until the pointer enters the frame again";
}

TEST_F(MiscPalette, TheEraserTogglesAndATapOnAToolEndsIt) {
    OpenWithStaves(80, 1);
    ClickMisc("Barline");
    EXPECT_EQ(MiscPressed(), std::vector<int>{13});
    ClickMisc("Eraser");
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerEraser);
    // Button 13 is no longer in the list: turning the Eraser on releases the tool that was
    // pressed.
    EXPECT_EQ(MiscPressed(), std::vector<int>{1});
    ClickMisc("Eraser");
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerDefault);
    EXPECT_TRUE(MiscPressed().empty());
    ClickMisc("Eraser");
    ClickMisc("Arrow");
    EXPECT_FALSE(frm.EraserMode());
    EXPECT_EQ(MiscPressed(), std::vector<int>{14}) << "the Arrow releases the Eraser and the bar-line tool";
}

TEST_F(MiscPalette, Lesson51StepsThroughThePhraseMarks) {
    OpenWithStaves(51, 1);
    // Both start visible, so the checks below pass only if the click really hides them.
    frm.shpRect(0).Visible = true;
    frm.PhraseMark(0).Visible = true;
    ClickMisc("UpSlur");
    EXPECT_FALSE(frm.shpRect(0).Visible) << "no phrase mark: nothing is framed";
    EXPECT_FALSE(frm.PhraseMark(0).Visible);
    for (int i = 1; i <= 3; ++i) {
        g.SymbolInUse(i, kPhraseColumn) = true;
        Phrase& mark = frm.PhraseMark.Load(i);
        // The marks stand at 1000, 2000 and 3000. The frame begins 30 to the left and is 60 wider,
        // which gives 970 and 660 for the first.
        mark.Left = 1000 * i;
        mark.Top = 1500;
        mark.Width = 600;
        mark.Height = 300;
        mark.Visible = true;
    }
    // Zero puts the walk before the first mark, so the first click frames mark 1.
    g.nCurrentCtl = 0;
    std::vector<double> framed;
    for (int click = 0; click < 4; ++click) {
        // Alternating the two slur tools shows that they advance one shared position.
        ClickMisc(click % 2 ? "DownSlur" : "UpSlur");
        ASSERT_TRUE(frm.shpRect(0).Visible);
        framed.push_back(frm.shpRect(0).Left);
        EXPECT_EQ(frm.shpRect(0).Width, 660);
    }
    EXPECT_EQ(framed, (std::vector<double>{970, 1970, 2970, 970})) << "in index order, the first after the last";
    ClickMisc("Eraser");
    EXPECT_FALSE(frm.shpRect(0).Visible) << "without a slur tool the next mark is not framed";
    // The four clicks framed marks 1, 2, 3 and 1; the Eraser click still moves the position on to
    // 2, though it hides the frame.
    EXPECT_EQ(g.nCurrentCtl, 2);
}

// Two selected eighths of staff 1 with ticked boxes under them: each lesson
// sends Beam to the selection or to the boxes, and puts its beams in its
// column.
TEST_F(MiscPalette, BeamGoesToTheSelectionOrToTheBoxesByLesson) {
    struct Case {
        int lesson;
        // True where Beam reads the selected notes, false where it reads the ticked boxes.
        bool byColour;
        int column;
    };
    const Case cases[] = {{79, true, 3}, {88, true, 3}, {92, true, 6}, {86, false, 3}, {17, false, 3}};
    OpenWithStaves(17, 1);
    for (const Case& c : cases) {
        g.nLesson = c.lesson;
        const int a = AddNote(1, 2000, 4, 3);
        const int b = AddNote(1, 2450, 4, 3);
        const int boxes[] = {AddBox(a), AddBox(b)};
        // The selection and the ticks, made again before each button.
        auto selectBoth = [&] {
            // Selection and ticks are both present in each case, so only the lesson number can
            // decide which of them Beam reads.
            for (int i : {a, b}) N(i).ForeColor = SelectColor;
            for (int k : boxes) frm.chkGroup(k).Value = 1;
        };
        selectBoth();
        ClickButton(frm, P::Misc, "Beam");
        BeamMusic* beam = OnlyBeam(c.column);
        ASSERT_NE(beam, nullptr) << c.lesson;
        // Three traces tell the paths apart: the selection path puts the beam 450 below the top of
        // note a, leaves Note at 3 and turns the note black; the box path gives 715, 4 and an
        // unchanged colour.
        EXPECT_EQ(beam->Top, c.byColour ? N(a).Top + 450 : 715) << c.lesson;
        EXPECT_EQ(N(a).Note, c.byColour ? 3 : 4) << c.lesson;
        EXPECT_EQ(N(a).ForeColor, c.byColour ? vbBlack : SelectColor) << c.lesson;
        selectBoth();
        ClickButton(frm, P::Misc, "Flag");
        EXPECT_TRUE(InUse(frm.BeamFlag, c.column).empty()) << c.lesson;
        EXPECT_FALSE(N(b).HideFlags) << c.lesson;

        // The staves are opened once for all cases, so notes, beams, boxes and their in-use marks
        // are cleared together; a beam left in column 3 would disturb the next case that looks for
        // its only beam there.
        frm.NoteSymbol.UnloadAll();
        frm.BeamFlag.UnloadAll();
        frm.chkGroup.UnloadAll();
        g.SymbolInUse.Clear();
    }
}

TEST_F(MiscPalette, TupletOutsideTheRhythmLessonsNumbersBeamsOfColumn6) {
    OpenWithStaves(17, 1);
    const int a = AddNote(1, 2000, 4, 3);
    const int b = AddNote(1, 2450, 4, 3);
    N(a).ForeColor = SelectColor;
    N(b).ForeColor = SelectColor;
    // Called directly because the Beam button in lesson 17 would read the boxes and use column 3.
    BeamIt(frm.StaffLines, frm.BeamFlag, frm.NoteSymbol, 6);
    // Beaming a selection turns its notes black, so note a is selected again; one note of the beam
    // is enough for Tuplet to find it.
    N(a).ForeColor = SelectColor;
    ClickButton(frm, P::Misc, "Tuplet");
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(Numbers()[0].first, "1");
    EXPECT_EQ(N(a).ForeColor, vbBlack);
}

}  // namespace

}  // namespace misc_palette_test
