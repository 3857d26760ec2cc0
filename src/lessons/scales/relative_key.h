#pragma once
// Lesson 23, "Name the relative key for each.": twenty-four given keys in
// eight rows of three, each followed by an answer line; major keys in
// exercise 1, minor keys in exercise 2. The student puts on each line the
// key with the same signature in the other mode, a key name from the
// letter-names palette.
#include "symbols/music_key.h"

namespace tq {

class frmTonquill;
class Line;
template <class T>
class ControlArray;

// Lays out an exercise: keys -4..4 drawn at random (repeats allowed), given
// in the mode of the exercise; the answers' template takes the other mode.
void SetupNameRelativeKey(frmTonquill& frm, ControlArray<MusicKey>& objAnswer, ControlArray<Line>& objLine,
                          ControlArray<MusicKey>& objGiven);

// Grades the first answer on each line: 4.16667 when it has the given key's
// signature in the other mode and no mark its tonic does not take. Marks go
// on the given keys only: "Incorrect relation." or, for a line without an
// answer, "Missing relation.".
void CalculateNameRelativeKey(frmTonquill& frm, ControlArray<MusicKey>& objGiven, ControlArray<Line>& objLine,
                              ControlArray<MusicKey>& objAnswer);

}  // namespace tq
