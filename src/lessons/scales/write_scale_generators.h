#pragma once
// The generators of the scale-writing lessons 17 and 20: six empty staves in
// three rows of two, each naming one major scale to write. Lesson 17 names
// the key and the note value; lesson 20 names one note of the scale and its
// degree ("The major scale having B♭ as the Subdominant").
#include "lessons/follow_on.h"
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

// Lesson 17: six different keys of up to four sharps or flats, each with a
// note value drawn on its own. The exercises run treble, bass, treble, bass,
// ascending twice then descending twice, the first four with the key
// signature and the last four with accidentals.
void SetupWriteScalesOneDirection(frmTonquill& frm, ControlArray<Accidental>& objKeySign,
                                  ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                                  ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                                  ControlArray<Label>& objMusic, ControlArray<MusicKey>* objRoman = nullptr,
                                  ControlArray<Phrase>* objSlur = nullptr);

// Lesson 20: six different keys of -7..7, each named by the note on a
// degree drawn from 1..7; treble and bass, with the key signature in
// exercises 1 and 2 and with accidentals in 3 and 4, always ascending.
void SetupWriteMajorScaleFromDegree(frmTonquill& frm, ControlArray<Accidental>& objKeySign,
                                    ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                                    ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                                    ControlArray<Label>& objMusic, ControlArray<Label>* objAs = nullptr,
                                    ControlArray<Accidental>* objAccidental = nullptr);

// "in whole notes." .. "in sixteenth notes." for n = 0..4.
QString NoteValueCaption(int n);

// The rest of a degree item's sentence after its caption ("The major scale
// having B"): the note's sign (its AccidentalSign set), "as the" and the
// key element that shows the degree, each at its place or right after the
// piece before it; all shown. `sign` and `as` may be absent.
void FollowCaptionWithDegree(const Label& caption, Accidental* sign, Label* as, MusicKey& name);

// Lesson 20's wording of a degree's note: its letter index 1..7 (C..B) and
// its sign (0 none, 1 sharp, 2 flat) in the major key `key`.
int DegreeNoteLetter(int key, int degree);
int DegreeNoteSign(int key, int degree);

}  // namespace tq
