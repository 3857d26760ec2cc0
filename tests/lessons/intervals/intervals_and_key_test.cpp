// Lesson 52: five intervals of one major or harmonic minor key, named with
// interval tiles, and the key named with the letter-names palette.
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "lessons/intervals/interval_on_staff.h"
#include "palettes/answer_keys.h"
#include "palettes/palette_tools.h"
#include "support/golden.h"
#include "theory/accidentals.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace intervals_and_key_test {

using namespace tq;
using P = PaletteId;

namespace {

constexpr int kLesson = 52;

struct IntervalsAndKeyTest : tqtest::IntervalLessonTest {
    int Key() const { return frm.ChordSymbol(0).KeyScale; }
    int Mode() const { return frm.ChordRoman(0).ScaleMode; }
    QString RightName(int w) {
        return IntervalNameOnStaff(frm, w, frm.NoteSymbol, w, frm.NoteSymbol2, frm.ClefSymbol(1), frm.StaffLines(1));
    }
    int LetterOf(ControlArray<Note>& notes, int w) {
        return LetterIndex(LetterFromNote(frm, w, notes, frm.ClefSymbol(1), frm.StaffLines(1)));
    }
    // Whether every note is spelled as key `key` in `mode` spells its letter.
    bool HoldsAll(int key, int mode) {
        for (ControlArray<Note>* notes : {&frm.NoteSymbol, &frm.NoteSymbol2})
            for (int w = 1; w <= 5; ++w)
                if ((*notes)(w).AccidentalName != KeyAccidental(LetterOf(*notes, w), key, mode == 0)) return false;
        return true;
    }

    // Names the key on the "Key:" line as the student does: Major or Minor,
    // the tonic's letter, then Sharp or Flat on the name where the tonic
    // has one. Returns the key name.
    MusicKey& NameKey(int key, int mode) {
        static const char* kLetters[] = {"", "C", "D", "E", "F", "G", "A", "B"};
        const int major = TonicLetterOfMajor(key);
        const int letter = mode == 0 ? major : (major + 4) % 7 + 1;
        ClickPaletteButton(P::LetterNames, mode == 0 ? "Major" : "Minor");
        const std::vector<int> before = InUseIndexes(frm.ChordSymbol, 3);
        ClickPaletteButton(P::LetterNames, QStringLiteral("Letter") + kLetters[letter]);
        int k = 0;
        for (int i : InUseIndexes(frm.ChordSymbol, 3))
            if (std::find(before.begin(), before.end(), i) == before.end()) k = i;
        EXPECT_GT(k, 0) << "no key name";
        if (k == 0) return frm.ChordSymbol(0);
        MusicKey& name = frm.ChordSymbol(k);
        const int shift = key - name.KeyScale;
        if (shift != 0) {
            ClickPaletteButton(P::Accidentals, shift > 0 ? "Sharp" : "Flat");
            Click(name, 20, 20);
        }
        EXPECT_EQ(name.KeyScale, key);
        EXPECT_EQ(name.ScaleMode, mode);
        return name;
    }
};

TEST_F(IntervalsAndKeyTest, ClefsAndPlacesByExercise) {
    struct Case {
        int counter, clef;
        double top;
    };
    const Case cases[] = {{2, clefTreble, 645}, {3, clefBass, 360}, {4, clefC, 495}, {5, clefC, 345}};
    Open(kLesson, Mode::Practice);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "52. Name the following intervals and name the one key that contains them all.");
    for (const Case& c : cases) {
        Generate(c.counter);
        EXPECT_EQ(frm.ClefSymbol(1).Clef, c.clef) << c.counter;
        EXPECT_EQ(frm.ClefSymbol(1).Top, c.top) << c.counter;
        ASSERT_EQ(frm.NoteSymbol.UBound(), 5);
        for (int w = 1; w <= 5; ++w) {
            const double shift = 1000.0 * (w - 1);
            EXPECT_EQ(frm.NoteSymbol(w).Left, 970 + shift);
            EXPECT_EQ(frm.NoteSymbol2(w).Left, 970 + shift);
            EXPECT_EQ(frm.Bar(w).Left, 1935 + shift);
            EXPECT_EQ(frm.LineBase(w).X1, 1170 + shift);
            EXPECT_EQ(frm.LineBase(w).Y1, 2430);
            const int steps = static_cast<int>((frm.NoteSymbol(w).Top - frm.NoteSymbol2(w).Top) / 75);
            EXPECT_GE(steps, 1);
            EXPECT_LE(steps, 6) << "a second to a seventh";
        }
        EXPECT_EQ(frm.lblMusic(1).Caption.v(), "Key:");
        EXPECT_EQ(frm.lblMusic(1).Left, 500);
        EXPECT_EQ(frm.lblMusic(1).Top, 2700);
        EXPECT_TRUE(frm.lblMusic(1).Visible && frm.lnLeger(1).Visible);
        EXPECT_EQ(frm.lnLeger(1).X1, 1200);
        EXPECT_EQ(frm.lnLeger(1).X2, 2200);
        EXPECT_EQ(frm.lnLeger(1).Y1, 3000);
        EXPECT_EQ(frm.KeySign.UBound(), 0) << "no key signature";
    }
    tqtest::FlushDeletes();
}

// Seed after seed, the ten notes hold all seven degrees of their key, each
// spelled as the key (major or harmonic minor) spells it, so no other key
// of either mode holds them all.
TEST_F(IntervalsAndKeyTest, EveryExerciseHoldsTheWholeScaleOfOneKey) {
    Open(kLesson, Mode::Practice);
    QSet<int> keys, modes;
    for (int n = 0; n < 200; ++n) {
        Generate(2 + n % 4);
        keys.insert(Key());
        modes.insert(Mode());
        QSet<int> letters;
        for (int w = 1; w <= 5; ++w) {
            letters.insert(LetterOf(frm.NoteSymbol, w));
            letters.insert(LetterOf(frm.NoteSymbol2, w));
        }
        EXPECT_EQ(letters.size(), 7) << "exercise " << n;
        int holders = 0;
        for (int key = -7; key <= 7; ++key)
            for (int mode : {0, 1})
                if (HoldsAll(key, mode)) {
                    ++holders;
                    EXPECT_TRUE(key == Key() && mode == Mode()) << key << " " << mode;
                }
        EXPECT_EQ(holders, 1) << "exercise " << n;
    }
    EXPECT_EQ(keys.size(), 15u);
    EXPECT_EQ(modes, (QSet<int>{0, 1}));
    tqtest::FlushDeletes();
}

TEST_F(IntervalsAndKeyTest, Exercise2ThroughThePalettes) {
    OpenAt(kLesson, 2, Mode::Test);
    EXPECT_EQ(modal().messages.back().prompt, "Starting lesson 52 exercise 2");
    ASSERT_EQ(frm.ClefSymbol(1).Clef, clefBass);
    for (int w = 1; w <= 5; ++w) Answer(RightName(w));
    MusicKey& key = NameKey(Key(), Mode());
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(key);
    ExpectUnmarked(frm.lblMusic(1));
    for (int w = 1; w <= 5; ++w) {
        ExpectUnmarked(frm.NoteSymbol(w));
        ExpectUnmarked(frm.NoteSymbol2(w));
    }
    EXPECT_EQ(SavedLine(kLesson), "L4S100M2Q1");
    tqtest::FlushDeletes();
}

TEST_F(IntervalsAndKeyTest, TheKeysOtherModeOrNoKey) {
    OpenAt(kLesson, 2, Mode::Practice);
    for (int w = 1; w <= 5; ++w) Answer(RightName(w));
    PressStop();
    EXPECT_EQ(Score(), "83%");
    ExpectMarked(frm.lblMusic(1), "Missing Key Name.");

    OpenAt(kLesson, 2, Mode::Practice);
    for (int w = 1; w <= 5; ++w) Answer(RightName(w));
    MusicKey& relative = NameKey(Key(), 1 - Mode());
    PressStop();
    EXPECT_EQ(Score(), "83%");
    ExpectMarked(relative, "Incorrect key name.");
    ExpectUnmarked(frm.lblMusic(1));
    tqtest::FlushDeletes();
}

// The key name reads on the line of "Key:" beside it: its letter stands on
// the same baseline as the K, and as tall, whatever key. Measured on the
// frame as drawn, on tonics whose foot is flat on the line like the K's.
TEST_F(IntervalsAndKeyTest, TheKeyNameReadsOnTheLineAndInTheSizeOfKey) {
    for (const int key : {2, 4, -1, -2}) {  // D, E, F and B flat major
        SCOPED_TRACE(key);
        OpenAt(kLesson, 2, Mode::Practice);
        const MusicKey& name = NameKey(key, 0);
        const QImage shot = FrameShot();
        // The dark ink in the first 11 pixels of a control: its first letter.
        auto letterRows = [&](const QWidget& c) {
            std::pair<int, int> rows{-1, -1};
            for (int y = c.y(); y < c.y() + c.height() && y < shot.height(); ++y)
                for (int x = c.x(); x < c.x() + 11; ++x)
                    if (qGray(shot.pixel(x, y)) < 128) {
                        if (rows.first < 0) rows.first = y;
                        rows.second = y;
                    }
            return rows;
        };
        const auto k = letterRows(frm.lblMusic(1));
        const auto n = letterRows(name);
        ASSERT_GE(n.first, 0);
        EXPECT_EQ(n.second, k.second) << "the key name's foot on row " << n.second << ", the K's on " << k.second;
        EXPECT_NEAR(n.second - n.first, k.second - k.first, 1);
    }
    tqtest::FlushDeletes();
}

TEST_F(IntervalsAndKeyTest, PictureOfExercise3) {
    OpenAt(kLesson, 3, Mode::Practice);
    Answer(RightName(1));
    Answer(RightName(2));
    NameKey(Key(), Mode());
    PressStop();
    HideListScreen();
    tqtest::ExpectMatchesGolden(Picture(9000, 3600), "lessons/intervals/golden", "lesson52_exercise3");
    tqtest::FlushDeletes();
}

}  // namespace

}  // namespace intervals_and_key_test
