#pragma once
// The fixture of the written-scale lessons: clefs, key signatures, notes,
// stems, Tonic and Dominant labels and semitone slurs written on a staff
// as the student writes them, with the palettes' buttons and presses on
// the staves and notes.
#include <vector>

#include "lessons/scales/signature_answers.h"

namespace tqtest {

struct ScaleLessonTest : SignatureLessonTest {
    // A clef of `kind` (treble, bass, C) pressed onto staff `staff` so that
    // its Top is the staff's Top + `top`; returns its index.
    int WriteClef(int staff, int kind, double top);
    // The clef on its line: treble T + 105, bass T - 195.
    int WriteClef(int staff, int kind);
    // The signature of `key` under the clef `kind` (treble or bass).
    void WriteSignatureFor(int staff, int kind, int key);

    // A note of value `value` ("Whole" .. "Sixteenth") pressed onto staff
    // `staff` at `step` steps above its bottom line, its stem turned away
    // from the middle line, then the accidental tool `accidental` ("" none)
    // pressed onto it. Returns the note's index, 0 when none was added.
    int WriteNote(int staff, int step, const QString& value, const QString& accidental = {});

    // The notes of one octave of the major scale of `key` on staff `staff`
    // under the clef `kind`, up from the lowest tonic on or above the bottom
    // line's step -1, or down from the tonic an octave above it; with their
    // own accidentals when `accidentals`. Returns their indexes in order.
    std::vector<int> WriteMajorScale(int staff, int kind, int key, bool ascending, bool accidentals,
                                     const QString& value = "Whole");
    // The step of the scale's first note written by WriteMajorScale.
    int FirstStep(int kind, int key, bool ascending);

    // Tool `key` of the Roman palette ("I", "V") or the slur tool of the
    // Miscellaneous palette pressed onto note `note`.
    void WriteNumeral(int note, const QString& numeral);
    void WriteSlur(int note);
    // I under the tonics and V under the dominant, slurs from the notes
    // where the semitones start, of a major scale written with
    // WriteMajorScale.
    void MarkScale(const std::vector<int>& notes, bool ascending);

    // A whole lesson-17 item written right: clef, signature (unless
    // accidentals), notes in the caption's value, labels and slurs.
    std::vector<int> AnswerScaleItem(int item, int kind, bool ascending, bool accidentals);
    // The value key that an item's caption asks ("Whole" .. "Sixteenth").
    QString CaptionValue(int item);
};

}  // namespace tqtest
