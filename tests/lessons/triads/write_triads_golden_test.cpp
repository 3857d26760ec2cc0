// Lessons 53 and 62 as the student sees them: the staff of seven bars, the
// items under it, the triads written the student's way and graded.
#include <QImage>
#include <gtest/gtest.h>

#include "lessons/triads/triad_writer.h"
#include "support/golden.h"

namespace write_triads_golden_test {

using namespace tq;

namespace {

struct WriteTriadsPicture : tqtest::TriadLessonTest {
    QImage LessonFrame() {
        QImage img(13800 / 15, 4650 / 15, QImage::Format_RGB32);
        img.fill(Qt::white);
        frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
        return img;
    }
};

}  // namespace

// Exercise 1: major keys in the treble clef, each bar with its signature;
// bar d's triad written in first inversion, red.
TEST_F(WriteTriadsPicture, Lesson53Exercise1Graded) {
    Open(53, Mode::Practice);
    for (int b = 2; b <= 8; ++b) {
        WriteSignature(b, frm.ChordSymbol(b).KeyScale);
        WriteChord(b, ExpectedTriad(b, b == 5 ? 1 : 0, true));
    }
    PressStop();
    ASSERT_EQ(Score(), "92%");
    tqtest::ExpectMatchesGolden(LessonFrame(), "lessons/triads/golden", "lesson53_exercise1");
}

// Exercise 7: minor keys in the treble clef, every triad in its position
// with its accidentals, the leading notes raised.
TEST_F(WriteTriadsPicture, Lesson62Exercise7Graded) {
    OpenAt(62, 8, Mode::Practice);
    for (int b = 2; b <= 8; ++b) WriteChord(b, ExpectedTriad(b, frm.ChordSymbol(b).GetInversion(), false));
    PressStop();
    ASSERT_EQ(Score(), "100%");
    tqtest::ExpectMatchesGolden(LessonFrame(), "lessons/triads/golden", "lesson62_exercise7");
}

}  // namespace write_triads_golden_test
