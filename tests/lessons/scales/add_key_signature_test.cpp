// Lessons 10 and 12-14: the exercises the generators lay out, and the
// checker's verdicts on signatures and notes written with the palettes.
#include <QSet>
#include <gtest/gtest.h>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/scales/signature_answers.h"
#include "support/golden.h"
#include "theory/key_signature.h"

namespace add_key_signature_test {

using namespace tq;

namespace {

struct AddKeySignatureTest : tqtest::SignatureLessonTest {
    void ExpectSignsMarked(int staff, const QString& reason) {
        const auto signs = OnStaff(frm.KeySign, kKeySignColumn, QString::number(staff));
        EXPECT_FALSE(signs.empty()) << staff;
        for (Accidental* a : signs) {
            if (reason.isEmpty())
                ExpectUnmarked(*a);
            else
                ExpectMarked(*a, reason);
        }
    }
    // An item whose key has at least one sign, other than `not1`.
    int ItemWithSigns(int items, int not1 = 0) {
        for (int i = 1; i <= items; ++i)
            if (i != not1 && frm.ChordSymbol(i).KeyScale != 0) return i;
        ADD_FAILURE() << "every key is C major or A minor";
        return 1;
    }
};

}  // namespace

TEST_F(AddKeySignatureTest, EachExerciseAsksItsModesInItsClefWithTheLessonsKeysAndDegrees) {
    struct Exercise {
        int counter;
        int clef;
        int mode;  // 0 major, 1 minor, 2 both
    } exercises[] = {{2, clefTreble, 0}, {3, clefBass, 0}, {4, clefTreble, 1},
                     {5, clefBass, 1},   {6, clefTreble, 2}, {7, clefBass, 2}};
    struct Lesson {
        int lesson, items, widest;
        QSet<int> degrees;
        const char* title;
    } lessons[] = {
        {10, 16, 4, {}, "10. Add the correct key signature for each."},
        {12, 16, 7, {}, "12. Add the correct key signature for each."},
        {13, 12, 4, {1, 5}, "13. Add the following note using the correct key signature."},
        {14, 12, 7, {1, 2, 3, 4, 5, 6, 7}, "14. Add the following note using the correct key signature."},
    };
    for (const Lesson& l : lessons) {
        Open(l.lesson, Mode::Practice);
        QSet<int> keys, degrees;
        for (const Exercise& e : exercises) {
            for (int round = 0; round < 3; ++round) {
                Generate(e.counter);
                EXPECT_EQ((*frm.lblLessonName)->toPlainText(), l.title);
                EXPECT_EQ(frm.StaffLines.UBound(), l.items);
                QSet<int> modes;
                for (int i = 1; i <= l.items; ++i) {
                    EXPECT_EQ(frm.ClefSymbol(i).Clef, e.clef) << l.lesson << " " << e.counter;
                    keys.insert(frm.ChordSymbol(i).KeyScale);
                    modes.insert(frm.ChordSymbol(i).ScaleMode);
                    if (l.degrees.isEmpty()) continue;
                    const MusicKey& degree = frm.ChordRoman(i);
                    degrees.insert(degree.RomanNumber);
                    EXPECT_EQ(degree.KeyScale, frm.ChordSymbol(i).KeyScale);
                    // A minor item reads its degree in the harmonic minor.
                    const bool minor = frm.ChordSymbol(i).ScaleMode == 1;
                    EXPECT_EQ(degree.ScaleMode, minor ? 1 : 0);
                    EXPECT_EQ(degree.ChordRaisedNotes, minor ? 1 << (7 - degree.RomanNumber) : 0);
                }
                const QSet<int> asked = e.mode == 2 ? QSet<int>{0, 1} : QSet<int>{e.mode};
                EXPECT_EQ(modes, asked) << l.lesson << " " << e.counter;
            }
        }
        QSet<int> all;
        for (int k = -l.widest; k <= l.widest; ++k) all.insert(k);
        EXPECT_EQ(keys, all) << l.lesson;
        EXPECT_EQ(degrees, l.degrees) << l.lesson;
    }
}

TEST_F(AddKeySignatureTest, ItemsStandInTheirGridUnderTheirStaves) {
    Open(12, Mode::Practice);
    Generate(3);  // bass clef
    for (int i : {1, 8, 9, 16}) {
        const double across = ((i - 1) % 8) * 1715.0, down = (i > 8) * 2025.0;
        EXPECT_DOUBLE_EQ(frm.StaffLines(i).Left, 540 + across);
        EXPECT_DOUBLE_EQ(frm.StaffLines(i).Top, 165 + down);
        EXPECT_DOUBLE_EQ(frm.ClefSymbol(i).Top, 270 + down - 290);
        EXPECT_DOUBLE_EQ(frm.ChordSymbol(i).Left, 765 + across);
        EXPECT_DOUBLE_EQ(frm.ChordSymbol(i).Top, 1465 + down);
        EXPECT_DOUBLE_EQ(frm.LineBase(i).X1, 765 + across);
        EXPECT_DOUBLE_EQ(frm.LineBase(i).Y1, 1800 + down);
        EXPECT_TRUE(frm.StaffLines(i).Visible && frm.ClefSymbol(i).Visible && frm.ChordSymbol(i).Visible &&
                    frm.LineBase(i).Visible);
    }
    Open(14, Mode::Practice);
    for (int i : {1, 6, 7, 12}) {
        const double across = ((i - 1) % 6) * 2375.0, down = (i > 6) * 2025.0;
        EXPECT_DOUBLE_EQ(frm.StaffLines(i).Left, 60 + across);
        EXPECT_DOUBLE_EQ(frm.ChordRoman(i).Left, 615 + across);
        EXPECT_DOUBLE_EQ(frm.ChordRoman(i).Top, 1530 + down);
        EXPECT_DOUBLE_EQ(frm.lblMusic(i).Left, 690 + across);
        EXPECT_EQ(frm.lblMusic(i).Caption.v(), "of");
        EXPECT_DOUBLE_EQ(frm.ChordSymbol(i).Top, 1870 + down);
    }
}

TEST_F(AddKeySignatureTest, EverySignatureWrittenRightScoresFullMarksAndIsSaved) {
    Open(12, Mode::Test);
    for (int i = 1; i <= 16; ++i) WriteSignature(i, frm.ChordSymbol(i).KeyScale);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 16; ++i) ExpectUnmarked(frm.ChordSymbol(i));
    EXPECT_EQ(SavedLine(12), "L3S100M1Q1");
}

TEST_F(AddKeySignatureTest, AWrongSignatureTurnsItsSignsRedAndAMissingOneItsKeyName) {
    Open(10, Mode::Practice);
    frm.ChordSymbol(1).KeyScale = 3;
    frm.ChordSymbol(2).KeyScale = -2;
    frm.ChordSymbol(3).KeyScale = 0;
    frm.ChordSymbol(4).KeyScale = 4;
    frm.ChordSymbol(5).KeyScale = -1;
    frm.ChordSymbol(6).KeyScale = 2;
    WriteSignature(1, 4);               // a sign too many
    WriteSignatureOffByAStep(2, -2);    // on the wrong steps
    WriteSignature(4, 3);               // a sign too few
    WriteSignature(5, 1);               // sharps for flats
    // Staff 3 (C major) holds nothing and is right; staff 6 holds nothing.
    for (int i = 7; i <= 16; ++i) WriteSignature(i, frm.ChordSymbol(i).KeyScale);
    PressStop();
    for (int i : {1, 2, 4, 5}) {
        ExpectSignsMarked(i, "Incorrect Key Signature.");
        ExpectUnmarked(frm.ChordSymbol(i));
    }
    ExpectUnmarked(frm.ChordSymbol(3));
    ExpectMarked(frm.ChordSymbol(6), "Missing Key Signature.");
    EXPECT_EQ(Score(), "68%");  // eleven staves: 68.75
    EXPECT_DOUBLE_EQ(frm.ExerciseScore, 68);
}

TEST_F(AddKeySignatureTest, SignsErasedAndWrittenAgainInAnotherOrderStillCount) {
    Open(10, Mode::Practice);
    frm.ChordSymbol(1).KeyScale = 3;
    frm.ChordSymbol(2).KeyScale = 1;
    WriteSignature(2, 1);
    WriteSignature(1, 1);  // F sharp on staff 1, then the sign of staff 2 is erased
    ClickPaletteButton(PaletteId::Accidentals, "Erase");
    ASSERT_TRUE(frm.EraserMode());
    Press(frm.KeySign(1), 50, 290);  // gone on the press: nothing is left to release on
    EXPECT_FALSE(g.SymbolInUse(1, kKeySignColumn));
    // Staff 1 goes on with C sharp and G sharp, the first taking the freed
    // lower index; staff 2 gets its F sharp again.
    WriteSign(1, 1, 3);
    WriteSign(1, 1, -1);
    WriteSignature(2, 1);
    const auto signs = OnStaff(frm.KeySign, kKeySignColumn, "1");
    ASSERT_EQ(signs.size(), 3u);
    EXPECT_GT(frm.KeySign(1).Left, frm.KeySign(2).Left) << "index 1 should stand right of index 2";
    for (int i = 3; i <= 16; ++i) WriteSignature(i, frm.ChordSymbol(i).KeyScale);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectSignsMarked(1, "");
}

TEST_F(AddKeySignatureTest, NothingWrittenGivesOneVerdictAnItem) {
    Open(13, Mode::Test);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int i = 1; i <= 12; ++i) {
        const QString reason = frm.ChordSymbol(i).KeyScale == 0 ? "Missing note or degree." : "Missing Key Signature.";
        ExpectMarked(frm.ChordSymbol(i), reason);
        ExpectMarked(frm.ChordRoman(i), reason);
    }
    EXPECT_EQ(SavedLine(13), "L2S0M1Q1");
}

TEST_F(AddKeySignatureTest, EveryNoteRightWithItsSignatureScoresFullMarks) {
    Open(14, Mode::Test);
    Generate(6);  // major and minor keys, treble clef
    for (int i = 1; i <= 12; ++i) AnswerItem(i, true);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 12; ++i) {
        ExpectUnmarked(frm.ChordSymbol(i));
        ExpectUnmarked(frm.ChordRoman(i));
        ExpectUnmarked(frm.NoteSymbol(i));
    }
    EXPECT_EQ(g.LessonAverage[14], 100);
}

TEST_F(AddKeySignatureTest, NotesAreJudgedByLetterAndByTheSignTheyAreHeardWith) {
    Open(14, Mode::Practice);
    Generate(4);  // minor keys, treble clef
    auto item = [&](int i, int key, int degree) {
        frm.ChordSymbol(i).KeyScale = key;
        frm.ChordRoman(i).KeyScale = key;
        frm.ChordRoman(i).RomanNumber = degree;
        frm.ChordRoman(i).ChordRaisedNotes = 1 << (7 - degree);
        WriteSignature(i, key);
    };
    item(1, -3, 7);  // C minor: B natural
    WriteNote(1, kLetterB);
    item(2, -3, 7);
    WriteNote(2, kLetterB, "Natural");
    item(3, 3, 7);   // F sharp minor: E sharp
    WriteNote(3, 3, "Sharp");
    item(4, 3, 7);
    WriteNote(4, 3);
    item(5, -1, 6);  // D minor: B flat, written again on the note
    WriteNote(5, kLetterB, "Flat");
    item(6, -1, 6);
    WriteNote(6, kLetterC);
    item(7, 5, 7);   // G sharp minor: F double sharp
    WriteNote(7, 4, "Double Sharp");
    item(8, 5, 7);
    WriteNote(8, 4, "Sharp");
    PressStop();
    for (int i : {2, 3, 5, 7}) {
        ExpectUnmarked(frm.NoteSymbol(i));
        ExpectUnmarked(frm.ChordRoman(i));
    }
    for (int i : {1, 4, 8}) {
        ExpectMarked(frm.NoteSymbol(i), "Incorrect accidental.");
        ExpectMarked(frm.ChordRoman(i), "Incorrect accidental.");
    }
    ExpectMarked(frm.NoteSymbol(6), "Incorrect note or degree.");
    ExpectMarked(frm.ChordRoman(6), "Incorrect note or degree.");
    EXPECT_EQ(Score(), "33%");  // four notes: 33.336
}

TEST_F(AddKeySignatureTest, ANoteWaitsForItsSignatureButNotForARightOne) {
    Open(13, Mode::Practice);
    const int bare = ItemWithSigns(12);
    const int wrong = ItemWithSigns(12, bare);
    for (int i = 1; i <= 12; ++i) {
        if (i == wrong)
            WriteSignatureOffByAStep(i, frm.ChordSymbol(i).KeyScale);
        else if (i != bare)
            WriteSignature(i, frm.ChordSymbol(i).KeyScale);
        WriteNote(i, AskedLetterOf(i), SignAgainstSignatureOf(i));
    }
    PressStop();
    // The note under a missing signature is not judged; the one under a
    // wrong signature is, and earns its points.
    ExpectMarked(frm.ChordSymbol(bare), "Missing Key Signature.");
    ExpectMarked(frm.ChordRoman(bare), "Missing Key Signature.");
    for (Note* n : OnStaff(frm.NoteSymbol, kNoteColumn, QString::number(bare))) ExpectUnmarked(*n);
    ExpectSignsMarked(wrong, "Incorrect Key Signature.");
    ExpectUnmarked(frm.ChordSymbol(wrong));
    ExpectUnmarked(frm.ChordRoman(wrong));
    EXPECT_EQ(Score(), "91%");  // eleven notes: 91.674
}

TEST_F(AddKeySignatureTest, ASecondNoteOnAStaffIsRedAndEarnsNothing) {
    Open(14, Mode::Practice);
    for (int i = 1; i <= 12; ++i) AnswerItem(i, true);
    // The canvas takes one note a staff; a second one stands there all the
    // same when a note is copied onto it.
    const int extra = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
    Note& copy = frm.NoteSymbol.Load(extra);
    copy.CopyFrom(frm.NoteSymbol(3));
    g.SymbolInUse(extra, kNoteColumn) = true;
    copy.Visible = true;
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(frm.NoteSymbol(3));
    ExpectUnmarked(frm.ChordRoman(3));
    ExpectMarked(copy, "Incorrect note or degree.");
}

TEST_F(AddKeySignatureTest, EveryNoteInUseIsJudgedWhateverItsIndex) {
    Open(13, Mode::Practice);
    for (int i = 1; i <= 12; ++i) AnswerItem(i, true);
    // Staff 5's note erased with the erase mode and written again.
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    // A note with an accidental loses that first, then goes, on the press.
    ASSERT_EQ(frm.NoteSymbol(5).Tag.v(), "5");
    const double headX = 15.0 * frm.NoteSymbol(5).NoteLeft + 95, headY = 15.0 * frm.NoteSymbol(5).NoteTop + 720;
    if (frm.NoteSymbol(5).AccidentalName != 0) Click(frm.NoteSymbol(5), headX, headY);
    Press(frm.NoteSymbol(5), headX, headY);
    EXPECT_FALSE(frm.NoteSymbol.IsLoaded(5));
    EXPECT_TRUE(OnStaff(frm.NoteSymbol, kNoteColumn, "5").empty());
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_FALSE(frm.EraserMode());
    ASSERT_GT(WriteNote(5, AskedLetterOf(5), SignAgainstSignatureOf(5)), 0);
    // Staff 7's note standing at an index past the number of items.
    ASSERT_EQ(frm.NoteSymbol(7).Tag.v(), "7");
    Note& moved = frm.NoteSymbol.Load(40);
    moved.CopyFrom(frm.NoteSymbol(7));
    moved.Visible = true;
    g.SymbolInUse(40, kNoteColumn) = true;
    frm.NoteSymbol.Unload(7);
    g.SymbolInUse(7, kNoteColumn) = false;
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(frm.ChordRoman(5));
    ExpectUnmarked(frm.ChordRoman(7));
}

TEST_F(AddKeySignatureTest, ExerciseOneWithRightWrongAndMissingAnswersLooksAsDrawn) {
    Open(13, Mode::Practice);
    Generate(2);  // major keys, treble clef
    const int wrongSignature = ItemWithSigns(12);
    const int missingSignature = ItemWithSigns(12, wrongSignature);
    int wrongLetter = 1;
    while (wrongLetter == wrongSignature || wrongLetter == missingSignature) ++wrongLetter;
    int empty = wrongLetter + 1;
    while (empty == wrongSignature || empty == missingSignature) ++empty;
    for (int i = 1; i <= 12; ++i) {
        if (i == empty) continue;
        if (i == wrongSignature)
            WriteSignatureOffByAStep(i, frm.ChordSymbol(i).KeyScale);
        else if (i != missingSignature)
            WriteSignature(i, frm.ChordSymbol(i).KeyScale);
        const int letter = AskedLetterOf(i);
        WriteNote(i, i == wrongLetter ? letter % 7 + 1 : letter, SignAgainstSignatureOf(i));
    }
    PressStop();
    ExpectMarked(frm.NoteSymbol(wrongLetter), "Incorrect note or degree.");
    ExpectMarked(frm.ChordSymbol(missingSignature), "Missing Key Signature.");
    QImage img(14400 / 15, 4300 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/scales/golden", "lesson13_exercise1");
}

}  // namespace add_key_signature_test
