#pragma once
// The fixture of the lessons in which the student writes chords on the bars
// of one staff (the chord lessons' writing group): a lesson opened at an
// exercise, key signatures and chords written with the palettes and real
// mouse presses on the bars and notes, and the expected chord spelled from
// the bar's key element.
#include <functional>
#include <vector>

#include "support/lesson_fixture.h"

namespace tqtest {

// A note to write: its letter (1..7 for C..B), its staff step (0 the bottom
// line) and the accidental to write on it (0: none).
struct ChordNote {
    int letter;
    int step;
    int accidental = 0;
};

class TriadLessonTest : public LessonTest {
protected:
    // Opens the lesson at an exercise counter, as a player file holding it
    // gives it.
    void OpenAt(int lesson, int counter, Mode mode);
    // The same with the random generator seeded with `seed`.
    void OpenAt(int lesson, int counter, Mode mode, unsigned seed);
    // The player file holding only the lesson at that exercise counter.
    void WritePlayerAt(int lesson, int counter);

    // The key signature of `key` on bar b under the exercise's clef
    // (ClefSymbol(clef), 1 unless the bar is under another: treble, bass,
    // alto or tenor), sign by sign with the Sharp or Flat tool; sign
    // `misplaced` (1..7) a step too low.
    void WriteSignature(int b, int key, int misplaced = 0, int clef = 1);
    // The same under the exercise's clef (ClefSymbol(1)), pressed as the
    // pointer presses, on whatever is shown there: the first sign over where
    // the bar's first sign stands, each next one `spacingPx` pixels right of
    // the one before and 2 pixels off its step toward the sign before, as a
    // hand aiming beside it presses. Returns the widgets that took the
    // presses.
    std::vector<QWidget*> PressSignature(int b, int key, double spacingPx);

    // The notes of one chord on bar b: the first by a press on the bar with
    // the note tool `value` (the whole note unless said), the others by presses on that note's head at
    // their steps with the tool `addedValue` (`value` unless said: a note
    // pressed into a chord takes the chord's value whatever is chosen);
    // then each note's accidental with its tool, pressed on
    // the note's head (wherever the column's layout put it). Returns the notes'
    // element indexes in the order given.
    std::vector<int> WriteChord(int b, const std::vector<ChordNote>& notes, const char* value = "Whole",
                                const char* addedValue = nullptr);

    // Puts an accidental on a note with its tool of the Accidentals palette,
    // pressed on the note's head (wherever the column's layout put it).
    void WriteAccidental(int note, int accidental);
    // A press on a note's head with whatever tool is pressed.
    void ClickNoteHead(int note);

    // Notes added to the column of note `first` (standing at step
    // `firstStep`) by presses on its head at their steps with the whole-note
    // tool, then each one's accidental with its tool. Returns their element
    // indexes (0 where no note was added).
    std::vector<int> AddToNote(int first, int firstStep, const std::vector<ChordNote>& notes,
                               const char* value = "Whole");

    // The notes in use, lowest index first, and the first of them not
    // among `before`.
    std::vector<int> InUseNotes() const;
    int NoteAddedSince(const std::vector<int>& before) const;

    // The triad that the bar's expected chord (ChordSymbol(b)) asks for in
    // position `inversion`, lowest note first, the lowest on the staff's
    // lowest steps; with accidentals for written mode, or, with
    // `signature`, only those the key signature does not give.
    std::vector<ChordNote> ExpectedTriad(int b, int inversion, bool signature) const;
    // The same for any expected chord.
    std::vector<ChordNote> ExpectedTriad(const tq::MusicKey& chord, int inversion, bool signature) const;

    // Writes the expected triad of bar b (with its signature first when
    // `signature`).
    std::vector<int> WriteExpected(int b, int inversion, bool signature);

    // The steps below the top line of the signs of `key`, in their order,
    // under ClefSymbol(clef).
    std::vector<int> SignatureSteps(int key, int clef) const;

    // The letter of a step under the exercise's clef.
    int LetterAtStep(int step) const;

    // Opens the lesson and, while the exercise is not what `wanted` asks
    // for, lays out the next one from a further fixed seed, as Go would.
    void OpenUntil(int lesson, Mode mode, const std::function<bool()>& wanted);

    // The key name of `key` (its signature) in the mode given, placed by the
    // Letter Names palette on the first free line of the row the palette
    // fills, with the sharp or flat its tonic needs put on it with the
    // Accidentals palette. Returns the element of ChordSymbol (first row) or
    // ChordRoman (second row).
    int NameKey(int key, bool minor);
};

}  // namespace tqtest
