// The time-signature builder: composing a metre and the preview tool.
#include <QTest>

#include "palettes/frm_time.h"
#include "palettes/palette_fixture.h"

namespace frm_time_test {

using namespace tq;
using tqtest::PaletteFixture;

namespace {

using TimeBuilder = PaletteFixture;

// The bevel's colours, Line1 to Line8, in each look.
const OleColor kRaised[] = {vb3DHighlight, vb3DHighlight, vb3DDKShadow,  vb3DDKShadow,
                            vbButtonShadow, vbButtonShadow, vbButtonFace, vbButtonFace};
const OleColor kSunken[] = {vb3DDKShadow, vb3DDKShadow, vb3DHighlight,  vb3DHighlight,
                            vbButtonFace, vbButtonFace, vbButtonShadow, vbButtonShadow};

void ExpectLook(const frmTime& t, const OleColor (&look)[8], const char* what) {
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(t.Line_[static_cast<size_t>(k)]->BorderColor.v(), look[k - 1]) << what << k;
}

}  // namespace

TEST_F(TimeBuilder, BeatsAndGroupingsComposeTheMetreKind) {
    frmTime& t = TimePalette(frm);
    EXPECT_TRUE(t.fSimple);
    EXPECT_EQ(t.nPulses, 3);
    struct Step {
        void (frmTime::*click)(int);
        int index;
        int kind;
    };
    const Step steps[] = {
        {&frmTime::cmdBeat_Click, 0, 1},   // Duple
        {&frmTime::cmdGroup_Click, 1, 4},  // Compound
        {&frmTime::cmdBeat_Click, 2, 6},   // Quadruple
        {&frmTime::cmdGroup_Click, 0, 3},  // Simple
        {&frmTime::cmdGroup_Click, 0, 3},  // Simple again: unchanged
        {&frmTime::cmdGroup_Click, 1, 6},  // Compound
        {&frmTime::cmdBeat_Click, 1, 5},   // Triple
        {&frmTime::cmdGroup_Click, 0, 2},  // Simple
    };
    for (const Step& s : steps) {
        (t.*s.click)(s.index);
        EXPECT_EQ(t.GetPulses(), s.kind);
        EXPECT_EQ(t.nPulses, s.kind);
    }
    // Values set the preview's note value only.
    t.cmdValue_Click(1);
    EXPECT_EQ(t.GetNoteValue(), 2);
    t.cmdValue_Click(4);
    EXPECT_EQ(t.GetNoteValue(), 5);
    t.cmdValue_Click(0);
    EXPECT_EQ(t.GetNoteValue(), 1);
    EXPECT_EQ(t.GetPulses(), 2);
    // The buttons are wired.
    t.cmdBeat[0]->click();
    t.cmdGroup[1]->click();
    t.cmdValue[3]->click();
    EXPECT_EQ(t.GetPulses(), 4);
    EXPECT_EQ(t.GetNoteValue(), 4);
}

TEST_F(TimeBuilder, TwoPreviewClicksPressAndReleaseTheTool) {
    frmTime& t = TimePalette(frm);
    EXPECT_FALSE(t.IsButtonDown());
    ExpectLook(t, kSunken, "loaded, Line");  // sunken until lesson selection raises it
    t.ButtonUp();
    ExpectLook(t, kRaised, "raised, Line");

    frm.SetMousePointer(frmTonquill::kPointerEraser);
    t.show();
    QTest::mouseClick(t.Metre1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(t.IsButtonDown());
    EXPECT_TRUE(TimeToolDown(frm));
    ExpectLook(t, kSunken, "pressed, Line");
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerCross);
    EXPECT_EQ(frm.FramePointer(), frmTonquill::kPointerCross);

    frm.SetMousePointer(frmTonquill::kPointerDefault);
    QTest::mouseClick(t.Metre1, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(t.IsButtonDown());
    ExpectLook(t, kRaised, "released, Line");
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerCross);
}

TEST_F(TimeBuilder, SomePalettesReleaseTheToolAndOthersDoNot) {
    frmTime& t = TimePalette(frm);
    t.Metre1_MouseDown();
    t.Metre1_MouseUp();
    Click(PaletteId::Roman, "V");
    EXPECT_TRUE(t.IsButtonDown());
    Click(PaletteId::Notes, "Half");
    EXPECT_FALSE(t.IsButtonDown());
    ExpectLook(t, kRaised, "Line");
    t.Metre1_MouseDown();
    t.Metre1_MouseUp();
    t.ResetTime();
    EXPECT_FALSE(t.IsButtonDown());
}

TEST_F(TimeBuilder, ClosingTheBuilderClearsItsViewEntryAndForgetsItsState) {
    Enter(81);
    frmTime& t = TimePalette(frm);
    ASSERT_TRUE(t.isVisible());
    ASSERT_TRUE(frm.mnuViewTime->isChecked());
    EXPECT_FALSE(t.IsButtonDown());
    ExpectLook(t, kRaised, "shown by the lesson, Line");
    t.cmdGroup_Click(1);
    t.close();  // its close box
    EXPECT_FALSE(frm.mnuViewTime->isChecked());
    tqtest::FlushDeletes();
    frm.mnuViewTime->trigger();  // opened again from the View menu: a new builder, not raised
    frmTime& again = TimePalette(frm);
    EXPECT_TRUE(again.isVisible());
    EXPECT_TRUE(again.fSimple);
    ExpectLook(again, kSunken, "View entry, Line");
}

}  // namespace frm_time_test
