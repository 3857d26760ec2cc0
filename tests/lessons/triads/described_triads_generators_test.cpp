// The generators of lessons 56 and 60 over fixed seeds: the form of each
// exercise, the words and signs of the descriptions (the signs checked
// against the key signatures of the theory library, not the generator's
// own rule), the expected chords, and the wide double flat.
#include <gtest/gtest.h>

#include <set>

#include "common/state.h"
#include "common/values.h"
#include "lessons/triads/described_triads.h"
#include "shell/frm_tonquill.h"
#include "support/lesson_fixture.h"
#include "theory/chord_spelling.h"
#include "theory/pitch.h"

namespace described_triads_generators_test {

using namespace tq;

namespace {

struct DescribedTriadsGenerators : tqtest::LessonTest {
    void Generate(int lesson, int counter, unsigned seed) {
        PrepareGenerator(lesson, counter, seed);
        SetupWriteTriadsWithAccidentals(frm, frm.NoteSymbol, frm.Bar, frm.ClefSymbol, frm.ChordSymbol, frm.lblAs,
                                        frm.ChordRoman, frm.StaffLines, frm.lblMusic, frm.AccidentalSymbol);
    }
    QString Instruction() const { return (*frm.lblLessonName)->toPlainText(); }
};

bool MinorCounter(int counter) { return counter == 4 || counter == 5 || counter == 8 || counter == 9; }

// The sign a note of the tonic triad takes in its key, its fifth raised or
// lowered as asked: the signature's, altered a semitone.
int SignOfNote(int letter, int key, bool raised, bool lowered) {
    const int code = AlteredAccidental(SignatureAccidental(letter, key), raised, lowered);
    return code == accNatural ? accNone : code;
}

}  // namespace

TEST(DescribedTriads, FormByLessonAndCounter) {
    using F = DescribedForm;
    const struct {
        int lesson, counter;
        F form;
    } cases[] = {
        {56, 2, F::Position}, {56, 5, F::Position}, {56, 6, F::Note}, {56, 9, F::Note},
        {60, 2, F::Note},     {60, 5, F::Note},     {60, 6, F::Key},  {60, 9, F::Key},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribedFormOf(c.lesson, c.counter), c.form) << c.lesson << " " << c.counter;
}

TEST(DescribedTriads, NoteAndSignOfEachRoleAgreeWithTheKeySignature) {
    // The named cases first.
    EXPECT_EQ(DescribedNoteLetter(false, -3, 2), 5);  // E flat major, its third: G
    EXPECT_EQ(DescribedNoteSign(56, false, -3, 2), accNone);
    EXPECT_EQ(DescribedNoteLetter(false, 6, 4), 1);  // F sharp major, its fifth: C sharp
    EXPECT_EQ(DescribedNoteSign(56, false, 6, 4), accSharp);
    EXPECT_EQ(DescribedNoteLetter(true, -6, 4), 7);  // E flat minor diminished, its fifth: B double flat
    EXPECT_EQ(DescribedNoteSign(60, true, -6, 4), accDoubleFlat);
    EXPECT_EQ(DescribedNoteSign(60, false, 5, 4), accDoubleSharp);  // B major augmented: F double sharp

    for (int lesson : {56, 60})
        for (bool minor : {false, true})
            for (int key = -7; key <= 7; ++key)
                for (int role : {0, 2, 4}) {
                    const int letter = LetterAbove(KeyTonicLetter(key, minor), role);
                    const bool fifth60 = lesson == 60 && role == 4;
                    EXPECT_EQ(DescribedNoteLetter(minor, key, role), letter) << key << " " << role;
                    EXPECT_EQ(DescribedNoteSign(lesson, minor, key, role),
                              SignOfNote(letter, key, fifth60 && !minor, fifth60 && minor))
                        << "lesson " << lesson << " minor " << minor << " key " << key << " role " << role;
                }
}

TEST_F(DescribedTriadsGenerators, EveryExerciseDescribesSevenTriadsOfDistinctKeys) {
    std::set<int> keysSeen;
    for (int lesson : {56, 60})
        for (int counter = 2; counter <= 9; ++counter)
            for (unsigned seed = 1; seed <= 8; ++seed) {
                SCOPED_TRACE(testing::Message() << "lesson " << lesson << " counter " << counter << " seed " << seed);
                Generate(lesson, counter, seed);
                const bool minor = MinorCounter(counter);
                const DescribedForm form = DescribedFormOf(lesson, counter);
                EXPECT_EQ(Instruction(),
                          QString::number(lesson) +
                              (lesson == 56 && counter < 6
                                   ? ". Write the following triads using accidentals instead of a key signature."
                                   : ". Write the following triads, in root position, using accidentals instead of "
                                     "a key signature."));
                ASSERT_EQ(frm.StaffLines.UBound(), 8);
                EXPECT_EQ(frm.ClefSymbol(1).Clef, counter % 2 == 0 ? clefTreble : clefBass);
                std::set<int> keys;
                for (int i = 1; i <= 7; ++i) {
                    const MusicKey& chord = frm.ChordSymbol(i + 1);
                    const QString caption = frm.lblAs(i).Caption;
                    const QString letter = QString(QChar('a' + i - 1)) + ") ";
                    keys.insert(chord.KeyScale);
                    keysSeen.insert(chord.KeyScale);
                    EXPECT_EQ(chord.ScaleMode, minor ? 1 : 0);
                    EXPECT_FALSE(chord.ForcedKey);
                    EXPECT_EQ(frm.lblAs(i + 7).Caption, QString(QChar('a' + i - 1)) + ")");
                    if (form == DescribedForm::Key) {
                        EXPECT_TRUE(chord.Visible);
                        EXPECT_EQ(caption, letter + (minor ? "An augmented triad in the key of "
                                                           : "A diminished triad in the key of "));
                        EXPECT_EQ(chord.RomanNumber, minor ? 3 : 7);
                        EXPECT_EQ(chord.ChordRaisedNotes, minor ? 16 : 0);
                        EXPECT_EQ(chord.ChordLoweredNotes, 0);
                        EXPECT_GE(chord.Left, minor ? 3750 : 3650);
                    } else if (form == DescribedForm::Position) {
                        EXPECT_TRUE(chord.Visible);
                        const int inversion = chord.GetInversion();
                        const char* words[] = {"Root position of the", "First inversion of the",
                                               "Second inversion of the"};
                        EXPECT_EQ(caption, letter + words[inversion]);
                        EXPECT_EQ(chord.RomanNumber, 1);
                        EXPECT_EQ(chord.ChordRaisedNotes + chord.ChordLoweredNotes, 0);
                        EXPECT_EQ(frm.lblMusic(i).Caption, "triad");
                        EXPECT_GE(frm.lblMusic(i).Left, chord.Left + chord.TextWidth());
                    } else {
                        EXPECT_FALSE(chord.Visible);
                        EXPECT_EQ(chord.RomanNumber, 1);
                        EXPECT_EQ(chord.ChordNotes, 21);
                        const bool augmented = lesson == 60 && !minor;
                        const bool diminished = lesson == 60 && minor;
                        EXPECT_EQ(chord.ChordRaisedNotes, augmented ? 16 : 0);
                        EXPECT_EQ(chord.ChordLoweredNotes, diminished ? 16 : 0);
                        const char* quality = augmented    ? "An augmented "
                                              : diminished ? "A diminished "
                                              : minor      ? "The minor "
                                                           : "The major ";
                        ASSERT_TRUE(caption.startsWith(letter + quality + "triad with ")) << caption.toStdString();
                        // The note named, with its sign, is the chord's member
                        // that the role words name.
                        const int named = LetterIndex(caption.right(1));
                        const QString role = frm.lblMusic(i).Caption;
                        const int steps = role == "as the root" ? 0 : role == "as the third" ? 2 : 4;
                        ASSERT_TRUE(role == "as the root" || role == "as the third" || role == "as the fifth");
                        EXPECT_EQ(named, LetterAbove(chord.GetRootNote(), steps));
                        EXPECT_EQ(frm.AccidentalSymbol(i).AccidentalSign, chord.GetNoteAccidental(named) == accNatural
                                                                              ? accNone
                                                                              : chord.GetNoteAccidental(named));
                        EXPECT_TRUE(frm.AccidentalSymbol(i).Visible);
                        // On the caption's letter, in front of its label's white ground.
                        EXPECT_GE(frm.AccidentalSymbol(i).Left, frm.lblAs(i).Left + frm.lblAs(i).Width - 60);
                        EXPECT_LE(frm.AccidentalSymbol(i).Left, frm.lblAs(i).Left + frm.lblAs(i).Width);
                        EXPECT_GT(frm.fraLesson0->children().indexOf(&frm.AccidentalSymbol(i)),
                                  frm.fraLesson0->children().indexOf(&frm.lblAs(i)));
                    }
                }
                EXPECT_EQ(keys.size(), 7u);
                EXPECT_FALSE(frm.ChordSymbol(1).Visible);
            }
    EXPECT_EQ(keysSeen.size(), 15u);
}

// A diminished fifth that is a double flat takes the wider sign, and the
// role words move on to make room for it; no sign is covered by its words.
// The sign stands on the caption's letter and the words go on a word space
// after it, however wide the sign.
TEST_F(DescribedTriadsGenerators, ADoubleFlatFifthTakesTheWideSign) {
    int wide = 0;
    for (unsigned seed = 1; seed <= 40 && wide == 0; ++seed) {
        Generate(60, 4, seed);
        for (int i = 1; i <= 7; ++i) {
            const Accidental& sign = frm.AccidentalSymbol(i);
            // The role words never cover the sign drawn before them.
            if (sign.AccidentalSign != accNone) {
                EXPECT_GE(frm.lblMusic(i).Left, sign.Left + sign.TextWidth());
            }
            if (sign.AccidentalSign != accDoubleFlat) {
                EXPECT_EQ(sign.Width, frm.AccidentalSymbol(0).Width);
                continue;
            }
            ++wide;
            EXPECT_EQ(frm.lblMusic(i).Caption, "as the fifth");
            EXPECT_EQ(sign.Width, 400);
            // The whole sign shows within its tile.
            EXPECT_LE(sign.TextWidth(), sign.Width);
            const double signRight = sign.Left + sign.TextWidth();
            EXPECT_LE(sign.Left, frm.lblAs(i).Left + frm.lblAs(i).Width + 15);
            EXPECT_LE(frm.lblMusic(i).Left, signRight + 60);
        }
    }
    EXPECT_GT(wide, 0) << "no double-flat fifth in 40 exercises";
}

}  // namespace described_triads_generators_test
