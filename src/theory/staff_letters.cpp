#include "theory/staff_letters.h"

#include "common/values.h"
#include "theory/pitch.h"

namespace tq {

QString LetterNameAtStep(int clefKind, bool tenor, int step) {
    if (step < -7 || step > 16) return QString();
    int bottomLine = 0;  // letter index of step 0
    switch (clefKind) {
    case clefTreble: bottomLine = 3; break;  // E
    case clefBass: bottomLine = 5; break;    // G
    case clefC: bottomLine = tenor ? 2 : 4; break;  // D tenor, F alto
    default: return QString();
    }
    // Steps go down to -7, so the offset stays non-negative.
    return LetterName((bottomLine - 1 + step + 7) % 7 + 1);
}

}  // namespace tq
