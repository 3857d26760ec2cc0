// Lessons 60, 63 and 64 as the student sees them: one exercise of each
// answered the student's way and graded, with one mistake each.
#include <QImage>
#include <gtest/gtest.h>

#include "common/values.h"
#include "lessons/triads/triad_kinds.h"
#include "lessons/triads/triad_quality.h"
#include "lessons/triads/triad_writer.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"

namespace triads_described_golden_test {

using namespace tq;

namespace {

struct TriadPictures : tqtest::TriadLessonTest {
    QImage LessonFrame(int height) {
        QImage img(13800 / 15, height / 15, QImage::Format_RGB32);
        img.fill(Qt::white);
        frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
        return img;
    }
};

}  // namespace

// Exercise 3: diminished triads by a note and its role, in the treble clef;
// bar c's fifth left natural.
TEST_F(TriadPictures, Lesson60Exercise3Graded) {
    OpenAt(60, 4, Mode::Practice);
    for (int b = 2; b <= 8; ++b) {
        std::vector<tqtest::ChordNote> notes = ExpectedTriad(b, 0, false);
        if (b == 4) notes[2].accidental = tq::accNone;
        WriteChord(b, notes);
    }
    PressStop();
    tqtest::ExpectMatchesGolden(LessonFrame(4650), "lessons/triads/golden", "lesson60_exercise3");
}

// Exercise 1: four rows in the treble clef, one bar left untouched.
TEST_F(TriadPictures, Lesson63Exercise1Graded) {
    OpenAt(63, 2, Mode::Practice);
    MusicKey spelled;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            if (r == 2 && c == 3) continue;
            spelled.KeyScale = frm.ChordSymbol(r + 1).KeyScale.v();
            spelled.RomanNumber = 1;
            spelled.ChordRaisedNotes = ColumnAlteration(c, false).raised;
            spelled.ChordLoweredNotes = ColumnAlteration(c, false).lowered;
            const int root = spelled.GetRootNote();
            const int third = LetterAbove(root, 2), fifth = LetterAbove(root, 4);
            AddToNote(4 * (r - 1) + c, 0,
                      {{third, 2, spelled.GetNoteAccidental(third)}, {fifth, 4, spelled.GetNoteAccidental(fifth)}});
        }
    PressStop();
    ASSERT_EQ(Score(), "93%");
    // The four rows whole, each with its three leger lines either way.
    tqtest::ExpectMatchesGolden(LessonFrame(8100), "lessons/triads/golden", "lesson63_exercise1");
}

// Exercise 1: the signature, the seven triads and their kinds, one kind
// wrong.
TEST_F(TriadPictures, Lesson64Exercise1Graded) {
    Open(64, Mode::Practice);
    WriteSignature(2, frm.ChordSymbol(2).KeyScale);
    const char* keys[] = {"Plus", "Minus", "Aug", "Dim"};
    for (int m = 1; m <= 7; ++m) {
        WriteChord(m + 1, ExpectedTriad(frm.ChordRoman(m), 0, true));
        const int kind = m == 6 ? 0 : static_cast<int>(*DiatonicTriadKind(m, 0));
        ClickPaletteButton(PaletteId::Intervals, keys[kind]);
    }
    PressStop();
    ASSERT_EQ(Score(), "93%");
    tqtest::ExpectMatchesGolden(LessonFrame(4650), "lessons/triads/golden", "lesson64_exercise1");
}

}  // namespace triads_described_golden_test
