// The letters a) .. g) over the bars of lessons 54 and 66 name the triad
// under them: each stands with the middle of its ink over the middle of its
// triad's heads (the given triad of 54, wherever a long signature moved it;
// the triad the student writes in 66), not over the bar line its bar starts
// at, where a press aimed at the letter would land in the bar before.
#include <QRectF>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lessons/triads/triad_writer.h"
#include "support/note_ink.h"

namespace tqtest {
namespace item_letters_test {

namespace {

using namespace tq;

// A letter's ink is whole pixels wide, its middle on a pixel edge or a
// pixel's middle: it stands within a pixel and a half of the heads' middle.
constexpr double kCentred = 22.5;

class ItemLetters : public TriadLessonTest {
protected:
    // Letter i (lblAs(i + 7)) over the heads of bar i (staff i + 1).
    void ExpectCentred(int i, const std::string& where) {
        QRectF heads;
        for (int n : InUseNotes())
            if (frm.NoteSymbol(n).Tag.v() == QString::number(i + 1)) heads |= frm.NoteSymbol(n).HeadRect();
        ASSERT_FALSE(heads.isNull()) << where << ": no triad in bar " << i;
        const QRectF letter = PaintedInk(frm.lblAs(i + 7));
        ASSERT_FALSE(letter.isNull()) << where << ": no letter " << i;
        EXPECT_LE(std::abs(letter.center().x() - heads.center().x()), kCentred)
            << where << " letter " << i << ": its middle at " << letter.center().x() << ", its triad's at "
            << heads.center().x();
    }
};

TEST_F(ItemLetters, EachLetterOfLesson54StandsCentredOverItsGivenTriad) {
    // Treble and bass, without and with key signatures.
    for (int counter : {2, 3, 4, 5}) {
        OpenAt(54, counter, Mode::Practice);
        for (int i = 1; i <= 7; ++i) ExpectCentred(i, "lesson 54 counter " + std::to_string(counter));
    }
}

TEST_F(ItemLetters, EachLetterOfLesson66StandsCentredOverTheTriadWrittenUnderIt) {
    for (int counter : {2, 3}) {
        OpenAt(66, counter, Mode::Practice);
        for (int b = 2; b <= 8; ++b)
            WriteChord(b, {{LetterAtStep(2), 2}, {LetterAtStep(4), 4}, {LetterAtStep(6), 6}});
        for (int i = 1; i <= 7; ++i) ExpectCentred(i, "lesson 66 counter " + std::to_string(counter));
    }
}

}  // namespace

}  // namespace item_letters_test
}  // namespace tqtest
