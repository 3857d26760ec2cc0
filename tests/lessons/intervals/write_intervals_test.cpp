// Lessons 38, 42 and 45: the exercises the generator lays out, and the
// grading of the notes the student writes on the given notes with the note
// and accidental palettes.
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <gtest/gtest.h>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/keys.h"

namespace write_intervals_test {

using namespace tq;
using P = PaletteId;

namespace {

constexpr int kGiven = 52;

// The major keys by their tonics, as Spelled writes them.
const QMap<QString, int> kKeyOfTonic = {
    {"Cb", -7}, {"Gb", -6}, {"Db", -5}, {"Ab", -4}, {"Eb", -3}, {"Bb", -2}, {"F", -1}, {"C", 0},
    {"G", 1},   {"D", 2},   {"A", 3},   {"E", 4},   {"B", 5},   {"F#", 6},  {"C#", 7},
};

struct WriteIntervalsTest : tqtest::IntervalLessonTest {
    static int Row(int j) { return (j - 1) / 13 + 1; }
    static int Column(int j) { return j - 13 * (Row(j) - 1); }
    bool Below() const { return (*frm.lblLessonName)->toPlainText().contains("BELOW"); }
    // The number of the name heading given note j's column.
    int AskedNumber(int j) const {
        const QString last = frm.lblLetter(Column(j)).Caption.v().right(1);
        return last == "U" ? 1 : last.toInt();
    }
    // The staff step of given note j on its row's staff (0 the step 225
    // twips below the staff's template Top).
    int StepOf(int j) const {
        return static_cast<int>((frm.NoteSymbol2(0).Top + 225 + 1300.0 * (Row(j) - 1) - frm.NoteSymbol2(j).Top) / 75);
    }

    // The student's note on given note j, `steps` steps above it (below for
    // a negative count): the Whole tool, a click on the given note at that
    // height. Returns the new note's index.
    int Write(int j, int steps) {
        if (!ButtonPressed(frm, P::Notes, 3)) ClickPaletteButton(P::Notes, "Whole");
        Note& given = frm.NoteSymbol2(j);
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        Click(given, 15.0 * given.NoteLeft + 95, 15.0 * given.NoteTop + 720 - 75.0 * steps);
        const std::vector<int> after = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        EXPECT_EQ(after.size(), before.size() + 1) << "given note " << j;
        int k = 0;
        for (int i : after)
            if (std::find(before.begin(), before.end(), i) == before.end()) k = i;
        if (k == 0) return 0;
        const Note& note = frm.NoteSymbol(k);
        EXPECT_EQ(StepsBetween(note, given), std::abs(steps)) << "given note " << j;
        EXPECT_EQ(note.Top < given.Top, steps > 0) << "given note " << j;
        EXPECT_EQ(frm.NoteSymbol(k).Tag.v(), given.Tag.v());
        return k;
    }
    // The accidental tool pressed and the student's note k clicked on its
    // head.
    void Sign(int k, int code) {
        struct Button {
            const char* key;
            int index;
        };
        static const QMap<int, Button> kButtons = {{accSharp, {"Sharp", 3}},
                                                   {accFlat, {"Flat", 4}},
                                                   {accNatural, {"Natural", 5}},
                                                   {accDoubleSharp, {"Double Sharp", 6}},
                                                   {accDoubleFlat, {"Double Flat", 7}}};
        const Button b = kButtons.value(code);
        if (!ButtonPressed(frm, P::Accidentals, b.index)) ClickPaletteButton(P::Accidentals, b.key);
        Note& n = frm.NoteSymbol(k);
        Click(n, 15.0 * n.NoteLeft + 95, 15.0 * n.NoteTop + 720);
        EXPECT_EQ(n.AccidentalName, code);
    }
    // Whether note k read with given note j names `name`: the student's note
    // below when it stands lower, as the checker reads a BELOW exercise.
    bool Names(int j, int k, const QString& name) {
        const int r = Row(j);
        if (Below() && frm.NoteSymbol(k).Top == frm.NoteSymbol2(j).Top) return NamesUnisonBelow(j, k, name);
        if (frm.NoteSymbol(k).Top > frm.NoteSymbol2(j).Top)
            return CheckIntervalName(frm, k, frm.NoteSymbol, j, frm.NoteSymbol2, frm.ClefSymbol(r), frm.StaffLines(r),
                                     name);
        return CheckIntervalName(frm, j, frm.NoteSymbol2, k, frm.NoteSymbol, frm.ClefSymbol(r), frm.StaffLines(r),
                                 name);
    }
    // A unison below given note j: the given note itself (perfect) or the
    // note a semitone under it (augmented); a plain written head stands
    // under the given note's sign.
    bool NamesUnisonBelow(int j, int k, const QString& name) {
        const int r = Row(j);
        const int given = PitchAtStep(frm, j, frm.NoteSymbol2, frm.ClefSymbol(r), frm.StaffLines(r));
        const int written = frm.NoteSymbol(k).AccidentalName == accNone
                                ? given
                                : PitchAtStep(frm, k, frm.NoteSymbol, frm.ClefSymbol(r), frm.StaffLines(r));
        const int under = (given - written + 12) % 12;
        return (name == Unison(kPerfectInterval) && under == 0) || (name == Unison(kAugmentedInterval) && under == 1);
    }
    static QString Unison(int quality) { return QualitySymbol(g.nIntervalTerm, quality) + "U"; }
    // The accidental that makes note k name `name` with given note j; -1
    // when none does.
    int SignFor(int j, int k, const QString& name) {
        for (int code : {accNone, accSharp, accFlat, accDoubleFlat, accDoubleSharp}) {
            frm.NoteSymbol(k).AccidentalName = code;
            if (Names(j, k, name)) {
                frm.NoteSymbol(k).AccidentalName = accNone;
                return code;
            }
        }
        frm.NoteSymbol(k).AccidentalName = accNone;
        return -1;
    }
    // Writes the right answer on given note j, in `direction` (+1 above,
    // -1 below). Returns the student's note.
    int AnswerRight(int j, int direction) {
        const int k = Write(j, direction * (AskedNumber(j) - 1));
        if (k == 0) return 0;
        const int code = SignFor(j, k, frm.lblLetter(Column(j)).Caption.v());
        EXPECT_GE(code, 0) << "no accidental names " << frm.lblLetter(Column(j)).Caption.v().toStdString();
        if (code > 0) Sign(k, code);
        return k;
    }
    // Whether the note given note j asks for can be written with one of the
    // accidentals of the palette: a scratch note is put there and tried.
    bool Answerable(int j, bool below) {
        const int k = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
        Note& n = frm.NoteSymbol.Load(k);
        n.Tag = frm.NoteSymbol2(j).Tag.v();
        n.Left = frm.NoteSymbol2(j).Left.v();
        n.Top = frm.NoteSymbol2(j).Top + (below ? 75.0 : -75.0) * (AskedNumber(j) - 1);
        const bool found = SignFor(j, k, frm.lblLetter(Column(j)).Caption.v()) >= 0;
        frm.NoteSymbol.Unload(k);
        return found;
    }
    void ExpectPair(int j, int k, const QString& reason) {
        for (const Control* c : {static_cast<const Control*>(&frm.NoteSymbol2(j)),
                                 static_cast<const Control*>(&frm.NoteSymbol(k))}) {
            if (reason.isEmpty())
                ExpectUnmarked(*c);
            else
                ExpectMarked(*c, reason);
        }
    }
};

TEST_F(WriteIntervalsTest, FourStavesThirteenColumnsAndTheClefs) {
    struct Case {
        int lesson, counter;
        std::array<int, 4> clef;
        std::array<double, 4> clefTop;  // of row 1, before its 1300-twip shift
    };
    const Case cases[] = {
        {38, 2, {clefTreble, clefTreble, clefTreble, clefTreble}, {645, 645, 645, 645}},
        {38, 3, {clefBass, clefBass, clefBass, clefBass}, {360, 360, 360, 360}},
        {42, 3, {clefBass, clefBass, clefBass, clefBass}, {360, 360, 360, 360}},
        {42, 4, {clefTreble, clefTreble, clefTreble, clefTreble}, {645, 645, 645, 645}},
        {45, 2, {clefTreble, clefC, clefC, clefBass}, {645, 345, 495, 360}},
        {45, 3, {clefTreble, clefC, clefC, clefBass}, {645, 345, 495, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lesson << " counter " << c.counter);
        Open(c.lesson, Mode::Practice);
        Generate(c.counter);
        ASSERT_EQ(frm.StaffLines.UBound(), 4);
        ASSERT_EQ(frm.NoteSymbol2.UBound(), kGiven);
        ASSERT_EQ(frm.Bar.UBound(), 13);
        ASSERT_EQ(frm.lblLetter.UBound(), 13);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(frm.StaffLines(k).Top, 465 + 1300.0 * (k - 1));
            EXPECT_EQ(frm.ClefSymbol(k).Clef, c.clef[static_cast<size_t>(k - 1)]);
            EXPECT_EQ(frm.ClefSymbol(k).Top, c.clefTop[static_cast<size_t>(k - 1)] + 1300.0 * (k - 1));
            EXPECT_TRUE(frm.StaffLines(k).Visible && frm.ClefSymbol(k).Visible);
        }
        for (int col = 1; col <= 13; ++col) {
            EXPECT_EQ(frm.Bar(col).Left, 1935 + 1000.0 * (col - 1));
            EXPECT_EQ(frm.Bar(col).SegmentCount(), 4) << "through the four staves";
            EXPECT_EQ(frm.lblLetter(col).Left, 1170 + 1000.0 * (col - 1));
            EXPECT_TRUE(frm.lblLetter(col).Visible);
            EXPECT_FALSE(g.SymbolInUse(col, 1)) << "the names are no tiles of the student's";
        }
        for (int j = 1; j <= kGiven; ++j) {
            const Note& n = frm.NoteSymbol2(j);
            EXPECT_EQ(n.Left, 970 + 1000.0 * (Column(j) - 1));
            EXPECT_EQ(n.Tag.v(), QString::number(Row(j)));
            EXPECT_TRUE(n.Visible);
            EXPECT_FALSE(g.SymbolInUse(j, kNoteColumn));
        }
    }
    tqtest::FlushDeletes();
}

// Each row is the tonic of its own key, four keys an exercise; lesson 38
// keeps to four signs, 42 and 45 reach F sharp and C sharp; lesson 45's BELOW
// exercises write their notes an octave higher than its ABOVE ones.
TEST_F(WriteIntervalsTest, RowKeysAndTheHeightOfTheGivenNotes) {
    struct Case {
        int lesson;
        int counter;
        int lowest, highest;  // keys
        int firstStep, lastStep;
    };
    const Case cases[] = {
        {38, 2, -4, 4, 0, 6}, {42, 2, -6, 7, 0, 6}, {45, 2, -6, 7, 0, 6}, {45, 3, -3, 7, 6, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lesson << " counter " << c.counter);
        Open(c.lesson, Mode::Practice);
        QSet<int> keys;
        for (int n = 0; n < 30; ++n) {
            Generate(c.counter);
            QSet<int> rows;
            for (int k = 1; k <= 4; ++k) {
                const int first = 13 * (k - 1) + 1;
                const QString tonic = Spelled(frm.NoteSymbol2, first, k);
                ASSERT_TRUE(kKeyOfTonic.contains(tonic)) << tonic.toStdString();
                rows.insert(kKeyOfTonic.value(tonic));
                keys.insert(kKeyOfTonic.value(tonic));
                for (int j = first; j < first + 13; ++j) {
                    EXPECT_EQ(Spelled(frm.NoteSymbol2, j, k), tonic);
                    EXPECT_TRUE(Answerable(j, c.firstStep > 0)) << j;
                    EXPECT_GE(StepOf(j), c.firstStep);
                    EXPECT_LE(StepOf(j), c.lastStep);
                }
            }
            EXPECT_EQ(rows.size(), 4);
        }
        EXPECT_EQ(*std::min_element(keys.begin(), keys.end()), c.lowest);
        EXPECT_EQ(*std::max_element(keys.begin(), keys.end()), c.highest);
    }
    tqtest::FlushDeletes();
}

TEST_F(WriteIntervalsTest, Lesson45AsksAboveAndBelowByExercise) {
    Open(45, Mode::Practice);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "45. Write the following intervals ABOVE each note.");
    Generate(3);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "45. Write the following intervals BELOW each note.");
    Open(42, Mode::Practice);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "42. Write the following intervals above each note.");
    tqtest::FlushDeletes();
}

TEST_F(WriteIntervalsTest, Lesson42Exercise1AllRight) {
    Open(42, Mode::Test);
    EXPECT_EQ(modal().messages.back().prompt, "Starting lesson 42 exercise 1");
    std::vector<int> notes(kGiven + 1);
    for (int j = 1; j <= kGiven; ++j) notes[static_cast<size_t>(j)] = AnswerRight(j, 1);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int j = 1; j <= kGiven; ++j) ExpectPair(j, notes[static_cast<size_t>(j)], {});
    EXPECT_EQ(SavedLine(42), "L3S100M1Q1");
    tqtest::FlushDeletes();
}

// One note erased and one with a wrong accidental: each given note says why.
TEST_F(WriteIntervalsTest, Lesson42OneErasedOneWrongAccidental) {
    Open(42, Mode::Practice);
    std::vector<int> notes(kGiven + 1);
    for (int j = 1; j <= kGiven; ++j) notes[static_cast<size_t>(j)] = AnswerRight(j, 1);
    const int erased = 20, wrong = 33;
    ClickPaletteButton(P::Notes, "Eraser");
    // A first click takes the note's accidental away, the next the note.
    const int gone = notes[erased];
    for (int n = 0; n < 2 && g.SymbolInUse(gone, kNoteColumn); ++n) {
        Note& note = frm.NoteSymbol(gone);
        const double x = 15.0 * note.NoteLeft + 95, y = 15.0 * note.NoteTop + 720;
        Press(note, x, y);
        if (g.SymbolInUse(gone, kNoteColumn)) Release(note, x, y);
    }
    ASSERT_FALSE(g.SymbolInUse(gone, kNoteColumn)) << "erased";
    const int k = notes[wrong];
    Sign(k, frm.NoteSymbol(k).AccidentalName == accSharp ? accFlat : accSharp);
    PressStop();
    EXPECT_EQ(Score(), "96%");  // fifty of 52 at 1.924
    ExpectMarked(frm.NoteSymbol2(erased), "Missing Interval.");
    ExpectPair(wrong, k, "Incorrect Interval.");
    for (int j : {1, 19, 21, 32, 34, 52}) ExpectPair(j, notes[static_cast<size_t>(j)], {});
    tqtest::FlushDeletes();
}

TEST_F(WriteIntervalsTest, Lesson45Exercise4BelowAllRight) {
    OpenAt(45, 4, Mode::Practice);
    ASSERT_TRUE(Below());
    std::vector<int> notes(kGiven + 1);
    for (int j = 1; j <= kGiven; ++j) notes[static_cast<size_t>(j)] = AnswerRight(j, -1);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int j = 1; j <= kGiven; ++j) ExpectPair(j, notes[static_cast<size_t>(j)], {});
    tqtest::FlushDeletes();
}

// The wrong side of the given note is wrong whatever the distance names; a
// unison stands on both sides and is judged by its name alone; a second note
// on an answered given note earns nothing; a second Stop judges again.
TEST_F(WriteIntervalsTest, WrongSideUnisonAndOneAnswerANote) {
    Open(42, Mode::Practice);
    // Column 1 asks a unison, column 2 keeps its name.
    frm.lblLetter(1).Caption = "PU";
    const int unison = Write(1, 0);
    // A note of the bottom row, whose staff has room below it, asking a
    // second to a fifth.
    int j = 41;
    while (j < kGiven && (AskedNumber(j) < 2 || AskedNumber(j) > 5)) ++j;
    const QString asked = frm.lblLetter(Column(j)).Caption.v();
    const int low = Write(j, -(AskedNumber(j) - 1));
    const int code = SignFor(j, low, asked);
    ASSERT_GE(code, 0);
    if (code > 0) Sign(low, code);
    ASSERT_TRUE(Names(j, low, asked)) << "the distance below names the column's interval";
    const int right3 = AnswerRight(3, 1);
    // A second note on given note 3, standing where the first one stands.
    const int extra = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
    Note& second = frm.NoteSymbol.Load(extra);
    g.SymbolInUse(extra, kNoteColumn) = true;
    second.Tag = frm.NoteSymbol(right3).Tag.v();
    second.Left = frm.NoteSymbol(right3).Left.v();
    second.Top = frm.NoteSymbol(right3).Top.v();
    second.AccidentalName = frm.NoteSymbol(right3).AccidentalName.v();
    second.Visible = true;
    PressStop();
    EXPECT_EQ(Score(), "3%");  // the unison and item 3
    ExpectPair(1, unison, {});
    ASSERT_NE(j, 4);
    ExpectPair(j, low, "Incorrect Interval.");
    ExpectPair(3, right3, {});
    ExpectMarked(second, "Incorrect Interval.");
    ExpectMarked(frm.NoteSymbol2(4), "Missing Interval.");

    // The same on a BELOW exercise: the note below now answers.
    Open(45, Mode::Practice);
    Generate(3);
    ASSERT_TRUE(Below());
    frm.lblLetter(1).Caption = "PU";
    const int unisonBelow = Write(1, 0);
    const int above = AnswerRight(2, 1);
    const int below = AnswerRight(3, -1);
    PressStop();
    EXPECT_EQ(Score(), "3%");
    ExpectPair(1, unisonBelow, {});
    ExpectPair(3, below, {});
    if (AskedNumber(2) > 1) { ExpectPair(2, above, "Incorrect Interval."); }
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 3%");
    frm.NoteSymbol(below).AccidentalName = frm.NoteSymbol(below).AccidentalName == accSharp ? accFlat : accSharp;
    PressStop();
    EXPECT_EQ(Score(), "3%") << "a second Stop leaves the score";
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 1%");
    ExpectPair(3, below, "Incorrect Interval.");
    tqtest::FlushDeletes();
}

// Below a given note a unison is written at or under it: the augmented
// unison is the given letter a semitone lower, a plain head stands under the
// given note's sign, and a note a semitone higher is wrong.
TEST_F(WriteIntervalsTest, Lesson45UnisonsBelow) {
    Open(45, Mode::Practice);
    Generate(3);
    ASSERT_TRUE(Below());
    struct Case {
        int step;  // on row 1's treble staff: 7 B, 9 D, 10 F
        int given;
        int quality;
        int written;
        bool right;
    };
    const Case cases[] = {
        {9, accNone, kAugmentedInterval, accFlat, true},        {9, accNone, kAugmentedInterval, accSharp, false},
        {9, accNone, kAugmentedInterval, accNone, false},       {9, accNone, kPerfectInterval, accNone, true},
        {7, accFlat, kAugmentedInterval, accDoubleFlat, true},  {7, accFlat, kPerfectInterval, accNone, true},
        {7, accFlat, kPerfectInterval, accFlat, true},          {10, accSharp, kAugmentedInterval, accNatural, true},
        {10, accSharp, kAugmentedInterval, accNone, false},     {10, accSharp, kPerfectInterval, accSharp, true},
    };
    std::vector<int> written;
    for (int j = 1; j <= static_cast<int>(std::size(cases)); ++j) {
        const Case& c = cases[j - 1];
        Note& given = frm.NoteSymbol2(j);
        given.Top = frm.NoteSymbol2(0).Top + 225 - 75.0 * c.step;
        given.AccidentalName = c.given;
        frm.lblLetter(j).Caption = Unison(c.quality);
        written.push_back(Write(j, 0));
        if (c.written != accNone) Sign(written.back(), c.written);
    }
    PressStop();
    for (int j = 1; j <= static_cast<int>(std::size(cases)); ++j) {
        SCOPED_TRACE(testing::Message() << "case " << j);
        ExpectPair(j, written[static_cast<size_t>(j - 1)], cases[j - 1].right ? QString() : "Incorrect Interval.");
    }
    tqtest::FlushDeletes();
}

// A BELOW exercise never asks a diminished unison, whose only note on the
// given note's step would stand above it; the augmented and perfect ones
// come, each with a note to write under every given note.
TEST_F(WriteIntervalsTest, Lesson45BelowAsksNoDiminishedUnison) {
    Open(45, Mode::Practice);
    QSet<QString> unisons;
    for (unsigned seed = 1; seed <= 80; ++seed) {
        Randomize(seed);
        Generate(seed % 2 == 0 ? 3 : 5);
        ASSERT_TRUE(Below());
        for (int c = 1; c <= 13; ++c) {
            const QString name = frm.lblLetter(c).Caption.v();
            EXPECT_NE(name, Unison(kDiminishedInterval)) << "seed " << seed;
            if (!name.endsWith("U")) continue;
            unisons.insert(name);
            for (int j = c; j <= kGiven; j += 13) EXPECT_TRUE(Answerable(j, true)) << "seed " << seed << " note " << j;
        }
    }
    EXPECT_EQ(unisons, QSet<QString>({Unison(kPerfectInterval), Unison(kAugmentedInterval)}));
    tqtest::FlushDeletes();
}

TEST_F(WriteIntervalsTest, PictureOfLesson45) {
    OpenAt(45, 2, Mode::Practice);
    ASSERT_TRUE(Below());
    for (int j : {1, 2, 3, 14, 15, 27, 28, 40, 41}) AnswerRight(j, -1);
    PressStop();
    HideListScreen();
    tqtest::ExpectMatchesGolden(Picture(14400, 6000), "lessons/intervals/golden", "lesson45_exercise2");
    tqtest::FlushDeletes();
}

}  // namespace

}  // namespace write_intervals_test
