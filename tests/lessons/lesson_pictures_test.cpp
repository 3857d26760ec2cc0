// Every lesson as the student meets it on a 1024 x 768 screen: the whole
// main window with the palettes the lesson shows, one exercise opened from
// the lesson list and graded unanswered, so that the picture holds the
// exercise and the mark of every item. One reference picture per lesson,
// under lessons/golden.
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

// The screen the palettes' designed places are drawn for.
const QRect kPictureScreen(0, 0, 1024, 768);

// A window as the window manager frames it: a grey title bar with its
// caption and thin grey borders (the offscreen platform draws no frames).
void DrawFramed(QPainter& painter, const QRect& client, const QImage& picture, const QString& caption) {
    const QMargins m = tq::TypicalFrameMargins();
    const QRect frame = client.marginsAdded(m);
    painter.fillRect(frame, Qt::darkGray);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(frame.left() + 4, frame.top(), frame.width() - 8, m.top()), Qt::AlignVCenter | Qt::AlignLeft,
                     caption);
    painter.drawImage(client.topLeft(), picture);
}

// The screen as the student sees it: the main window where it opens by
// itself, each palette over it at its own place, framed.
QImage WindowWithPalettes(tq::frmTonquill& frm) {
    QImage img(kPictureScreen.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter painter(&img);
    DrawFramed(painter, frm.geometry(), frm.grab().toImage(), frm.windowTitle());
    const QMargins m = tq::TypicalFrameMargins();
    for (const tq::PaletteInfo& info : tq::Palettes()) {
        tq::PaletteWindow* p = tq::ExistingPalette(info.id);
        if (!p || !p->isVisible()) continue;
        // The window manager puts the frame where the palette was moved to.
        const QRect client(p->pos() + QPoint(m.left(), m.top()), p->size());
        DrawFramed(painter, client, p->grab().toImage(), p->windowTitle());
    }
    return img;
}

class LessonPicture : public LessonTest, public testing::WithParamInterface<int> {};

TEST_P(LessonPicture, OpenedAndGradedUnanswered) {
    const int lesson = GetParam();
    tq::SetAvailableScreen(kPictureScreen);
    tq::ShowMainWindow(frm);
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
