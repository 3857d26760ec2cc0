// Lessons 56 and 60 the student's way: opened at an exercise with a fixed
// seed, each described triad written with the palettes and presses on the
// bars and notes, Stop pressed; scores, marks and saved progress.
#include <QStatusBar>
#include <gtest/gtest.h>

#include <algorithm>

#include "common/state.h"
#include "common/values.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_writer.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace described_triads_test {

using namespace tq;

namespace {

struct DescribedTriadsTest : tqtest::TriadLessonTest {
    void WriteAll(int skip = 0) {
        for (int b = 2; b <= 8; ++b)
            if (b != skip) WriteExpected(b, frm.ChordSymbol(b).GetInversion(), false);
    }
    void ExpectItemUnmarked(int b) {
        ExpectUnmarked(frm.ChordSymbol(b));
        ExpectUnmarked(frm.lblAs(b - 1));
        if (frm.lblMusic.IsLoaded(b - 1)) ExpectUnmarked(frm.lblMusic(b - 1));
    }
};

}  // namespace

TEST_F(DescribedTriadsTest, Lesson56Exercise1EveryTriadInItsPositionScoresFullMarks) {
    Open(56, Mode::Test);
    ASSERT_EQ((*frm.lblLessonName)->toPlainText(),
              "56. Write the following triads using accidentals instead of a key signature.");
    WriteAll();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int b = 2; b <= 8; ++b) {
        ExpectItemUnmarked(b);
        for (int i : InUseNotes()) ExpectUnmarked(frm.NoteSymbol(i));
    }
    EXPECT_EQ(SavedLine(56), "L3S100M1Q1");
}

// A triad in root position where the description asks an inversion fails.
TEST_F(DescribedTriadsTest, Lesson56APositionOtherThanTheOneNamedFails) {
    Open(56, Mode::Practice);
    int b = 2;
    while (b <= 8 && frm.ChordSymbol(b).GetInversion() == 0) ++b;
    ASSERT_LE(b, 8) << "every item asks root position";
    WriteAll(b);
    const std::vector<int> notes = WriteChord(b, ExpectedTriad(b, 0, false));
    PressStop();
    EXPECT_EQ(Score(), "85%");
    ExpectMarked(frm.ChordSymbol(b), "Missing triad");
    ExpectUnmarked(frm.lblAs(b - 1));  // only the note form marks its words
    for (int i : notes) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
}

// Exercise 5 of lesson 60: diminished triads in major keys, their key
// names shown; one triad wrong costs its item.
TEST_F(DescribedTriadsTest, Lesson60Exercise5OneWrongTriadMarksItsKeyName) {
    OpenAt(60, 6, Mode::Test);
    ASSERT_EQ((*frm.lblLessonName)->toPlainText(),
              "60. Write the following triads, in root position, using accidentals instead of a key signature.");
    ASSERT_TRUE(frm.ChordSymbol(3).Visible);
    WriteAll(3);
    std::vector<tqtest::ChordNote> wrong = ExpectedTriad(3, 0, false);
    wrong[2].accidental = wrong[2].accidental == accFlat ? accNone : accFlat;  // the fifth not diminished
    WriteChord(3, wrong);
    PressStop();
    EXPECT_EQ(Score(), "85%");
    ExpectMarked(frm.ChordSymbol(3), "Missing triad");
    for (int b : {2, 4, 5, 6, 7, 8}) ExpectItemUnmarked(b);
}

// Note-form items: a wrong triad marks the hidden key element and the item's
// words. The lesson is written with accidentals alone: a sign pressed at a
// bar's start, where a key signature would stand, writes nothing and says
// where a sign goes, and the right triad beside it keeps its marks.
TEST_F(DescribedTriadsTest, Lesson60NoteFormMarksTheWordsAndTakesNoSignatureSigns) {
    OpenAt(60, 2, Mode::Practice);
    ASSERT_FALSE(frm.ChordSymbol(2).Visible);
    WriteAll(2);
    WriteSignature(4, frm.ChordSymbol(4).KeyScale > 0 ? 1 : -1);
    EXPECT_EQ(frm.statusBar()->currentMessage(), "A sign is written on a note: press the sign on the note's head.");
    for (int s = 1; s <= frm.KeySign.UBound(); ++s)
        EXPECT_FALSE(frm.KeySign.IsLoaded(s) && frm.KeySign(s).Tag.v() == "4") << "a key-signature sign written";
    PressStop();
    EXPECT_EQ(Score(), "85%");
    ExpectMarked(frm.ChordSymbol(2), "Missing triad");
    ExpectMarked(frm.lblAs(1), "Missing triad");
    ExpectMarked(frm.lblMusic(1), "Missing triad");
    ExpectItemUnmarked(4);

    // Written afterwards: a second Stop clears the item's marks.
    WriteExpected(2, 0, false);
    PressStop();
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    ExpectItemUnmarked(2);
}

// Two notes on a bar are no triad (a column takes no fourth note).
TEST_F(DescribedTriadsTest, TwoNotesOnABarFail) {
    OpenAt(56, 6, Mode::Practice);
    for (int b = 2; b <= 8; ++b)
        if (b != 3) WriteExpected(b, 0, false);
    std::vector<tqtest::ChordNote> two = ExpectedTriad(3, 0, false);
    two.pop_back();
    const std::vector<int> notes = WriteChord(3, two);
    PressStop();
    EXPECT_EQ(Score(), "85%");
    ExpectMarked(frm.ChordSymbol(3), "Missing triad");
    ExpectMarked(frm.lblAs(2), "Missing triad");
    ExpectMarked(frm.lblMusic(2), "Missing triad");
    for (int i : notes) ExpectMarked(frm.NoteSymbol(i), kIncorrectTriad);
}

// The D-flat triad's second inversion high above a treble staff (A♭5, D♭6,
// F6), erased note by note with the Eraser in every order: each press on a
// head takes its sign, then its note, and the other notes stay. The flat of
// D♭6 and its leger lines lie within reach of A♭5's head, where the Eraser
// and the press router once handed the press back and forth until the tutor
// ran out of stack.
TEST_F(DescribedTriadsTest, Lesson56AHighFlatChordErasesInEveryOrder) {
    const auto headX = [&](int note) { return frm.NoteSymbol(note).HeadRect().center().x() - frm.NoteSymbol(note).Left; };
    const auto headY = [&](int note) { return frm.NoteSymbol(note).HeadRect().center().y() - frm.NoteSymbol(note).Top; };
    std::vector<int> order = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << "order " << order[0] << order[1] << order[2]);
        OpenUntil(56, Mode::Practice, [&] { return frm.ClefSymbol(1).Clef == clefTreble; });
        ASSERT_EQ(frm.ClefSymbol(1).Clef, clefTreble);
        // Steps above the bottom line E4: A5 10, D6 13, F6 15.
        const std::vector<int> notes = WriteChord(2, {{6, 10, accFlat}, {2, 13, accFlat}, {4, 15}});
        ASSERT_EQ(notes.size(), 3u);
        ASSERT_EQ(frm.NoteSymbol(notes[0]).AccidentalName, accFlat);
        ASSERT_EQ(frm.NoteSymbol(notes[1]).AccidentalName, accFlat);
        ClickPaletteButton(PaletteId::Notes, "Eraser");
        for (size_t k = 0; k < order.size(); ++k) {
            const int note = notes[order[k]];
            if (frm.NoteSymbol(note).AccidentalName != 0) {
                ClickNoteHead(note);
                ASSERT_TRUE(frm.NoteSymbol.IsLoaded(note));
                EXPECT_EQ(frm.NoteSymbol(note).AccidentalName, 0);
            }
            Press(frm.NoteSymbol(note), headX(note), headY(note));  // the note is gone before the button comes up
            EXPECT_FALSE(frm.NoteSymbol.IsLoaded(note));
            for (size_t later = k + 1; later < order.size(); ++later)
                EXPECT_TRUE(frm.NoteSymbol.IsLoaded(notes[order[later]]));
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace described_triads_test
