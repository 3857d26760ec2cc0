// Lesson 77, accidentals for dominant sevenths: the exercises the generator
// lays out, and accidentals and key names added with the palettes and the
// mouse (or laid by hand where a case needs one chord alone), then Stop.
#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/sevenths/add_dom7th_accidentals.h"
#include "lessons/sevenths/dom7_check.h"
#include "lessons/sevenths/seventh_writer.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"

namespace tqtest {
namespace add_dom7th_accidentals_test {

using namespace tq;

namespace {

const QString kMajorInstruction =
    QStringLiteral("77. Add accidentals to the following to make them Dominant sevenths. Name the major key for each. ");
const QString kMinorInstruction =
    QStringLiteral("77. Add accidentals to the following to make them Dominant sevenths. Name the minor key for each. ");

class AddDom7thAccidentalsTest : public SeventhLessonTest {
protected:
    QString Instruction() const { return (*frm.lblLessonName)->toPlainText(); }
    bool MinorExercise() const { return Instruction() == kMinorInstruction; }
    int KeyOf(int c) const { return frm.KeySign(c).KeyNewMajor; }
    int RootLetter(int c) const { return LetterAbove(TonicLetterOfMajor(KeyOf(c)), MinorExercise() ? 2 : 4); }

    // Chord c's notes, in index order.
    std::vector<int> Notes(int c) const {
        std::vector<int> notes;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol(i).Tag.v() == QString::number(c + 1)) notes.push_back(i);
        return notes;
    }
    int Letter(int c, int note) {
        return LetterIndexAtStep(frm, note, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(c + 1));
    }
    // The accidental note `i` of chord c needs: its key's, the leading note
    // raised in minor; none for a natural.
    int Needed(int c, int note) {
        const int letter = Letter(c, note);
        const bool leadingNote = MinorExercise() && LettersBetween(RootLetter(c), letter) == 2;
        const int wanted = AlteredAccidental(SignatureAccidental(letter, KeyOf(c)), leadingNote, false);
        return wanted == accNatural ? accNone : wanted;
    }
    // Writes the accidentals chord c needs, but for the `skip`-th of them.
    void AddAccidentals(int c, int skip = -1) {
        int k = 0;
        for (int i : Notes(c)) {
            const int a = Needed(c, i);
            if (a == accNone) continue;
            if (k++ == skip) continue;
            WriteAccidental(i, a);
        }
    }
    int AccidentalsNeeded(int c) {
        int n = 0;
        for (int i : Notes(c)) n += Needed(c, i) != accNone;
        return n;
    }

    // A key name laid by hand on chord c's line, as the palettes leave one.
    int LayName(int c, int key, bool minor, int mark, double aside = 0) {
        const int i = FreeSymbolIndex(frm.ChordSymbol, kKeyNameColumn);
        g.SymbolInUse(i, kKeyNameColumn) = true;
        MusicKey& name = frm.ChordSymbol.Load(i);
        name.KeyScale = key;
        name.ScaleMode = minor ? 1 : 0;
        name.ForcedAccidental = mark;
        name.Left = frm.LineBase(c).X1 + aside;
        name.Top = frm.LineBase(c).Y1 - 300;
        name.Visible = true;
        return i;
    }

    void OpenMajor(Mode mode) {
        OpenUntil(77, mode, [this] { return !MinorExercise() && KeyOf(2) != 0; });
    }
};

// Exercises 1-8 run through the four clefs twice; every exercise holds
// seven bare dominant sevenths of seven different keys, in the mode its
// instruction names, in all four positions.
TEST_F(AddDom7thAccidentalsTest, LaysOutSevenBareChordsOfDifferentKeysUnderTheExercisesClef) {
    struct Row {
        int counter, clef;
        double top;
    };
    const Row rows[] = {{2, clefTreble, 645}, {3, clefBass, 360}, {4, clefC, 495},  {5, clefC, 345},
                        {6, clefTreble, 645}, {7, clefBass, 360}, {8, clefC, 495},  {9, clefC, 345},
                        {10, clefTreble, 645}};
    OpenAt(77, 2, Mode::Practice);
    std::set<int> positions;
    std::set<QString> instructions;
    for (const Row& r : rows) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << "counter " << r.counter << " seed " << seed);
            Randomize(seed);
            frm.nExerciseCounter = r.counter;
            Lessons()[77].generate(frm);
            instructions.insert(Instruction());
            EXPECT_EQ(frm.ClefSymbol(1).Clef, r.clef);
            EXPECT_EQ(frm.ClefSymbol(1).Top, r.top);
            EXPECT_EQ(frm.lblAs(1).Caption.v(), "Key:");
            ASSERT_EQ(frm.StaffLines.UBound(), 8);
            std::set<int> keys;
            for (int c = 1; c <= 7; ++c) {
                SCOPED_TRACE(testing::Message() << "chord " << c);
                keys.insert(KeyOf(c));
                EXPECT_FALSE(frm.KeySign(c).Visible);
                EXPECT_EQ(frm.KeySign(c).Tag.v(), MinorExercise() ? "minor" : "major");
                EXPECT_EQ(frm.LineBase(c).X1, 800 + 1800 * (c - 1) + 800);
                EXPECT_EQ(frm.LineBase(c).X2, 800 + 1800 * (c - 1) + 1900);
                EXPECT_EQ(frm.LineBase(c).Y1, frm.LineBase(0).Y1);
                const std::vector<int> notes = Notes(c);
                ASSERT_EQ(notes, (std::vector<int>{4 * c - 3, 4 * c - 2, 4 * c - 1, 4 * c}));
                std::set<int> letters;
                int lowest = notes.front();
                for (int i : notes) {
                    EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, accNone);
                    letters.insert(Letter(c, i));
                    if (frm.NoteSymbol(i).Top > frm.NoteSymbol(lowest).Top) lowest = i;
                }
                std::set<int> expected;
                for (int k = 0; k < 4; ++k) expected.insert(LetterAbove(RootLetter(c), 2 * k));
                EXPECT_EQ(letters, expected);
                positions.insert(LettersBetween(RootLetter(c), Letter(c, lowest)) / 2);
            }
            EXPECT_EQ(keys.size(), 7u);
            EXPECT_GE(*keys.begin(), -7);
            EXPECT_LE(*keys.rbegin(), 7);
        }
    }
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(instructions, (std::set<QString>{kMajorInstruction, kMinorInstruction}));
}

// The student's last tool, still pressed when Go lays out the next exercise,
// leaves the given chords as they are.
TEST_F(AddDom7thAccidentalsTest, ThePressedToolNeverReachesTheNextExercisesNotes) {
    Open(77, Mode::Practice);
    WriteAccidental(Notes(1).front(), accSharp);
    PressStop();
    modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
    PressGo();
    ASSERT_EQ(Notes(1).size(), 4u);
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, accNone) << i;
}

TEST_F(AddDom7thAccidentalsTest, EveryChordRightScoresFullAndIsSavedInTestMode) {
    OpenMajor(Mode::Test);
    for (int c = 1; c <= 7; ++c) AddAccidentals(c);
    for (int c = 1; c <= 7; ++c) NameKey(KeyOf(c), false);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    for (int i : InUseIndexes(frm.ChordSymbol, kKeyNameColumn)) ExpectUnmarked(frm.ChordSymbol(i));
    EXPECT_EQ(SavedLine(77), "L3S100M1Q1");
}

// G sharp, D sharp and A sharp minor raise the dominant seventh's third (the
// leading note) to a double sharp, written with the palette's Double Sharp.
TEST_F(AddDom7thAccidentalsTest, SharpMinorKeysScoreWithTheDoubleSharp) {
    int sharpMinor = 0;
    auto sharpMinorChord = [&] {
        sharpMinor = 0;
        for (int c = 1; c <= 7 && MinorExercise(); ++c)
            if (KeyOf(c) >= 5) sharpMinor = c;
        return sharpMinor != 0;
    };
    OpenUntil(77, Mode::Test, sharpMinorChord);
    ASSERT_GE(KeyOf(sharpMinor), 5);
    ASSERT_TRUE(MinorExercise());
    for (int c = 1; c <= 7; ++c) AddAccidentals(c);
    int doubleSharps = 0;
    for (int i : Notes(sharpMinor)) doubleSharps += frm.NoteSymbol(i).AccidentalName == accDoubleSharp;
    EXPECT_EQ(doubleSharps, 1);
    for (int c = 1; c <= 7; ++c) NameKey(KeyOf(c), true);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
}

// Chord 1 named in minor, chord 2 short of an accidental, chord 7 not
// named: each fails with its own mark (chord 1's right notes stay black),
// the other four score.
TEST_F(AddDom7thAccidentalsTest, AWrongModeAMissingAccidentalAndAMissingNameFailTheirChords) {
    OpenMajor(Mode::Test);
    ASSERT_GE(AccidentalsNeeded(2), 1);
    for (int c = 1; c <= 7; ++c) AddAccidentals(c, c == 2 ? 0 : -1);
    std::vector<int> names;
    for (int c = 1; c <= 6; ++c) names.push_back(NameKey(KeyOf(c), c == 1));
    PressStop();
    EXPECT_EQ(Score(), "57%");
    ExpectMarked(frm.ChordSymbol(names[0]), kIncorrectMode);
    for (int i : Notes(1)) ExpectUnmarked(frm.NoteSymbol(i));
    ExpectUnmarked(frm.ChordSymbol(names[1]));
    for (int i : Notes(2)) ExpectMarked(frm.NoteSymbol(i), kIncorrectNotesOrPosition);
    for (int c = 3; c <= 6; ++c) {
        ExpectUnmarked(frm.ChordSymbol(names[static_cast<size_t>(c - 1)]));
        for (int i : Notes(c)) ExpectUnmarked(frm.NoteSymbol(i));
    }
    for (int i : Notes(7)) ExpectMarked(frm.NoteSymbol(i), kIncorrectDom7thOrMissingKey);

    QImage img(15400 / 15, 4200 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    ExpectMatchesGolden(img, "lessons/sevenths/golden", "lesson77_wrong_chords");
}

// The chord G, B, D, F (key 0, major) alone answered, by names laid on its
// line: the key the student names is graded, its name's sign included.
TEST_F(AddDom7thAccidentalsTest, TheNamedKeyIsGradedWithTheSignOnItsName) {
    struct Name {
        int key;
        int mark;
        double aside = 0;  // twips right of the line's start
    };
    struct Case {
        const char* what;
        std::vector<Name> names;
        bool sharpen;
        const char* score;
        const QString* notes;  // what the chord's notes read; null: right
        const QString* name = nullptr;  // what the name in front reads; null: right
    };
    const Case cases[] = {
        {"C major, nothing added", {{0, accNone}}, false, "14%", nullptr},
        {"C sharp major, four sharps added", {{7, accSharp}}, true, "14%", nullptr},
        // The notes spell a dominant seventh: the name is what is wrong.
        {"C sharp major, nothing added", {{7, accSharp}}, false, "0%", nullptr, &kIncorrectKeyOrDom7th},
        {"C marked sharp, still C major", {{0, accSharp}}, false, "0%", nullptr, &kIncorrectKeyOrDom7th},
        {"a second name on the line", {{0, accNone}, {0, accNone}}, false, "14%", nullptr},
        {"a name beside the line", {{0, accNone, 150}}, false, "0%", &kIncorrectDom7thOrMissingKey},
    };
    Open(77, Mode::Practice);
    // A major exercise with key 0 among its chords.
    auto keyZero = [this]() {
        for (int c = 1; c <= 7; ++c)
            if (KeyOf(c) == 0 && !MinorExercise()) return c;
        return 0;
    };
    unsigned seed = 0;
    do {
        ++seed;
        ASSERT_LT(seed, 500u);
        Randomize(seed);
        CurrentLesson().generate(frm);
    } while (keyZero() == 0);
    const int c = keyZero();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Randomize(seed);
        CurrentLesson().generate(frm);
        ASSERT_EQ(KeyOf(c), 0);
        if (k.sharpen)
            for (int i : Notes(c)) WriteAccidental(i, accSharp);
        std::vector<int> laid;
        for (const Name& n : k.names) laid.push_back(LayName(c, n.key, false, n.mark, n.aside));
        PressStop();
        EXPECT_EQ(Score(), k.score);
        // Of names laid one on another, the last, in front, is judged.
        if (k.name)
            ExpectMarked(frm.ChordSymbol(laid.back()), *k.name);
        else
            ExpectUnmarked(frm.ChordSymbol(laid.back()));
        for (size_t n = 0; n + 1 < laid.size(); ++n)
            ExpectMarked(frm.ChordSymbol(laid[n]), kIncorrectDom7thOrMissingKey);
        for (int i : Notes(c)) {
            if (k.notes)
                ExpectMarked(frm.NoteSymbol(i), *k.notes);
            else
                ExpectUnmarked(frm.NoteSymbol(i));
        }
    }
}

}  // namespace

}  // namespace add_dom7th_accidentals_test
}  // namespace tqtest
