// The table of symbols in use: where a new symbol goes, how the phrase-mark
// cursor steps, and what clearing leaves behind.
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "platform/basic_controls.h"
#include "support/fakes.h"

namespace symbols_in_use_test {

namespace {

using namespace tq;

class SymbolsInUseTest : public testing::Test {
protected:
    ~SymbolsInUseTest() override {
        arrays_.clear();
        tqtest::FlushDeletes();
    }
    ControlArray<Label>& NewArray() {
        arrays_.push_back(std::make_unique<ControlArray<Label>>(&frame_, QString("a%1").arg(arrays_.size() + 1)));
        return *arrays_.back();
    }
    // Loads the given elements; those in `flagged` are registered in `column`.
    static void Fill(ControlArray<Label>& a, std::vector<int> loaded, std::vector<int> flagged, int column) {
        for (int i : loaded) a.Load(i);
        for (int i : flagged) g.SymbolInUse(i, column) = true;
    }
    static std::vector<int> Loaded(const ControlArray<Label>& a) {
        auto v = a.Indexes();
        v.erase(v.begin());  // the template is always there
        return v;
    }
    QWidget frame_;
    std::vector<std::unique_ptr<ControlArray<Label>>> arrays_;
};

TEST_F(SymbolsInUseTest, FreeIndexIsNeitherFlaggedNorLoaded) {
    auto& a = NewArray();
    EXPECT_EQ(FreeSymbolIndex(a, 2), 1);
    Fill(a, {1, 2, 4}, {1, 4}, 2);  // 2 is loaded by a generator but not registered
    EXPECT_EQ(FreeSymbolIndex(a, 2), 3);
    g.SymbolInUse(3, 2) = true;  // flagged without an element: not free either
    EXPECT_EQ(FreeSymbolIndex(a, 2), 5);
    EXPECT_EQ(FreeSymbolIndex(a, 3), 3);  // other columns keep their own flags
}

TEST_F(SymbolsInUseTest, TwoHundredElementsAreTheLimit) {
    auto& a = NewArray();
    for (int i = 1; i <= 199; ++i) {
        a.Load(i);
        g.SymbolInUse(i, 1) = true;
    }
    EXPECT_EQ(FreeSymbolIndex(a, 1), 200);
    a.Load(200);
    g.SymbolInUse(200, 1) = true;
    EXPECT_EQ(FreeSymbolIndex(a, 1), 0);
    a.Unload(57);
    g.SymbolInUse(57, 1) = false;
    EXPECT_EQ(FreeSymbolIndex(a, 1), 57);
}

TEST_F(SymbolsInUseTest, NextControlStepsAndWraps) {
    auto& a = NewArray();
    // Nothing in use: 0, and the cursor rests at 0.
    g.nCurrentCtl = 3;
    EXPECT_EQ(NextControl(a, 5), 0);
    EXPECT_EQ(g.nCurrentCtl, 0);

    Fill(a, {2, 4, 7}, {2, 4, 7}, 5);
    EXPECT_EQ(NextControl(a, 5), 2);
    EXPECT_EQ(NextControl(a, 5), 4);
    EXPECT_EQ(NextControl(a, 5), 7);
    EXPECT_EQ(NextControl(a, 5), 2);  // past the last one it wraps
    EXPECT_EQ(NextControl(a, 3), 0);  // another column has none

    // The cursor's element and all above it gone: back to the lowest.
    g.nCurrentCtl = 7;
    for (int i : {4, 7}) {
        a.Unload(i);
        g.SymbolInUse(i, 5) = false;
    }
    EXPECT_EQ(NextControl(a, 5), 2);
    // Only the cursor's own element in use: that element again.
    EXPECT_EQ(NextControl(a, 5), 2);
    EXPECT_EQ(g.nCurrentCtl, 2);
}

TEST_F(SymbolsInUseTest, SetMouseDownSetsTheDragFlag) {
    SetMouseDown(true);
    EXPECT_TRUE(g.fMouseIsDown);
    SetMouseDown(false);
    EXPECT_FALSE(g.fMouseIsDown);
}

// A flagged index whose element is gone, and gaps in an array unloaded whole,
// are passed over.
TEST_F(SymbolsInUseTest, MissingElementsAreSkipped) {
    auto& a1 = NewArray();
    auto& a2 = NewArray();
    Fill(a1, {1}, {1, 2, 3}, 1);
    Fill(a2, {1, 4}, {}, 0);
    ClearExercise({{1, &a1}, {2}}, {&a2});
    EXPECT_TRUE(Loaded(a1).empty());
    EXPECT_TRUE(Loaded(a2).empty());
    EXPECT_FALSE(g.SymbolInUse(2, 1));
}

// Tiles that stand one on another are met from the one drawn in front:
// raised or lowered, an element takes its place in the order; those that
// are flagged but not loaded come last, lowest first.
TEST_F(SymbolsInUseTest, InUseFrontFirstFollowsTheStackingNotTheIndex) {
    auto& a = NewArray();
    Fill(a, {1, 2, 3, 5, 6}, {1, 2, 3, 4, 5}, 2);  // 4 is gone, 6 not in use
    EXPECT_EQ(InUseFrontFirst(a, 2), (std::vector<int>{5, 3, 2, 1, 4}));
    a(2).ZOrder(0);
    a(5).ZOrder(1);
    EXPECT_EQ(InUseFrontFirst(a, 2), (std::vector<int>{2, 3, 1, 5, 4}));
    EXPECT_EQ(InUseIndexes(a, 2), (std::vector<int>{1, 2, 3, 4, 5})) << "the index order stays as it was";
}

}  // namespace

}  // namespace symbols_in_use_test
