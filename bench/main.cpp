// Benchmarks, run by hand: build/tonquill_bench. Qt runs on the offscreen
// platform so that widgets can be built and painted without a display,
// unless QT_QPA_PLATFORM names another (xcb, to time windows on an X server).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir data, home;
    tq::SetDataFolder(data.path());
    tq::SetHomeFolder(home.path());
    tq::RegisterLessons(tq::Lessons());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
