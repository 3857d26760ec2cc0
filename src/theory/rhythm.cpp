/*
 * Metre kinds and note-value codes become bar and beat lengths through small tables, where an
 * unknown kind or code gives 0 and so a length of 0, and durations are split into notes one at a
 * time.
 */
#include "theory/rhythm.h"

#include "platform/modal.h"

namespace tq {

int TicksOfValue(int code) {
    static constexpr int kTicks[] = {8192, 4096, 2048, 1024, 512};
    return code >= 0 && code <= 4 ? kTicks[code] : 0;
}

int NotesPerBar(int kind) {
    static constexpr int kNotes[] = {2, 3, 4, 6, 9, 12};
    return kind >= 1 && kind <= 6 ? kNotes[kind - 1] : 0;
}

double BarLengthInQuarters(int kind, int code) {
    return static_cast<double>(NotesPerBar(kind)) * TicksOfValue(code) / kTicksPerQuarter;
}

double BeatLengthInTicks(int kind, int code) {
    // A compound beat is three notes of the metre's value: 6/8 gives 3 * 1024 = 3072 ticks.
    const int factor = kind >= 1 && kind <= 3 ? 1 : kind >= 4 && kind <= 6 ? 3 : 0;
    return static_cast<double>(factor) * TicksOfValue(code);
}

int SplitDuration(int d, int& remainder) {
    struct Exact {
        int ticks, code;
    };
    static constexpr Exact kExact[] = {{256, 5}, {512, 4}, {1024, 3}, {2048, 2}, {4096, 1}, {8192, 0}};
    for (const auto& e : kExact) {
        if (d == e.ticks) {
            remainder = 0;
            return e.code;
        }
    }
    // Longer values are written from the quarter down, so that a dotted half
    // becomes a quarter and a half.
    struct Step {
        int above, code, ticks;
    };
    static constexpr Step kSteps[] = {{2048, 2, 2048}, {1024, 3, 1024}, {512, 4, 512}};
    for (const auto& s : kSteps) {
        // Feeding the remainder back in writes the rest: 3072 gives a quarter and leaves 1024, an
        // exact eighth. Failure can come late, as 2348 gives a quarter first and its remainder of
        // 300 then fails.
        if (d > s.above) {
            remainder = d - s.ticks;
            return s.code;
        }
    }
    remainder = 0;
    MsgBox(QStringLiteral("Cannot resolve rhythm"), vbOKOnly | vbCritical, QStringLiteral("Rhythm Error"));
    return -1;
}

}  // namespace tq
