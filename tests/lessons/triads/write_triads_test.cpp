// Lessons 53 and 62 the student's way: opened at an exercise with a fixed
// seed, key signatures and triads written with the palettes and presses on
// the bars and notes, Stop pressed; scores, marks and saved progress.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_writer.h"
#include "palettes/palette_tools.h"
#include "shell/frm_tonquill.h"
#include "symbols/accidental.h"

namespace write_triads_test {

using namespace tq;

namespace {

struct WriteTriadsTest : tqtest::TriadLessonTest {
    // Every bar's expected triad, in its asked position; bar `skip` gets
    // nothing.
    void WriteAll(bool signature, int skip = 0) {
        for (int b = 2; b <= 8; ++b)
            if (b != skip) WriteExpected(b, frm.ChordSymbol(b).GetInversion(), signature);
    }
    std::vector<int> NotesOf(int b) {
        std::vector<int> r;
        for (int i = 1; i <= frm.NoteSymbol.UBound(); ++i)
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(b)) r.push_back(i);
        return r;
    }
};

}  // namespace

// Lesson 53 offers the whole note and the sharp, flat and natural only. A
// press on a greyed button arms nothing, and the tool chosen before it is
// released too, so the next press on a note or a bar writes nothing.
TEST_F(WriteTriadsTest, ADisabledButtonLeavesNoEarlierToolArmed) {
    Open(53, Mode::Practice);
    const int note = WriteChord(2, {{LetterAtStep(2), 2}}).front();
    ASSERT_NE(note, 0);

    ClickPaletteButton(PaletteId::Accidentals, "Sharp");
    ClickDisabledPaletteButton(PaletteId::Accidentals, "Double Sharp");
    for (const char* key : {"Sharp", "Double Sharp"}) EXPECT_FALSE(KeyPressed(frm, PaletteId::Accidentals, key)) << key;
    EXPECT_EQ(frm.MousePointer(), frmTonquill::kPointerDefault);
    ClickNoteHead(note);
    EXPECT_EQ(frm.NoteSymbol(note).AccidentalName, accNone);

    ClickPaletteButton(PaletteId::Notes, "Whole");
    ClickDisabledPaletteButton(PaletteId::Notes, "Half");
    for (const char* key : {"Whole", "Half"}) EXPECT_FALSE(KeyPressed(frm, PaletteId::Notes, key)) << key;
    const std::vector<int> before = InUseNotes();
    Click(frm.StaffLines(3), 600, 900);
    ClickNoteHead(note);
    EXPECT_EQ(InUseNotes(), before);

    // The tools the lesson gives still work after it.
    WriteAccidental(note, accSharp);
}

TEST_F(WriteTriadsTest, Lesson53EveryTriadRightWithItsSignatureScoresFullMarksAndIsSaved) {
    Open(53, Mode::Test);
    ASSERT_EQ((*frm.lblLessonName)->toPlainText(),
              "53. Write the following triads. Use the correct key signature for each.");
    WriteAll(true);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int b = 2; b <= 8; ++b) {
        ExpectUnmarked(frm.ChordSymbol(b));
        ExpectUnmarked(frm.ChordRoman(b - 1));
        for (int i : NotesOf(b)) ExpectUnmarked(frm.NoteSymbol(i));
    }
    EXPECT_EQ(frm.nExerciseCounter, 3);
    EXPECT_EQ(SavedLine(53), "L3S100M1Q1");
}

// A right signature under a wrong triad earns the signature's half; a wrong
// signature fails its item without judging its notes, which lose the marks
// an earlier grading left.
TEST_F(WriteTriadsTest, Lesson53HalfAnItemForARightSignatureOverAWrongTriad) {
    Open(53, Mode::Practice);
    const std::string before = SavedLine(53).toStdString();
    WriteAll(true, 4);
    WriteSignature(4, frm.ChordSymbol(4).KeyScale);
    WriteChord(4, ExpectedTriad(4, 1, true));  // the first inversion
    PressStop();
    EXPECT_EQ(Score(), "92%");
    ExpectMarked(frm.ChordSymbol(4), "Incorrect triad.");
    ExpectMarked(frm.ChordRoman(3), "Incorrect triad.");
    for (int i : NotesOf(4)) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
    EXPECT_EQ(SavedLine(53).toStdString(), before) << "nothing is saved in practice mode";
}

TEST_F(WriteTriadsTest, Lesson53AWrongSignatureFailsItsItemAndItsNotesAreNotJudged) {
    Open(53, Mode::Practice);
    // A bar whose key has a signature, written without it: its notes spell
    // the triad with the signature's signs missing.
    int b = 2;
    while (b <= 8 && frm.ChordSymbol(b).KeyScale == 0) ++b;
    ASSERT_LE(b, 8);
    WriteAll(true, b);
    const std::vector<int> notes = WriteChord(b, ExpectedTriad(b, 0, true));
    for (int i : notes) {
        frm.NoteSymbol(i).ForeColor = ErrorColor;
        frm.NoteSymbol(i).ToolTipText = "left";
    }
    PressStop();
    EXPECT_EQ(Score(), "85%");
    ExpectMarked(frm.ChordSymbol(b), "Incorrect triad.");
    ExpectMarked(frm.ChordRoman(b - 1), "Incorrect triad.");
    for (int i : notes) ExpectUnmarked(frm.NoteSymbol(i));

    // A wrong sign: the bar's signs read "Incorrect Key Signature.".
    WriteSignature(b, frm.ChordSymbol(b).KeyScale > 0 ? -1 : 1);
    PressStop();
    for (int s = 1; s <= frm.KeySign.UBound(); ++s)
        if (frm.KeySign.IsLoaded(s) && frm.KeySign(s).Tag.v() == QString::number(b))
            ExpectMarked(frm.KeySign(s), "Incorrect Key Signature.");
}

TEST_F(WriteTriadsTest, Lesson53Exercise5OneInvertedTriadCostsItsItem) {
    OpenAt(53, 6, Mode::Test);
    ASSERT_EQ((*frm.lblLessonName)->toPlainText(),
              "53. Write the following triads. Use accidentals instead of a key signature.");
    WriteAll(false, 6);
    const std::vector<int> inverted = WriteChord(6, ExpectedTriad(6, 2, false));
    // A key signature written in an accidentals exercise counts for nothing.
    WriteSignature(2, 3);
    PressStop();
    EXPECT_EQ(Score(), "85%");
    ExpectMarked(frm.ChordSymbol(6), "Incorrect triad.");
    ExpectMarked(frm.ChordRoman(5), "Incorrect triad.");
    for (int i : inverted) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
    ExpectUnmarked(frm.ChordSymbol(2));
}

// Nothing written scores nothing, also on a bar of C major or A minor,
// whose signature is no sign.
TEST_F(WriteTriadsTest, Lesson53NothingWrittenScoresNothing) {
    Open(53, Mode::Practice);
    bool keyWithoutSigns = false;
    for (int b = 2; b <= 8; ++b) keyWithoutSigns = keyWithoutSigns || frm.ChordSymbol(b).KeyScale == 0;
    ASSERT_TRUE(keyWithoutSigns);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int b = 2; b <= 8; ++b) ExpectMarked(frm.ChordSymbol(b), "Incorrect triad.");
}

// Exercise 3 of lesson 62 asks for minor triads over their signatures: a
// leading note left to the signature is not raised, and the item earns only
// its signature's half.
TEST_F(WriteTriadsTest, Lesson62ALeadingNoteLeftToTheSignatureFailsItsItem) {
    OpenAt(62, 4, Mode::Test);
    ASSERT_EQ((*frm.lblLessonName)->toPlainText(),
              "62. Write the following triads in close position, using the correct key signature.");
    int b = 2;
    while (b <= 8 && frm.ChordSymbol(b).ChordRaisedNotes == 0) ++b;
    ASSERT_LE(b, 8) << "no item holds the leading note";
    const MusicKey& chord = frm.ChordSymbol(b);
    ASSERT_EQ(chord.ScaleMode, 1);
    WriteAll(true, b);
    std::vector<tqtest::ChordNote> unraised = ExpectedTriad(b, chord.GetInversion(), true);
    for (tqtest::ChordNote& n : unraised) n.accidental = accNone;
    WriteSignature(b, chord.KeyScale);
    const std::vector<int> notes = WriteChord(b, unraised);
    PressStop();
    EXPECT_EQ(Score(), "92%");
    ExpectMarked(frm.ChordSymbol(b), kIncorrectTriad);
    for (int i : notes) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
    const int counter = frm.nExerciseCounter;
    const QString saved = SavedLine(62);

    // Raised afterwards: a second Stop regrades, but only the score's tool
    // tip changes.
    const std::vector<tqtest::ChordNote> right = ExpectedTriad(b, chord.GetInversion(), true);
    for (size_t k = 0; k < right.size(); ++k)
        if (right[k].accidental != accNone) {
            ClickPaletteButton(PaletteId::Accidentals, right[k].accidental == accSharp     ? "Sharp"
                                                       : right[k].accidental == accNatural ? "Natural"
                                                                                           : "Double Sharp");
            Click(frm.NoteSymbol(notes[k]), 695, 1020);
        }
    PressStop();
    EXPECT_EQ(Score(), "92%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    ExpectUnmarked(frm.ChordSymbol(b));
    EXPECT_EQ(frm.nExerciseCounter, counter);
    EXPECT_EQ(SavedLine(62), saved);
}

TEST_F(WriteTriadsTest, Lesson62Exercise7EveryTriadInItsPositionWithAccidentals) {
    OpenAt(62, 8, Mode::Practice);
    WriteAll(false);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int b = 2; b <= 8; ++b) ExpectUnmarked(frm.ChordSymbol(b));
}

// A key signature pressed sign by sign at ordinary spacing, each press a few
// pixels right of the last, lands on the signs already written, and the first
// sign of a bar on the control of the bar line before it: with Sharp or Flat
// in force each press still adds its sign, on its own row, in the next
// column.
TEST_F(WriteTriadsTest, Lesson62SignaturePressedSignBySignOverItsOwnSignsKeepsEverySign) {
    OpenAt(62, 1, Mode::Practice);
    struct Case {
        int key;
        double spacingPx;
    };
    const Case cases[] = {{5, 6}, {5, 7}, {5, 8}, {7, 7}, {-3, 6}, {-4, 7}, {-6, 8}};
    int b = 2;
    int onSigns = 0;
    int onBarLines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << ", " << c.spacingPx << " px apart, bar " << b);
        const Staff& staff = frm.StaffLines(b);
        const std::vector<QWidget*> took = PressSignature(b, c.key, c.spacingPx);
        for (const QWidget* w : took) {
            if (w->objectName().startsWith("KeySign")) ++onSigns;
            if (w->objectName().startsWith("Bar")) ++onBarLines;
        }
        const std::vector<int> steps = SignatureSteps(c.key, 1);
        std::vector<int> signs;
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn))
            if (frm.KeySign.IsLoaded(i) && frm.KeySign(i).Tag.v() == QString::number(b)) signs.push_back(i);
        ASSERT_EQ(signs.size(), steps.size()) << "every press adds its sign";
        for (size_t r = 0; r < signs.size(); ++r) {
            const Accidental& sign = frm.KeySign(signs[r]);
            EXPECT_EQ(sign.AccidentalSign, c.key > 0 ? 1 : 2);
            EXPECT_EQ(sign.Left, staff.Left + 110 + kKeySignatureStep * static_cast<double>(r)) << "sign " << r + 1;
            EXPECT_EQ(sign.Top, staff.Top + 450 + 75 * steps[r] - 290) << "sign " << r + 1;
        }
        ++b;
    }
    EXPECT_GT(onSigns, 10) << "the presses landed on signs already written";
    EXPECT_GT(onBarLines, 0) << "and on the bar line before a bar, whose control reaches into it";

    // Without Sharp or Flat a press picks a sign up: dragged two steps lower
    // it moves there, and no sign is added.
    ClickPaletteButton(PaletteId::Accidentals, "Natural");
    const size_t before = InUseIndexes(frm.KeySign, kKeySignColumn).size();
    Accidental& first = frm.KeySign(InUseIndexes(frm.KeySign, kKeySignColumn).front());
    const double top = first.Top;
    Drag(first, first.Left + 60, first.Top + 290 + 150, 60, 290);
    EXPECT_EQ(first.Top, top + 150);
    EXPECT_EQ(InUseIndexes(frm.KeySign, kKeySignColumn).size(), before);
}

// The triads after signatures pressed that way are graded on the signature
// the student meant.
TEST_F(WriteTriadsTest, Lesson62TriadsOverSignaturesPressedAtOrdinarySpacingAreRight) {
    OpenUntil(62, Mode::Practice, [this] {
        for (int b = 2; b <= 8; ++b)
            if (std::abs(frm.ChordSymbol(b).KeyScale.v()) >= 5) return true;
        return false;
    });
    ASSERT_TRUE((*frm.lblLessonName)->toPlainText().contains("correct key signature"));
    for (int b = 2; b <= 8; ++b) {
        PressSignature(b, frm.ChordSymbol(b).KeyScale, 7);
        WriteChord(b, ExpectedTriad(b, frm.ChordSymbol(b).GetInversion(), true));
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int b = 2; b <= 8; ++b) ExpectUnmarked(frm.ChordSymbol(b));
}

}  // namespace write_triads_test
namespace write_triads_test {

namespace {

// The pixels a control draws, in its frame's pixels.
std::vector<QPoint> InkPixelsOf(QWidget& control) {
    QImage img(control.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    control.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    std::vector<QPoint> ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) >= 25) ink.push_back(control.pos() + QPoint(x, y));
    return ink;
}

// The least distance in pixels between the ink of a bar letter ("a)" ..
// "g)") and the ink of any key-signature sign shown; -1 without signs.
double LeastLetterToSignature(tq::frmTonquill& frm) {
    double least = -1;
    for (int l = 1; l <= frm.lblAs.UBound(); ++l) {
        if (!frm.lblAs.IsLoaded(l) || frm.lblAs(l).Caption.v().size() != 2) continue;
        const std::vector<QPoint> letter = InkPixelsOf(frm.lblAs(l));
        for (int s = 1; s <= frm.KeySign.UBound(); ++s) {
            if (!frm.KeySign.IsLoaded(s) || !frm.KeySign(s).Visible) continue;
            for (const QPoint& p : InkPixelsOf(frm.KeySign(s)))
                for (const QPoint& q : letter) {
                    const double d = std::hypot(p.x() - q.x(), p.y() - q.y());
                    if (least < 0 || d < least) least = d;
                }
        }
    }
    return least;
}

constexpr double kLetterClearPx = 4;

}  // namespace

// The letters over the bars keep clear of the longest signatures at the
// bars' starts: those the student writes in 53 and 62 (seven sharps reach
// highest, in treble and bass), and those lesson 54 gives.
TEST_F(WriteTriadsTest, BarLettersKeepClearOfTheKeySignaturesUnderThem) {
    for (int lesson : {53, 62})
        for (int counter : {2, 3})
            for (int key : {7, -7}) {
                SCOPED_TRACE(testing::Message() << "lesson " << lesson << " counter " << counter << " key " << key);
                OpenAt(lesson, counter, Mode::Practice);
                for (int b = 2; b <= 8; ++b) WriteSignature(b, key);
                const double least = LeastLetterToSignature(frm);
                ASSERT_GE(least, 0) << "the signatures were written";
                EXPECT_GE(least, kLetterClearPx);
            }
    Open(54, Mode::Practice);
    int signatures = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        const int counter = 2 + static_cast<int>(seed % 9);
        PrepareGenerator(54, counter, seed);
        Lessons()[54].generate(frm);
        const double least = LeastLetterToSignature(frm);
        if (least < 0) continue;
        ++signatures;
        EXPECT_GE(least, kLetterClearPx) << "lesson 54 seed " << seed << " counter " << counter;
    }
    EXPECT_GT(signatures, 0);
}

}  // namespace write_triads_test
