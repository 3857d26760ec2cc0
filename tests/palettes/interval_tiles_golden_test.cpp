// Interval tiles as the student sees them on the answer lines: one row per
// interval terminology, numbers from the palette rewritten by the quality
// tools.
#include <QImage>
#include <initializer_list>
#include <gtest/gtest.h>

#include "canvas/label_tiles.h"
#include "common/state.h"
#include "palettes/palette_fixture.h"
#include "support/golden.h"

namespace interval_tiles_golden_test {

using namespace tq;

namespace {

using IntervalTilesPicture = tqtest::PaletteFixture;

TEST_F(IntervalTilesPicture, EveryQualityInEveryTerminology) {
    Enter(43);
    // The tiles go on lines of the picture's own, not on the exercise's.
    for (ControlArrayBase* a : std::initializer_list<ControlArrayBase*>{&frm.NoteSymbol, &frm.NoteSymbol2, &frm.Bar,
                                                                          &frm.LineBase, &frm.ClefSymbol, &frm.StaffLines})
        for (int i = a->UBound(); i >= 1; --i) a->Unload(i);
    // The interval lessons' tile: 660 x 330, 12 points, not bold.
    Label& model = frm.lblLetter(0);
    model.Width = 660;
    model.Height = 330;
    model.FontSize = 12;
    model.FontBold = false;
    struct Tile {
        const char* number;
        const char* quality;
    };
    const Tile row[] = {{"3rd", "Plus"}, {"6th", "Minus"}, {"7th", "Dim"}, {"4th", "Aug"}, {"5th", "Perfect"}};
    constexpr int kColumns = 5;
    for (int term = 1; term <= 3; ++term) {
        g.nIntervalTerm = term;
        for (int c = 0; c < kColumns; ++c) {
            const int i = (term - 1) * kColumns + c + 1;
            Line& line = frm.LineBase.Load(i);
            const double x = 300 + 1000 * c, y = 1000 + 700 * (term - 1);
            line.SetEnds(x, y, x + 675, y);
            line.Visible = true;
            Click(PaletteId::Intervals, row[c].number);
            Click(PaletteId::Intervals, row[c].quality);
            // The tool rewrites the tile as it is picked up; it is dropped
            // where it stands.
            lblLetter_MouseDown(frm, i, 20, 20);
            lblLetter_MouseUp(frm, i, 20, 20);
        }
    }
    ASSERT_EQ(frm.lblLetter.UBound(), 15);
    EXPECT_EQ(frm.lblLetter(15).Caption.v(), "per 5");
    // The lesson list screen shares the frame; a lesson hides it.
    for (Control* c : std::initializer_list<Control*>{frm.lvwLesson, frm.lblPlayer, frm.lblPlayerName, frm.cmdStart,
                                                      frm.cmdHelp, frm.fraLevels})
        c->Visible = false;
    QImage img(5250 / 15, 2700 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "palettes/golden", "interval_tiles");
    tqtest::FlushDeletes();
}

}  // namespace

}  // namespace interval_tiles_golden_test
