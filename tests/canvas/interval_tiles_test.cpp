// Interval tiles under the student's mouse: the intervals palette's quality
// buttons are tools that rewrite a pressed tile and pick it up, and the
// eraser takes a tile's quality before the tile.
#include <gtest/gtest.h>

#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "support/fakes.h"
#include "support/lesson_fixture.h"

namespace interval_tiles_test {

using namespace tq;
using P = PaletteId;

namespace {

// Lesson 37 with a generator of the test's own: four answer lines, 1000
// twips apart as the lesson lays them out.
struct IntervalTiles : tqtest::LessonTest {
    static constexpr int kLesson = 37;
    IntervalTiles() {
        UseTestLesson(
            kLesson,
            [](frmTonquill& f) {
                BeginExercise(f);
                for (int i = 1; i <= 4; ++i) {
                    Line& line = f.LineBase.Load(i);
                    const double x = 1170 + 1000 * (i - 1);
                    line.SetEnds(x, 2430, x + 675, 2430);
                    line.Visible = true;
                }
                FinishExerciseLayout(f);
            },
            [](frmTonquill& f) {
                BeginGrading(f);
                FinishGrading(f);
            });
    }
    void Palette(const char* key) { ClickButton(frm, P::Intervals, key); }
    Label& Tile(int i) { return frm.lblLetter(i); }
    // The line (1-4) the tile stands on: its Left at the line's start, its
    // foot above it; 0 when none.
    int LineOf(const Label& tile) const {
        for (int i = 1; i <= frm.LineBase.UBound(); ++i) {
            const Line& line = frm.LineBase(i);
            if (tile.Left == line.X1 && tile.Top == 15 * Int((line.Y1 - tile.Height - 15) / 15)) return i;
        }
        return 0;
    }
    std::vector<int> QualityPictures() {
        std::vector<int> r;
        for (int n = 3; n <= 7; ++n) r.push_back(ShownPalette(P::Intervals)->Toolbar()->Button(n).Image);
        return r;
    }
};

TEST_F(IntervalTiles, QualityToolsRewriteAndPickUpTilesAndTheEraserTakesTheQualityFirst) {
    Open(kLesson, Mode::Practice);
    frm.mnuIntervalTerm[2]->trigger();
    PaletteToolbar& tbr = *ShownPalette(P::Intervals)->Toolbar();
    EXPECT_FALSE(tbr.Button(5).Enabled) << "Dim";
    EXPECT_FALSE(tbr.Button(6).Enabled) << "Aug";
    Palette("5th");
    Palette("3rd");
    Palette("4th");
    ASSERT_EQ(frm.lblLetter.UBound(), 3);

    // With Perfect down a press on "5" makes "P5", and the same gesture
    // carries the tile to the free fourth line. The tool stays.
    Palette("Perfect");
    const Line& fourth = frm.LineBase(4);
    Drag(Tile(1), fourth.X1 + 100, fourth.Y1 - 500);
    EXPECT_EQ(Tile(1).Caption.v(), "P5");
    EXPECT_EQ(LineOf(Tile(1)), 4);
    EXPECT_FALSE(g.fMouseIsDown);
    EXPECT_TRUE(ButtonPressed(frm, P::Intervals, 7));
    // Of two tools down, Major to Perfect, the first counts.
    PressButton(frm, P::Intervals, 4);
    Click(Tile(2), 20, 20);
    EXPECT_EQ(Tile(2).Caption.v(), "m3");
    EXPECT_EQ(LineOf(Tile(2)), 2);

    // With the eraser and no quality down: first the quality, then the tile;
    // erase mode ends with the last tile.
    Palette("Eraser");
    ASSERT_TRUE(frm.EraserMode());
    Click(Tile(1), 20, 20);
    ASSERT_TRUE(frm.lblLetter.IsLoaded(1));
    EXPECT_EQ(Tile(1).Caption.v(), "5");
    Press(Tile(1), 20, 20);
    EXPECT_FALSE(frm.lblLetter.IsLoaded(1));
    EXPECT_FALSE(g.SymbolInUse(1, 1));
    Click(Tile(2), 20, 20);
    EXPECT_EQ(Tile(2).Caption.v(), "3");
    Press(Tile(2), 20, 20);
    EXPECT_TRUE(frm.EraserMode()) << "the 4 is left";
    Press(Tile(3), 20, 20);
    EXPECT_EQ(frm.lblLetter.UBound(), 0);
    EXPECT_FALSE(frm.EraserMode());

    // The terminology chosen in Options gives the pictures and the prefixes.
    frm.mnuIntervalTerm[3]->trigger();
    EXPECT_EQ(QualityPictures(), (std::vector<int>{19, 20, 21, 22, 23}));
    Palette("6th");
    Palette("Minus");
    Click(Tile(1), 20, 20);
    EXPECT_EQ(Tile(1).Caption.v(), "min 6");
    frm.mnuIntervalTerm[1]->trigger();
    EXPECT_EQ(QualityPictures(), (std::vector<int>{10, 11, 12, 13, 14}));
    Click(Tile(1), 20, 20);
    EXPECT_EQ(Tile(1).Caption.v(), "-6");
    tqtest::FlushDeletes();
}

// Without a quality tool and outside erase mode a press only picks the tile
// up: its caption stays.
TEST_F(IntervalTiles, APlainPressOnlyMovesTheTile) {
    Open(kLesson, Mode::Practice);
    Palette("2th");
    Palette("Minus");
    Click(Tile(1), 20, 20);
    ASSERT_EQ(Tile(1).Caption.v(), "-2");
    Palette("7th");  // releases Minor
    const Line& third = frm.LineBase(3);
    Drag(Tile(1), third.X1 + 100, third.Y1 - 500);
    EXPECT_EQ(Tile(1).Caption.v(), "-2");
    EXPECT_EQ(LineOf(Tile(1)), 3);
    Palette("8ve");
    EXPECT_EQ(LineOf(Tile(3)), 1) << "the 8 takes the line the 2 left";
    tqtest::FlushDeletes();
}

}  // namespace

}  // namespace interval_tiles_test
