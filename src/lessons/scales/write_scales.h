#pragma once
// The checker of the written-scale lessons (17-22, 24-34, 36): every item
// is one staff on which the student writes a scale with its clef, its key
// signature or accidentals, its notes and, in some lessons, semitone slurs
// and Tonic and Dominant labels.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// The arrays a written-scale lesson may add to the checker's; null for
// those the lesson leaves out.
struct WrittenScaleArrays {
    ControlArray<Label>* objCaption = nullptr;           // lblMusic: the note value, "melodic", "harmonic"
    ControlArray<MusicKey>* objRoman = nullptr;          // the Tonic and Dominant labels
    ControlArray<Phrase>* objSlur = nullptr;             // the semitone slurs
    ControlArray<Label>* objAs = nullptr;                // lblAs of the item's wording
    ControlArray<Accidental>* objAccidental = nullptr;   // the sign in the item's wording
};

// The arrays that lesson `lesson` grades with.
WrittenScaleArrays WrittenScaleArraysFor(frmTonquill& frm, int lesson);

// Grades every staff of the exercise as one item, in this order:
// - every slur in use is red "Incorrect or missing phrase mark." until a
//   note check finds it starting at a note;
// - the key signature, when the instruction says "correct" and the staff
//   has a clef (4 points in the six-item lessons, 8 in the others); a wrong
//   one marks its signs and the key "Invalid Key Signature." and stops
//   nothing;
// - the clef: the clef the instruction names, of its kind, on its line (T
//   the staff's Top: treble T + 105, bass T - 195, alto T - 45, tenor T -
//   195), else "Incorrect position of Clef."; in lessons 30 and 34 any clef
//   on its own line, else "Incorrect Clef position." (2 or 4 points);
// - the note value the caption names ("in whole notes." .. "in sixteenth
//   notes."; a caption that names none keeps the last one);
// - the notes, by the lesson's note check, only under a right clef.
// An item without a clef, with a wrong clef or wrong notes shows its key
// "Incorrect scale." and its caption, "as the" and sign red.
void CalculateWriteScales(frmTonquill& frm, ControlArray<Accidental>& objKeySign, ControlArray<tq::Note>& objNote,
                          ControlArray<tq::Clef>& objClef, ControlArray<Staff>& objStaff,
                          ControlArray<MusicKey>& objKey, const WrittenScaleArrays& optional = {});

// The checker of a written-scale lesson's row: CalculateWriteScales with
// the lesson's arrays.
void CheckWrittenScales(frmTonquill& frm);

}  // namespace tq
