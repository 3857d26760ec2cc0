/*
 * Hands out the installed clock, or the built-in one while none is set.
 */
#include "platform/clock.h"

#include <QElapsedTimer>

namespace tq {
namespace {
Clock gSystem;
Clock* gClock = nullptr;

// The timer starts at the first call, so readings count from then.
const QElapsedTimer& Since() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}
}  // namespace

QDateTime Clock::Now() const { return QDateTime::currentDateTime(); }
qint64 Clock::MonotonicMs() const { return Since().elapsed(); }

Clock& TheClock() { return gClock ? *gClock : gSystem; }
void SetClock(Clock* clock) { gClock = clock; }

}  // namespace tq
