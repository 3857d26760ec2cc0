#pragma once
// The fixture of the lessons in which the student writes key signatures and
// notes on staves (10, 12-15): signs, notes and the notes' own accidentals
// written as the student writes them, with the palettes' buttons and presses
// on the staves and notes.
#include "support/lesson_fixture.h"

#include <vector>

namespace tqtest {

// The first index of `after` that `before` does not hold; 0 when none.
int NewIndexIn(const std::vector<int>& before, const std::vector<int>& after);

struct SignatureLessonTest : LessonTest {
    // Lays out the exercise of `counter` in the lesson open.
    void Generate(int counter);

    // Presses the palette's button unless it is pressed already.
    void Tool(tq::PaletteId palette, const QString& key);

    // A sharp (1) or flat (2) pressed onto staff `staff` at `step` staff
    // steps below its top line; returns the new sign's index, 0 when none
    // was added.
    int WriteSign(int staff, int kind, int step);
    // The signature of `key` in the clef of staff `staff` (treble or bass),
    // sign by sign in its order.
    void WriteSignature(int staff, int key);
    // The same signature, each sign one step too high.
    void WriteSignatureOffByAStep(int staff, int key);

    // A whole note pressed onto staff `staff` on the lowest step of letter
    // `letter` (1..7, C..B) from its bottom line up, under the staff's clef
    // (treble or bass), and the accidental tool `accidental` ("" none)
    // pressed onto it. Returns the note's index, 0 when none was added.
    int WriteNote(int staff, int letter, const QString& accidental = {});

    // The letter of the degree item `item` asks and the accidental key of the
    // sign that makes it sound right against no signature ("" none).
    int AskedLetterOf(int item);
    QString SoundingSignOf(int item);
    // The accidental key of the sign to write on the asked note when the
    // key's signature is written: "" when the signature gives it already.
    QString SignAgainstSignatureOf(int item);

    // Every item of lessons 13-15 answered right: the signature (unless
    // `signatures` is false) and the note with the sign it needs.
    void AnswerItem(int item, bool signatures);
};

}  // namespace tqtest
