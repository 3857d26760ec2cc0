// The time-signature builder: composing a metre and the preview tool, and
// the words on its buttons.
#include <QImage>
#include <QTest>

#include <algorithm>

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

// A button as drawn, raised or held down.
QImage Drawn(QPushButton& b, bool down) {
    b.setDown(down);
    QImage img(b.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    b.render(&img);
    b.setDown(false);
    return img;
}

}  // namespace

// Each word stands inside its button's border with two pixels of the face
// between the border and the word's ink on every side, raised and held
// down, in the fonts this machine has.
TEST_F(TimeBuilder, EachWordKeepsTwoPixelsOfFaceInsideItsButtonsBorder) {
    frmTime& t = TimePalette(frm);
    std::vector<QPushButton*> words(t.cmdBeat.begin(), t.cmdBeat.end());
    words.insert(words.end(), t.cmdGroup.begin(), t.cmdGroup.end());
    for (QPushButton* b : words) {
        for (const bool down : {false, true}) {
            const QString word = b->text();
            SCOPED_TRACE(word.toStdString() + (down ? ", held down" : ", raised"));
            const QImage shown = Drawn(*b, down);
            b->setText(QString());
            const QImage bare = Drawn(*b, down);
            b->setText(word);
            const int w = bare.width(), h = bare.height();
            const int face = qGray(bare.pixel(w / 2, h / 2));
            // The border: the outermost pixels of the bare button darker
            // than its face, looked for from each edge along the middle.
            const auto border = [&](int x, int y) { return qGray(bare.pixel(x, y)) < face - 25; };
            int left = 0, right = w - 1, top = 0, bottom = h - 1;
            while (left < w / 2 && !border(left, h / 2)) ++left;
            while (right > w / 2 && !border(right, h / 2)) --right;
            while (top < h / 2 && !border(w / 2, top)) ++top;
            while (bottom > h / 2 && !border(w / 2, bottom)) --bottom;
            // The word's ink: what the caption adds to the bare button.
            int inkLeft = w, inkRight = -1, inkTop = h, inkBottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (std::abs(qGray(shown.pixel(x, y)) - qGray(bare.pixel(x, y))) > 25) {
                        inkLeft = std::min(inkLeft, x);
                        inkRight = std::max(inkRight, x);
                        inkTop = std::min(inkTop, y);
                        inkBottom = std::max(inkBottom, y);
                    }
            ASSERT_GE(inkRight, 0) << "no word drawn";
            EXPECT_GE(inkLeft - left - 1, 2) << "face columns left of the word";
            EXPECT_GE(right - inkRight - 1, 2) << "face columns right of the word";
            EXPECT_GE(inkTop - top - 1, 2) << "face rows above the word";
            EXPECT_GE(bottom - inkBottom - 1, 2) << "face rows below the word";
        }
    }
}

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
