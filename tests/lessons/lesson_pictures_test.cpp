// Every lesson as the student meets it: the whole main window with the
// palettes the lesson shows, one exercise opened from the lesson list and
// graded unanswered, so that the picture holds the exercise and the mark of
// every item. One reference picture per lesson, under lessons/golden.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "palettes/palette_windows.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "shell/window_layout.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"

namespace tqtest {
namespace lesson_pictures_test {

namespace {

// The screen the palettes' designed places are drawn for; the main window
// opens centred on it.
constexpr double kPictureScreenWidth = 15360;
constexpr double kPictureScreenHeight = 11520;

// The screen area covered by the main window and the shown palettes, as the
// student sees it: the window centred on the screen, each palette over it at
// its own place, edged in grey (the offscreen platform draws no window
// frames).
QImage WindowWithPalettes(tq::frmTonquill& frm) {
    const QImage window = frm.grab().toImage();
    const QSize screen(tq::TwipsToPixels(kPictureScreenWidth), tq::TwipsToPixels(kPictureScreenHeight));
    const QRect windowPlace(QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2),
                            window.size());
    std::vector<std::pair<QRect, QImage>> palettes;
    QRect covered = windowPlace;
    for (const tq::PaletteInfo& info : tq::Palettes()) {
        tq::PaletteWindow* p = tq::ExistingPalette(info.id);
        if (!p || !p->isVisible()) continue;
        const QRect place = p->geometry().adjusted(-1, -1, 1, 1);
        palettes.emplace_back(place, p->grab().toImage());
        covered |= place;
    }
    QImage img(covered.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.translate(-covered.topLeft());
    painter.drawImage(windowPlace.topLeft(), window);
    for (const auto& [place, picture] : palettes) {
        painter.fillRect(place, Qt::darkGray);
        painter.drawImage(place.topLeft() + QPoint(1, 1), picture);
    }
    return img;
}

class LessonPicture : public LessonTest, public testing::WithParamInterface<int> {};

TEST_P(LessonPicture, OpenedAndGradedUnanswered) {
    const int lesson = GetParam();
    tq::SetScreenSizeTwips(QSizeF(kPictureScreenWidth, kPictureScreenHeight));
    frm.resize(tq::OpeningSize(frm));
    Open(lesson, Mode::Practice);
    ASSERT_TRUE(frm.fraLesson0->Visible);
    PressStop();
    ExpectMatchesGolden(WindowWithPalettes(frm), "lessons/golden", QStringLiteral("lesson%1").arg(lesson, 2, 10, QChar('0')));
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, LessonPicture, testing::Range(1, 99),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace

}  // namespace lesson_pictures_test
}  // namespace tqtest
