#pragma once
// The dominant-seventh writer of the generators that lay out given chords
// (lessons 74 and 77): the dominant seventh of a key as four notes in one
// column of a staff, in close position, in any of its four positions.
#include <optional>

#include "platform/control_array.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// How the chord's notes are spaced and which signs it shows.
struct Dom7thLayout {
    int nNoteLimit = 1;             // notes the staff may hold when the root is added
    std::optional<int> nSpacing{};  // twips per quarter of the rhythmic spacing
    int nOffset = 150;              // the first note's offset from the staff's Left
    int nNoteOffset = -225;
    bool fHideAcc = false;  // no accidental at all (the student adds them)
};

// The sign that raises a minor key's leading note a semitone above the sign
// its major key signature gives the letter: none gives a sharp, a sharp a
// double sharp, a flat a natural; -1 (write nothing) for any other.
int RaisedAgainstSignature(int signatureSign);

// Writes the dominant seventh of the key nKey (signed count of sharps or
// flats, the relative minor when fIsMaj is false) on staff nStaffIndex + 1,
// its notes tagged with that staff's number: the root first, a step under
// the clef objClef (treble, bass, or a C clef, alto at its place on staff
// nStaffIndex and tenor elsewhere), then the third, fifth and seventh in
// position nInversion (0 root, 1 first, 2 second, any other third) above or
// below it, with nLeft as their heads' NoteLeft; a chord whose lowest note
// would fall more than five steps under the staff is written an octave up. Accidentals: with
// fAccidental every note takes the sign its key gives it (the leading note
// raised in minor); without it only a minor key's leading note is written,
// raised against the signature (sharp, double sharp or natural); none with
// fHideAcc. Signs go only on the notes this call created.
//
// False, with nothing written, when the staff takes no root (no such staff,
// or it already holds nNoteLimit notes).
bool CreateDom7th(frmTonquill& frm, int nStaffIndex, ControlArray<Staff>& objStaff, const tq::Clef& objClef,
                  ControlArray<Note>& objNote, int nKey, int nInversion, bool fIsMaj, bool fAccidental, int nLeft,
                  const Dom7thLayout& layout = {});

}  // namespace tq
