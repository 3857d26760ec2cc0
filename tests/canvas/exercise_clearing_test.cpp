// Clearing an exercise by named in-use columns: each array loses exactly the
// elements its own column flags, a column named without an array loses its
// flags only, and the arrays of the exercise as a whole are emptied.
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "platform/basic_controls.h"
#include "support/fakes.h"

namespace exercise_clearing_test {

using namespace tq;

std::vector<int> LoadedPast0(const ControlArray<Label>& a) {
    auto v = a.Indexes();
    v.erase(v.begin());  // the template stays
    return v;
}

TEST(ExerciseClearing, EachArrayGoesByItsOwnColumnAndTheRestWhole) {
    g = Shared{};
    {
        QWidget frame;
        ControlArray<Label> notes(&frame, "notes"), tiles(&frame, "tiles"), staves(&frame, "staves");
        for (int i : {1, 2, 3, 5}) notes.Load(i);
        for (int i : {1, 2, 4}) tiles.Load(i);
        for (int i : {1, 3}) staves.Load(i);
        // Notes flagged in the note column, tiles in column 6: a tile index
        // flagged in the note column is not the tiles' to lose.
        for (int i : {1, 3}) g.SymbolInUse(i, kNoteColumn) = true;
        for (int i : {2, 4}) g.SymbolInUse(i, 6) = true;
        g.SymbolInUse(150, kClefColumn) = true;  // a column named without an array
        g.SymbolInUse(7, kRomanColumn) = true;   // a column not named at all

        ClearExercise({{kNoteColumn, &notes}, {kClefColumn}, {6, &tiles}}, {&staves, nullptr});

        EXPECT_EQ(LoadedPast0(notes), (std::vector<int>{2, 5}));
        EXPECT_EQ(LoadedPast0(tiles), (std::vector<int>{1}));
        EXPECT_TRUE(LoadedPast0(staves).empty());
        for (int column : {kNoteColumn, kClefColumn, 6})
            for (int i = 0; i <= kMaxSymbolIndex; ++i) EXPECT_FALSE(g.SymbolInUse(i, column)) << column << "," << i;
        EXPECT_TRUE(g.SymbolInUse(7, kRomanColumn));
    }
    tqtest::FlushDeletes();
}

}  // namespace exercise_clearing_test
