// Lesson 54, identifying triads: the exercises laid out over many seeds, and
// grading key names and degrees placed with the palettes on the answer rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/follow_on.h"
#include "lessons/scales/key_name_answers.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/identify_triads.h"
#include "lessons/triads/name_triad_keys.h"
#include "palettes/palette_windows.h"
#include "platform/random.h"
#include "support/golden.h"

namespace identify_triads_test {

using namespace tq;

namespace {

// The lesson frame as the student sees it.
QImage LessonFrame(tq::frmTonquill& frm) {
    QImage img(13800 / 15, 4650 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    return img;
}

struct IdentifyTriadsTest : tqtest::KeyNameLessonTest {
    std::vector<int> NotesOf(int u) {
        std::vector<int> notes;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == QString::number(u + 1)) notes.push_back(i);
        return notes;
    }
    // Triad u as it sounds: each note's own accidental, else its bar's
    // signature's.
    std::vector<SpelledNote> Sounding(int u) {
        const int key = frm.KeySign.IsLoaded(u) ? frm.KeySign(u).KeyNewMajor.v() : 0;
        std::vector<SpelledNote> s;
        for (int i : NotesOf(u)) {
            const int letter = LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(u + 1));
            const int acc = EffectiveAccidental(frm.NoteSymbol(i), letter, key);
            s.push_back({letter, acc == accNatural ? accNone : acc});
        }
        return s;
    }
    // The keys of triad u in which it is the tonic or dominant (of the
    // given degree where one is given), and with signatures only the bar's.
    std::vector<KeyOfTriad> Answers(int u) {
        std::vector<KeyOfTriad> r;
        for (const KeyOfTriad& k : KeysHoldingTriad(Sounding(u))) {
            if (frm.ChordRoman.IsLoaded(u) && k.degree != frm.ChordRoman(u).RomanNumber) continue;
            if (k.degree != 1 && k.degree != 5) continue;
            if (frm.KeySign.IsLoaded(u) && k.key != frm.KeySign(u).KeyNewMajor) continue;
            r.push_back(k);
        }
        return r;
    }
    int Lines() { return frm.LineBase.UBound(); }
    void ExpectNothingRed() {
        for (int i : InUseIndexes(frm.ChordSymbol, kKeyNameColumn)) ExpectUnmarked(frm.ChordSymbol(i));
        for (int i : InUseIndexes(frm.ChordRoman, kRomanColumn)) ExpectUnmarked(frm.ChordRoman(i));
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
    }
};

}  // namespace

TEST_F(IdentifyTriadsTest, ExercisesHoldSevenTonicOrDominantTriadsOfDifferentKeys) {
    Open(54, Mode::Practice);
    for (int seed = 1; seed <= 40; ++seed) {
        const int counter = 2 + seed % 4;
        const bool signatures = counter > 3;
        Randomize(seed);
        Generate(counter);
        EXPECT_EQ(frm.ClefSymbol(1).Clef, counter % 2 == 0 ? clefTreble : clefBass);
        EXPECT_EQ(frm.KeySign.UBound(), signatures ? 7 : 0);
        EXPECT_EQ(frm.lnLeger.UBound(), signatures ? 7 : 0);
        EXPECT_EQ(frm.ChordRoman.UBound(), signatures ? 0 : 7);
        if (signatures) {
            EXPECT_EQ(Lines(), 7);
        } else {
            EXPECT_GE(Lines(), 7);
            EXPECT_LE(Lines(), 14);
        }
        std::set<int> signs;
        int dominantRows = 0;
        for (int u = 1; u <= 7; ++u) {
            ASSERT_EQ(NotesOf(u).size(), 3u) << "seed " << seed << " row " << u;
            const std::vector<KeyOfTriad> answers = Answers(u);
            EXPECT_FALSE(answers.empty()) << "seed " << seed << " row " << u;
            if (signatures) {
                signs.insert(frm.KeySign(u).KeyNewMajor);
                EXPECT_EQ(frm.KeySign(u).Top, frm.KeySign(0).Top + (counter % 2 == 0 ? 0 : 150));
            } else {
                // A given dominant is a major key's, of at most one flat; its
                // row has a second line.
                const bool dominant = frm.ChordRoman(u).RomanNumber == 5;
                dominantRows += dominant;
                if (dominant) {
                    for (const KeyOfTriad& k : answers) {
                        if (k.mode == 0) {
                            EXPECT_GE(k.key, -1) << "seed " << seed << " row " << u;
                        }
                    }
                }
                // No written accidental but those the key gives.
                for (int i : NotesOf(u)) EXPECT_NE(frm.NoteSymbol(i).AccidentalName, accNatural);
                // The given degree stands clear of "x) is the" before it and
                // of "triad of" after it.
                EXPECT_GT(frm.ChordRoman(u).Left, RightOf(frm.lblAs(u))) << "seed " << seed << " row " << u;
                EXPECT_GT(frm.lblMusic(u).Left, RightOf(frm.ChordRoman(u))) << "seed " << seed << " row " << u;
            }
        }
        if (signatures) {
            EXPECT_EQ(signs.size(), 7u) << "seed " << seed;
        } else {
            EXPECT_EQ(Lines(), 7 + dominantRows) << "seed " << seed;
        }
    }
}

// A key name named on an answer line starts clear of the "triad of" before
// it, on tonic and dominant rows, with and without signatures; a degree named
// on its line stands clear of "x) is the" before it and of "triad of" after
// it.
TEST_F(IdentifyTriadsTest, AKeyNameOnItsLineStartsClearOfTheWordsBeforeIt) {
    Open(54, Mode::Practice);
    auto rect = [](const Control& c, double width) { return QRectF(c.Left, c.Top, width, c.Height); };
    for (int seed = 1; seed <= 8; ++seed) {
        const int counter = 2 + seed % 4;
        Randomize(seed);
        Generate(counter);
        if (counter > 3) {
            for (int u = 1; u <= 7; ++u) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", exercise " << counter - 1 << ", row " << u);
                ClickPaletteButton(PaletteId::Tech, "Dominant");
                const int d = static_cast<int>(InUseIndexes(frm.ChordRoman, kRomanColumn).size());
                ASSERT_TRUE(frm.ChordRoman.IsLoaded(d));
                const MusicKey& degree = frm.ChordRoman(d);
                ASSERT_EQ(degree.Left, frm.lnLeger(u).X1) << "on row " << u << "'s line";
                const QRectF degreeRect = rect(degree, degree.TextWidth());
                EXPECT_FALSE(rect(frm.lblAs(u), frm.lblAs(u).Width).intersects(degreeRect));
                EXPECT_FALSE(rect(frm.lblMusic(u), frm.lblMusic(u).Width).intersects(degreeRect));
            }
        }
        for (int l = 1; l <= Lines(); ++l) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", exercise " << counter - 1 << ", line " << l);
            const int k = Name(frm.ChordSymbol, 3, 1);  // F sharp minor
            ASSERT_NE(k, 0);
            const MusicKey& name = frm.ChordSymbol(k);
            ASSERT_EQ(name.Left, frm.LineBase(l).X1) << "on line " << l;
            // The words of the line's row.
            const double rowDown = frm.LineBase(l).Y1 - frm.LineBase(0).Y1;
            int u = 1;
            for (int r = 2; r <= 7; ++r)
                if (std::abs(frm.lblMusic(r).Top - frm.lblMusic(0).Top - rowDown) <
                    std::abs(frm.lblMusic(u).Top - frm.lblMusic(0).Top - rowDown))
                    u = r;
            const Label& words = frm.lblMusic(u);
            EXPECT_FALSE(rect(words, words.Width).intersects(rect(name, name.TextWidth()))) << "row " << u << ": \"triad of\" ends at "
                                                         << RightOf(words) << ", the name starts at " << name.Left;
        }
    }
}

// Every key name a student can write with the palettes ends on the line it
// stands on, in every exercise: with the degree asked, the key's line starts
// further right, after the degree's line and "triad of", and its end
// follows ("f♯ minor" and "B♭ major" ran 10 px past it).
TEST_F(IdentifyTriadsTest, EveryKeyNameEndsOnItsLine) {
    Open(54, Mode::Practice);
    for (int seed = 1; seed <= 8; ++seed) {
        const int counter = 2 + seed % 4;
        Randomize(seed);
        Generate(counter);
        for (int l = 1; l <= Lines(); ++l) {
            const Line& line = frm.LineBase(l);
            for (int key = -7; key <= 7; ++key) {
                for (int mode : {0, 1}) {
                    for (int forced : {0, 1, 2}) {
                        const int k = Put(frm.ChordSymbol, l, key, mode, forced);
                        const MusicKey& name = frm.ChordSymbol(k);
                        EXPECT_LE(name.Left + name.TextWidth(), line.X2)
                            << "seed " << seed << ", exercise " << counter - 1 << ", line " << l << ": \""
                            << name.DisplayText().toStdString() << "\"";
                        frm.ChordSymbol.Unload(k);
                        g.SymbolInUse(k, kKeyNameColumn) = false;
                    }
                }
            }
        }
    }
}

TEST_F(IdentifyTriadsTest, TheDegreePaletteShowsForTheExercisesThatAskTheDegree) {
    Open(54, Mode::Practice);
    Generate(3);
    EXPECT_FALSE(ViewEntry(frm, PaletteId::Tech)->isChecked());
    Generate(4);
    EXPECT_TRUE(ViewEntry(frm, PaletteId::Tech)->isChecked());
    ASSERT_NE(ExistingPalette(PaletteId::Tech), nullptr);
    EXPECT_TRUE(ExistingPalette(PaletteId::Tech)->isVisible());
    Generate(2);
    EXPECT_FALSE(ViewEntry(frm, PaletteId::Tech)->isChecked());
    EXPECT_TRUE(ExistingPalette(PaletteId::Tech) == nullptr || !ExistingPalette(PaletteId::Tech)->isVisible());
}

TEST_F(IdentifyTriadsTest, ExerciseThreeAllRightScoresAllAndMarksNothing) {
    Open(54, Mode::Practice);
    Generate(4);
    for (int u = 1; u <= 7; ++u) {
        const std::vector<KeyOfTriad> answers = Answers(u);
        ASSERT_EQ(answers.size(), 1u) << "row " << u;
        ClickPaletteButton(PaletteId::Tech, answers[0].degree == 1 ? "Tonic" : "Dominant");
        Name(frm.ChordSymbol, answers[0].key, answers[0].mode);
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
}

TEST_F(IdentifyTriadsTest, AKeyWhoseTriadIsAnotherDegreeOrAnotherSignatureIsWrong) {
    Open(54, Mode::Practice);
    Generate(4);
    // Row a) named with its own key and degree but the other mode's key of
    // the same triad where there is one, else the wrong degree.
    const std::vector<KeyOfTriad> answers = Answers(1);
    ASSERT_EQ(answers.size(), 1u);
    std::vector<KeyOfTriad> others;
    for (const KeyOfTriad& k : KeysHoldingTriad(Sounding(1)))
        if ((k.degree == 1 || k.degree == 5) && k.key != answers[0].key) others.push_back(k);
    if (!others.empty()) {
        ClickPaletteButton(PaletteId::Tech, others[0].degree == 1 ? "Tonic" : "Dominant");
        Name(frm.ChordSymbol, others[0].key, others[0].mode);
    } else {
        ClickPaletteButton(PaletteId::Tech, answers[0].degree == 1 ? "Dominant" : "Tonic");
        Name(frm.ChordSymbol, answers[0].key, answers[0].mode);
    }
    PressStop();
    EXPECT_EQ(Score(), "0%");
    const std::vector<int> names = InUseIndexes(frm.ChordSymbol, kKeyNameColumn);
    ASSERT_EQ(names.size(), 1u);
    ExpectMarked(frm.ChordSymbol(names[0]), others.empty() ? "Incorrect key." : "Incorrect scale mode or key.");
    // The unanswered triads stay red.
    for (int i : NotesOf(2)) ExpectMarked(frm.NoteSymbol(i), kMissingIdentification);
}

TEST_F(IdentifyTriadsTest, ADominantNamesItsKeyNotItsRootSKeyAndScoresEachKeyOnce) {
    Open(54, Mode::Practice);
    int seed = 1, u = 0;
    // An exercise 1 with a dominant row.
    for (; seed <= 50 && !u; ++seed) {
        Randomize(seed);
        Generate(2);
        for (int r = 1; r <= 7 && !u; ++r)
            if (frm.ChordRoman(r).RomanNumber == 5) u = r;
    }
    ASSERT_NE(u, 0);
    const std::vector<KeyOfTriad> answers = Answers(u);
    ASSERT_EQ(answers.size(), 2u);  // the major and the minor key of that dominant
    // The lines before row u take a tile each first, so the row's lines get
    // the next ones.
    int before = 0;
    for (int l = 1; l <= Lines(); ++l)
        if (frm.LineBase(l).Y1 < frm.LineBase(0).Y1 + 350 * (u - 1)) ++before;
    const KeyOfTriad filler = answers[0];
    for (int l = 0; l < before; ++l) Name(frm.ChordSymbol, filler.key, filler.mode);
    // The root's own major key (it is the tonic there) on the first line,
    // the dominant's major key on the second.
    const std::vector<SpelledNote> triad = Sounding(u);
    KeyOfTriad rootKey{};
    for (const KeyOfTriad& k : KeysHoldingTriad(triad))
        if (k.degree == 1 && k.mode == 0) rootKey = k;
    const int wrong = Name(frm.ChordSymbol, rootKey.key, 0);
    const int right = Name(frm.ChordSymbol, answers[0].mode == 0 ? answers[0].key : answers[1].key, 0);
    PressStop();
    ExpectMarked(frm.ChordSymbol(wrong), "Incorrect key.");
    ExpectUnmarked(frm.ChordSymbol(right));
    const double share = 100.0 / Lines();
    EXPECT_NEAR(frm.ExerciseScore, share, 1e-9) << "only the right key of row " << u << " scores";

    // The same key on both lines of the row scores once.
    Randomize(seed - 1);
    Generate(2);
    for (int l = 0; l < before; ++l) Name(frm.ChordSymbol, filler.key, filler.mode);
    const KeyOfTriad major = answers[0].mode == 0 ? answers[0] : answers[1];
    Name(frm.ChordSymbol, major.key, 0);
    const int again = Name(frm.ChordSymbol, major.key, 0);
    PressStop();
    EXPECT_NEAR(frm.ExerciseScore, share, 1e-9);
    ExpectMarked(frm.ChordSymbol(again), "Incorrect key.");
}

// A triad is given, never wrong: a key that does not name it is red alone.
// Named right first and wrongly after it on the row's other line, the triad
// stays black; named wrongly alone, it stays unidentified.
TEST_F(IdentifyTriadsTest, AWrongKeyIsRedAloneAndLeavesItsTriadAsTheOtherKeyLeftIt) {
    Open(54, Mode::Practice);
    int seed = 1, u = 0;
    for (; seed <= 50 && !u; ++seed) {
        Randomize(seed);
        Generate(2);
        for (int r = 1; r <= 6 && !u; ++r)
            if (frm.ChordRoman(r).RomanNumber == 5 && frm.ChordRoman(r + 1).RomanNumber == 5) u = r;
    }
    ASSERT_NE(u, 0);
    int before = 0;
    for (int l = 1; l <= Lines(); ++l)
        if (frm.LineBase(l).Y1 < frm.LineBase(0).Y1 + 350 * (u - 1)) ++before;
    const KeyOfTriad filler = Answers(1)[0];
    for (int l = 0; l < before; ++l) Name(frm.ChordSymbol, filler.key, filler.mode);
    // Row u: its dominant's major key, then the root's own major key.
    KeyOfTriad rootKey{}, nextRootKey{};
    for (const KeyOfTriad& k : KeysHoldingTriad(Sounding(u)))
        if (k.degree == 1 && k.mode == 0) rootKey = k;
    for (const KeyOfTriad& k : KeysHoldingTriad(Sounding(u + 1)))
        if (k.degree == 1 && k.mode == 0) nextRootKey = k;
    const std::vector<KeyOfTriad> answers = Answers(u);
    const int right = Name(frm.ChordSymbol, answers[0].mode == 0 ? answers[0].key : answers[1].key, 0);
    const int wrong = Name(frm.ChordSymbol, rootKey.key, 0);
    // Row u + 1: a wrong key alone.
    const int alone = Name(frm.ChordSymbol, nextRootKey.key, 0);
    PressStop();
    ExpectUnmarked(frm.ChordSymbol(right));
    ExpectMarked(frm.ChordSymbol(wrong), "Incorrect key.");
    ExpectMarked(frm.ChordSymbol(alone), "Incorrect key.");
    for (int i : NotesOf(u)) ExpectUnmarked(frm.NoteSymbol(i));
    for (int i : NotesOf(u + 1)) ExpectMarked(frm.NoteSymbol(i), kMissingIdentification);
}

// Exercise 3 in the treble clef: each bar after its key signature, every
// row named right but row b)'s key, red.
TEST_F(IdentifyTriadsTest, Lesson54Exercise3Graded) {
    Open(54, Mode::Practice);
    Generate(4);
    for (int u = 1; u <= 7; ++u) {
        const std::vector<KeyOfTriad> answers = Answers(u);
        ASSERT_EQ(answers.size(), 1u);
        ClickPaletteButton(PaletteId::Tech, answers[0].degree == 1 ? "Tonic" : "Dominant");
        Name(frm.ChordSymbol, u == 2 ? answers[0].key + 1 : answers[0].key, answers[0].mode);
    }
    PressStop();
    ASSERT_EQ(Score(), "85%");
    tqtest::ExpectMatchesGolden(LessonFrame(frm), "lessons/triads/golden", "lesson54_exercise3");
}

}  // namespace identify_triads_test
