#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

#include "canvas/exercise_clearing.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_catalogue.h"
#include "lessons/notation/letter_names.h"
#include "lessons/notation/letter_names_fixture.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_tools.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "players/player_file.h"
#include "theory/data_files.h"

namespace letter_names_test {

using namespace tq;

using tqtest::LetterNamesTest;
using tqtest::PlaceNotesTest;

TEST_F(LetterNamesTest, Lesson1EveryNoteNamedInTestModeScoresFullMarksAndIsSaved) {
    Open(1, Mode::Test);
    EXPECT_EQ(modal().Prompts().back(), "Starting lesson 1 exercise 1");
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "1.  Name the Treble and Bass Clef Notes");
    EXPECT_EQ(frm.ExerciseDeadline - tqtest::Fakes().clock.MonotonicMs(), 30'000) << "30 seconds' allowance";
    ASSERT_NE(ShownPalette(PaletteId::LetterNames), nullptr);
    NameNotes(20);
    for (int i = 1; i <= 20; ++i) EXPECT_DOUBLE_EQ(frm.lblLetter(i).Left, frm.LineBase(i).X1) << i;
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 20; ++i) {
        ExpectUnmarked(frm.NoteSymbol(i));
        EXPECT_EQ(frm.lblLetter(i).ToolTipText.v(), QString()) << i;
    }
    EXPECT_EQ(frm.nExerciseCounter, 3);
    EXPECT_EQ(SavedLine(1), "L3S100M1Q1");
}

TEST_F(LetterNamesTest, Lesson3WrongAndMissingNamesInPracticeModeAreMarkedAndNothingIsSaved) {
    const QString before = PlayerFile();
    Open(3, Mode::Practice);
    // An even counter: the alto clef.
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "3. Name the Alto Clef Notes.");
    EXPECT_DOUBLE_EQ(frm.ClefSymbol(0).Top, 1035);
    NameNotes(19, 7);
    PressStop();
    EXPECT_EQ(Score(), "90%");
    ExpectMarked(frm.NoteSymbol(7), "Incorrect letter name.");
    ExpectMarked(frm.NoteSymbol(20), "Missing letter name.");
    for (int i : {1, 6, 8, 19}) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(frm.nExerciseCounter, 3);
    EXPECT_EQ(PlayerFile(), before);
}

// A tile dropped on an answered line takes its place, and the tile that
// stood there goes where the dropped one was picked up: here the next free
// line, where the palette put it. Each line shows one tile, and Stop judges
// the ones shown; dragged back, both are as they were. A tile on no line
// counts for nothing.
TEST_F(LetterNamesTest, Lesson1ATileDroppedOnAnAnsweredLineTakesItsPlace) {
    Open(1, Mode::Practice);
    NameNotes(19);
    const QString letter1 = frm.NoteSymbol(1).Tag;
    QString other = "C";  // names neither note 1 nor note 20
    for (const QString l : {"C", "D", "E"})
        if (l != letter1 && l != frm.NoteSymbol(20).Tag.v()) other = l;
    ClickLetter(other);  // tile 20, on line 20
    Label& wrong = frm.lblLetter(20);
    Label& first = frm.lblLetter(1);
    const OleColor ownColour = wrong.ForeColor;
    Drag(wrong, frm.LineBase(1).X1 + 100, frm.LineBase(1).Y1 - 500);
    EXPECT_DOUBLE_EQ(wrong.Left, frm.LineBase(1).X1);
    EXPECT_DOUBLE_EQ(first.Left, frm.LineBase(20).X1) << "the earlier tile went where the new one was";
    // Tile 19 between lines 19 and 20.
    Drag(frm.lblLetter(19), frm.LineBase(19).X2 + 65, frm.LineBase(19).Y1 - 500);
    ASSERT_NE(frm.lblLetter(19).Left.v(), frm.LineBase(19).X1.v());

    PressStop();
    const bool firstNamesNote20 = frm.NoteSymbol(20).Tag.v() == letter1;
    EXPECT_EQ(Score(), firstNamesNote20 ? "90%" : "85%");
    ExpectMarked(frm.NoteSymbol(1), "Incorrect letter name.");
    if (firstNamesNote20)
        ExpectUnmarked(frm.NoteSymbol(20));
    else
        ExpectMarked(frm.NoteSymbol(20), "Incorrect letter name.");
    EXPECT_EQ(frm.lblLetter(19).ToolTipText.v(), QString());
    ExpectMarked(frm.NoteSymbol(19), "Missing letter name.");
    for (Label* tile : {&wrong, &first}) EXPECT_EQ(tile->ToolTipText.v(), QString()) << "no second answer";

    Drag(wrong, frm.LineBase(20).X1 + 100, frm.LineBase(20).Y1 - 500);
    EXPECT_DOUBLE_EQ(wrong.Left, frm.LineBase(20).X1);
    EXPECT_DOUBLE_EQ(first.Left, frm.LineBase(1).X1);
    PressStop();
    EXPECT_EQ(wrong.ForeColor, ownColour);
    ExpectUnmarked(frm.NoteSymbol(1));
    ExpectMarked(frm.NoteSymbol(20), "Incorrect letter name.");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 90%");
}

// The final bar line grades as Stop does, and turns black again when
// released; a second grading changes only the score's tool tip.
TEST_F(LetterNamesTest, TheFinalBarLineGradesAndASecondGradingChangesOnlyTheToolTip) {
    Open(3, Mode::Test);
    BarLine& fine = *frm.BarFine;
    ASSERT_TRUE(fine.Visible);
    Click(fine, 80, 300);
    EXPECT_EQ(Score(), "0%");
    for (int i = 1; i <= 20; ++i) ExpectMarked(frm.NoteSymbol(i), "Missing letter name.");
    EXPECT_EQ(fine.ForeColor, vbBlack);
    EXPECT_EQ(g.LessonAttempts[3], 1);
    const QString saved = SavedLine(3);
    EXPECT_EQ(saved, "L2S0M1Q1A");  // the next exercise in the alto clef

    NameNotes(20);
    Press(fine, 80, 300);
    EXPECT_EQ(fine.ForeColor, ActiveColor);
    Release(fine, 80, 300);
    EXPECT_EQ(Score(), "0%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    for (int i = 1; i <= 20; ++i) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(frm.nExerciseCounter, 2);
    EXPECT_EQ(g.LessonAttempts[3], 2);
    EXPECT_EQ(SavedLine(3), saved);
}

TEST_F(LetterNamesTest, Lesson3FinishesAtCounter20) {
    // Test mode: the box, the restart counter and its note range.
    OpenAt(3, 19, Mode::Test);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "3. Name the Tenor Clef Notes.");
    EXPECT_DOUBLE_EQ(frm.ClefSymbol(0).Top, 885);
    EXPECT_EQ(frm.ExerciseDeadline, tqtest::Fakes().clock.MonotonicMs()) << "no allowance";
    NameNotes(20);
    PressStop();
    EXPECT_EQ(modal().Prompts().back(), "Congratulations, You Did It!");
    EXPECT_EQ(modal().messages.back().title, "Finished");
    EXPECT_EQ(frm.nExerciseCounter, 18);
    EXPECT_EQ(frm.nNoteRange, 34);
    EXPECT_TRUE(SavedLine(3).startsWith("L18S")) << SavedLine(3).toStdString();

    // Practice mode: no box; the lesson is finished on its last exercise.
    OpenAt(3, 19, Mode::Practice);
    const size_t shown = modal().messages.size();
    NameNotes(20);
    PressStop();
    EXPECT_EQ(modal().messages.size(), shown);
    EXPECT_TRUE(frm.fLessonFinished);
    EXPECT_EQ(frm.nExerciseCounter, 19);
}

// Lesson 1 draws from a range of steps that widens with the counter; until
// counter 15 the steps just below the treble staff and just above the bass
// staff (3-7) are left out.
TEST_F(LetterNamesTest, Lesson1DrawsItsStepsFromTheCountersRange) {
    Open(1, Mode::Practice);
    struct Case {
        int counter, lowest, highest;
        bool middle;  // steps 3-7 are drawn
    };
    for (const Case& c : {Case{2, 1, 9, false}, Case{8, -5, 15, false}, Case{15, -12, 22, true}}) {
        SCOPED_TRACE(c.counter);
        QSet<int> drawn;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            frm.nExerciseCounter = c.counter;
            frm.nNoteRange = 2 * c.counter - 2;
            Randomize(seed);
            SetupNameNotes(frm);
            for (int i = 1; i <= 20; ++i) drawn.insert(GrandStaffStep(i));
        }
        EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), c.lowest);
        EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), c.highest);
        for (int s = 3; s <= 7; ++s) EXPECT_EQ(drawn.contains(s), c.middle) << s;
    }
}

// Each note of lessons 1 and 3 carries the letter its place on the staff
// reads in its clef, over many exercises.
TEST_F(LetterNamesTest, EveryGeneratedNoteIsTaggedWithTheLetterOfItsStep) {
    Open(1, Mode::Practice);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        frm.nExerciseCounter = seed % 2 ? 15 : 8;
        frm.nNoteRange = 2 * frm.nExerciseCounter - 2;
        Randomize(seed);
        SetupNameNotes(frm);
        for (int i = 1; i <= 20; ++i) EXPECT_EQ(frm.NoteSymbol(i).Tag.v(), GrandStaffLetter(i)) << seed << " " << i;
    }
    Open(3, Mode::Practice);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        frm.nExerciseCounter = 2 + seed % 18;  // both clefs, every range
        Randomize(seed);
        SetupNameCClefNotes(frm);
        for (int i = 1; i <= 20; ++i) {
            const int step = NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(0));
            EXPECT_EQ(frm.NoteSymbol(i).Tag.v(), AdjustNoteToStaff(frm, frm.ClefSymbol(0), step, frm.StaffLines(0)))
                << seed << " " << i;
        }
    }
}

// Lesson 1's notes by step: leger lines, a line or a space beyond the
// staves, the 10-twip raise of a space note just below the treble staff, the
// stem, and the letter.
TEST_F(LetterNamesTest, Lesson1NotesByStep) {
    Open(1, Mode::Practice);
    struct Row {
        int s, legers;
        bool lineNote;  // read only where there are leger lines
        double raise;
        int stem;
        const char* letter;
    };
    const Row rows[] = {
        {-13, 2, false, 0, 0, "D"}, {-12, 2, true, 0, 0, "C"},  {-10, 1, true, 0, 0, "A"},  {-9, 0, false, 0, 0, "G"},
        {-4, 0, false, 0, 0, "B"},  {-3, 0, false, 0, -1, "A"}, {0, 0, false, 0, -1, "E"},  {1, 0, false, 10, -1, "D"},
        {2, 1, true, 0, -1, "C"},   {3, 1, false, 10, -1, "B"}, {4, 2, true, 0, -1, "A"},   {5, 2, false, 10, -1, "G"},
        {6, 2, true, 0, 0, "E"},    {7, 1, false, 0, 0, "D"},   {8, 1, true, 0, 0, "C"},    {9, 0, false, 0, 0, "B"},
        {13, 0, false, 0, 0, "E"},  {14, 0, false, 0, -1, "D"}, {19, 0, false, 0, -1, "F"}, {20, 1, true, 0, -1, "E"},
        {21, 1, false, 0, -1, "D"}, {23, 2, false, 0, -1, "B"},
    };
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.lblLetter}}, {&frm.NoteSymbol, &frm.LineBase});
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.s);
        PlaceGrandStaffNote(frm, ++i, r.s);
        const tq::Note& n = frm.NoteSymbol(i);
        EXPECT_DOUBLE_EQ(n.Top, 795 + 75 * r.s - r.raise);
        EXPECT_DOUBLE_EQ(n.Left, 1095 + 550 * (i - 1));
        EXPECT_EQ(n.LegerLines, r.legers);
        if (r.legers > 0) {
            EXPECT_EQ(n.LineNote, r.lineNote);
        }
        EXPECT_EQ(n.StemDirection, r.stem);
        EXPECT_EQ(n.Tag.v(), r.letter);
        EXPECT_DOUBLE_EQ(frm.LineBase(i).X1, 1095 + 550 * (i - 1));
        EXPECT_DOUBLE_EQ(frm.LineBase(i).Y1, 4200);
    }
}

// Lesson 3's notes by step below the middle line, in both clefs, and the
// range of steps by counter.
TEST_F(LetterNamesTest, Lesson3NotesByStepAndRange) {
    Open(3, Mode::Practice);
    struct Row {
        int m, legers;
        bool lineNote;
        double raise;
        int stem;
        const char *tenor, *alto;
    };
    const Row rows[] = {
        {-10, 3, true, 0, 0, "D", "F"}, {-7, 1, false, 10, 0, "A", "C"}, {-6, 1, true, 0, 0, "G", "B"},
        {-5, 0, false, 0, 0, "F", "A"}, {0, 0, false, 0, 0, "A", "C"},   {1, 0, false, 0, -1, "G", "B"},
        {5, 0, false, 0, -1, "C", "E"}, {6, 1, true, 0, -1, "B", "D"},   {7, 1, false, 10, -1, "A", "C"},
        {10, 3, true, 0, -1, "E", "G"},
    };
    for (bool tenor : {true, false}) {
        frm.fLesson3Tenor = tenor;
        ClearExercise({{kKeySignColumn}, {kNoteColumn, &frm.lblLetter}}, {&frm.NoteSymbol, &frm.LineBase});
        int i = 0;
        for (const Row& r : rows) {
            SCOPED_TRACE(r.m);
            PlaceCClefNote(frm, ++i, r.m);
            const tq::Note& n = frm.NoteSymbol(i);
            EXPECT_DOUBLE_EQ(n.Top, 720 + 75 * r.m - r.raise);
            EXPECT_EQ(n.LegerLines, r.legers);
            if (r.legers > 0) {
            EXPECT_EQ(n.LineNote, r.lineNote);
        }
            EXPECT_EQ(n.StemDirection, r.stem);
            EXPECT_EQ(n.Tag.v(), tenor ? r.tenor : r.alto);
            EXPECT_DOUBLE_EQ(frm.LineBase(i).Y1, 3150);
        }
    }

    struct Range {
        int counter, lowest, highest;
    };
    for (const Range& c : {Range{2, -2, 0}, Range{19, -10, 8}}) {
        SCOPED_TRACE(c.counter);
        QSet<int> drawn;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            frm.nExerciseCounter = c.counter;
            Randomize(seed);
            SetupNameCClefNotes(frm);
            EXPECT_EQ(frm.nNoteRange, c.counter);
            for (int i = 1; i <= 20; ++i)
                drawn.insert(RoundHalfEven((frm.NoteSymbol(i).Top - frm.NoteSymbol(0).Top) / 75));
        }
        EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), c.lowest);
        EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), c.highest);
    }
}

// Lessons 2 and 4: the clef by the counter's parity, the instruction of
// lesson 4, and each tile's caption: where its letter stands above C4 in
// the treble and the C clefs, above C3 in the bass clef.
TEST_F(LetterNamesTest, Lessons2And4ClefsCaptionsAndLetters) {
    struct Case {
        int lesson, counter;
        const char* instruction;  // null: the lesson title stays
        double clefTop;
        int clef;
        const char* lines;  // the letters "on a Line"
    };
    const Case cases[] = {
        {2, 2, nullptr, 1260, clefTreble, "CEGB"},
        {2, 3, nullptr, 975, clefBass, "DFA"},
        {4, 3, "4. Place a Note for Each Letter Name in the Tenor Clef.", 975, clefC, "CEGB"},
        {4, 2, "4. Place a Note for Each Letter Name in the Alto Clef.", 1125, clefC, "CEGB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("lesson %1 counter %2").arg(c.lesson).arg(c.counter).toStdString());
        OpenAt(c.lesson, c.counter, Mode::Practice);
        if (c.instruction) {
            EXPECT_EQ((*frm.lblLessonName)->toPlainText(), c.instruction);
        }
        EXPECT_DOUBLE_EQ(frm.ClefSymbol(0).Top, c.clefTop);
        EXPECT_EQ(frm.ClefSymbol(0).Clef, c.clef);
        EXPECT_TRUE(frm.ClefSymbol(0).Visible);
        // The letters are given: the letter palette is closed, the whole
        // note is the tool.
        const PaletteWindow* letters = ExistingPalette(PaletteId::LetterNames);
        EXPECT_TRUE(!letters || !letters->isVisible());
        ASSERT_NE(ShownPalette(PaletteId::Notes), nullptr);
        EXPECT_TRUE(ButtonPressed(frm, PaletteId::Notes, 3));
        for (int counter : {c.counter, c.counter + 8}) {
            for (unsigned seed = 1; seed <= 10; ++seed) {
                frm.nExerciseCounter = counter;
                Randomize(seed);
                Lessons()[c.lesson].generate(frm);
                for (int i = 1; i <= 20; ++i) {
                    const Label& tile = frm.lblLetter(i);
                    const Label& caption = frm.lblMusic(i);
                    EXPECT_DOUBLE_EQ(tile.Left, 1050 + 562 * (i - 1));
                    EXPECT_DOUBLE_EQ(caption.Left, tile.Left);
                    const bool line = QString(c.lines).contains(tile.Caption.v());
                    EXPECT_EQ(caption.Caption.v(), line ? "on a Line" : "on a Space") << tile.Caption.v().toStdString();
                }
            }
        }
        EXPECT_EQ(frm.lnLeger.UBound(), 10);
    }
}

// Lesson 2's tiles look like the palette's letters; the first exercise asks
// only C, D and E.
TEST_F(LetterNamesTest, Lesson2TilesTakeTheLettersLooks) {
    Open(2, Mode::Practice);
    const LetterModels& models = LetterPalette(frm).LetterNameModels();
    QSet<QString> letters;
    for (int i = 1; i <= 20; ++i) {
        const Label& tile = frm.lblLetter(i);
        letters.insert(tile.Caption);
        const auto* model = *std::find_if(models.begin(), models.end(),
                                          [&](const Label* m) { return m->Caption.v() == tile.Caption.v(); });
        EXPECT_EQ(tile.BackColor.v(), model->BackColor.v());
        EXPECT_EQ(tile.ForeColor.v(), model->ForeColor.v());
        EXPECT_TRUE(tile.FontBold);
        EXPECT_TRUE(tile.Visible);
    }
    EXPECT_TRUE(QSet<QString>({"C", "D", "E"}).contains(letters));
}

// A counter beyond the lesson's end, as a damaged player file may hold it,
// is clamped on load and still lays out a whole exercise of named notes or
// tiles.
TEST_F(LetterNamesTest, ACounterBeyondTheEndLaysOutAWholeExercise) {
    for (int lesson : {1, 2, 3, 4}) {
        SCOPED_TRACE(lesson);
        OpenAt(lesson, 99, Mode::Practice);
        EXPECT_LE(frm.nExerciseCounter, LessonInfoOf(lesson).exercises + 1);
        ControlArray<tq::Note>* notes = lesson % 2 ? &frm.NoteSymbol : nullptr;
        for (int i = 1; i <= 20; ++i) {
            if (notes) {
                EXPECT_FALSE((*notes)(i).Tag.v().isEmpty()) << i;
            } else {
                EXPECT_FALSE(frm.lblLetter(i).Caption.v().isEmpty()) << i;
                EXPECT_FALSE(frm.lblMusic(i).Caption.v().isEmpty()) << i;
            }
        }
        PressStop();
        EXPECT_EQ(Score(), "0%");
    }
}

// Lesson 2 in the bass clef, every tile answered by a click on the staff.
TEST_F(PlaceNotesTest, Lesson2BassClefEveryNotePlacedByAClickScoresFullMarks) {
    OpenAt(2, 3, Mode::Test);
    ASSERT_EQ(frm.ClefSymbol(0).Clef, clefBass);
    AnswerTiles(1, 20);
    for (int i = 1; i <= 20; ++i) {
        const tq::Note& note = frm.NoteSymbol(i);
        EXPECT_DOUBLE_EQ(note.Left, frm.lblLetter(i).Left + 80) << i;
        EXPECT_EQ(note.Tag.v(), frm.lblLetter(i).Caption.v()) << i;
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 20; ++i) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(frm.nExerciseCounter, 4);
    // 80% over four attempts before, this one 100%: 84% over five.
    EXPECT_EQ(SavedLine(2), "L4S84M2Q5B");
}

// Bass clef: D on a line is the middle line; the D in the space above the
// staff has the letter but not the place. Dragged onto the middle line it is
// right.
TEST_F(PlaceNotesTest, Lesson2ADOnALineAnsweredInASpaceIsAnIncorrectNoteUntilDraggedOntoTheLine) {
    OpenAt(2, 3, Mode::Practice);
    const int d = TileOf("D", "on a Line");
    ASSERT_GT(d, 0) << "the exercise asks no D on a line";
    for (int i = 1; i <= 20; ++i) {
        if (i == d) {
            tq::Note& note = ClickAbove(i, 11);  // D4, over its leger line
            EXPECT_EQ(note.Tag.v(), "D");
            EXPECT_EQ(note.LegerLines, 1);
        } else {
            ClickAbove(i, AnswerStep(i));
        }
    }
    tq::Note& wrong = frm.NoteSymbol(d);
    PressStop();
    EXPECT_EQ(Score(), "95%");
    ExpectMarked(wrong, "Incorrect note.");

    DragTo(wrong, d, 4);
    EXPECT_DOUBLE_EQ(wrong.Top, TopOfStep(4));
    EXPECT_DOUBLE_EQ(wrong.Left, frm.lblLetter(d).Left + 80);
    EXPECT_EQ(wrong.Tag.v(), "D");
    PressStop();
    ExpectUnmarked(wrong);
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
}

// One answer per tile: a second note over a tile is red and earns nothing,
// though its letter and place are right. A note moved off every tile loses
// the red of the earlier grading and is not judged; its tile earns nothing.
// The final bar line grades as Stop does; the second grading changes only
// the score's tool tip.
TEST_F(PlaceNotesTest, Lesson2ASecondNoteOverATileIsRedAndANoteMovedOffItsTileIsNotJudged) {
    Open(2, Mode::Practice);
    ASSERT_EQ(frm.ClefSymbol(0).Clef, clefTreble);
    AnswerTiles(1, 20);
    tq::Note& second = frm.NoteSymbol(2);
    DragTo(second, 1, AnswerStep(1));
    ASSERT_DOUBLE_EQ(second.Left, frm.lblLetter(1).Left + 80);
    ASSERT_EQ(second.Tag.v(), frm.lblLetter(1).Caption.v());

    Click(*frm.BarFine, 80, 300);
    EXPECT_EQ(Score(), "95%");
    ExpectUnmarked(frm.NoteSymbol(1));
    ExpectMarked(second, "Incorrect note.");
    EXPECT_EQ(frm.BarFine->ForeColor, vbBlack);
    EXPECT_EQ(frm.nExerciseCounter, 3);

    // Past the last tile.
    Drag(second, frm.lblLetter(20).Left + 1000, TopOfStep(AnswerStep(1)) + 1100, 100, 1100);
    ASSERT_GT(second.Left, frm.lblLetter(20).Left + 450);
    Click(*frm.BarFine, 80, 300);
    ExpectUnmarked(second);
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 95%");
    EXPECT_EQ(Score(), "95%");
    EXPECT_EQ(frm.nExerciseCounter, 3);
}

// Lesson 4 in both C clefs: notes written by clicks take the letter of their
// step in the exercise's clef, and a note dragged to another step takes its
// new letter.
TEST_F(PlaceNotesTest, Lesson4NotesTakeTheLettersOfTheExercisesCClef) {
    for (int counter : {3, 2}) {
        SCOPED_TRACE(counter);
        OpenAt(4, counter, Mode::Practice);
        ASSERT_EQ(frm.fTenorClef, counter % 2 == 1);
        AnswerTiles(2, 20);
        tq::Note& first = ClickAbove(1, AnswerStep(1) + 1);
        EXPECT_EQ(first.Tag.v(), LetterOnStep(AnswerStep(1) + 1));
        DragTo(first, 1, AnswerStep(1));
        EXPECT_EQ(first.Tag.v(), frm.lblLetter(1).Caption.v());
        PressStop();
        EXPECT_EQ(Score(), "100%");
        for (int i = 1; i <= 20; ++i) ExpectUnmarked(frm.NoteSymbol(i));
    }
}

// Lesson 2 at its last exercise, counter 26: finished with full marks.
TEST_F(PlaceNotesTest, Lesson2FinishesAtCounter27) {
    OpenAt(2, 26, Mode::Test);
    AnswerTiles(1, 20);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    EXPECT_EQ(modal().Prompts().back(), "Congratulations, You Did It!");
    EXPECT_EQ(frm.nExerciseCounter, 25);
    EXPECT_EQ(frm.nNoteRange, 48);
    EXPECT_TRUE(SavedLine(2).startsWith("L25S")) << SavedLine(2).toStdString();

    OpenAt(2, 26, Mode::Practice);
    const size_t shown = modal().messages.size();
    AnswerTiles(1, 20);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    EXPECT_EQ(modal().messages.size(), shown);
    EXPECT_TRUE(frm.fLessonFinished);
    EXPECT_EQ(frm.nExerciseCounter, 26);
}

// Everything the student wrote, erased with the palette's Eraser before
// grading: nothing scores, nothing of the student's is left to judge, and
// in lesson 1 every note is unnamed.
TEST_F(PlaceNotesTest, GradingAfterErasingEverythingIsSafe) {
    Open(2, Mode::Practice);
    AnswerTiles(1, 3);
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    // A press erases: the note is gone before the button comes up.
    for (int i = 1; i <= 3; ++i) Press(frm.NoteSymbol(i), 100, 1000);
    EXPECT_EQ(frm.NoteSymbol.UBound(), 0);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(frm.lblLetter(i).ToolTipText.v(), QString()) << i;

    Open(1, Mode::Practice);
    NameNotes(3);
    ClickPaletteButton(PaletteId::LetterNames, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    for (int i = 1; i <= 3; ++i) Press(frm.lblLetter(i), 100, 100);
    EXPECT_EQ(frm.lblLetter.UBound(), 0);
    PressStop();
    EXPECT_EQ(Score(), "0%");
    for (int i = 1; i <= 20; ++i) ExpectMarked(frm.NoteSymbol(i), "Missing letter name.");
}

}  // namespace letter_names_test
