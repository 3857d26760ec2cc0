#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "support/fakes.h"

namespace control_array_test {

using namespace tq;

TEST(ControlArray, LoadCopiesTheTemplateAndStartsHidden) {
    QWidget frame;
    ControlArray<Label> lbl(&frame, "lblLetter");
    lbl(0).Left = 300;
    lbl(0).Top = 1215.5;
    lbl(0).Width = 420;
    lbl(0).Height = 285;
    lbl(0).Caption = "C";
    lbl(0).FontSize = 12;
    lbl(0).Tag = "3";
    lbl(0).ForeColor = 255;
    lbl(0).Visible = true;

    Label& e = lbl.Load(4);
    EXPECT_FALSE(e.Visible);
    EXPECT_FALSE(e.isVisible());
    EXPECT_DOUBLE_EQ(e.Left, 300);
    EXPECT_DOUBLE_EQ(e.Top, 1215.5);
    EXPECT_DOUBLE_EQ(e.Width, 420);
    EXPECT_EQ(e.Caption.v(), "C");
    EXPECT_DOUBLE_EQ(e.FontSize, 12);
    EXPECT_EQ(e.Tag.v(), "3");
    EXPECT_EQ(e.ForeColor, 255u);
    EXPECT_EQ(lbl.UBound(), 4);
    EXPECT_TRUE(lbl.IsLoaded(4));
    EXPECT_FALSE(lbl.IsLoaded(2));
    EXPECT_THROW(lbl.Load(4), std::logic_error);
    EXPECT_THROW(lbl(2), std::out_of_range);

    // Changing the copy leaves the template alone.
    e.Caption = "D";
    EXPECT_EQ(lbl(0).Caption.v(), "C");
}

// The main window names its arrays before the frame they stand on exists:
// such an array has no element, refuses to load one, and once its template
// is created behaves as one built on its parent.
TEST(ControlArray, ATemplateCreatedLaterStandsOnItsParentAndIsCreatedOnce) {
    QWidget frame;
    ControlArray<Label> lbl("lblLetter");
    EXPECT_FALSE(lbl.IsLoaded(0));
    EXPECT_EQ(lbl.UBound(), -1);
    EXPECT_THROW(lbl.Load(1), std::logic_error);

    lbl.CreateTemplate(&frame);
    ASSERT_TRUE(lbl.IsLoaded(0));
    EXPECT_EQ(lbl(0).parentWidget(), &frame);
    EXPECT_EQ(lbl(0).objectName(), "lblLetter(0)");
    lbl(0).Caption = "F";
    EXPECT_EQ(lbl.Load(2).Caption.v(), "F");
    EXPECT_EQ(lbl(2).parentWidget(), &frame);
    EXPECT_THROW(lbl.CreateTemplate(&frame), std::logic_error);
    EXPECT_EQ(lbl.UBound(), 2);
}

TEST(ControlArray, UnloadIsHarmlessForMissingElementsAndShrinksTheBound) {
    QWidget frame;
    ControlArray<Line> ln(&frame, "LineBase");
    ln.Load(1);
    ln.Load(2);
    ln.Unload(7);
    ln.Unload(0);
    EXPECT_TRUE(ln.IsLoaded(0));
    EXPECT_EQ(ln.UBound(), 2);
    ln.Unload(2);
    ln.Unload(2);
    EXPECT_EQ(ln.UBound(), 1);
    ln.Load(2);
    EXPECT_EQ(ln.Indexes(), (std::vector<int>{0, 1, 2}));
    ln.UnloadAll();
    EXPECT_EQ(ln.UBound(), 0);
    EXPECT_EQ(ln.LoadedCount(), 0);
    tqtest::FlushDeletes();
}

TEST(ControlArray, EventsCarryTheIndexAndTwipsFromTheCorner) {
    QWidget frame;
    frame.resize(800, 600);
    ControlArray<Label> lbl(&frame, "lblMusic");
    lbl(0).Left = 1507;  // not on a whole pixel
    lbl(0).Top = 750;
    lbl.Load(3).Visible = true;
    struct Seen { int index, button, shift; double x, y; };
    std::vector<Seen> seen;
    lbl.MouseDown = [&](int i, int b, int s, double x, double y) { seen.push_back({i, b, s, x, y}); };
    lbl.MouseUp = [&](int i, int b, int s, double x, double y) { seen.push_back({i, b, s, x, y}); };
    QTest::mouseClick(&lbl(3), Qt::RightButton, Qt::ShiftModifier, QPoint(2, 3));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].index, 3);
    EXPECT_EQ(seen[0].button, vbRightButton);
    EXPECT_EQ(seen[0].shift, vbShiftMask);
    // The element's widget starts at pixel 100 (1500 twips); pixel 102 of the
    // frame is 1530 twips, 23 twips right of the element's Left.
    EXPECT_DOUBLE_EQ(seen[0].x, 23);
    EXPECT_DOUBLE_EQ(seen[0].y, 45);
    EXPECT_EQ(seen[1].index, 3);

    // An unloaded element raises nothing any more.
    lbl.Unload(3);
    tqtest::FlushDeletes();
    EXPECT_FALSE(lbl.IsLoaded(3));
}

TEST(ControlArray, CheckBoxClickReachesTheArrayWithItsIndex) {
    QWidget frame;
    frame.resize(400, 300);
    ControlArray<CheckBox> chk(&frame, "chkGroup");
    chk(0).Width = 300;
    chk(0).Height = 300;
    chk.Load(2).Visible = true;
    std::vector<int> clicked;
    chk.Click = [&](int i) { clicked.push_back(i); };
    QTest::mouseClick(&chk(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked, std::vector<int>{2});
    EXPECT_EQ(chk(2).Value, 1);
}

}  // namespace control_array_test
