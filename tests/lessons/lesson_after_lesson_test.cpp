// A lesson opened after another shows its first exercise exactly as it does
// when it is the first lesson opened: nothing a lesson leaves on a template
// (a display style, a mode, a font, a size, a place) reaches the next one.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "common/state.h"
#include "support/frame_snapshot.h"
#include "support/lesson_fixture.h"

namespace lesson_after_lesson_test {

using namespace tq;

namespace {

// Lessons whose layouts and generators together write every template
// member that any lesson changes: one or more of each family, each leaving
// something the others do not (lesson 8 a staff without lines and 14-point
// words, 36 key tiles showing degree names, 84 wide time signatures, 90 and
// 95 tall beams, ...).
constexpr int kLessonsBefore[] = {1, 8, 36, 41, 42, 44, 49, 52, 54, 67, 72, 76, 84, 90, 95, 96};

// Whether two snapshot lines show the same thing. A width measured from a
// text's outline can move by a few thousandths of a pixel once Qt's glyph
// caches have turned over in a long run of tests; nothing is laid out finer
// than a twip, so numbers closer than one twip are the same place.
bool Same(const QString& a, const QString& b) {
    if (a == b) return true;
    const qsizetype ea = a.indexOf(QLatin1Char('=')), eb = b.indexOf(QLatin1Char('='));
    if (ea < 0 || a.left(ea) != b.left(eb)) return false;
    bool numberA = false, numberB = false;
    const double x = a.mid(ea + 1).toDouble(&numberA), y = b.mid(eb + 1).toDouble(&numberB);
    return numberA && numberB && std::abs(x - y) < 1;
}

bool Same(const QStringList& fresh, const QStringList& now) {
    if (fresh.size() != now.size()) return false;
    for (qsizetype i = 0; i < fresh.size(); ++i)
        if (!Same(fresh[i], now[i])) return false;
    return true;
}

// The lines of `now` that differ from `fresh`, each with what it was.
std::string Differences(const QStringList& fresh, const QStringList& now) {
    const std::set<QString> a(fresh.begin(), fresh.end()), b(now.begin(), now.end());
    std::string out;
    for (const QString& line : now)
        if (!a.count(line)) out += "  now:   " + line.toStdString() + "\n";
    for (const QString& line : fresh)
        if (!b.count(line)) out += "  fresh: " + line.toStdString() + "\n";
    return out;
}

class LessonAfterLesson : public tqtest::LessonTest, public testing::WithParamInterface<int> {};

}  // namespace

TEST_P(LessonAfterLesson, OpensAsItDoesFirst) {
    const int lesson = GetParam();
    Open(lesson, Mode::Practice);
    const QStringList fresh = tqtest::FrameSnapshot(frm);
    // Each lesson after a quarter of the others, turn about, so that every
    // lesson before is met by a quarter of the lessons; TONQUILL_SMOKE_SEEDS
    // asks for every pair.
    const bool everyPair = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    constexpr int kTurns = 4;
    for (size_t k = 0; k < std::size(kLessonsBefore); ++k) {
        if (!everyPair && static_cast<int>(k) % kTurns != lesson % kTurns) continue;
        const int before = kLessonsBefore[k];
        Open(before, Mode::Practice);
        Open(lesson, Mode::Practice);
        const QStringList now = tqtest::FrameSnapshot(frm);
        EXPECT_TRUE(Same(fresh, now)) << "lesson " << lesson << " after lesson " << before << ":\n"
                                      << Differences(fresh, now);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, LessonAfterLesson, testing::Range(1, kLessonCount + 1),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace lesson_after_lesson_test
