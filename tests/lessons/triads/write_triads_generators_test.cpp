// The generators of lessons 53 and 62 over many fixed seeds: the items they
// ask, the expected chords they leave for the checker (checked against the
// harmonic minor spelled by the theory library, not against the generators'
// own tables), and the staff they lay out.
#include <gtest/gtest.h>

#include <set>

#include "common/state.h"
#include "common/values.h"
#include "layout/chords_layout.h"
#include "layout/template_layout.h"
#include "lessons/follow_on.h"
#include "lessons/triads/write_triads.h"
#include "shell/frm_tonquill.h"
#include "support/lesson_fixture.h"
#include "theory/accidentals.h"
#include "theory/chord_spelling.h"

namespace write_triads_generators_test {

using namespace tq;

namespace {

struct WriteTriadsGenerators : tqtest::LessonTest {
    void Generate(int lesson, int counter, unsigned seed) {
        PrepareGenerator(lesson, counter, seed);
        if (lesson == 53)
            SetupWriteTriads(frm, frm.NoteSymbol, frm.Bar, frm.ClefSymbol, frm.ChordSymbol, frm.lblAs, frm.ChordRoman,
                             frm.KeySign, frm.StaffLines, frm.lblMusic);
        else
            SetupWriteTriadsOnDegree(frm, frm.NoteSymbol, frm.Bar, frm.ClefSymbol, frm.ChordSymbol, frm.lblAs,
                                     frm.ChordRoman, frm.StaffLines, frm.lblMusic, frm.KeySign);
    }
    QString Instruction() const { return (*frm.lblLessonName)->toPlainText(); }

    // Every letter of the expected triad takes the accidental the key (major,
    // or harmonic minor with its raised leading note) gives it.
    static void ExpectSpelledInItsKey(const MusicKey& chord) {
        const int root = chord.GetRootNote();
        for (int k : {0, 2, 4}) {
            const int letter = LetterAbove(root, k);
            int want = KeyAccidental(letter, chord.KeyScale, chord.ScaleMode == 0);
            // A raised leading note that cancels a flat of the signature is
            // a natural.
            if (want == accNone && SignatureAccidental(letter, chord.KeyScale) == accFlat) want = accNatural;
            EXPECT_EQ(chord.GetNoteAccidental(letter), want)
                << "key " << chord.KeyScale << " degree " << chord.RomanNumber << " letter " << letter;
        }
    }

    // A key name goes on from the words before it a word space on, whatever
    // place the layout gives it.
    static void ExpectWordSpaceBefore(const MusicKey& key, const Label& words) {
        EXPECT_DOUBLE_EQ(key.Left + key.TextStart(), RightOfWords(words) + kWordSpace);
    }

    // The words after a key name go on right after its text, whatever
    // place the layout gives them: a comma against the key's ink, its label
    // starting over the key's last pixels with no white ground.
    static void ExpectPunctuationAfter(const Label& words, double keyRight) {
        EXPECT_LE(words.Left, keyRight);
        EXPECT_GE(words.Left, keyRight - 60);
        EXPECT_EQ(words.BackStyle, 0);
    }

    // The staff: the short clef bar, seven bars joined after it, a bar line
    // closing each, the clef by the counter.
    void ExpectStaff(int counter) {
        ASSERT_EQ(frm.StaffLines.UBound(), 8);
        EXPECT_EQ(frm.StaffLines(1).Left, 120);
        EXPECT_EQ(frm.StaffLines(1).Width, 900);
        for (int k = 2; k <= 8; ++k) {
            EXPECT_EQ(frm.StaffLines(k).Left, 120 + 1800 * (k - 1) - 1000) << k;
            EXPECT_EQ(frm.StaffLines(k).Top, 465);
            EXPECT_TRUE(frm.StaffLines(k).Visible);
            const BarLine& bar = frm.Bar(k - 1);
            EXPECT_EQ(bar.Left, 2435 + 1800 * (k - 2) + 230);
            EXPECT_EQ(bar.SegmentCount(), 1);
            EXPECT_EQ(frm.lblAs(k + 6).Caption, QString(QChar('a' + k - 2)) + ")");
        }
        const tq::Clef& clef = frm.ClefSymbol(1);
        EXPECT_EQ(clef.Clef, counter % 2 == 0 ? clefTreble : clefBass);
        EXPECT_EQ(clef.Top, counter % 2 == 0 ? 645 : 360);
    }
};

bool MinorCounter(int counter) { return counter == 4 || counter == 5 || counter == 8 || counter == 9; }

}  // namespace

TEST_F(WriteTriadsGenerators, Lesson53AsksTonicOrDominantOfSevenDistinctKeys) {
    std::set<int> degrees;
    for (int counter = 2; counter <= 9; ++counter) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "counter " << counter << " seed " << seed);
            Generate(53, counter, seed);
            EXPECT_EQ(Instruction(), counter <= 5
                                         ? "53. Write the following triads. Use the correct key signature for each."
                                         : "53. Write the following triads. Use accidentals instead of a key signature.");
            ExpectStaff(counter);
            std::set<int> keys;
            for (int i = 1; i <= 7; ++i) {
                const MusicKey& degree = frm.ChordRoman(i);
                const MusicKey& chord = frm.ChordSymbol(i + 1);
                keys.insert(chord.KeyScale);
                EXPECT_GE(chord.KeyScale, -4);
                EXPECT_LE(chord.KeyScale, 4);
                EXPECT_TRUE(degree.RomanNumber == 1 || degree.RomanNumber == 5);
                degrees.insert(degree.RomanNumber);
                EXPECT_EQ(chord.RomanNumber, degree.RomanNumber);
                EXPECT_EQ(chord.ScaleMode, MinorCounter(counter) ? 1 : 0);
                EXPECT_EQ(degree.ScaleMode, chord.ScaleMode);
                EXPECT_EQ(chord.ChordNotes, 21);
                // The minor dominant raises its third, the leading note.
                EXPECT_EQ(chord.ChordRaisedNotes, MinorCounter(counter) && degree.RomanNumber == 5 ? 4 : 0);
                ExpectSpelledInItsKey(chord);
                // "a) the Dominant triad of G" goes on as typed: the degree's
                // name a word space after "a) the", "triad of" a word space
                // after its ink, the key name a word space after those.
                const Label& words = frm.lblMusic(i);
                const Label& caption = frm.lblAs(i);
                ExpectWordSpaceBefore(degree, caption);
                EXPECT_GT(words.Left, RightOf(degree));
                EXPECT_LE(words.Left, RightOf(degree) + kWordSpace);
                ExpectWordSpaceBefore(chord, words);
                EXPECT_EQ(frm.lblMusic(i).Caption, "triad of");
                EXPECT_EQ(frm.lblAs(i).Caption, QString(QChar('a' + i - 1)) + ") the");
                EXPECT_EQ(chord.Top, 2070 + kWritingSentenceDrop + 350 * (i - 1));
                EXPECT_TRUE(chord.Visible);
                EXPECT_EQ(degree.DisplayText(), degree.RomanNumber == 1 ? "Tonic" : "Dominant");
            }
            EXPECT_EQ(keys.size(), 7u);
        }
    }
    EXPECT_EQ(degrees, (std::set<int>{1, 5}));
}

// Expected chords inherit nothing from the key template: a minor mode, a
// position, altered notes or a forced accidental test left there by another
// lesson.
TEST_F(WriteTriadsGenerators, ExpectedChordsInheritNothingFromTheKeyTemplate) {
    for (int lesson : {53, 62}) {
        g.nLesson = lesson;
        SetupControls(frm);
        MusicKey& model = frm.ChordSymbol(0);
        model.ScaleMode = 1;  // as the letter palette leaves it
        model.ChordNotes = 41;
        model.ChordRaisedNotes = 2;
        model.ChordLoweredNotes = 4;
        model.ForcedKey = true;
        model.ForcedAccidental = 1;
        Generate(lesson, 2, 7);
        for (int i = 2; i <= 8; ++i) {
            const MusicKey& chord = frm.ChordSymbol(i);
            EXPECT_EQ(chord.ScaleMode, 0) << lesson;
            if (lesson == 53) {
                EXPECT_EQ(chord.ChordNotes, 21);
            }
            EXPECT_EQ(chord.ChordRaisedNotes, 0) << lesson;
            EXPECT_EQ(chord.ChordLoweredNotes, 0) << lesson;
            EXPECT_FALSE(chord.ForcedKey) << lesson;
        }
    }
}

TEST_F(WriteTriadsGenerators, Lesson62AsksAnyDegreeAndPositionOfAllFifteenKeys) {
    const char* degreeWords[] = {"the Tonic triad of ",    "the Supertonic triad of ", "the Mediant triad of ",
                                 "the Subdominant triad of ", "the Dominant triad of ", "the Submediant triad of ",
                                 "the Leading-tone triad of "};
    std::set<int> allKeys, degrees, positions;
    bool seventhInFirstInversion = false;
    for (int counter = 2; counter <= 9; ++counter) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "counter " << counter << " seed " << seed);
            Generate(62, counter, seed);
            EXPECT_EQ(Instruction(),
                      counter <= 5 ? "62. Write the following triads in close position, using the correct key signature."
                                   : "62. Write the following triads in close position, using accidentals instead of "
                                     "a key signature.");
            ExpectStaff(counter);
            EXPECT_EQ(frm.ChordRoman.UBound(), 0);
            ASSERT_TRUE(frm.ChordSymbol.IsLoaded(1));
            EXPECT_FALSE(frm.ChordSymbol(1).Visible);
            std::set<int> keys;
            for (int i = 1; i <= 7; ++i) {
                const MusicKey& chord = frm.ChordSymbol(i + 1);
                keys.insert(chord.KeyScale);
                allKeys.insert(chord.KeyScale);
                const int degree = chord.RomanNumber;
                ASSERT_GE(degree, 1);
                ASSERT_LE(degree, 7);
                degrees.insert(degree);
                positions.insert(chord.GetInversion());
                EXPECT_EQ(chord.ScaleMode, MinorCounter(counter) ? 1 : 0);
                EXPECT_EQ(frm.lblAs(i).Caption, QString(QChar('a' + i - 1)) + ") " + degreeWords[degree - 1]);
                const char* words[] = {", root position.", ", first inversion.", ", second inversion."};
                EXPECT_EQ(frm.lblMusic(i).Caption, words[chord.GetInversion()]);
                const Label& caption = frm.lblAs(i);
                ExpectWordSpaceBefore(chord, caption);
                ExpectPunctuationAfter(frm.lblMusic(i), chord.Left + chord.TextWidth());
                EXPECT_EQ(chord.ChordLoweredNotes, 0);
                ExpectSpelledInItsKey(chord);
                if (chord.ScaleMode == 1 && degree == 7 && chord.ChordNotes == 33) {
                    EXPECT_EQ(chord.ChordRaisedNotes, 32);
                    seventhInFirstInversion = true;
                }
                if (chord.ScaleMode == 0 || degree == 1 || degree == 2 || degree == 4 || degree == 6) {
                    EXPECT_EQ(chord.ChordRaisedNotes, 0);
                }
            }
            EXPECT_EQ(keys.size(), 7u);
        }
    }
    EXPECT_EQ(allKeys.size(), 15u);
    EXPECT_EQ(degrees.size(), 7u);
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(seventhInFirstInversion);
}

}  // namespace write_triads_generators_test
