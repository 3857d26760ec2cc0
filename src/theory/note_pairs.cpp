/*
 * Plain calculations on two notes or four values that keep no state between calls: step distance,
 * interval number, the lower or upper note's value, and the last equal pair.
 */
#include "theory/note_pairs.h"

#include <cmath>

#include "platform/numeric.h"

namespace tq {

// The quotient is rounded, not cut: 112.5 twips are 1.5 steps and give 2, and 187.5 are 2.5 and
// also give 2.
int StepsBetween(double top1, double top2) { return RoundHalfEven(std::abs(top1 - top2) / 75.0); }

int IntervalNumber(const QString& name) {
    if (name.isEmpty()) return 1;
    const QChar last = name.back();
    return last >= QLatin1Char('1') && last <= QLatin1Char('9') ? last.unicode() - '0' : 1;
}

int ValueOfLowerNote(const NotePlace& note1, const NotePlace& note2, int value1, int value2) {
    if (note2.Top > note1.Top) return value2;
    if (note2.Top < note1.Top) return value1;
    if (note1.Left != note2.Left) return note1.Left < note2.Left ? value1 : value2;
    return note1.NoteLeft < note2.NoteLeft ? value1 : value2;
}

// Mirrors ValueOfLowerNote in every tie, so the two pick different notes even at identical places,
// where the lower is value2 and the upper value1.
int ValueOfUpperNote(const NotePlace& note1, const NotePlace& note2, int value1, int value2) {
    if (note2.Top < note1.Top) return value2;
    if (note2.Top > note1.Top) return value1;
    if (note1.Left != note2.Left) return note1.Left > note2.Left ? value1 : value2;
    return note1.NoteLeft < note2.NoteLeft ? value2 : value1;
}

int FindEqualPair(const std::array<int, 4>& values, int& second) {
    int first = 0;
    for (int a = 1; a <= 3; ++a)
        for (int b = a + 1; b <= 4; ++b)
            if (values[static_cast<size_t>(a - 1)] == values[static_cast<size_t>(b - 1)]) {
                // The search goes on after a match: 5, 5, 7, 7 first records 1-2, then 3-4, and
                // returns 3.
                first = a;
                second = b;
            }
    return first;
}

}  // namespace tq
