#pragma once
// The one clock behind the time of day and the exercise deadline. Tests
// install their own and move it by hand.
#include <QDateTime>

namespace tq {

class Clock {
public:
    virtual ~Clock() = default;
    // The wall-clock date and time (shown to people, stored in reports).
    virtual QDateTime Now() const;
    // Milliseconds of a clock that never goes back (deadlines, waits).
    virtual qint64 MonotonicMs() const;
};

Clock& TheClock();
// Installs a clock (nullptr restores the system clock). The caller keeps ownership.
void SetClock(Clock* clock);

}  // namespace tq
