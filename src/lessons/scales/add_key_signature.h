#pragma once
// Lessons 10 and 12, "Add the correct key signature for each.": sixteen
// small staves, each with a clef and a key name under it, on which the
// student writes each key's signature sign by sign. Lessons 13 and 14, "Add
// the following note using the correct key signature.": twelve staves, each
// asking a degree "of" a key, on which the student writes the key's
// signature and the note of that degree. Major keys in exercises 1 and 2,
// minor in 3 and 4, mixed from 5; treble clef in odd exercises, bass in even.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

// Lessons 10 and 12: keys drawn uniformly from -nWidestKey..nWidestKey
// (repeats allowed), two rows of eight.
void SetupAddKeySignature(frmTonquill& frm, int nWidestKey, ControlArray<MusicKey>& objKey,
                          ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKeySign,
                          ControlArray<tq::Clef>& objClef, ControlArray<Line>& objLine);

// Lessons 13 (keys -4..4, degree I or V) and 14 (keys -7..7, any degree).
void SetupAddNoteWithKeySignature(frmTonquill& frm, int nWidestKey, bool fTonicOrDominant,
                                  ControlArray<MusicKey>& objKey, ControlArray<Staff>& objStaff,
                                  ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                                  ControlArray<tq::Note>& objNote, ControlArray<MusicKey>& objDegree,
                                  ControlArray<Label>& objOf);

// Grades lessons 10 and 12 (no notes given: 6.25 a right signature) and 13
// and 14 (notes given: 8.334 a right note, signatures earn nothing).
//
// A wrong signature turns its signs red "Incorrect Key Signature."; a staff
// without signs whose key has some turns its key name red "Missing Key
// Signature.". In lessons 13 and 14 the notes of a staff whose signature is
// missing are not judged; the first note of a staff (by index) is, against
// the degree of its key: a note of another letter is red with its degree
// "Incorrect note or degree.", a note whose sound in the written signature
// (its own sign, else the signature's) is not the degree's, with the
// leading note of a minor key raised, "Incorrect accidental."; a further
// note on the staff is red "Incorrect note or degree." and earns nothing.
// An item without a judged note shows its key name "Missing note or
// degree." (unless its signature is missing) and its degree the key name's
// reason.
void CalculateAddKeySignature(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<Staff>& objStaff,
                              ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                              ControlArray<tq::Note>* objNote = nullptr, ControlArray<MusicKey>* objDegree = nullptr);

}  // namespace tq
