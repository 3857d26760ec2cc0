// Lessons 5-7: tones and semitones named (5) and written beside given notes
// (6, 7), answered the student's way and graded.
#include <QSet>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/notation/letter_names_fixture.h"
#include "lessons/notation/tones.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/note_ink.h"
#include "symbols/bar_line.h"
#include "theory/data_files.h"

namespace tones_test {

using namespace tq;

namespace {

// Independent pitch arithmetic: a note's diatonic number (7 a octave) and its
// semitone, from its staff step and clef.
struct Pitch {
    int diatonic = 0;
    int semitone = 0;
};

int ChangeOf(int accidental) {
    switch (accidental) {
        case accSharp: case accNaturalSharp: return 1;
        case accFlat: case accNaturalFlat: return -1;
        case accDoubleSharp: return 2;
        case accDoubleFlat: return -2;
        default: return 0;
    }
}

// Steps up from the bottom line `up`; the bottom line is E4 (treble) or G2
// (bass).
Pitch PitchAt(int clef, int up, int accidental) {
    static const int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
    const int diatonic = (clef == clefTreble ? 2 + 28 : 4 + 14) + up;
    return {diatonic, 12 * (diatonic / 7) + kSemitones[diatonic % 7] + ChangeOf(accidental)};
}

QString LetterOf(int diatonic) { return QString("CDEFGAB").at(diatonic % 7); }

// "CS", "DS" or "WT" for a pair that is one of them, moving the same way in
// letters and pitch; "" for any other pair.
QString ToneOf(const Pitch& a, const Pitch& b) {
    const int letters = b.diatonic - a.diatonic;
    const int semitones = b.semitone - a.semitone;
    if (letters == 0 && std::abs(semitones) == 1) return "CS";
    if (std::abs(letters) != 1 || semitones * letters <= 0) return "";
    if (std::abs(semitones) == 1) return "DS";
    if (std::abs(semitones) == 2) return "WT";
    return "";
}

// An answer beside a given note, as a student writes it: the step (up from
// the bottom line) and the accidental code.
struct Answer {
    int up = 0;
    int accidental = 0;
};

}  // namespace

struct TonesTest : tqtest::PlaceNotesTest {
    // The template note's Top is the bottom line's place.
    int UpOf(const tq::Note& note) { return static_cast<int>((frm.NoteSymbol(0).Top - note.Top) / 75); }

    Pitch PitchOf(const tq::Note& note) { return PitchAt(frm.ClefSymbol(0).Clef, UpOf(note), note.AccidentalName); }

    QString ToneOfPair(int j) { return ToneOf(PitchOf(frm.NoteSymbol(2 * j - 1)), PitchOf(frm.NoteSymbol(2 * j))); }

    // Lesson 5: a tile from the Miscellaneous palette, on the next free line.
    void Name(const QString& tone) {
        ClickPaletteButton(PaletteId::Misc, tone == "WT" ? "Whole" : tone == "CS" ? "Chromatic" : "Diatonic");
    }

    // Lessons 6 and 7: the right answer beside given note u, from its label.
    Answer RightAnswer(int u) {
        const tq::Note& given = frm.NoteSymbol(u);
        const QString caption = frm.lblLetter(u).Caption;
        const int sign = caption.endsWith("above") ? 1 : -1;
        const QString interval = caption.left(2);
        const Pitch from = PitchOf(given);
        const int up = UpOf(given) + (interval == "CS" ? 0 : sign);
        const int semitone = from.semitone + sign * (interval == "WT" ? 2 : 1);
        const int change = semitone - PitchAt(frm.ClefSymbol(0).Clef, up, accNone).semitone;
        int accidental = accNone;
        switch (change) {
            case 1: accidental = given.AccidentalName == accDoubleSharp ? accNaturalSharp : accSharp; break;
            case -1: accidental = given.AccidentalName == accDoubleFlat ? accNaturalFlat : accFlat; break;
            case 2: accidental = accDoubleSharp; break;
            case -2: accidental = accDoubleFlat; break;
            default:
                // The same letter without its sharp or flat takes a natural.
                if (interval == "CS") accidental = accNatural;
        }
        return {up, accidental};
    }

    // A whole note written by a click on the staff beside label u at `up`
    // steps above the bottom line, then given its accidental with the
    // Accidentals palette; returns the note written.
    tq::Note& Write(int u, const Answer& a) {
        if (!KeyPressed(frm, PaletteId::Notes, "Whole")) ClickPaletteButton(PaletteId::Notes, "Whole");
        Click(staff(), frm.lblLetter(u).Left - staff().Left + 200, TopOfStep(a.up) + 540);
        int k = 0;
        for (int i = 1; i <= frm.NoteSymbol2.UBound(); ++i)
            if (frm.NoteSymbol2.IsLoaded(i) && g.SymbolInUse(i, 2) &&
                frm.NoteSymbol2(i).Left.v() == frm.lblLetter(u).Left + 180 &&
                frm.NoteSymbol2(i).Top.v() == TopOfStep(a.up))
                k = i;
        if (k == 0) {
            ADD_FAILURE() << "no note written beside label " << u;
            return frm.NoteSymbol2(0);
        }
        tq::Note& note = frm.NoteSymbol2(k);
        if (a.accidental != accNone) Accidental(note, a.accidental);
        return note;
    }

    // The Accidentals palette's button for the code, then a click on the note.
    void Accidental(tq::Note& note, int code) {
        static const char* kKeys[] = {"", "Sharp", "Flat", "Double Flat", "Double Sharp",
                                      "Natural", "Natural Sharp", "Natural Flat"};
        if (!KeyPressed(frm, PaletteId::Accidentals, kKeys[code]))
            ClickPaletteButton(PaletteId::Accidentals, kKeys[code]);
        ASSERT_TRUE(KeyPressed(frm, PaletteId::Accidentals, kKeys[code]));
        Click(note, 15 * note.NoteLeft + 60, 15 * note.NoteTop + 60);
        ASSERT_EQ(note.AccidentalName, code);
    }

    // Given note u made the note at `up` with the accidental, as a generator
    // might have drawn it.
    void Give(int u, int up, int accidental) {
        tq::Note& given = frm.NoteSymbol(u);
        given.Top = TopOfStep(up);
        given.Tag = LetterOf(PitchAt(frm.ClefSymbol(0).Clef, up, accNone).diatonic);
        given.AccidentalName = accidental;
    }
};

// ---- Lesson 5

TEST_F(TonesTest, Lesson5EveryPairNamedRightInTestModeScoresFullMarks) {
    Open(5, Mode::Test);
    EXPECT_EQ(modal().Prompts().back(), "Starting lesson 5 exercise 1");
    EXPECT_EQ(frm.ExerciseDeadline - tqtest::Fakes().clock.MonotonicMs(), 0) << "no allowance";
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "5.  Identify the Diatonic Semitones (DS), Chromatic Semitones (CS), and Whole Tones (WT).");
    for (int j = 1; j <= 10; ++j) Name(ToneOfPair(j));
    for (int j = 1; j <= 10; ++j) EXPECT_DOUBLE_EQ(frm.lblLetter(j).Left, frm.LineBase(j).X1 + 200) << j;
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 20; ++i) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(frm.nExerciseCounter, 3);
    EXPECT_EQ(SavedLine(5), "L3S100M1Q1");
}

// A pair of two letters a semitone apart named "CS" is wrong, both its notes
// red; a pair without a tile stays black, and a tile on no line is ignored.
// The final bar line grades; a second grading starts from black and
// refreshes only the tool tip.
TEST_F(TonesTest, Lesson5WrongEmptyAndLoosePairs) {
    Open(5, Mode::Practice);
    int ds = 0;
    for (int j = 1; j <= 10 && ds == 0; ++j)
        if (ToneOfPair(j) == "DS") ds = j;
    ASSERT_GT(ds, 0) << "the exercise has no diatonic semitone";
    const int empty = ds == 10 ? 9 : 10;
    for (int j = 1; j <= 10; ++j) Name(j == ds ? "CS" : ToneOfPair(j));
    // The empty pair's tile goes between two lines.
    Label& loose = frm.lblLetter(empty);
    Drag(loose, frm.LineBase(empty).X2 + 65, frm.LineBase(empty).Y1 - 300);
    ASSERT_NE(loose.Left.v(), frm.LineBase(empty).X1 + 200);

    Click(*frm.BarFine, 80, 300);
    EXPECT_EQ(Score(), "80%");
    for (int i : {2 * ds - 1, 2 * ds}) ExpectMarked(frm.NoteSymbol(i), "Incorrect tone.");
    for (int i : {2 * empty - 1, 2 * empty}) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(loose.ForeColor, frm.lblLetter(0).ForeColor) << "the tiles' own colour";
    EXPECT_EQ(loose.ToolTipText.v(), QString());
    EXPECT_EQ(frm.BarFine->ForeColor, vbBlack);
    EXPECT_EQ(frm.nExerciseCounter, 3);

    // Back on its line, the tile names its pair at the next grading.
    Drag(loose, frm.LineBase(empty).X1 + 300, frm.LineBase(empty).Y1 - 300);
    ASSERT_DOUBLE_EQ(loose.Left, frm.LineBase(empty).X1 + 200);
    PressStop();
    for (int i : {2 * ds - 1, 2 * ds}) ExpectMarked(frm.NoteSymbol(i), "Incorrect tone.");
    for (int i : {2 * empty - 1, 2 * empty}) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(Score(), "80%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 90%");
    EXPECT_EQ(frm.nExerciseCounter, 3);
}

// A tile dropped on a line that holds one takes its place, and the tile
// that stood there goes where the dropped one was picked up: another
// answered line, the free line the palette put a new tile on, or a place on
// no line. Dropped on an empty line a tile moves alone; dropped back, it
// puts both back. Every line shows one tile, and Stop judges the ones shown.
TEST_F(TonesTest, Lesson5ATileDroppedOnAnAnsweredLineTakesItsPlace) {
    Open(5, Mode::Practice);
    for (int j = 1; j <= 8; ++j) Name(ToneOfPair(j));  // tiles 1-8 on lines 1-8
    const QString wrong = ToneOfPair(4) == "WT" ? "CS" : "WT";
    // The tiles in use on line j: at its place, as the checker reads them.
    auto onLine = [&](int j) {
        std::vector<int> tiles;
        for (int t : tqtest::LoadedInUse(frm.lblLetter, kNoteColumn))
            if (frm.lblLetter(t).Left == frm.LineBase(j).X1 + 200) tiles.push_back(t);
        return tiles;
    };
    constexpr int kNew = -1;    // a new tile from the palette, on the first free line
    constexpr int kLoose = 0;   // dropped on no line
    struct Step {
        const char* what;
        int tile;                   // the tile dragged, or kNew
        int to;                     // the line it is dropped on, or kLoose
        std::array<int, 11> shown;  // the tile then on lines 1..10 (0: none); kNew for the new one
    };
    const Step steps[] = {
        {"onto an empty line", 3, 9, {0, 1, 2, 0, 4, 5, 6, 7, 8, 3, 0}},
        {"from one answered line onto another", 3, 5, {0, 1, 2, 0, 4, 3, 6, 7, 8, 5, 0}},
        {"and back", 3, 9, {0, 1, 2, 0, 4, 5, 6, 7, 8, 3, 0}},
        {"a new tile onto an answered line", kNew, 4, {0, 1, 2, 4, kNew, 5, 6, 7, 8, 3, 0}},
        {"off every line", kNew, kLoose, {0, 1, 2, 4, 0, 5, 6, 7, 8, 3, 0}},
        {"from no line onto an answered line", kNew, 2, {0, 1, kNew, 4, 0, 5, 6, 7, 8, 3, 0}},
        {"the tile it put off its line, back onto it", 2, 2, {0, 1, 2, 4, 0, 5, 6, 7, 8, 3, 0}},
    };
    int added = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        if (st.tile == kNew && added == 0) {
            const std::vector<int> before = tqtest::LoadedInUse(frm.lblLetter, kNoteColumn);
            Name(wrong);
            for (int t : tqtest::LoadedInUse(frm.lblLetter, kNoteColumn))
                if (std::find(before.begin(), before.end(), t) == before.end()) added = t;
            ASSERT_GT(added, 0);
            ASSERT_EQ(onLine(3), std::vector<int>{added}) << "the first free line";
        }
        Label& tile = frm.lblLetter(st.tile == kNew ? added : st.tile);
        if (st.to == kLoose)
            Drag(tile, frm.LineBase(9).X2 + 65, frm.LineBase(9).Y1 - 300);
        else
            Drag(tile, frm.LineBase(st.to).X1 + 300, frm.LineBase(st.to).Y1 - 300);
        for (int j = 1; j <= 10; ++j) {
            const int expected = st.shown[static_cast<size_t>(j)] == kNew ? added : st.shown[static_cast<size_t>(j)];
            EXPECT_EQ(onLine(j), expected ? std::vector<int>{expected} : std::vector<int>{}) << "line " << j;
        }
    }
    // The tile dropped last is in front of the others.
    EXPECT_EQ(InUseFrontFirst(frm.lblLetter, kNoteColumn).front(), 2);

    PressStop();
    int named = 0;
    for (int j = 1; j <= 10; ++j) {
        const std::vector<int> tiles = onLine(j);
        const bool right = !tiles.empty() && frm.lblLetter(tiles.front()).Caption.v() == ToneOfPair(j);
        named += right ? 1 : 0;
        for (int i : {2 * j - 1, 2 * j}) {
            if (right || tiles.empty())
                ExpectUnmarked(frm.NoteSymbol(i));
            else
                ExpectMarked(frm.NoteSymbol(i), "Incorrect tone.");
        }
    }
    EXPECT_EQ(Score(), QString("%1%").arg(10 * named));
    for (int t : tqtest::LoadedInUse(frm.lblLetter, kNoteColumn))
        EXPECT_EQ(frm.lblLetter(t).ToolTipText.v(), QString()) << "no tile is a second answer";
}

// Where tiles stand one on another, the one in front answers: the one the
// student sees. The one behind it is a second answer, red, and earns
// nothing, whatever their indexes. A tile dropped on the stack takes the
// line, and the stack goes where the tile was picked up, as it stood.
TEST_F(TonesTest, Lesson5TheTileInFrontOfAStackAnswers) {
    Open(5, Mode::Practice);
    const QString right5 = ToneOfPair(5);
    const QString wrong5 = right5 == "WT" ? "CS" : "WT";
    for (int j = 1; j <= 9; ++j) Name(j == 5 ? wrong5 : ToneOfPair(j));
    Name(right5);  // tile 10, on line 10
    // Tile 10 laid over tile 5 on line 5, in front of it.
    Label& front = frm.lblLetter(10);
    Label& behind = frm.lblLetter(5);
    front.Left = behind.Left.v();
    front.Top = behind.Top.v();
    front.ZOrder(0);
    PressStop();
    EXPECT_EQ(Score(), "90%");
    for (int i : {9, 10}) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(front.ToolTipText.v(), QString());
    EXPECT_EQ(front.ForeColor, frm.lblLetter(0).ForeColor);
    ExpectMarked(behind, "Incorrect tone.");

    Label& dropped = frm.lblLetter(9);
    const double left9 = dropped.Left;
    Drag(dropped, frm.LineBase(5).X1 + 300, frm.LineBase(5).Y1 - 300);
    EXPECT_DOUBLE_EQ(dropped.Left, frm.LineBase(5).X1 + 200);
    EXPECT_DOUBLE_EQ(front.Left, left9);
    EXPECT_DOUBLE_EQ(behind.Left, left9);
    const std::vector<int> order = InUseFrontFirst(frm.lblLetter, kNoteColumn);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 3)), (std::vector<int>{9, 10, 5}));
}

TEST(TonesRules, Lesson5NamesPairsThroughTheOctaveFold) {
    struct Case {
        const char* caption;
        const char* tag1;
        int acc1;
        const char* tag2;
        int acc2;
        bool right;
    };
    const Case cases[] = {
        {"DS", "C", accNone, "D", accFlat, true},    {"CS", "C", accNone, "D", accFlat, false},
        {"CS", "F", accNone, "F", accSharp, true},   {"DS", "F", accNone, "F", accSharp, false},
        {"WT", "B", accFlat, "C", accNone, true},    // pitch numbers 11 and 1
        {"WT", "C", accNone, "B", accFlat, true},    {"DS", "B", accNone, "C", accNone, true},  // 12 and 1
        {"DS", "E", accSharp, "F", accSharp, true},  {"WT", "E", accSharp, "F", accSharp, false},
        {"CS", "C", accNone, "C", accNatural, false},  {"WT", "G", accNone, "A", accNone, true},
        {"WT", "F", accFlat, "F", accSharp, false},  // one letter: no second
        {"DS", "G", accNone, "A", accNone, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesTone(c.caption, c.tag1, c.acc1, c.tag2, c.acc2), c.right)
            << c.caption << " " << c.tag1 << c.acc1 << "-" << c.tag2 << c.acc2;
}

// Over many exercises in both clefs every pair is exactly a CS, DS or WT,
// each note tagged with the letter of its step; the clef alternates; the
// notes' stems and leger lines follow their steps whatever the template
// was left with.
TEST_F(TonesTest, Lesson5GeneratesOnlyTonesAndSemitones) {
    Open(5, Mode::Practice);
    QSet<QString> seen;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        frm.nExerciseCounter = 2 + seed % 8;
        frm.NoteSymbol(0).LineNote = false;
        frm.NoteSymbol(0).StemDirection = 0;
        Randomize(seed);
        SetupIdentifyTones(frm);
        const bool treble = frm.nExerciseCounter % 2 == 0;
        ASSERT_EQ(frm.ClefSymbol(0).Clef, treble ? clefTreble : clefBass);
        ASSERT_DOUBLE_EQ(frm.ClefSymbol(0).Top, treble ? 630 : 345);
        for (int j = 1; j <= 10; ++j) {
            const QString tone = ToneOfPair(j);
            EXPECT_NE(tone, "") << "seed " << seed << " pair " << j;
            seen.insert(tone);
            EXPECT_DOUBLE_EQ(frm.NoteSymbol(2 * j).Left - frm.NoteSymbol(2 * j - 1).Left, 550);
        }
        for (int i = 1; i <= 20; ++i) {
            const tq::Note& note = frm.NoteSymbol(i);
            const int w = -UpOf(note);
            ASSERT_GE(w, -12);
            ASSERT_LE(w, 4);
            EXPECT_EQ(note.Tag.v(), LetterOf(PitchOf(note).diatonic)) << seed << " " << i;
            EXPECT_EQ(note.StemDirection, w <= -4 ? 0 : -1) << w;
            const bool beyond = w >= 1 || w <= -10;
            EXPECT_EQ(note.LegerLines, beyond ? (w >= 1 ? w / 2 : (-8 - w) / 2) : 0) << w;
            EXPECT_EQ(note.LineNote, !beyond || w % 2 == 0) << w;
        }
    }
    EXPECT_EQ(seen, (QSet<QString>{"CS", "DS", "WT"}));
}

// ---- Lessons 6 and 7

TEST_F(TonesTest, Lesson6EveryNoteWrittenRightInTestModeScoresFullMarks) {
    OpenAt(6, 18, Mode::Test);  // every interval, both directions
    EXPECT_EQ(frm.ExerciseDeadline - tqtest::Fakes().clock.MonotonicMs(), 60'000);
    ASSERT_NE(ShownPalette(PaletteId::Accidentals), nullptr);
    for (int u = 1; u <= 10; ++u) Write(u, RightAnswer(u));
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int u = 1; u <= 10; ++u) {
        ExpectUnmarked(frm.NoteSymbol(u));
        ExpectUnmarked(frm.NoteSymbol2(u));
    }
    EXPECT_EQ(frm.nExerciseCounter, 19);
}

// Counter 2 asks "CS" / "above": over a given B flat a plain B is wrong and
// a B with a natural right; a column without an answer is "Missing tone.";
// a second note in a column is red and earns nothing.
TEST_F(TonesTest, Lesson6NaturalMissingAndStackedAnswers) {
    Open(6, Mode::Practice);
    ASSERT_EQ(frm.lblLetter(1).Caption.v(), "CS" + sCrLf + "above");
    ASSERT_EQ(frm.ClefSymbol(0).Clef, clefTreble);
    Give(1, 4, accFlat);  // B flat on the middle line
    tq::Note& plain = Write(1, {4, accNone});
    for (int u = 2; u <= 8; ++u) Write(u, RightAnswer(u));
    // Written a step higher, the second note in column 2 does not step aside.
    tq::Note& stacked = Write(2, {RightAnswer(2).up + 1, accNone});
    PressStop();
    EXPECT_EQ(Score(), "70%");
    ExpectMarked(frm.NoteSymbol(1), "Incorrect tone.");
    ExpectMarked(plain, "Incorrect tone.");
    ExpectUnmarked(frm.NoteSymbol(2));
    ExpectMarked(stacked, "Incorrect tone.");
    for (int u : {9, 10}) ExpectMarked(frm.NoteSymbol(u), "Missing tone.");

    Accidental(plain, accNatural);
    EXPECT_EQ(plain.AccidentalName, accNatural);
    PressStop();
    ExpectUnmarked(frm.NoteSymbol(1));
    ExpectUnmarked(plain);
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 80%");
}

// Counter 4 asks "CS" / "below": beside a given D double sharp the D takes
// a plain sharp, as modern engraving writes it, or the older natural-sharp;
// a plain D is a whole tone away.
TEST_F(TonesTest, Lesson7ADoubleSharpLosesOneSharpWithASharpOrANaturalSharp) {
    OpenAt(7, 4, Mode::Practice);
    ASSERT_EQ(frm.lblLetter(1).Caption.v(), "CS" + sCrLf + "below");
    ASSERT_EQ(frm.ClefSymbol(0).Clef, clefTreble);
    Give(1, 6, accDoubleSharp);  // D on the fourth line
    tq::Note& answer = Write(1, {6, accSharp});
    for (int u = 2; u <= 10; ++u) Write(u, RightAnswer(u));
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(answer);
    Accidental(answer, accNaturalSharp);
    PressStop();
    ExpectUnmarked(answer);
    ExpectUnmarked(frm.NoteSymbol(1));
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    Accidental(answer, accNatural);
    PressStop();
    ExpectMarked(answer, "Incorrect tone.");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 90%");
}

// Every right answer of lessons 6 and 7, over exercises whose given notes
// stand on leger lines and carry double signs: each sign of the answer
// stands whole in its box, two white pixels clear of the given note before
// it (its leger lines reach toward the answer), and every answer and given
// note two white pixels clear of the bar lines, the clef and the notes of
// the other columns; the answers are still graded right. Where both notes
// stand on leger lines and the answer's sign is a compound one beside a
// double flat or double sharp, the column makes room for it beyond the
// staff, where the bar lines do not reach: the given head stands left, the
// answer's leger lines reach past the bar line's column. Erased, the
// answers leave every given head where it stood.
TEST_F(TonesTest, AnswerSignsKeepClearOfTheGivenNoteAndStandWhole) {
    struct Run {
        int lesson, counter;
    };
    constexpr double kFlatWidth = 125;
    int signs = 0, tight = 0;
    for (const Run& r : {Run{6, 19}, Run{7, 3}, Run{7, 4}}) {
        OpenAt(r.lesson, r.counter, Mode::Practice);
        for (unsigned seed = 1; seed <= 4; ++seed) {
            frm.nExerciseCounter = r.counter;
            Randomize(seed);
            CurrentLesson().generate(frm);
            const std::string exercise = "lesson " + std::to_string(r.lesson) + " counter " +
                                         std::to_string(r.counter) + " seed " + std::to_string(seed);
            std::vector<QRectF> heads;
            for (int u = 1; u <= 10; ++u) heads.push_back(frm.NoteSymbol(u).HeadRect());
            std::vector<tq::Note*> answers;
            for (int u = 1; u <= 10; ++u) answers.push_back(&Write(u, RightAnswer(u)));
            // Everything else drawn on the staff, with its ink's box.
            std::vector<std::pair<const tq::Control*, QRectF>> others;
            for (int b = 1; b <= frm.Bar.UBound(); ++b)
                if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible) {
                    QRectF ink;
                    for (const QRectF& r : frm.Bar(b).InkRects()) ink |= r;
                    others.push_back({&frm.Bar(b), ink});
                }
            others.push_back({&frm.ClefSymbol(0), frm.ClefSymbol(0).InkRect()});
            for (int u = 1; u <= 10; ++u) others.push_back({&frm.NoteSymbol(u), frm.NoteSymbol(u).InkRect()});
            for (const tq::Note* a : answers) others.push_back({a, a->InkRect()});
            for (int u = 1; u <= 10; ++u) {
                const tq::Note& given = frm.NoteSymbol(u);
                const tq::Note& answer = *answers[static_cast<size_t>(u - 1)];
                const std::string where = exercise + " column " + std::to_string(u);
                for (const tq::Note* n : {&given, &answer})
                    for (const auto& [o, ink] : others) {
                        if (o == n || (n == &answer && o == &given) || (n == &given && o == &answer)) continue;
                        if (!ink.intersects(n->InkRect().adjusted(-45, -45, 45, 45))) continue;
                        const int white = tqtest::WhitePixelsBetween(*n, n->InkRect(), *o);
                        EXPECT_TRUE(white < 0 || white >= 2) << where << ": " << n->objectName().toStdString() << " "
                                                             << white << " white pixels from "
                                                             << o->objectName().toStdString();
                    }
                const std::vector<QRectF> sign = answer.AccidentalRects();
                if (sign.empty()) continue;
                signs += static_cast<int>(sign.size());
                for (const QRectF& s : sign) EXPECT_TRUE(tqtest::InsideItsBox(answer, s)) << where << ": a sign cut";
                tight += given.LegerLines > 0 && answer.LegerLines > 0 &&
                         sign.back().right() - sign.front().left() > kFlatWidth + 1;
                const int white = tqtest::WhitePixelsBeforeTheSign(answer, given);
                EXPECT_TRUE(white < 0 || white >= 2) << where << ": " << white << " white pixels after the given note";
            }
            PressStop();
            EXPECT_EQ(Score(), "100%") << exercise;
            // The press that erases an answer leaves nothing to release on.
            ClickPaletteButton(PaletteId::Notes, "Eraser");
            ASSERT_TRUE(frm.EraserMode());
            for (tq::Note* a : answers) Press(*a, 15 * a->NoteLeft + 95, 15 * a->NoteTop + 720);
            EXPECT_TRUE(InUseIndexes(frm.NoteSymbol2, kNoteColumn).empty()) << exercise;
            for (int u = 1; u <= 10; ++u)
                EXPECT_EQ(frm.NoteSymbol(u).HeadRect(), heads[static_cast<size_t>(u - 1)]) << exercise << " column " << u;
        }
    }
    EXPECT_GT(signs, 40);
    EXPECT_GT(tight, 4);
}

// The Eraser hovered over an answer and then pressed there takes it. While
// the preview shows, the answer's signs stand beside those of its grey copy
// and its box reaches further left; the press came in through that wider
// box, and once the preview was taken away the same point of the box lay a
// sign's breadth further right: on the given note just after the answer,
// which no Eraser takes, so the press took nothing.
TEST_F(TonesTest, TheEraserHoveredOverAnAnswerTakesIt) {
    OpenAt(7, 4, Mode::Practice);
    for (int sign : {accSharp, accNaturalSharp, accDoubleFlat})
        for (double gap : {300.0, 400.0, 500.0}) {
            SCOPED_TRACE(testing::Message() << "sign " << sign << ", the answer " << gap
                                            << " twips before the given note's head");
            ClickPaletteButton(PaletteId::Notes, "Whole");
            const tq::Note& given = frm.NoteSymbol(1);
            Click(staff(), given.HeadRect().left() - gap - staff().Left, TopOfStep(5) + 540);
            const std::vector<int> written = InUseIndexes(frm.NoteSymbol2, kNoteColumn);
            ASSERT_EQ(written.size(), 1u);
            tq::Note& answer = frm.NoteSymbol2(written[0]);
            Accidental(answer, sign);
            ClickPaletteButton(PaletteId::Notes, "Eraser");
            ASSERT_TRUE(frm.EraserMode());
            const QPointF head = answer.HeadRect().center();
            HoverAt(head.x(), head.y());
            ClickAt(head.x(), head.y());
            ASSERT_FALSE(frm.NoteSymbol2.IsLoaded(written[0])) << "the answer stays";
        }
}

TEST(TonesRules, PlacedTonesNeedTheRightStepPitchAndWrittenForm) {
    // Steps: Top 1125 the bottom line, 75 twips a step.
    auto at = [](const char* tag, int accidental, int up) { return PlacedNote{tag, accidental, 1125.0 - 75 * up}; };
    struct Case {
        const char* caption;
        PlacedNote given, answer;
        bool right;
    };
    const Case cases[] = {
        // "WT" is a second: the next letter, never the same one under two
        // signs (C to C double sharp sounds as far, but is no whole tone).
        {"WT above", at("C", accNone, -2), at("D", accNone, -1), true},
        {"WT above", at("C", accNone, -2), at("C", accDoubleSharp, -2), false},
        {"WT above", at("C", accNone, -2), at("E", accDoubleFlat, 0), false},
        {"DS above", at("E", accNone, 0), at("F", accNone, 1), true},
        {"DS above", at("E", accNone, 0), at("E", accSharp, 0), false},
        {"CS above", at("E", accNone, 0), at("E", accSharp, 0), true},
        {"CS above", at("E", accNone, 0), at("F", accNone, 1), false},
        // A sharp or flat is cancelled with a natural sign.
        {"CS below", at("F", accSharp, 1), at("F", accNone, 1), false},
        {"CS below", at("F", accSharp, 1), at("F", accNatural, 1), true},
        // A double sharp or flat loses one with the single sign or with the
        // older natural-sharp or -flat; a natural is a whole tone away.
        {"CS above", at("E", accDoubleFlat, 0), at("E", accNaturalFlat, 0), true},
        {"CS above", at("E", accDoubleFlat, 0), at("E", accFlat, 0), true},
        {"CS above", at("E", accDoubleFlat, 0), at("E", accNatural, 0), false},
        {"CS below", at("D", accDoubleSharp, 6), at("D", accNaturalSharp, 6), true},
        {"CS below", at("D", accDoubleSharp, 6), at("D", accSharp, 6), true},
        {"CS below", at("D", accDoubleSharp, 6), at("D", accNatural, 6), false},
        {"CS below", at("D", accDoubleSharp, 6), at("D", accNaturalFlat, 6), false},
        {"CS above", at("C", accNone, 5), at("C", accSharp, 5), true},
        {"CS above", at("C", accNone, 5), at("C", accNaturalSharp, 5), false},
        // Across the octave: pitch numbers 12 and 1.
        {"DS above", at("B", accNone, 4), at("C", accNone, 5), true},
        {"DS below", at("C", accNone, 5), at("B", accNone, 4), true},
        {"WT below", at("C", accNone, 5), at("B", accFlat, 4), true},
        {"DS above", at("B", accNone, 4), at("C", accNone, 5 - 7), false},  // an octave away
        {"WT below", at("C", accNone, 5), at("D", accNone, 6), false},      // the wrong way
    };
    for (const Case& c : cases) {
        const QString caption = QString(c.caption).replace(' ', sCrLf);
        EXPECT_EQ(PlacesTone(caption, c.given, c.answer), c.right)
            << c.caption << " " << c.given.tag.toStdString() << c.given.accidental << " "
            << c.answer.tag.toStdString() << c.answer.accidental;
    }
}

// Lesson 6's labels by counter and its given notes' accidentals, over many
// exercises: no answer needs a double accidental. Lesson 7's labels by
// counter and its given notes, double sharps and flats among them. The clef
// alternates.
TEST_F(TonesTest, Lessons6And7CaptionsAndGivenNotesByCounter) {
    struct Rows {
        int lesson;
        int counter;
        QSet<QString> captions;
    };
    const QSet<QString> above = {"CS above", "DS above", "WT above"};
    const QSet<QString> below = {"CS below", "DS below", "WT below"};
    const Rows rows[] = {
        {6, 2, {"CS above"}},  {6, 5, {"CS below"}},  {6, 6, {"DS above"}},  {6, 9, {"DS below"}},
        {6, 10, {"WT above"}}, {6, 13, {"WT below"}}, {6, 15, above},        {6, 16, below},
        {6, 19, above + below}, {7, 3, {"CS above"}}, {7, 4, {"CS below"}}, {7, 7, {"CS above", "CS below"}},
    };
    for (const Rows& r : rows) {
        SCOPED_TRACE(testing::Message() << "lesson " << r.lesson << " counter " << r.counter);
        Open(r.lesson, Mode::Practice);
        QSet<QString> captions;
        QSet<int> accidentals;
        for (unsigned seed = 1; seed <= 30; ++seed) {
            frm.nExerciseCounter = r.counter;
            frm.NoteSymbol(0).LineNote = false;
            Randomize(seed);
            CurrentLesson().generate(frm);
            ASSERT_EQ(frm.ClefSymbol(0).Clef, r.counter % 2 == 0 ? clefTreble : clefBass);
            ASSERT_DOUBLE_EQ(frm.ClefSymbol(0).Top, r.counter % 2 == 0 ? 1260 : 975);
            for (int u = 1; u <= 10; ++u) {
                captions.insert(QString(frm.lblLetter(u).Caption.v()).replace(sCrLf, " "));
                const tq::Note& given = frm.NoteSymbol(u);
                accidentals.insert(given.AccidentalName);
                EXPECT_EQ(given.Tag.v(), LetterOf(PitchOf(given).diatonic));
                // The heads stand 1300 twips apart; a note whose signs
                // reach past its box's left edge widens the box that way.
                const tq::Note& model = frm.NoteSymbol(0);
                EXPECT_DOUBLE_EQ(given.Left + 15.0 * given.NoteLeft, model.Left + 15.0 * model.NoteLeft + 1300 * (u - 1));
                EXPECT_DOUBLE_EQ(given.Left + given.Width, model.Left + model.Width + 1300 * (u - 1));
                const int w = -UpOf(given);
                EXPECT_EQ(given.LineNote, !(w >= 1 || w <= -10) || w % 2 == 0) << w;
                const int answer = RightAnswer(u).accidental;
                if (r.lesson == 6) {
                    EXPECT_TRUE(answer != accDoubleSharp && answer != accDoubleFlat)
                        << seed << " " << u << " " << given.Tag.v().toStdString() << given.AccidentalName;
                }
            }
        }
        EXPECT_EQ(captions, r.captions);
        if (r.lesson == 7) {
            EXPECT_TRUE(accidentals.contains(accDoubleSharp) || accidentals.contains(accDoubleFlat));
            // A chromatic semitone up from a double sharp, or down from a
            // double flat, is never asked.
            for (int u = 1; u <= 10; ++u) {
                const int acc = frm.NoteSymbol(u).AccidentalName;
                const bool up = frm.lblLetter(u).Caption.v().endsWith("above");
                EXPECT_FALSE((up && acc == accDoubleSharp) || (!up && acc == accDoubleFlat));
            }
        } else {
            EXPECT_FALSE(accidentals.contains(accDoubleSharp) || accidentals.contains(accDoubleFlat));
        }
    }
}

}  // namespace tones_test
