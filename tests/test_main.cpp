// Test entry point: a Qt application on the offscreen platform, and for every
// test fresh fakes behind the seams, fresh temporary data and home folders and
// the program's lesson table.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "support/fakes.h"

namespace tqtest {
namespace {

struct PerTest {
    QTemporaryDir data;
    QTemporaryDir home;
    FakeSet fakes;
};
std::unique_ptr<PerTest> gCurrent;

class Reset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        gCurrent = std::make_unique<PerTest>();
        auto& f = gCurrent->fakes;
        f.dataFolder = gCurrent->data.path();
        f.homeFolder = gCurrent->home.path();
        tq::SetDataFolder(f.dataFolder);
        tq::SetHomeFolder(f.homeFolder);
        tq::SetModalBackend(&f.modal);
        tq::SetClock(&f.clock);
        tq::SetHelpService(&f.help);
        tq::SetSoundService(&f.sound);
        tq::SetLaunchService(&f.launcher);
        tq::Randomize(20261212u);
        tq::SetScreenSizeTwips(QSizeF());
        tq::g = tq::Shared{};
        // Every test starts from the program's own lesson rows, whatever an
        // earlier test put in their place.
        tq::Lessons() = tq::LessonDispatch{};
        tq::RegisterLessons(tq::Lessons());
    }
    void OnTestEnd(const testing::TestInfo&) override {
        tq::forms::UnloadAllExcept(QString());
        FlushDeletes();
        tq::SetModalBackend(nullptr);
        tq::SetClock(nullptr);
        tq::SetHelpService(nullptr);
        tq::SetSoundService(nullptr);
        tq::SetLaunchService(nullptr);
        gCurrent.reset();
    }
};

}  // namespace

FakeSet& Fakes() { return gCurrent->fakes; }

}  // namespace tqtest

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("TonquillTests");
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new tqtest::Reset);
    return RUN_ALL_TESTS();
}
