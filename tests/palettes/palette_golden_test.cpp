// Golden images of the palettes at their designed sizes: every toolbar with
// its pictures (the intervals palette in each terminology; the note palette
// with a tool pressed and buttons disabled) and the time-signature builder
// with its preview raised and sunken.
#include <QImage>

#include "palettes/frm_time.h"
#include "palettes/intervals_palette.h"
#include "palettes/palette_fixture.h"
#include "support/golden.h"

namespace palette_golden_test {

using namespace tq;
using tqtest::PaletteFixture;

namespace {

using PaletteGolden = PaletteFixture;

QImage Picture(QWidget& w) {
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    w.render(&img);
    return img;
}

QString FileName(const char* name) {
    QString s = QString::fromLatin1(name);
    s.remove(QStringLiteral("frm"));
    return s.toLower();
}

}  // namespace

TEST_F(PaletteGolden, Toolbars) {
    for (const PaletteInfo& info : Palettes()) {
        if (info.id == PaletteId::Time || info.id == PaletteId::Intervals) continue;
        PaletteWindow& p = Palette(frm, info.id);
        if (info.id == PaletteId::Notes) {
            p.Toolbar()->SetValue(5, tbrPressed);
            for (int n = 9; n <= 11; ++n) p.Toolbar()->SetEnabled(n, false);
        }
        tqtest::ExpectMatchesGolden(Picture(p), "palettes/golden", FileName(info.name));
    }
}

TEST_F(PaletteGolden, IntervalsInEachTerminology) {
    PaletteWindow& p = Palette(frm, PaletteId::Intervals);
    for (int term = 1; term <= 3; ++term) {
        SetQualityPictures(*p.Toolbar(), term);
        tqtest::ExpectMatchesGolden(Picture(p), "palettes/golden", QStringLiteral("intervals_term%1").arg(term));
    }
}

TEST_F(PaletteGolden, TimeRaisedAndSunken) {
    frmTime& t = TimePalette(frm);
    t.cmdBeat_Click(1);
    t.cmdGroup_Click(1);
    t.cmdValue_Click(2);  // 9/8
    t.ButtonUp();
    tqtest::ExpectMatchesGolden(Picture(t), "palettes/golden", "time_raised");
    t.Metre1_MouseDown();
    t.Metre1_MouseUp();
    tqtest::ExpectMatchesGolden(Picture(t), "palettes/golden", "time_sunken");
}

}  // namespace palette_golden_test
