#pragma once
// Lesson 29: three minor scales, each named only by one of its notes and
// that note's degree ("The harmonic minor scale having B♯ as the Leading
// Tone"); the student finds the key and writes the scale from its tonic,
// ascending and descending, with clef, signature or accidentals and slurs.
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

// Lays out one exercise: harmonic on an even counter, melodic on an odd
// one; three different keys of -7..7, each with a degree of 1..7 (a melodic
// item names no degree above 5); the sentence's sign, "as the" and degree
// follow the caption.
void SetupWriteMinorScaleFromDegree(frmTonquill& frm, ControlArray<Accidental>& objKeySign,
                                    ControlArray<tq::Note>& objNote, ControlArray<tq::Clef>& objClef,
                                    ControlArray<Staff>& objStaff, ControlArray<MusicKey>& objKey,
                                    ControlArray<Label>& objMusic, ControlArray<Phrase>* objSlur = nullptr,
                                    ControlArray<Label>* objAs = nullptr,
                                    ControlArray<Accidental>* objAccidental = nullptr);

// The note on degree `degree` of the minor key `key`: its letter index 1..7
// (C..B) and the sign (0 none, 1 sharp, 2 flat, 4 double sharp) the item
// shows, the leading note raised in a harmonic item.
int MinorDegreeNoteLetter(int key, int degree);
int MinorDegreeNoteSign(int key, int degree, bool harmonic);

}  // namespace tq
