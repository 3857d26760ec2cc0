// The clearing table and the canvas agree: in every lesson, each array whose
// elements the canvas flags in a column is cleared by that column of the
// lesson's clearing row, so what the student added goes with the lesson and
// nothing else is taken.
#include <gtest/gtest.h>

#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "shell/clearing_table.h"
#include "shell/frm_tonquill.h"
#include "support/fakes.h"

namespace clearing_table_test {

using namespace tq;

TEST(ClearingTable, ClearsEachArrayInTheColumnTheCanvasFlagsItIn) {
    frmTonquill frm;
    struct Use {
        ControlArrayBase* array;
        int column;
        bool mayGoWhole = false;  // the lesson may unload the array whole
    };
    int checked = 0;
    for (int lesson = 1; lesson <= kLessonCount; ++lesson) {
        const CanvasRules& c = Lessons()[lesson].canvas;
        std::vector<Use> uses;
        const std::pair<ControlArrayBase*, const TileRule*> tiles[] = {
            {&frm.lblLetter, &c.letterTiles}, {&frm.lblAs, &c.asTiles},
            {&frm.lblMusic, &c.musicTiles},   {&frm.lblPunc, &c.puncTiles}};
        for (const auto& [array, rule] : tiles)
            if (rule->eraseColumn > 0) uses.push_back({array, rule->eraseColumn});
        if (c.relationTiles) uses.push_back({&frm.lblResult, kResultColumn});
        if (c.clefs != ClefDrag::None) uses.push_back({&frm.ClefSymbol, kClefColumn});
        if (c.barsErased) uses.push_back({&frm.Bar, kBarColumn});
        // Key names and numerals stand beside the ones a generator gives,
        // and a lesson may take them all.
        if (c.keyNameTiles.press != KeyTilePress::None)
            uses.push_back({&frm.ChordSymbol, c.keyNameTiles.column, true});
        if (c.numeralTiles.press != KeyTilePress::None)
            uses.push_back({&frm.ChordRoman, c.numeralTiles.column, true});
        for (const Use& u : uses) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << ", " << u.array->Name().toStdString()
                                            << " in column " << u.column);
            u.array->LoadElement(1);
            g.SymbolInUse(1, u.column) = true;
            u.array->LoadElement(2);  // loaded by a generator, in use in no column
            ClearLessonLeft(frm, lesson);
            EXPECT_FALSE(u.array->IsLoaded(1));
            EXPECT_FALSE(g.SymbolInUse(1, u.column));
            if (!u.mayGoWhole) {
                EXPECT_TRUE(u.array->IsLoaded(2));
            }
            if (u.array->IsLoaded(2)) u.array->Unload(2);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);  // the canvas rows were there to compare
    tqtest::FlushDeletes();
}

}  // namespace clearing_table_test
