// The table of symbols in use: where a new symbol goes, how the phrase-mark
// cursor steps, and what each clearing routine leaves behind.
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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

// Every clearing routine, by how many arrays it clears by column and how many
// it takes: the column arrays lose exactly their flagged elements, the
// column's flags go (given array or not), the other arrays are emptied, and
// no template is touched.
TEST_F(SymbolsInUseTest, ClearingRoutinesLeaveWhatTheyShould) {
    using Call = std::function<void(std::vector<ControlArrayBase*>&)>;
    struct Routine { const char* name; int byColumn, count; Call call; };
    const Routine routines[] = {
        {"UnloadSymbols1", 1, 7, [](auto& v) { UnloadSymbols1(v[0], v[1], v[2], v[3], v[4], v[5], v[6]); }},
        {"UnloadSymbols2", 2, 10,
         [](auto& v) { UnloadSymbols2(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]); }},
        {"UnloadSymbols3", 3, 10,
         [](auto& v) { UnloadSymbols3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]); }},
        {"UnloadSymbols5", 5, 15,
         [](auto& v) {
             UnloadSymbols5(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                            v[14]);
         }},
        {"UnloadSymbols7", 7, 15,
         [](auto& v) {
             UnloadSymbols7(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                            v[14]);
         }},
    };
    for (const Routine& r : routines) {
        SCOPED_TRACE(r.name);
        g = Shared{};
        arrays_.clear();
        std::vector<ControlArrayBase*> args;
        for (int k = 1; k <= r.count; ++k) {
            auto& a = NewArray();
            if (k <= r.byColumn) Fill(a, {1, 2, 3, 5}, {1, 3, 5}, k);  // 2 is loaded but not registered
            else Fill(a, {1, 2, 4}, {}, 0);
            args.push_back(&a);
        }
        // A flag of the first column above the array's elements, and one of
        // the column after the last cleared one, which must stay.
        g.SymbolInUse(150, 1) = true;
        g.SymbolInUse(4, r.byColumn + 1) = true;
        // The last column array is left out: its column's flags go all the same.
        g.SymbolInUse(9, r.byColumn) = true;
        args[static_cast<size_t>(r.byColumn - 1)] = nullptr;
        r.call(args);

        for (int k = 1; k <= r.count; ++k) {
            const auto& a = *arrays_[static_cast<size_t>(k - 1)];
            if (k == r.byColumn) EXPECT_EQ(Loaded(a), (std::vector<int>{1, 2, 3, 5})) << "left out, untouched";
            else if (k < r.byColumn) EXPECT_EQ(Loaded(a), std::vector<int>{2}) << "array " << k;
            else EXPECT_TRUE(Loaded(a).empty()) << "array " << k;
            EXPECT_TRUE(a.IsLoaded(0));
        }
        for (int column = 1; column <= r.byColumn; ++column)
            for (int i = 0; i <= kMaxSymbolIndex; ++i) EXPECT_FALSE(g.SymbolInUse(i, column)) << column << "," << i;
        EXPECT_TRUE(g.SymbolInUse(4, r.byColumn + 1));
    }
}

TEST_F(SymbolsInUseTest, UnloadSymbolsExClearsOnlyTheFlagsOfWhatItUnloads) {
    auto& a1 = NewArray();
    auto& a2 = NewArray();
    auto& a3 = NewArray();
    auto& a4 = NewArray();
    Fill(a1, {1, 2}, {}, 0);
    Fill(a2, {3}, {}, 0);
    Fill(a3, {1, 2, 3}, {1, 3}, 1);
    Fill(a4, {1, 5}, {}, 0);
    g.SymbolInUse(7, 1) = true;  // another family's column-1 element, not in a3
    g.SymbolInUse(2, 2) = true;
    UnloadSymbolsEx(a1, a2, a3, a4);
    EXPECT_TRUE(Loaded(a1).empty());
    EXPECT_TRUE(Loaded(a2).empty());
    EXPECT_TRUE(Loaded(a4).empty());
    EXPECT_EQ(Loaded(a3), std::vector<int>{2});
    EXPECT_FALSE(g.SymbolInUse(1, 1));
    EXPECT_FALSE(g.SymbolInUse(3, 1));
    EXPECT_TRUE(g.SymbolInUse(7, 1));
    EXPECT_TRUE(g.SymbolInUse(2, 2));
}

// A flagged index whose element is gone, and gaps in an array unloaded whole,
// are passed over.
TEST_F(SymbolsInUseTest, MissingElementsAreSkipped) {
    auto& a1 = NewArray();
    auto& a2 = NewArray();
    Fill(a1, {1}, {1, 2, 3}, 1);
    Fill(a2, {1, 4}, {}, 0);
    UnloadSymbols2(&a1, nullptr, &a2);
    EXPECT_TRUE(Loaded(a1).empty());
    EXPECT_TRUE(Loaded(a2).empty());
    EXPECT_FALSE(g.SymbolInUse(2, 1));
}

}  // namespace

}  // namespace symbols_in_use_test
