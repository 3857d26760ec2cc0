// Lesson 15: notes written with their own signs, no key signature.
#include <QSet>
#include <gtest/gtest.h>

#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/scales/signature_answers.h"
#include "theory/key_signature.h"

namespace note_with_accidentals_test {

using namespace tq;

namespace {

struct NoteWithAccidentalsTest : tqtest::SignatureLessonTest {
    // Item i asks degree `degree` of `key` in `mode`, as the generator sets
    // an item.
    void Ask(int i, int key, int mode, int degree) {
        frm.ChordSymbol(i).KeyScale = key;
        frm.ChordSymbol(i).ScaleMode = mode;
        MusicKey& d = frm.ChordRoman(i);
        d.KeyScale = key;
        d.RomanNumber = degree;
        d.ScaleMode = mode;
        d.ChordRaisedNotes = mode == 1 ? 1 << (7 - degree) : 0;
    }
    // A sharp (kind 1) or flat pressed through the pointer onto staff
    // `staff` at `step` steps below its top line, between the clef and the
    // note's place, clear of every note; returns the new sign, 0 when none.
    int PressSignClearOfNotes(int staff, int kind, int step) {
        Tool(PaletteId::Accidentals, kind == 1 ? "Sharp" : "Flat");
        const std::vector<int> before = InUseIndexes(frm.KeySign, kKeySignColumn);
        const Staff& s = frm.StaffLines(staff);
        EXPECT_EQ(ClickAt(s.Left + 700, s.Top + 15.0 * s.LineTop + 75 * step), &frm.StaffLines(staff));
        return tqtest::NewIndexIn(before, InUseIndexes(frm.KeySign, kKeySignColumn));
    }
};

}  // namespace

TEST_F(NoteWithAccidentalsTest, ExercisesAskEveryKeyAndDegreeInTheirModesAndClefs) {
    Open(15, Mode::Practice);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "15. Add the following note using accidentals instead of a key signature.");
    QSet<int> keys, degrees;
    for (int counter = 2; counter <= 7; ++counter) {
        for (int round = 0; round < 3; ++round) {
            Generate(counter);
            QSet<int> modes;
            for (int i = 1; i <= 12; ++i) {
                EXPECT_EQ(frm.ClefSymbol(i).Clef, counter % 2 ? clefBass : clefTreble);
                keys.insert(frm.ChordSymbol(i).KeyScale);
                degrees.insert(frm.ChordRoman(i).RomanNumber);
                modes.insert(frm.ChordSymbol(i).ScaleMode);
                EXPECT_EQ(frm.ChordRoman(i).ScaleMode, frm.ChordSymbol(i).ScaleMode);
            }
            const QSet<int> asked = counter < 4 ? QSet<int>{0} : counter < 6 ? QSet<int>{1} : QSet<int>{0, 1};
            EXPECT_EQ(modes, asked) << counter;
        }
    }
    EXPECT_EQ(keys.size(), 15);
    EXPECT_EQ(degrees, (QSet<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(NoteWithAccidentalsTest, AMinorDegreeLeftByAnEarlierLessonNeverReachesTheItems) {
    // Lesson 52 leaves the degree template in minor when its key is minor;
    // the next lesson's major items must still ask their degrees in major.
    unsigned seed = 0;
    do Open(52, Mode::Practice, ++seed);
    while (frm.ChordRoman(0).ScaleMode != 1 && seed < 100);
    ASSERT_EQ(frm.ChordRoman(0).ScaleMode, 1);
    Open(15, Mode::Test);  // the first exercise asks major keys only
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(frm.ChordRoman(i).ScaleMode, 0) << i;
        // In a major key the asked degree sounds as its key signature has it.
        const int letter = AskedLetterOf(i);
        const int sign = KeySignatureAccidental(letter, frm.ChordSymbol(i).KeyScale);
        WriteNote(i, letter, sign == accNatural ? QString() : tqtest::AccidentalKey(sign));
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
}

TEST_F(NoteWithAccidentalsTest, ANoteMustCarryTheSignItSoundsWith) {
    Open(15, Mode::Practice);
    Generate(4);  // minor keys, treble clef
    struct Case {
        const char* what;
        int key, mode, degree, letter;
        QString sign;
        const char* reason;  // nullptr: right
    } cases[] = {
        {"E flat major IV as a plain A", -3, 0, 4, 6, "", "Incorrect accidental."},
        {"E flat major IV as A flat", -3, 0, 4, 6, "Flat", nullptr},
        {"G major VII as a plain F", 1, 0, 7, 4, "", "Incorrect accidental."},
        {"G major VII as F sharp", 1, 0, 7, 4, "Sharp", nullptr},
        {"C major I with a natural sign", 0, 0, 1, 1, "Natural", "Incorrect accidental."},
        {"C minor VII as a plain B: no signature to cancel", -3, 1, 7, 7, "", nullptr},
        {"C minor VII as B natural", -3, 1, 7, 7, "Natural", nullptr},
        {"C minor VII as B flat", -3, 1, 7, 7, "Flat", "Incorrect accidental."},
        {"G sharp minor VII as F double sharp", 5, 1, 7, 4, "Double Sharp", nullptr},
        {"A minor II as a plain C", 0, 1, 2, 1, "", "Incorrect note or degree."},
    };
    int item = 0;
    for (const Case& c : cases) {
        Ask(++item, c.key, c.mode, c.degree);
        WriteNote(item, c.letter, c.sign);
    }
    PressStop();
    item = 0;
    for (const Case& c : cases) {
        ++item;
        if (c.reason) {
            ExpectMarked(frm.NoteSymbol(item), c.reason);
            ExpectMarked(frm.ChordRoman(item), c.reason);
        } else {
            ExpectUnmarked(frm.NoteSymbol(item));
            ExpectUnmarked(frm.ChordRoman(item));
        }
        ExpectUnmarked(frm.ChordSymbol(item));
    }
}

// A key signature is not what the lesson asks for, but the student may
// write one: Sharp or Flat pressed on a staff clear of its note writes a
// key-signature sign, which grading marks red and which costs its own
// staff's note; pressed on the note's head the sign goes on the note.
TEST_F(NoteWithAccidentalsTest, ASignPressedClearOfTheNotesIsAKeySignatureMarkedRed) {
    const QString reason = "Use accidentals instead of a key signature.";
    Open(15, Mode::Practice);
    for (int i = 1; i <= 11; ++i) AnswerItem(i, false);
    const int own = PressSignClearOfNotes(4, 1, 0);
    const int other = PressSignClearOfNotes(12, 2, 4);  // on the staff left without a note
    ASSERT_GT(own, 0);
    ASSERT_GT(other, 0);
    EXPECT_EQ(frm.KeySign(own).Tag.v(), "4");
    EXPECT_EQ(frm.KeySign(other).Tag.v(), "12");
    PressStop();
    for (int sign : {own, other}) {
        ExpectMarked(frm.KeySign(sign), reason);
        const Accidental& a = frm.KeySign(sign);
        const QPoint middle(static_cast<int>((a.Left + a.Width / 2) / 15), static_cast<int>((a.Top + a.Height / 2) / 15));
        EXPECT_EQ(ToolTipAt(middle), reason) << "the student rests the pointer on sign " << sign;
    }
    // Staff 4's note is right but stands on a signature; the sign on staff
    // 12 costs the other notes nothing.
    ExpectMarked(frm.NoteSymbol(4), reason);
    ExpectUnmarked(frm.ChordRoman(4));
    for (int i : {1, 2, 3, 5, 11}) ExpectUnmarked(frm.NoteSymbol(i));
    ExpectMarked(frm.ChordRoman(12), "Missing note or degree.");
    EXPECT_EQ(Score(), "83%");  // ten notes: 83.34
}

TEST_F(NoteWithAccidentalsTest, TenRightAndTwoEmptyStavesGiveEightyThree) {
    Open(15, Mode::Test);
    for (int i = 1; i <= 12; ++i)
        if (i != 3 && i != 9) AnswerItem(i, false);
    PressStop();
    EXPECT_EQ(Score(), "83%");
    EXPECT_DOUBLE_EQ(frm.ExerciseScore, 83);
    for (int i : {3, 9}) {
        ExpectMarked(frm.ChordSymbol(i), "Missing note or degree.");
        ExpectMarked(frm.ChordRoman(i), "Missing note or degree.");
        ExpectUnmarked(frm.StaffLines(i));
        ExpectUnmarked(frm.ClefSymbol(i));
    }
    EXPECT_EQ(SavedLine(15), "L2S83M1Q1");
}

TEST_F(NoteWithAccidentalsTest, TwelveRightNotesAndASecondOneOnAStaff) {
    Open(15, Mode::Practice);
    Generate(7);  // both modes, bass clef
    for (int i = 1; i <= 12; ++i) AnswerItem(i, false);
    const int extra = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
    Note& copy = frm.NoteSymbol.Load(extra);
    copy.CopyFrom(frm.NoteSymbol(6));
    g.SymbolInUse(extra, kNoteColumn) = true;
    copy.Visible = true;
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 12; ++i) ExpectUnmarked(frm.NoteSymbol(i));
    ExpectMarked(copy, "Incorrect note or degree.");
    ExpectUnmarked(frm.ChordRoman(6));
}

}  // namespace note_with_accidentals_test
