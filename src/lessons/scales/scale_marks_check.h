#pragma once
// The Tonic and Dominant labels and the semitone slurs that the student
// writes under and over the notes of a written scale, judged note by note
// for the scale's note checks.
#include "platform/control_array.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/phrase.h"

namespace tq {

class frmTonquill;

// The forms of a written scale, as the slur check reads its semitones.
enum ScaleForm { kMajorForm = 1, kMelodicMinorForm = 2, kHarmonicMinorForm = 3 };

// Whether degree `nDegree` (1..7) of a scale starts a semitone step, rising
// or falling, in scale form `nForm` (any form other than major and harmonic
// minor reads as melodic minor).
bool SemitoneStartsAt(int nForm, int nDegree, bool fRising);

// Whether the labels (ChordRoman, in use in the numeral column) of staff
// `nStaffIndex` are right for `objNote`, a note of degree `nDegree`: a
// label stands under the note when its Left is the note's Left + 140. A
// Dominant note needs a V under it; a Tonic note passes with an I or with
// none; any other note passes only with no label. The staff must carry at
// least 2 labels, 5 when the instruction asks the scale "ascending and
// descending". Marks nothing.
bool CheckDegreeLabel(frmTonquill& frm, int nStaffIndex, int nDegree, const tq::Note& objNote,
                      const ControlArray<MusicKey>& objRoman);

// Whether the slurs (PhraseMark, in use in the phrase column) of staff
// `nStaffIndex` are right for `objNote`, a note of degree `nDegree` in scale
// form `nForm`. A slur starts at the note when its Left is the note's Left
// + 15 NoteLeft + 55; it is right when a semitone starts there in the
// scale's direction (rising when the instruction says "ascending", falling
// from the eighth note on) and, on a note with a stem, it curves away from
// the stem, and then it turns black without a tool tip; a wrong one keeps
// its mark. The staff must carry at least 2 slurs in a major scale, 4 in a
// major or melodic minor scale written "ascending and descending", 6 in a
// harmonic minor one. Marks nothing red.
bool CheckSemitoneSlur(frmTonquill& frm, int nStaffIndex, int nDegree, const tq::Note& objNote,
                       ControlArray<Phrase>& objSlur, int nForm);

// The instruction in the lesson box, as plain text.
QString InstructionText(const frmTonquill& frm);

}  // namespace tq
