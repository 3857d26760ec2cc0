// Lesson 75, dominant sevenths as indicated: the exercises the generator
// lays out, and bars written with the palettes and the mouse, then Stop.
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdlib>
#include <set>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/follow_on.h"
#include "lessons/sevenths/dom7_check.h"
#include "lessons/sevenths/indicated_dom7th.h"
#include "lessons/sevenths/seventh_writer.h"
#include "platform/random.h"
#include "support/golden.h"

namespace tqtest {
namespace indicated_dom7th_test {

using namespace tq;

namespace {

const QString kIncorrectDominant = QStringLiteral("Incorrect Dominant 7th.");
const QString kIncorrectKeySignature = QStringLiteral("Incorrect Key Signature.");
const std::array<QString, 4> kTaskTexts = {
    QStringLiteral("the root position of the Dominant seventh of"),
    QStringLiteral("the first inversion of the Dominant seventh of"),
    QStringLiteral("the second inversion of the Dominant seventh of"),
    QStringLiteral("the third inversion of the Dominant seventh of"),
};

class IndicatedDom7thTest : public SeventhLessonTest {
protected:
    MusicKey& Key(int t) { return frm.ChordSymbol(t + 1); }

    // The position task t asks for, from the text its line ends with; -1
    // for a text that is none of the four.
    int Position(int t) const {
        for (size_t p = 0; p < kTaskTexts.size(); ++p)
            if (frm.lblAs(t).Caption.v().endsWith(kTaskTexts[p])) return static_cast<int>(p);
        return -1;
    }

    // Task t's chord, with the accidentals its key's signature does not
    // give.
    std::vector<ChordNote> Chord(int t, int position) {
        return Dom7th(Key(t).KeyScale, Key(t).ScaleMode != 0, position, Key(t).KeyScale.v());
    }

    // Bar t: the task key's signature (sign `misplaced` a step too low),
    // then `notes`.
    std::vector<int> WriteBar(int t, const std::vector<ChordNote>& notes, int misplaced = 0) {
        WriteSignature(t + 1, Key(t).KeyScale, misplaced);
        return WriteChord(t + 1, notes);
    }

    void ExpectNothingRed() {
        for (int t = 1; t <= 6; ++t) ExpectUnmarked(Key(t));
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        for (int i : InUseIndexes(frm.KeySign, kKeySignColumn)) ExpectUnmarked(frm.KeySign(i));
    }
};

// Exercises 1-4 run through the treble, bass, alto and tenor clefs; every
// exercise asks for six different keys, each task its own mode and
// position, the key following its task text whatever width our font gives
// it.
TEST_F(IndicatedDom7thTest, LaysOutSixTasksOfDifferentKeysUnderTheExercisesClef) {
    struct Row {
        int counter, clef;
        double top;
    };
    const Row rows[] = {{2, clefTreble, 645}, {3, clefBass, 360}, {4, clefC, 495}, {5, clefC, 345},
                        {6, clefTreble, 645}};
    OpenAt(75, 2, Mode::Practice);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "75. Write Dominant sevenths as indicated using the correct key signature for each.");
    std::set<int> positions, modes;
    for (const Row& r : rows) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << "counter " << r.counter << " seed " << seed);
            Randomize(seed);
            frm.nExerciseCounter = r.counter;
            Lessons()[75].generate(frm);
            EXPECT_EQ(frm.ClefSymbol(1).Clef, r.clef);
            EXPECT_EQ(frm.ClefSymbol(1).Top, r.top);
            ASSERT_EQ(frm.StaffLines.UBound(), 7);
            EXPECT_EQ(frm.StaffLines(1).Width, 600);
            EXPECT_TRUE(frm.ChordSymbol.IsLoaded(1));
            EXPECT_FALSE(frm.ChordSymbol(1).Visible);
            std::set<int> keys;
            for (int t = 1; t <= 6; ++t) {
                SCOPED_TRACE(testing::Message() << "task " << t);
                const QString letter = QString(QChar('a' + t - 1)) + ")";
                const Label& task = frm.lblAs(t);
                EXPECT_TRUE(task.Caption.v().startsWith(letter + " "));
                const int p = Position(t);
                ASSERT_GE(p, 0) << task.Caption.v().toStdString();
                EXPECT_EQ(task.Caption.v().size(), letter.size() + 1 + kTaskTexts[static_cast<size_t>(p)].size());
                EXPECT_EQ(PositionAsked(task.Caption), p);
                positions.insert(p);
                EXPECT_EQ(frm.lblAs(t + 6).Caption.v(), letter);
                EXPECT_EQ(frm.lblAs(t + 6).Left, frm.lblAs(0).Left + 2200 * (t - 1) + 600);
                EXPECT_EQ(frm.StaffLines(t + 1).Left, frm.StaffLines(0).Left + 2200 * t - 1700);

                const MusicKey& key = Key(t);
                keys.insert(key.KeyScale);
                modes.insert(key.ScaleMode);
                EXPECT_GE(key.KeyScale, -7);
                EXPECT_LE(key.KeyScale, 7);
                EXPECT_EQ(key.RomanNumber, 5);
                EXPECT_EQ(key.ChordRaisedNotes, 4);
                EXPECT_FALSE(key.ForcedKey);
                EXPECT_TRUE(key.Visible);
                EXPECT_EQ(key.Top, task.Top);
                EXPECT_EQ(task.Top, frm.lblAs(0).Top + 350 * (t - 1));
                EXPECT_DOUBLE_EQ(key.Left + key.TextStart(), RightOfWords(task) + kWordSpace);
                EXPECT_GT(RightOfWords(task), task.Left + 2000) << "the task text is measured, not taken as the template's";
            }
            EXPECT_EQ(keys.size(), 6u);
        }
    }
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(modes, (std::set<int>{0, 1}));
}


TEST_F(IndicatedDom7thTest, EveryBarRightScoresFullAndIsSavedInTestMode) {
    OpenUntil(75, Mode::Test, [this] {
        bool minor = false;
        for (int t = 1; t <= 6; ++t) minor = minor || Key(t).ScaleMode != 0;
        return minor;
    });
    for (int t = 1; t <= 6; ++t) WriteBar(t, Chord(t, Position(t)));
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
    EXPECT_EQ(SavedLine(75), "L3S100M1Q1");
}

// Under the bass, alto and tenor clefs the signatures and the chords are
// read on the clef's own lines; the C clef tells alto from tenor by its
// height alone.
TEST_F(IndicatedDom7thTest, EveryClefReadsItsOwnSignaturesAndChords) {
    OpenAt(75, 3, Mode::Practice);
    for (int counter : {3, 4, 5}) {
        SCOPED_TRACE(testing::Message() << "counter " << counter);
        Randomize(7);
        frm.nExerciseCounter = counter;
        Lessons()[75].generate(frm);
        for (int t = 1; t <= 6; ++t) WriteBar(t, Chord(t, Position(t)));
        PressStop();
        EXPECT_EQ(Score(), "100%");
        ExpectNothingRed();
    }
}

TEST_F(IndicatedDom7thTest, PracticeModeSavesNothingAndAnEmptyExerciseScoresNothing) {
    Open(75, Mode::Practice);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int t = 1; t <= 6; ++t) ExpectMarked(Key(t), kIncorrectDominant);
    EXPECT_EQ(SavedLine(75), "");
}

// Bar c) holds the chord in another position than its task asks, bar d)
// only three of its notes, bar e) the right notes under a signature with a
// sign a step too low: c) and d) fail, e) keeps its score and only its
// signs turn red.
TEST_F(IndicatedDom7thTest, WrongPositionsAndMissingNotesFailTheirBarsAWrongSignatureCostsNothing) {
    OpenUntil(75, Mode::Test, [this] { return std::abs(Key(5).KeyScale) >= 2; });
    std::vector<std::vector<int>> bars(7);
    for (int t : {1, 2, 6}) bars[t] = WriteBar(t, Chord(t, Position(t)));
    bars[3] = WriteBar(3, Chord(3, (Position(3) + 1) % 4));
    std::vector<ChordNote> three = Chord(4, Position(4));
    three.pop_back();
    bars[4] = WriteBar(4, three);
    bars[5] = WriteBar(5, Chord(5, Position(5)), 2);
    PressStop();
    EXPECT_EQ(Score(), "66%");
    for (int t : {1, 2, 5, 6}) ExpectUnmarked(Key(t));
    for (int t : {3, 4}) {
        ExpectMarked(Key(t), kIncorrectDominant);
        for (int i : bars[t]) ExpectMarked(frm.NoteSymbol(i), kIncorrectNotesOrPosition);
    }
    for (int i : bars[5]) ExpectUnmarked(frm.NoteSymbol(i));
    int red = 0;
    for (int i : InUseIndexes(frm.KeySign, kKeySignColumn)) {
        if (frm.KeySign(i).Tag.v() == "6") {
            ExpectMarked(frm.KeySign(i), kIncorrectKeySignature);
            ++red;
        } else {
            ExpectUnmarked(frm.KeySign(i));
        }
    }
    EXPECT_EQ(red, std::abs(Key(5).KeyScale));

    // Down to the last task line whole (the lines stand under the third
    // leger line's notes).
    QImage img(15400 / 15, 4275 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    ExpectMatchesGolden(img, "lessons/sevenths/golden", "lesson75_wrong_bars");
}

}  // namespace

}  // namespace indicated_dom7th_test
}  // namespace tqtest
