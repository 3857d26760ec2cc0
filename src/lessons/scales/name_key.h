#pragma once
// Lessons 9 and 11, "Name the Major or Minor key for each key signature.":
// sixteen key signatures, each on a small staff with an answer line under
// it, treble in exercises 1 and 3, bass in 2 and 4; the major key is asked
// in exercises 1 and 2, the minor key in 3 and 4. The student puts a key
// name from the letter-names palette on each line.
#include "symbols/accidental.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;
class Line;
template <class T>
class ControlArray;

// Lays out an exercise: keys drawn uniformly from -nWidestKey..nWidestKey
// (repeats allowed), the mode asked set on the key-name template.
void SetupNameKey(frmTonquill& frm, int nWidestKey, ControlArray<MusicKey>& objKeyName,
                  ControlArray<Staff>& objStaff, ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                  ControlArray<Line>& objLine);

// Grades the key names: 6.25 for each line whose key name in front names its
// signature's key in the mode asked. A wrong name is red ("Incorrect key
// name." or "Incorrect key mode."), a further name on an answered line is
// red "Incorrect key name.", and the staff, clef and signature of a line
// without a name are red "Missing key name.".
void CalculateNameKey(frmTonquill& frm, ControlArray<MusicKey>& objKeyName, ControlArray<Staff>& objStaff,
                      ControlArray<Accidental>& objKeySign, ControlArray<tq::Clef>& objClef,
                      ControlArray<Line>& objLine);

}  // namespace tq
