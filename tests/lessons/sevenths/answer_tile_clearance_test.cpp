// The answer tiles under the chords of the lessons that solve dominant
// sevenths (74, 78): a root named under every chord keeps two white pixels
// from every note of every chord, in each clef and over many keys, chords
// reaching below the staff's second leger line included. Measured on the
// drawn frame as a 1024 x 768 and a 1366 x 768 screen lay the window out.
#include <QRect>
#include <QRectF>
#include <QSize>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "platform/screen.h"
#include "support/lesson_fixture.h"
#include "symbols/engraving.h"
#include "symbols/music_key.h"
#include "symbols/note.h"

namespace tqtest {
namespace answer_tile_clearance_test {

namespace {

using namespace tq;

constexpr unsigned kSeeds[] = {20261212u, 1u, 2u, 3u, 4u, 5u};
constexpr int kRootColumn = 4;
constexpr int kChords = 7;

using Param = std::tuple<int, QSize>;

class RootTileClearance : public LessonTest, public testing::WithParamInterface<Param> {
protected:
    void SetUp() override { SetAvailableScreen(QRect(QPoint(), std::get<1>(GetParam()))); }
    void TearDown() override { SetAvailableScreen(QRect()); }
};

TEST_P(RootTileClearance, EveryRootTileKeepsTwoWhitePixelsFromTheChords) {
    const int lesson = std::get<0>(GetParam());
    int tiles = 0;
    double lowest = 0;  // the lowest note ink met, below its staff's Top
    for (unsigned seed : kSeeds) {
        Open(lesson, Mode::Practice, seed);
        for (int counter = 2; counter < Lessons()[lesson].rules.finalCounter; ++counter) {
            PrepareGenerator(lesson, counter, seed + static_cast<unsigned>(counter));
            Lessons()[lesson].generate(frm);
            Click(frm.lblPunc(1), 50, 50);
            for (int c = 0; c < kChords; ++c) ClickPaletteButton(PaletteId::LetterNames, "LetterC");
            const std::string where = "seed " + std::to_string(seed) + " exercise " + std::to_string(counter - 1);
            const std::vector<const Note*> notes = ShownNotesOf(frm.fraLesson0);
            for (const Note* n : notes)
                lowest = std::max(lowest, n->InkRect().bottom() - frm.StaffLines(1).Top);
            for (int t : InUseIndexes(frm.ChordRoman, kRootColumn)) {
                if (!frm.ChordRoman.IsLoaded(t) || !frm.ChordRoman(t).Visible) continue;
                const MusicKey& tile = frm.ChordRoman(t);
                ++tiles;
                const QRectF box(tile.Left, tile.Top, tile.Width, tile.Height);
                for (const Note* n : notes)
                    for (const QRectF& r : n->InkRects())
                        EXPECT_GE(symbols::WhitePixelsApart(box, r), 2)
                            << where << ": " << tile.objectName().toStdString() << " (" << box.top() << ".."
                            << box.bottom() << ") and " << n->objectName().toStdString() << " (" << r.top() << ".."
                            << r.bottom() << ")";
            }
        }
    }
    EXPECT_GT(tiles, 0);
    // Chords reaching the second leger line below their staff came: its
    // head ends 1425 twips under the staff's Top.
    if (lesson == 74) {
        EXPECT_GT(lowest, 1425) << "the lowest note ink met";
    }
}

std::vector<Param> Params() {
    std::vector<Param> params;
    for (int lesson : {74, 78})
        for (QSize screen : {QSize(1024, 768), QSize(1366, 768)}) params.push_back({lesson, screen});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Lessons, RootTileClearance, testing::ValuesIn(Params()),
                         [](const testing::TestParamInfo<Param>& info) {
                             const QSize s = std::get<1>(info.param);
                             return "Lesson" + std::to_string(std::get<0>(info.param)) + "At" +
                                    std::to_string(s.width()) + "x" + std::to_string(s.height());
                         });

}  // namespace

}  // namespace answer_tile_clearance_test
}  // namespace tqtest
