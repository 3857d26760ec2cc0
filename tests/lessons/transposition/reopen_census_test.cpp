// Opening lesson 94 again and again leaves the window as one opening does:
// every kind of object under it, and the program's windows, as many after
// the fortieth opening as after the second, with the event loop's posted
// work done between openings as it is between a student's clicks.
#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "support/lesson_fixture.h"

namespace reopen_census_test {

using namespace tq;

namespace {

class ReopenCensusTest : public tqtest::LessonTest {
protected:
    // Opens the lesson and lets the posted work (layouts, polish, deferred
    // deletes) run, as the event loop does.
    void OpenAndSettle(unsigned seed) {
        Open(94, Mode::Practice, seed);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::map<std::string, int> Census() {
        std::map<std::string, int> counts;
        for (const QObject* o : frm.findChildren<QObject*>()) ++counts[o->metaObject()->className()];
        counts["(top-level windows)"] = static_cast<int>(QApplication::topLevelWidgets().size());
        counts["(widgets)"] = static_cast<int>(QApplication::allWidgets().size());
        return counts;
    }
};

TEST_F(ReopenCensusTest, EachOpeningLeavesAsManyObjectsAsTheLast) {
    OpenAndSettle(1);
    OpenAndSettle(2);
    const std::map<std::string, int> second = Census();
    for (unsigned seed = 3; seed <= 39; ++seed) OpenAndSettle(seed);
    // The elements an exercise loads come and go with it: the fortieth
    // opening draws the second one's exercise again.
    OpenAndSettle(2);
    EXPECT_EQ(Census(), second);
}

}  // namespace

}  // namespace reopen_census_test
