#pragma once
// The note checks of a written scale: the notes that the student wrote on
// one staff, judged by letter and accidental and, where the lesson asks for
// them, by note value, stem direction, Tonic and Dominant labels and
// semitone slurs. Each check marks the notes and adds the notes' share of
// the item's score itself; the written-scale checker marks the item.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// What a lesson passes to a note check beyond the staff; null for what it
// leaves out.
struct ScaleCheckOptions {
    const int* noteValueCode = nullptr;              // 0 whole .. 4 sixteenth: value and stems are judged
    const ControlArray<MusicKey>* objRoman = nullptr;  // Tonic and Dominant labels are judged
    ControlArray<Phrase>* objSlur = nullptr;           // semitone slurs are judged
    const ControlArray<Label>* objCaption = nullptr;   // the item's caption: "melodic", "harmonic"
    const ControlArray<Label>* objAs = nullptr;        // the chromatic check's key-signature label
};

// The reason a written scale's staff gives when its notes fail: on its key,
// on every piece of its caption, and on a red note with no fault of its own
// that follows a faulty one.
inline const QString kIncorrectScale = QStringLiteral("Incorrect scale.");

// The signature every note check of the written-scale checker has.
using ScaleNoteCheck = bool (*)(frmTonquill& frm, int nStaffIndex, ControlArray<MusicKey>& objKey,
                                const ControlArray<Staff>& objStaff, ControlArray<tq::Note>& objNote,
                                const tq::Clef& objClef, const ScaleCheckOptions& options);

// The notes of staff `nStaffIndex` (in use in the note column, Tag the
// staff's index, in element order) as one octave of the scale of
// objKey(nStaffIndex), up when the instruction says "ascending" (and always
// in lessons 30 and 34, which start on the key's RomanNumber), else down.
// A note's place is its RhythmicOffset / noteValue. A note must stand on the
// letter of its degree under `objClef`, and sound its degree: with "correct"
// in the instruction through the key signature or its own sign, otherwise
// with its own sign. From the first fault on, every later note of the staff
// is red too: "Incorrect note.", "Incorrect Stem Direction.", "Incorrect
// Note Value.", then "Incorrect or Missing Degree." and "Incorrect
// Semitone." over those. Only with exactly 8 notes are points added (the
// lesson's table). True when every note's letter and sound are right and
// there are 8.
bool CheckScaleOneDirection(frmTonquill& frm, int nStaffIndex, ControlArray<MusicKey>& objKey,
                            const ControlArray<Staff>& objStaff, ControlArray<tq::Note>& objNote,
                            const tq::Clef& objClef, const ScaleCheckOptions& options = {});

// As CheckScaleOneDirection, for 15 notes up an octave and down again
// without repeating the top note (lessons 22, 28 and 32 from the key's
// RomanNumber); the caption's "melodic" or "harmonic" gives the minor form
// whose semitones the slurs mark.
bool CheckScaleBothDirections(frmTonquill& frm, int nStaffIndex, ControlArray<MusicKey>& objKey,
                              const ControlArray<Staff>& objStaff, ControlArray<tq::Note>& objNote,
                              const tq::Clef& objClef, const ScaleCheckOptions& options = {});

}  // namespace tq
