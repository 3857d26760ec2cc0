// A dry run takes back every change it saw, and tells which changes a
// tried press made: members written, elements loaded and unloaded, the
// order of the frame's children, the symbols' inner lists, values kept.
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "platform/dry_run.h"
#include "symbols/bar_line.h"
#include "symbols/note.h"

namespace dry_run_test {

using namespace tq;

namespace {

struct Frame {
    QWidget frame;
    ControlArray<Note> notes{&frame, "NoteSymbol"};
    ControlArray<BarLine> bars{&frame, "Bar"};

    Note& Written(int i, double left) {
        Note& n = notes.Load(i);
        n.Left = left;
        n.Top = 900;
        n.Visible = true;
        return n;
    }
    std::vector<QObject*> Order() const {
        std::vector<QObject*> order;
        for (QObject* o : frame.children()) order.push_back(o);
        return order;
    }
};

const auto kEveryMember = [](const Control&, const void*) { return true; };

}  // namespace

TEST(DryRun, PutsBackMembersLoadsUnloadsOrderListsAndKeptValues) {
    Frame f;
    Note& a = f.Written(1, 600);
    Note& b = f.Written(2, 1200);
    BarLine& bar = f.bars.Load(1);
    bar.Add(100);
    int kept = 7;
    const std::vector<QObject*> order = f.Order();
    int pressesOnB = 0;
    f.notes.MouseDown = [&](int i, int, int, double, double) { pressesOnB += i == 2; };
    {
        DryRun run;
        DryRun::Keep(kept);
        kept = 9;
        a.Left = 700;
        a.DotsNumberOf = 1;
        b.Note = 2;
        b.Note = 4;  // written back: no change
        f.notes.Unload(2);
        Note& c = f.Written(3, 1800);
        c.ZOrder(1);
        a.ZOrder(0);
        bar.Add(200);
        bar.StandAside(45);

        EXPECT_FALSE(f.notes.IsLoaded(2));
        EXPECT_EQ(f.notes.UBound(), 3);
        const std::vector<Control*> changed = run.Changed(kEveryMember);
        EXPECT_EQ(changed, (std::vector<Control*>{&a, &bar}));
        EXPECT_EQ(run.Loaded(), (std::vector<Control*>{&c}));
        EXPECT_EQ(run.Unloaded(), (std::vector<Control*>{&b}));
        EXPECT_TRUE(run.Differs(&a.Left));
        EXPECT_FALSE(run.Differs(&b.Note));
        EXPECT_FALSE(run.Differs(&a.Top));
    }
    EXPECT_EQ(kept, 7);
    EXPECT_DOUBLE_EQ(a.Left, 600);
    EXPECT_EQ(a.DotsNumberOf, 0);
    ASSERT_TRUE(f.notes.IsLoaded(2));
    EXPECT_EQ(&f.notes(2), &b);
    EXPECT_TRUE(b.isVisibleTo(&f.frame));
    EXPECT_FALSE(f.notes.IsLoaded(3));
    EXPECT_EQ(f.notes.UBound(), 2);
    EXPECT_EQ(bar.SegmentCount(), 1);
    EXPECT_DOUBLE_EQ(bar.Left, 0);
    // The note put back takes its presses again.
    f.notes(2).onMouseDown(1, 0, 10, 10);
    EXPECT_EQ(pressesOnB, 1);
    // Front to back as before (the note loaded and taken back is gone at
    // the next turn of the event loop; the others keep their order).
    std::vector<QObject*> now;
    for (QObject* o : f.Order())
        if (std::find(order.begin(), order.end(), o) != order.end()) now.push_back(o);
    EXPECT_EQ(now, order);
}

TEST(DryRun, AWatchedRunKeepsItsChangesAndTellsThem) {
    Frame f;
    Note& a = f.Written(1, 600);
    f.Written(2, 1200);
    {
        DryRun watch(DryRun::Mode::Watch);
        EXPECT_FALSE(DryRun::TriesOnly());
        a.Top = 975;
        f.notes.Unload(2);
        EXPECT_EQ(watch.Changed(kEveryMember), (std::vector<Control*>{&a}));
        EXPECT_EQ(watch.Unloaded().size(), 1u);
    }
    EXPECT_DOUBLE_EQ(a.Top, 975);
    EXPECT_FALSE(f.notes.IsLoaded(2));
    // A tried run inside a watched one takes back only its own changes.
    {
        DryRun watch(DryRun::Mode::Watch);
        a.Left = 650;
        {
            DryRun tried;
            EXPECT_TRUE(DryRun::TriesOnly());
            a.Left = 700;
        }
        EXPECT_DOUBLE_EQ(a.Left, 650);
    }
    EXPECT_DOUBLE_EQ(a.Left, 650);
}

}  // namespace dry_run_test
