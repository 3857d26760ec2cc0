#pragma once
// Lessons 56 and 60: seven triads described in words, each to be written as
// three notes with accidentals (never a key signature) on its own bar of one
// staff. A description names a position and a key ("a) Second inversion of
// the" A♭ major "triad"), a quality and a note with its role ("a) The minor
// triad with F", a sharp, "as the third"), or a quality and a key ("a) A
// diminished triad in the key of " B major). The seven keys of an exercise
// differ; the clef alternates treble and bass.
//
// Item i stands on bar (staff) i + 1: its caption is lblAs(i), its words
// after the key name or the note lblMusic(i), the note's sign
// AccidentalSymbol(i), and ChordSymbol(i + 1) is its expected chord, shown
// as the key name in the position and key forms, hidden in the note form.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The form an exercise's descriptions take, by lesson and counter: 56 asks
// positions of major, then minor tonic triads (counters 2-5) and then notes
// of major and minor tonic triads (6-9); 60 asks notes of augmented, then
// diminished triads (2-5) and then diminished and augmented triads in keys
// (6-9). Exercises 2, 3, 6 and 7 (counters 4, 5, 8, 9) are of the minor
// type.
enum class DescribedForm { Position, Note, Key };
DescribedForm DescribedFormOf(int lesson, int counter);

// The sign written after the note of a note-form item (0 none, 1 sharp,
// 2 flat, 3 double flat, 4 double sharp): the note of role `role` (0 root,
// 2 third, 4 fifth) of the tonic triad of major key `key` (minor type: of
// the minor key with the same signature), the fifth of lesson 60's triads
// then raised (augmented, major type) or lowered (diminished, minor type).
int DescribedNoteSign(int lesson, bool minorType, int key, int role);

// The letter (1..7, C..B) of that note.
int DescribedNoteLetter(bool minorType, int key, int role);

void SetupWriteTriadsWithAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                                     ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                                     ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                                     ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic,
                                     ControlArray<Accidental>& AccidentalSymbol);

// Each bar's triad against its item in the position the item asks (the
// note and key forms root position), with written accidentals only; 14.286
// an item. A wrong triad marks the key name, and in the note form the
// item's words, "Missing triad"; a key-signature sign on a bar turns red
// "Must use accidentals instead of Key Signatures." and fails its item.
void CalculateWriteTriadsWithAccidentals(frmTonquill& frm, ControlArray<Note>& NoteSymbol,
                                         ControlArray<MusicKey>& ChordSymbol, ControlArray<Staff>& StaffLines,
                                         ControlArray<tq::Clef>& ClefSymbol, ControlArray<Label>& lblAs,
                                         ControlArray<Accidental>& AccidentalSymbol);

}  // namespace tq
