// The answer tiles of the lessons that name intervals under a staff stand
// clear of the notes above them: every line answered with the intervals
// palette, in every clef the lessons draw, each tile's box keeps two white
// pixels from every note's ink (heads on leger lines far below the bass
// staff, their leger lines and signs). Measured on the drawn frame as a
// 1024 x 768 and a 1366 x 768 screen lay the window out.
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lessons/intervals/interval_lesson_fixture.h"
#include "platform/basic_controls.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "symbols/engraving.h"
#include "symbols/note.h"

namespace tqtest {
namespace interval_tile_clearance_test {

namespace {

using namespace tq;

constexpr unsigned kSeeds[] = {20261212u, 1u, 2u, 3u, 4u, 5u, 6u, 7u};
constexpr int kMostLines = 20;

using Param = std::tuple<int, QSize>;

class IntervalTileClearance : public IntervalLessonTest, public testing::WithParamInterface<Param> {
protected:
    void SetUp() override { SetAvailableScreen(QRect(QPoint(), std::get<1>(GetParam()))); }
    void TearDown() override { SetAvailableScreen(QRect()); }
};

TEST_P(IntervalTileClearance, EveryTileKeepsTwoWhitePixelsFromTheNotes) {
    const int lesson = std::get<0>(GetParam());
    int tiles = 0;
    for (unsigned seed : kSeeds) {
        Open(lesson, Mode::Practice, seed);
        const int last = Lessons()[lesson].rules.finalCounter;
        for (int counter = 2; counter < last; ++counter) {
            Randomize(seed + static_cast<unsigned>(counter));
            Generate(counter);
            // Every line answered: each press of a number puts its tile on
            // the next free line.
            for (int k = 0; k < kMostLines; ++k) {
                const QSet<int> before = LoadedTiles();
                ClickPaletteButton(PaletteId::Intervals, "3rd");
                if (LoadedTiles() == before) break;
            }
            const std::string where = "seed " + std::to_string(seed) + " exercise " + std::to_string(counter - 1);
            for (int t : LoadedTiles()) {
                const Label& tile = frm.lblLetter(t);
                if (!tile.Visible) continue;
                ++tiles;
                const QRectF box(tile.Left, tile.Top, tile.Width, tile.Height);
                for (const Note* n : ShownNotesOf(frm.fraLesson0))
                    for (const QRectF& r : n->InkRects())
                        EXPECT_GE(symbols::WhitePixelsApart(box, r), 2)
                            << where << ": " << tile.objectName().toStdString() << " \"" << tile.Caption.v().toStdString()
                            << "\" (" << box.top() << ".." << box.bottom() << ") and "
                            << n->objectName().toStdString() << " (" << r.top() << ".." << r.bottom() << ")";
            }
        }
    }
    EXPECT_GT(tiles, 0);
}

std::vector<Param> Params() {
    std::vector<Param> params;
    for (int lesson : {37, 39, 43, 48, 52})
        for (QSize screen : {QSize(1024, 768), QSize(1366, 768)}) params.push_back({lesson, screen});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Lessons, IntervalTileClearance, testing::ValuesIn(Params()),
                         [](const testing::TestParamInfo<Param>& info) {
                             const QSize s = std::get<1>(info.param);
                             return "Lesson" + std::to_string(std::get<0>(info.param)) + "At" +
                                    std::to_string(s.width()) + "x" + std::to_string(s.height());
                         });

}  // namespace

}  // namespace interval_tile_clearance_test
}  // namespace tqtest
