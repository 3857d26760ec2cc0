#pragma once
// The letter name of a staff step under a clef.
#include <QString>

namespace tq {

// The letter "A".."G" of a staff step (0 the bottom line, one step per line
// or space) under a clef kind (common/values.h ClefKind). Step 0 is E in the
// treble clef, G in the bass clef, and for a C clef D when it is the tenor
// clef and F when it is the alto clef. "" outside steps -7..16 and for an
// unknown clef kind.
QString LetterNameAtStep(int clefKind, bool tenor, int step);

}  // namespace tq
