#pragma once
// Lesson 8, "Add a single note or rest equal to the following.": eighteen
// groups of two to four given notes or rests, each followed by "=" and a
// box; the student puts into each box one note or rest as long as the whole
// group, with the Note Values or Rests palette. 5.556 points a right box;
// the score is cut to its whole part before the player moves on.
#include <vector>

namespace tq {

class frmTonquill;

// The notes of one group as drawn: value codes (0 whole .. 5 thirty-second)
// and dots, the base value b (1 sixteenth .. 4 half), the spacing term f,
// whether they are rests, and the beamed run.
struct EqualValueElement {
    int code = 0;
    int dots = 0;
};
struct EqualValueGroup {
    int base = 0;
    std::vector<EqualValueElement> elements;
    int f = 0;  // 1 when the last element alone was made longer or dotted
    bool rests = false;
    // Elements beamFirst..beamLast (0-based) share a beam; none when
    // beamLast < beamFirst.
    int beamFirst = 0;
    int beamLast = -1;
    bool Beamed() const { return beamLast > beamFirst; }
};

// Draws one group for the exercise counter: its size, base value and the
// value rule of the counter (counters 2-7 one value; 8-13 a pair with a
// longer, shorter or dotted element; 14 and 15 any of these, groups of three
// or four with longer elements too). Rests at counters 4, 7, 9, 11, 13 and
// 15; beams over eighths and shorter at counters 2, 5 and 14.
EqualValueGroup DrawEqualValueGroup(int counter);

// The palettes follow the exercise; then eighteen groups in three rows of
// six.
void SetupAddEqualValue(frmTonquill& frm);

// Each answer in a box is right when its length equals the sum of its
// group's lengths; a further answer in a box is red "Incorrect note value."
// and earns nothing; an empty box is not marked; an answer in no box is
// ignored.
void CalculateAddEqualValue(frmTonquill& frm);

}  // namespace tq
