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

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "platform/basic_controls.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "symbols/engraving.h"
#include "symbols/note.h"
#include "support/note_ink.h"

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

// Lessons 40, 41, 44, 46 and 47 lay out two rows of staves with the given
// intervals' answer lines and tiles (in 41 the names to write) between
// them: a note written on the third leger line under the upper staff or the
// space under it, or on the third leger line over the lower staff or the
// space over it, keeps two white pixels (the faint edges of ink counted)
// from every line, tile and name. 40 and 46 share 44's and 47's layout.
class IntervalAnswerRows : public IntervalLessonTest, public testing::WithParamInterface<int> {};

TEST_P(IntervalAnswerRows, NotesOnTheOuterLegerLinesKeepTwoWhitePixelsFromLinesTilesAndNames) {
    const int lesson = GetParam();
    Open(lesson, Mode::Practice);
    ClickPaletteButton(PaletteId::Notes, "Whole");
    // Segments 2..14 hold the given row's items, 16..28 the student's; the
    // third leger line and the space past it in turn.
    std::vector<int> written;
    const auto press = [&](const Staff& staff, int step) {
        const std::vector<int> before = LoadedInUse(frm.NoteSymbol, kNoteColumn);
        ClickAt(staff.Left + 500, StepY(staff, step));
        for (int i : LoadedInUse(frm.NoteSymbol, kNoteColumn))
            if (std::find(before.begin(), before.end(), i) == before.end()) written.push_back(i);
    };
    for (int s = 2; s <= 28; ++s)
        if (s != 15) press(frm.StaffLines(s), s > 15 ? 14 + s % 2 : -6 - s % 2);
    ASSERT_GE(written.size(), 13u);
    for (int k = 0; k < kMostLines; ++k) {
        const QSet<int> before = LoadedTiles();
        ClickPaletteButton(PaletteId::Intervals, "3rd");
        if (LoadedTiles() == before) break;
    }
    std::vector<const Control*> words;
    for (int m = 1; m <= frm.LineBase.UBound(); ++m)
        if (frm.LineBase.IsLoaded(m) && frm.LineBase(m).Visible) words.push_back(&frm.LineBase(m));
    for (ControlArray<Label>* labels : {&frm.lblLetter, &frm.lblLetter2})
        for (int t = 1; t <= labels->UBound(); ++t)
            if (labels->IsLoaded(t) && (*labels)(t).Visible) words.push_back(&(*labels)(t));
    ASSERT_GE(words.size(), 13u);
    std::string faults;
    for (int n : written)
        for (const Control* c : words)
            if (const int white = WhitePixelsBetweenWhole(frm.NoteSymbol(n), *c, kAnyInk); white < 2)
                faults += "\n  the note on segment " + frm.NoteSymbol(n).Tag.v().toStdString() + " and " +
                          c->objectName().toStdString() + ": " + std::to_string(white);
    EXPECT_TRUE(faults.empty()) << "lesson " << lesson << ", white pixels between" << faults;
}

INSTANTIATE_TEST_SUITE_P(Lessons, IntervalAnswerRows, testing::Values(41, 44, 47),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Lesson" + std::to_string(info.param);
                         });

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
