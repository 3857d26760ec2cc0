#pragma once
// Lesson 16, "Name the major key and add the technical name for the
// following notes.": twelve small staves in two rows of six, each with a
// clef, a key signature and one note, and two answer lines under it, "Key:"
// and "Deg:". The student names the major key of the signature with the
// letter-names palette and the note's degree in that key with the degree
// palette; an item scores only when both are right. Treble clef in exercise
// 1, bass clef in exercise 2.
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;
class Label;
class Line;
template <class T>
class ControlArray;

// Lays out an exercise: keys drawn from -7..7 (repeats allowed), each note
// on one of the fifteen steps from ten above to four below the template's,
// snapped onto its staff.
void SetupAddTechnicalNames(frmTonquill& frm, ControlArray<MusicKey>& objKeyName, ControlArray<Staff>& objStaff,
                            ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                            ControlArray<Note>& objNote, ControlArray<MusicKey>& objDegree,
                            ControlArray<Line>& objLine, ControlArray<Label>& objMusic, ControlArray<Label>& objAs,
                            ControlArray<Line>& objLine2);

// Whether degree 1..7 of the major key `key` is the note of letter
// `noteLetter` (1..7) that sounds with `noteAccidental` (its own accidental,
// 0 when it has none and takes the signature's).
bool DegreeNamesNote(int degree, int key, int noteLetter, int noteAccidental);

// Grades the items: 8.334 for each whose key name in front names the
// signature's major key (CheckKeyName) and whose degree in front names the
// note in that key. A minor name is red "Incorrect key mode." and a name of
// another key red "Incorrect Key Signature."; either way its degree is not
// judged; a wrong degree
// is red "Incorrect Technical name."; a further tile on an answered line is
// red with that line's message and earns nothing; the signature, clef and
// staff of an item without a key name are red "Missing note.". Everything
// judged is reset first.
void CalculateAddTechnicalNames(frmTonquill& frm, ControlArray<MusicKey>& objKeyName, ControlArray<Staff>& objStaff,
                                ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                                ControlArray<Line>& objLine, ControlArray<MusicKey>& objDegree,
                                ControlArray<Line>& objLine2, ControlArray<Note>& objNote);

}  // namespace tq
