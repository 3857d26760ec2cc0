// Lessons 1-4 as the student sees them: the staves, clefs, notes, tiles and
// captions of one exercise, answered and graded the student's way.
#include <QImage>
#include <gtest/gtest.h>

#include "lessons/notation/letter_names_fixture.h"
#include "palettes/palette_tools.h"
#include "players/player_file.h"
#include "support/golden.h"
#include "theory/data_files.h"

namespace letter_names_golden_test {

using namespace tq;

namespace {

// The lesson frame as the student sees it.
QImage LessonFrame(frmTonquill& frm) {
    QImage img(12900 / 15, 4500 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    return img;
}

using LetterNamesPicture = tqtest::LessonTest;
using PlaceNotesPicture = tqtest::PlaceNotesTest;

}  // namespace

// Lesson 1's grand staff at exercise 8: notes on, between and beyond the
// staves; twelve named, one wrongly, and graded.
TEST_F(LetterNamesPicture, Lesson1GradedExercise) {
    ASSERT_TRUE(WriteEncodedFile(PlayerFilePath(), "begin\r\nname=Ann\r\nlesson1=L9S80M7Q9\r\nend\r\n"));
    Open(1, Mode::Practice);
    for (int i = 1; i <= 12; ++i) {
        const QString letter = frm.NoteSymbol(i).Tag;
        ClickPaletteButton(PaletteId::LetterNames, "Letter" + (i == 4 ? (letter == "G" ? "A" : "G") : letter));
    }
    PressStop();
    ASSERT_EQ(Score(), "55%");
    tqtest::ExpectMatchesGolden(LessonFrame(frm), "lessons/notation/golden", "lesson1_exercise8");
}

// Lesson 4 in the tenor clef at exercise 8: notes on and below the staff
// written over fourteen tiles, one a step too high, and graded; the last
// six tiles unanswered.
TEST_F(PlaceNotesPicture, Lesson4GradedExercise) {
    OpenAt(4, 9, Mode::Practice);
    for (int i = 1; i <= 14; ++i) ClickAbove(i, i == 5 ? AnswerStep(i) + 1 : AnswerStep(i));
    PressStop();
    ASSERT_EQ(Score(), "65%");
    ExpectMarked(frm.NoteSymbol(5), "Incorrect note.");
    tqtest::ExpectMatchesGolden(LessonFrame(frm), "lessons/notation/golden", "lesson4_exercise8");
}

}  // namespace letter_names_golden_test
