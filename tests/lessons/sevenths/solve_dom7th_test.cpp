// Lessons 74 and 78, solving dominant sevenths: the exercises the generators
// lay out, lesson 78's voicing over every key, mode and order, and grading
// of root, key and position answers placed with the palettes and the mouse.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <functional>
#include <array>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/sevenths/create_dom7th.h"
#include "lessons/sevenths/dom7_check.h"
#include "lessons/sevenths/seventh_writer.h"
#include "lessons/sevenths/solve_dom7th.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"

namespace tqtest {
namespace solve_dom7th_test {

using namespace tq;

namespace {

const QString kIncorrectRoot = QStringLiteral("Incorrect Root.");
const QString kIncorrectKey = QStringLiteral("Incorrect Key.");
const std::array<const char*, 4> kPositionKeys = {"Root", "First", "Second", "Third"};
const std::array<const char*, 7> kLetterKeys = {"LetterC", "LetterD", "LetterE", "LetterF",
                                                "LetterG", "LetterA", "LetterB"};

// What chord c is: its key and mode from its key element, its root's letter
// and mark, and its position read from its lowest note.
struct Chord {
    int key = 0;
    bool minor = false;
    int rootLetter = 0;
    int rootMark = accNone;
    int position = 0;
    std::vector<int> notes;
};

class SolveDom7thTest : public SeventhLessonTest {
protected:
    bool GrandStaff() const { return frm.StaffLines.UBound() > 8; }

    Chord ChordOf(int c) {
        Chord chord;
        chord.key = frm.KeySign(c).KeyNewMajor;
        chord.minor = frm.KeySign(c).Tag.v() == "minor";
        chord.rootLetter = LetterAbove(TonicLetterOfMajor(chord.key), chord.minor ? 2 : 4);
        chord.rootMark = SignatureAccidental(chord.rootLetter, chord.key);
        int lowest = 0, lowestLetter = 0;
        for (int t : {c + 1, c + 9}) {
            if (t > 9 && !GrandStaff()) continue;
            const tq::Clef& clef = frm.ClefSymbol(t > 9 ? 2 : 1);
            for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
                if (frm.NoteSymbol(i).Tag.v() != QString::number(t)) continue;
                chord.notes.push_back(i);
                if (lowest == 0 || frm.NoteSymbol(i).Top > frm.NoteSymbol(lowest).Top) {
                    lowest = i;
                    lowestLetter = LetterIndexAtStep(frm, i, frm.NoteSymbol, clef, frm.StaffLines(t));
                }
            }
        }
        chord.position = LettersBetween(chord.rootLetter, lowestLetter) / 2;
        return chord;
    }

    // The root of chord c named on the next free root line: its letter, then
    // its mark put on with the Accidentals palette.
    int NameRoot(int letter, int mark) {
        const std::vector<int> before = InUseIndexes(frm.ChordRoman, 4);
        ClickPaletteButton(PaletteId::LetterNames, kLetterKeys[static_cast<size_t>(letter - 1)]);
        int tile = 0;
        for (int i : InUseIndexes(frm.ChordRoman, 4))
            if (std::find(before.begin(), before.end(), i) == before.end()) tile = i;
        EXPECT_NE(tile, 0) << "no root tile placed";
        if (tile && mark != accNone) {
            ClickPaletteButton(PaletteId::Accidentals, mark == accSharp ? "Sharp" : "Flat");
            Click(frm.ChordRoman(tile), 100, 100);
            EXPECT_EQ(frm.ChordRoman(tile).ForcedAccidental, mark);
        }
        return tile;
    }

    // Answers every chord as the student does: the roots on the "Root:" row,
    // the keys after a click on "key:", then the positions. `change` may
    // alter the answer of a chord before it is placed.
    struct Answer {
        int rootLetter, rootMark, key;
        bool minor;
        int position;
    };
    std::vector<int> rootTiles, keyTiles;
    void AnswerAll(const std::function<void(int, Answer&)>& change = {}) {
        std::vector<Answer> answers;
        for (int c = 1; c <= 7; ++c) {
            const Chord chord = ChordOf(c);
            Answer a{chord.rootLetter, chord.rootMark, chord.key, chord.minor, chord.position};
            if (change) change(c, a);
            answers.push_back(a);
        }
        Click(frm.lblPunc(1), 50, 50);
        for (const Answer& a : answers) rootTiles.push_back(NameRoot(a.rootLetter, a.rootMark));
        Click(frm.lblPunc(2), 50, 50);
        EXPECT_EQ(frm.lblPunc(2).ForeColor, ActiveColor);
        for (const Answer& a : answers) keyTiles.push_back(NameKey(a.key, a.minor));
        for (const Answer& a : answers)
            ClickPaletteButton(PaletteId::Inversion, kPositionKeys[static_cast<size_t>(a.position)]);
    }

    void ExpectNothingRed() {
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        for (int i : InUseIndexes(frm.ChordRoman, 4)) ExpectUnmarked(frm.ChordRoman(i));
        for (int i : InUseIndexes(frm.ChordSymbol, 1)) ExpectUnmarked(frm.ChordSymbol(i));
    }

    // The chord is the dominant seventh of its key in some position, read
    // as the checker reads it.
    bool SpellsItsDominant(int c, bool signature) {
        MusicKey expected;
        expected.KeyScale = frm.KeySign(c).KeyNewMajor.v();
        expected.ScaleMode = frm.KeySign(c).Tag.v() == "minor" ? 1 : 0;
        DescribeDominantOf(expected);
        const std::optional<int> key = signature ? std::optional<int>(expected.KeyScale) : std::nullopt;
        for (int p = 0; p < 4; ++p)
            if (CheckDom7th(frm, c + 1, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines, expected, p, key)) return true;
        return false;
    }
};

// Exercises 1-4 run through the four clefs with the signs on the notes, 5-8
// through them again under the chords' signatures; every exercise holds
// seven dominant sevenths of seven key numbers.
TEST_F(SolveDom7thTest, Lesson74LaysOutSevenChordsOfDifferentKeysUnderTheExercisesClef) {
    struct Row {
        int counter, clef;
        double top;
        bool signatures;
    };
    const Row rows[] = {{2, clefTreble, 645, false}, {3, clefBass, 360, false}, {4, clefC, 495, false},
                        {5, clefC, 345, false},      {6, clefTreble, 645, true}, {7, clefBass, 360, true},
                        {8, clefC, 495, true},       {9, clefC, 345, true},      {10, clefTreble, 645, true},
                        {11, clefTreble, 645, true}};
    OpenAt(74, 2, Mode::Practice);
    std::set<int> positions, modes;
    for (const Row& r : rows) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << "counter " << r.counter << " seed " << seed);
            Randomize(seed);
            frm.nExerciseCounter = r.counter;
            Lessons()[74].generate(frm);
            EXPECT_EQ(frm.ClefSymbol(1).Clef, r.clef);
            EXPECT_EQ(frm.ClefSymbol(1).Top, r.top);
            EXPECT_EQ(frm.lblPunc(1).Caption, "Root:");
            EXPECT_EQ(frm.lblPunc(1).ForeColor, ActiveColor);
            EXPECT_EQ(frm.lblPunc(2).Caption, "key:");
            EXPECT_EQ(frm.lblPunc(3).Caption, "Position:");
            EXPECT_EQ(frm.StaffLines.UBound(), 8);
            std::set<int> keys;
            for (int c = 1; c <= 7; ++c) {
                const Accidental& signature = frm.KeySign(c);
                keys.insert(signature.KeyNewMajor);
                EXPECT_EQ(signature.Visible, r.signatures);
                EXPECT_EQ(signature.Top, frm.KeySign(0).Top + (r.clef == clefBass ? 150 : 0));
                EXPECT_TRUE(signature.Tag.v() == "major" || signature.Tag.v() == "minor");
                const Chord chord = ChordOf(c);
                EXPECT_EQ(chord.notes.size(), 4u);
                positions.insert(chord.position);
                modes.insert(chord.minor);
                EXPECT_TRUE(SpellsItsDominant(c, r.signatures)) << "chord " << c;
                EXPECT_EQ(frm.LineBase(c).X1, frm.lnLeger(c).X1);
                EXPECT_EQ(frm.lnThird(c).X1, frm.lnLeger(0).X1 + 1890 * (c - 1) + 800);
            }
            EXPECT_EQ(keys.size(), 7u);
        }
    }
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(modes.size(), 2u);
}

// Every key number in both modes and every order of the members: the
// letters spell the chord on whichever staff they stand, the member of
// slot 1 is the lowest, and the staves split at middle C.
TEST(OpenDom7thVoicing, SpellsTheChordUnderEachStaffsClefWithSlotOneLowest) {
    std::array<int, 4> order = {1, 2, 3, 4};
    int allTreble = 0, allBass = 0, combinations = 0;
    for (int key = -7; key <= 7; ++key) {
        for (bool major : {true, false}) {
            std::sort(order.begin(), order.end());
            do {
                SCOPED_TRACE(testing::Message() << "key " << key << (major ? " major" : " minor") << " order "
                                                << order[0] << order[1] << order[2] << order[3]);
                ++combinations;
                const OpenVoicing v = VoiceOpenDom7th(key, major, order);
                const int root = LetterAbove(TonicLetterOfMajor(key), major ? 4 : 2);
                int upper = 0;
                std::array<int, 4> pitchSteps{};  // from middle C
                for (size_t t = 0; t < 4; ++t) {
                    const OpenVoicing::Slot& s = v.places[t];
                    // The member in slot t + 1 is the one the order sends there.
                    EXPECT_EQ(order[static_cast<size_t>(s.member)], static_cast<int>(t) + 1);
                    const int fromMiddleC = s.upper ? s.step + 7 : s.step;
                    pitchSteps[t] = fromMiddleC;
                    EXPECT_EQ(((fromMiddleC % 7) + 7) % 7 + 1, LetterAbove(root, 2 * s.member));
                    if (s.upper) {
                        ++upper;
                        EXPECT_GE(fromMiddleC, 1);  // D above middle C ..
                        EXPECT_LE(fromMiddleC, 7);  // .. the C above it
                    } else {
                        EXPECT_GE(fromMiddleC, -10);
                        EXPECT_LE(fromMiddleC, 0);
                        EXPECT_EQ(upper, 0) << "a bass note above a treble one";
                    }
                }
                for (size_t t = 1; t < 4; ++t) EXPECT_GT(pitchSteps[t], pitchSteps[0]);
                allTreble += upper == 4;
                allBass += upper == 0;
            } while (std::next_permutation(order.begin(), order.end()));
        }
    }
    EXPECT_EQ(combinations, 720);
    EXPECT_EQ(allTreble, 54);
    EXPECT_EQ(allBass, 56);

    // C major, the members from the top down: F in the bass; D, B, G on the
    // treble staff.
    const OpenVoicing c = VoiceOpenDom7th(0, true, {4, 3, 2, 1});
    const std::array<OpenVoicing::Slot, 4> expected = {{{3, false, -4}, {2, true, -6}, {1, true, -1}, {0, true, -3}}};
    for (size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(c.places[t].member, expected[t].member) << t;
        EXPECT_EQ(c.places[t].upper, expected[t].upper) << t;
        EXPECT_EQ(c.places[t].step, expected[t].step) << t;
    }
}

TEST_F(SolveDom7thTest, Lesson78SpreadsEachChordOverTheGrandStaffUnderItsSignature) {
    OpenAt(78, 2, Mode::Practice);
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Randomize(seed);
        Lessons()[78].generate(frm);
        EXPECT_EQ(frm.StaffLines.UBound(), 16);
        EXPECT_EQ(frm.StaffLines(9).Top, frm.StaffLines(1).Top + 1340);
        EXPECT_EQ(frm.ClefSymbol(1).Clef, clefTreble);
        EXPECT_EQ(frm.ClefSymbol(2).Clef, clefBass);
        EXPECT_EQ(frm.ClefSymbol(2).Top, 1680);
        EXPECT_EQ(frm.lblPunc(1).Top, 3200);
        std::set<int> keys;
        for (int c = 1; c <= 7; ++c) {
            keys.insert(frm.KeySign(c).KeyNewMajor);
            EXPECT_EQ(frm.KeySign(c + 7).KeyNewMajor, frm.KeySign(c).KeyNewMajor);
            EXPECT_EQ(frm.KeySign(c + 7).Top, frm.KeySign(0).Top + 1490);
            EXPECT_TRUE(frm.KeySign(c).Visible);
            EXPECT_EQ(frm.lnLeger(c).Y1, 3400);
            EXPECT_EQ(frm.LineBase(c).Y1, 3800);
            EXPECT_EQ(frm.lnThird(c).Y1, 4200);
            const Chord chord = ChordOf(c);
            ASSERT_EQ(chord.notes.size(), 4u) << c;
            // Only a minor chord's leading note carries a sign.
            int signs = 0;
            for (int i : chord.notes) signs += frm.NoteSymbol(i).AccidentalName != accNone;
            EXPECT_EQ(signs, chord.minor ? 1 : 0) << c;
            EXPECT_TRUE(SpellsItsDominant(c, true)) << c;
        }
        EXPECT_EQ(keys.size(), 7u);
    }
}

// Exercise 1 answered right, with a minor chord of three or more flats
// whose leading note is written plain: full marks, saved.
TEST_F(SolveDom7thTest, Lesson74AllRightScoresFullMarksAndIsSaved) {
    OpenUntil(74, Mode::Test, [this] {
        for (int c = 1; c <= 7; ++c)
            if (frm.KeySign(c).Tag.v() == "minor" && frm.KeySign(c).KeyNewMajor <= -3) return true;
        return false;
    });
    EXPECT_EQ(frm.nExerciseCounter, 2);
    AnswerAll();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
    EXPECT_TRUE(SavedLine(74).contains("S100")) << SavedLine(74).toStdString();
}

// A minor chord's root named by another letter with the right mark, and
// another chord labelled in a wrong position: 11 of 14 answers.
TEST_F(SolveDom7thTest, Lesson74WrongRootLetterAndWrongPosition) {
    int minorChord = 0;
    OpenUntil(74, Mode::Practice, [&] {
        for (int c = 1; c <= 7; ++c)
            if (frm.KeySign(c).Tag.v() == "minor") minorChord = c;
        return minorChord != 0;
    });
    const int wrongPosition = minorChord == 1 ? 2 : 1;
    AnswerAll([&](int c, Answer& a) {
        if (c == minorChord) a.rootLetter = LetterAbove(a.rootLetter, 1);
        if (c == wrongPosition) a.position = (a.position + 1) % 4;
    });
    PressStop();
    EXPECT_EQ(Score(), "78%");
    ExpectMarked(frm.ChordRoman(rootTiles[static_cast<size_t>(minorChord - 1)]), kIncorrectRoot);
    ExpectUnmarked(frm.ChordSymbol(keyTiles[static_cast<size_t>(minorChord - 1)]));
    ExpectMarked(frm.ChordRoman(rootTiles[static_cast<size_t>(wrongPosition - 1)]), kIncorrectRoot);
    ExpectMarked(frm.ChordSymbol(keyTiles[static_cast<size_t>(wrongPosition - 1)]), kIncorrectKey);
    for (int i : ChordOf(wrongPosition).notes) ExpectMarked(frm.NoteSymbol(i), kIncorrectNotesOrPosition);
    for (int i : ChordOf(minorChord).notes) ExpectUnmarked(frm.NoteSymbol(i));
}

// A second root tile in a column answers nothing; no tiles at all leave
// every note red.
TEST_F(SolveDom7thTest, Lesson74ExtraTilesAndNoTiles) {
    OpenAt(74, 6, Mode::Practice);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectMarked(frm.NoteSymbol(i), kMissingDom7thDefinition);

    modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
    PressGo();
    AnswerAll();
    // A copy of chord 3's root tile laid over it: the copy, in front,
    // answers; the tile behind it earns nothing.
    const int extra = FreeSymbolIndex(frm.ChordRoman, 4);
    g.SymbolInUse(extra, 4) = true;
    MusicKey& copy = frm.ChordRoman.Load(extra);
    const MusicKey& first = frm.ChordRoman(rootTiles[2]);
    copy.KeyScale = first.KeyScale.v();
    copy.ForcedAccidental = first.ForcedAccidental.v();
    copy.Left = first.Left.v();
    copy.Top = first.Top.v();
    copy.Visible = true;
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(copy);
    ExpectMarked(first, kIncorrectRoot);
}

// C sharp major's chord (G sharp B sharp D sharp F sharp) named by a G
// marked sharp: a key the letter palette's G tile cannot name, a root it can.
TEST_F(SolveDom7thTest, ASharpedGNamesTheRootOfCSharpMajorsChord) {
    OpenAt(74, 6, Mode::Practice);
    // Chord 1 rewritten in C sharp major.
    for (int i : ChordOf(1).notes) {
        frm.NoteSymbol.Unload(i);
        g.SymbolInUse(i, kNoteColumn) = false;
    }
    frm.KeySign(1).KeyNewMajor = 7;
    frm.KeySign(1).Tag = QStringLiteral("major");
    ASSERT_TRUE(CreateDom7th(frm, 1, frm.StaffLines, frm.ClefSymbol(1), frm.NoteSymbol, 7, 0, true, false, 65,
                             {.nNoteLimit = 4, .nSpacing = 500, .nOffset = 300, .nNoteOffset = 150}));
    Click(frm.lblPunc(1), 50, 50);
    const int root = NameRoot(5, accSharp);  // G, sharp
    ASSERT_NE(root, 0);
    EXPECT_EQ(frm.ChordRoman(root).KeyScale, 1);
    ClickPaletteButton(PaletteId::Inversion, "Root");
    PressStop();
    ExpectUnmarked(frm.ChordRoman(root));
    EXPECT_EQ(Score(), "7%");
}

// Lesson 78 answered right; then a key named as the relative key.
TEST_F(SolveDom7thTest, Lesson78AllRightAndARelativeKey) {
    OpenAt(78, 2, Mode::Practice);
    AnswerAll();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();

    modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
    PressGo();
    rootTiles.clear();
    keyTiles.clear();
    AnswerAll([](int c, Answer& a) {
        if (c == 4) a.minor = !a.minor;
    });
    PressStop();
    EXPECT_EQ(Score(), "92%");
    ExpectMarked(frm.ChordSymbol(keyTiles[3]), kIncorrectKey);

    QImage img(15400 / 15, 4600 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    ExpectMatchesGolden(img, "lessons/sevenths/golden", "lesson78_relative_key");
}

}  // namespace

}  // namespace solve_dom7th_test
}  // namespace tqtest
