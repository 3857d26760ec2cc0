#pragma once
// The fixture of the written-scale lessons: clefs, key signatures, notes,
// stems, Tonic and Dominant labels and semitone slurs written on a staff
// as the student writes them, with the palettes' buttons and presses on
// the staves and notes.
#include <QPointF>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "lessons/scales/signature_answers.h"

namespace tqtest {

// One note of a scale written up an octave and down again: its letter, its
// steps above the scale's first note, the sign written on it and the sign it
// sounds (none for natural).
struct ScaleNote {
    int letter;
    int offset;
    int write;
    int sound;
};

// The fifteen notes of scale `item` as WriteScaleUpAndDown writes them.
std::vector<ScaleNote> ScaleUpAndDown(tq::frmTonquill& frm, int item, bool signature, bool fromDegree);

struct ScaleLessonTest : SignatureLessonTest {
    // A clef of `kind` (treble, bass, C) pressed onto staff `staff` so that
    // its Top is the staff's Top + `top`; returns its index.
    int WriteClef(int staff, int kind, double top);
    // The clef on its line: treble T + 105, bass T - 195.
    int WriteClef(int staff, int kind);
    // The signature of `key` under the clef `kind` (treble or bass).
    void WriteSignatureFor(int staff, int kind, int key);

    // A note of value `value` ("Whole" .. "Sixteenth") pressed onto staff
    // `staff` at `step` steps above its bottom line, its stem as the press
    // leaves it, then the accidental tool `accidental` ("" none) pressed
    // onto it. Returns the note's index, 0 when none was added.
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

    // Clefs by the letters their bottom line lies above E (the HiddenClef
    // codes): -1 tenor, 0 treble, 1 alto, 2 bass; each on its own line.
    int WriteClefOfCode(int staff, int c);
    // The signature of `key` in the clef of code `c`, sign by sign.
    void WriteSignatureInClef(int staff, int c, int key);

    // Scale `item` written up an octave and down again (15 notes) under the
    // clef of code `c`, as the item names it: its key element's key, its
    // caption's form ("harmonic", "melodic", else major; a minor form reads
    // the key as minor) and, when `fromDegree`, its key's RomanNumber as the
    // first degree. Every note sounds its degree: with `signature` through
    // the signature and a sign where the scale differs from it, otherwise by
    // its own sign; the melodic sixth and seventh going down carry the sign
    // that cancels the raised one. Notes in `value`. Returns the notes.
    std::vector<int> WriteScaleUpAndDown(int item, int c, bool signature, bool fromDegree = false,
                                         const QString& value = "Whole");
    // A slur from every note of `notes` that a semitone step follows, read
    // from the notes' letters and sounds; and, when `labels`, I under every
    // tonic and V under every dominant of a scale from degree `firstDegree`.
    void MarkSemitones(const std::vector<int>& notes);
    void LabelTonicAndDominant(const std::vector<int>& notes, int firstDegree = 1);
    // A whole item written right: the clef of code `c`, the signature when
    // `signature`, the scale, and the slurs and labels the lesson grades.
    std::vector<int> AnswerUpAndDownItem(int item, int c, bool signature);
    // The harmonic chromatic scale of major key `key` on the treble staff
    // `item` (lesson 36): 1, flat 2, 2, flat 3, 3, 4, sharp 4, 5, flat 6,
    // 6, flat 7, 7, 8 and back; with the signature the notes it gives stay
    // plain. `from`: the first note's step from the bottom line, where not
    // the tonic's nearest the treble staff's foot. Returns the 25 notes.
    std::vector<int> WriteHarmonicChromatic(int item, int key, bool signature, std::optional<int> from = {});
    // Item `item` of a harmonic lesson-36 exercise in the treble clef
    // answered as asked: its clef, its signature where the caption asks for
    // one, its scale.
    std::vector<int> WriteHarmonicItem(int item);
    // A written note erased with the Eraser on its head, as the student does
    // it: the first press takes its sign, the next the note, whose place
    // stays empty.
    void EraseNote(tq::Note& n);
    // A note of value key `value` pressed onto staff `item` at `head` (a
    // point of the lesson frame, in twips) where the pointer's preview shows
    // it, and the accidental `sign` (0 none) pressed onto it. Returns the
    // new note's index, 0 when the press added none.
    int PressNoteAt(int item, const QPointF& head, const QString& value, int sign);
    // The clef code the instruction names, and whether it asks for the key
    // signature.
    int NamedClef();
    bool SignatureAsked();

private:
    // What the notes written by WriteScaleUpAndDown sound: letter and sign.
    std::map<int, std::pair<int, int>> sounds_;
};

}  // namespace tqtest
