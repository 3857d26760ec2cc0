#pragma once
// Lesson 15, "Add the following note using accidentals instead of a key
// signature.": twelve staves, each asking a degree "of" a key (-7..7, any
// degree), on which the student writes the note of that degree with the
// sign the key's signature would give it written on the note itself.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

void SetupAddNoteWithAccidentals(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<Staff>& objStaff,
                                 ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                                 ControlArray<tq::Note>& objNote, ControlArray<MusicKey>& objDegree,
                                 ControlArray<Label>& objOf);

// Grades the notes: 8.334 for each item whose first note (by index) is the
// degree of its key with the sign it sounds with written on it (the leading
// note of a minor key raised). A note of another letter is red with its
// degree "Incorrect note or degree.", a note with another sign "Incorrect
// accidental."; a further note on a staff is red "Incorrect note or
// degree." and earns nothing. Every key-signature sign is red "Use
// accidentals instead of a key signature.", and so is a right note on a
// staff that carries one, which then earns nothing. An item without a note
// shows its key and degree "Missing note or degree.".
void CalculateAddNoteWithAccidentals(frmTonquill& frm, ControlArray<MusicKey>& objKey, ControlArray<Staff>& objStaff,
                                     ControlArray<tq::Clef>& objClef, ControlArray<tq::Note>& objNote,
                                     ControlArray<MusicKey>& objDegree, ControlArray<Accidental>& objKeySign);

}  // namespace tq
