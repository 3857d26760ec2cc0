#include <QWidget>
#include <gtest/gtest.h>

#include "canvas/hit_tests.h"
#include "platform/control_array.h"

namespace hit_tests_test {

using namespace tq;

namespace {

void Place(Control& c, double left, double top, double width, double height) {
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
}

// Two staves of a lesson frame and a note standing on the first.
struct Frame {
    QWidget frame;
    ControlArray<Control> staves{&frame, "StaffLines"};
    ControlArray<Control> notes{&frame, "NoteSymbol"};
    Frame() {
        Place(staves.Load(1), 120, 465, 13000, 1200);   // counted boxes 465..1465 and 1665..2665
        Place(staves.Load(2), 120, 1665, 13000, 1200);
        Place(notes.Load(1), 2000, 300, 585, 1500);
    }
};

}  // namespace

TEST(HitTests, PointInRectExcludesEveryEdge) {
    const HitRect rc{100, 100, 200, 200};
    EXPECT_TRUE(PointInRect(rc, {150, 150}));
    EXPECT_TRUE(PointInRect(rc, {101, 199}));
    for (HitPoint pt : {HitPoint{100, 150}, {200, 150}, {150, 100}, {150, 200}, {50, 150}, {150, 250}})
        EXPECT_FALSE(PointInRect(rc, pt)) << pt.X << "," << pt.Y;
    EXPECT_FALSE(PointInRect({100, 100, 100, 200}, {100, 150}));
    EXPECT_FALSE(PointInRect({100, 100, 200, 100}, {150, 100}));
}

TEST(HitTests, HitTestArrayLeavesOutTheBottomOfEachStaff) {
    Frame f;
    const Control& note = f.notes(1);  // X, Y are taken inside the note: frame = (2000 + X, 300 + Y)
    struct Case { double y; int staff; const char* where; };
    for (const Case& c : {Case{500, 1, "inside staff 1"},
                          {1665 - 201 - 300, 1, "201 twips above the bottom edge"},
                          {1665 - 200 - 300, 0, "on the edge of the counted box"},
                          {1665 - 150 - 300, 0, "150 twips above the bottom edge"},
                          {1600 - 300, 0, "in staff 1's bottom, above staff 2"},
                          {2000 - 300, 2, "inside staff 2"},
                          {465 - 300, 0, "on the top edge"}}) {
        EXPECT_EQ(HitTestArray(100, c.y, note, f.staves), c.staff) << c.where;
    }
    EXPECT_EQ(HitTestArray(-1880, 500, note, f.staves), 0);  // on the left edge, x = 120
    EXPECT_EQ(HitTestArray(-1879, 500, note, f.staves), 1);
}

TEST(HitTests, HitTestArrayReturnsTheFirstOfOverlappingStaves) {
    Frame f;
    f.staves(2).Top = 900;  // its box overlaps staff 1's from 900 to 1465
    EXPECT_EQ(HitTestArray(0, 800, f.notes(1), f.staves), 1);
    EXPECT_EQ(HitTestArray(0, 1200, f.notes(1), f.staves), 2);  // below staff 1's counted box
    // An element that is not loaded is passed over.
    f.staves.Load(3);
    Place(f.staves(3), 120, 4000, 13000, 1200);
    f.staves.Unload(2);
    EXPECT_EQ(HitTestArray(0, 4000, f.notes(1), f.staves), 3);
}

TEST(HitTests, HitTestArrayRoundsToWholeTwipsHalvesToEven) {
    Frame f;
    Control& note = f.notes(1);
    // Staff 1's left edge is 120: a point that rounds to 120 is outside.
    struct Case { double left; int staff; };
    for (const Case& c : {Case{119.5, 0}, {120.5, 0}, {120.6, 1}, {121.5, 1}}) {
        note.Left = c.left;
        EXPECT_EQ(HitTestArray(0, 500, note, f.staves), c.staff) << c.left;
    }
    // A staff whose counted bottom lies at 1464.5 ends at 1464.
    note.Left = 2000;
    f.staves(1).Height = 1199.5;
    EXPECT_EQ(HitTestArray(0, 1463 - 300, note, f.staves), 1);
    EXPECT_EQ(HitTestArray(0, 1464 - 300, note, f.staves), 0);
}

TEST(HitTests, HitTestArrayOnAnEmptyArrayFindsNothing) {
    QWidget frame;
    ControlArray<Control> staves(&frame, "StaffLines");
    Place(staves(0), 0, 0, 13000, 3000);  // the template never counts
    Control base(&frame);
    EXPECT_EQ(HitTestArray(500, 500, base, staves), 0);
}

TEST(HitTests, RightLimitBeforeTheFirstNoteToTheRight) {
    Frame f;
    f.notes.Unload(1);
    Place(f.notes(0), 300, 0, 585, 1500);
    for (int i = 1; i <= 3; ++i) Place(f.notes.Load(i), 1000.0 * i, 300, 585, 1500);
    Control bar(&f.frame);
    struct Case { double left; int limit; const char* where; };
    for (const Case& c : {Case{2500, 2000 + 585 - 30, "between the second and third note"},
                          {2000, 2555, "level with a note: only notes strictly right count"},
                          {1500, 1000 + 585 - 30, "between the first and second note"},
                          {500, 300 + 585 - 30, "left of every note: the template's edge"},
                          {3500, 120 + 13000 - 30, "right of every note: staff 1's edge"}}) {
        bar.Left = c.left;
        EXPECT_EQ(RightLimitBefore(f.notes, bar, f.staves), c.limit) << c.where;
    }
}

TEST(HitTests, RightLimitBeforeGoesByIndexNotByPlace) {
    Frame f;
    Place(f.notes(0), 300, 0, 585, 1500);
    Place(f.notes(1), 3000, 300, 585, 1500);
    Place(f.notes.Load(2), 1000, 300, 585, 1500);
    Control bar(&f.frame);
    bar.Left = 2500;
    // Element 1 is the first right of the bar, so the template stands before it.
    EXPECT_EQ(RightLimitBefore(f.notes, bar, f.staves), 855);
    // An edge that comes to exactly 0 falls back to staff 1.
    Place(f.notes(0), -555, 0, 585, 1500);
    EXPECT_EQ(RightLimitBefore(f.notes, bar, f.staves), 13090);
    // A gap in the array: the loaded element before counts.
    Place(f.notes.Load(4), 4000, 300, 585, 1500);
    f.notes.Load(3);
    f.notes.Unload(3);
    bar.Left = 3500;
    EXPECT_EQ(RightLimitBefore(f.notes, bar, f.staves), 1000 + 585 - 30);
    // Half a twip rounds to even.
    f.notes(2).Width = 584.5;
    EXPECT_EQ(RightLimitBefore(f.notes, bar, f.staves), 1554);
}

TEST(HitTests, RightLimitBeforeWithoutAStaff) {
    QWidget frame;
    ControlArray<Control> notes(&frame, "NoteSymbol");
    ControlArray<Control> staves(&frame, "StaffLines");
    Control bar(&frame);
    bar.Left = 500;
    EXPECT_EQ(RightLimitBefore(notes, bar, staves), 0);
}

}  // namespace hit_tests_test
