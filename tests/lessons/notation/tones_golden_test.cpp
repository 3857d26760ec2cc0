// Lessons 5 and 8 as the student sees them: one exercise each, answered and
// graded the student's way.
#include <QImage>
#include <QMap>
#include <gtest/gtest.h>

#include "lessons/notation/letter_names_fixture.h"
#include "lessons/notation/tones.h"
#include "palettes/palette_tools.h"
#include "support/golden.h"

namespace tones_golden_test {

using namespace tq;

namespace {

QImage LessonFrame(frmTonquill& frm, int widthTwips, int heightTwips) {
    QImage img(widthTwips / 15, heightTwips / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    return img;
}

using TonesPicture = tqtest::LetterNamesTest;

}  // namespace

// Lesson 5 in the bass clef at exercise 2: seven pairs named, the fourth
// wrongly (both its notes red), the last three left empty, and graded.
TEST_F(TonesPicture, Lesson5GradedExercise) {
    OpenAt(5, 3, Mode::Practice);
    // Tones named by the checker's own rule: the first that names the pair.
    auto tone = [&](int j) {
        const tq::Note& a = frm.NoteSymbol(2 * j - 1);
        const tq::Note& b = frm.NoteSymbol(2 * j);
        for (const char* t : {"WT", "DS", "CS"})
            if (NamesTone(t, a.Tag, a.AccidentalName, b.Tag, b.AccidentalName)) return QString(t);
        return QString();
    };
    static const QMap<QString, QString> kKeys = {{"WT", "Whole"}, {"CS", "Chromatic"}, {"DS", "Diatonic"}};
    for (int j = 1; j <= 7; ++j) {
        const QString right = tone(j);
        ClickPaletteButton(PaletteId::Misc, kKeys.value(j == 4 ? (right == "WT" ? "CS" : "WT") : right));
    }
    PressStop();
    ASSERT_EQ(Score(), "60%");
    tqtest::ExpectMatchesGolden(LessonFrame(frm, 14100, 2700), "lessons/notation/golden", "lesson5_exercise2");
}

// Lesson 8 at exercise 13: groups of two to four, longer values and dots
// among them, beams over the eighths and sixteenths; twelve boxes answered,
// one wrongly, and graded.
TEST_F(TonesPicture, Lesson8GradedExercise) {
    OpenAt(8, 14, Mode::Practice);
    static const char* kKeys[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth"};
    for (int g = 1; g <= 12; ++g) {
        int sum = 0;
        for (int k = 1; k <= frm.NoteSymbol.UBound(); ++k)
            if (frm.NoteSymbol(k).Tag.v() == QString::number(g)) sum += frm.NoteSymbol(k).noteValue();
        // The value, plain or dotted, of the group's length.
        int code = 0;
        bool dotted = false;
        for (int c = 4; c >= 0; --c)
            for (bool dot : {false, true})
                if ((8192 >> c) + (dot ? 4096 >> c : 0) == sum) {
                    code = c;
                    dotted = dot;
                }
        ClickPaletteButton(PaletteId::Notes, kKeys[g == 6 ? (code + 1) % 5 : code]);
        if (dotted) {
            tq::Note& answer = frm.NoteSymbol2(frm.NoteSymbol2.UBound());
            if (!KeyPressed(frm, PaletteId::Notes, "Dot")) ClickPaletteButton(PaletteId::Notes, "Dot");
            // On its head: the stem of the answer above may hang down over
            // the top of this answer's box.
            const QPointF head = answer.HeadRect().center();
            Click(answer, head.x() - answer.Left, head.y() - answer.Top);
            ASSERT_EQ(answer.DotsNumberOf, 1) << g;
        }
    }
    PressStop();
    ASSERT_EQ(Score(), "61%");
    tqtest::ExpectMatchesGolden(LessonFrame(frm, 14100, 3700), "lessons/notation/golden", "lesson8_exercise13");
}

}  // namespace tones_golden_test
