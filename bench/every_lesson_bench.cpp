// Every lesson the way a student meets it: selecting each from the lesson
// list, laying out and grading one exercise of each, painting each lesson's
// fullest frame, and the memory the process holds once every lesson has been
// visited. Run with --benchmark_filter=Every to time only these.
//
// Grading here is of the exercise as laid out, unanswered: the checker walks
// the same items and marks each one, which is the work a Stop press does.
// The answered gradings of single lessons are timed in their families' own
// benchmarks.
#include <QImage>
#include <QPainter>
#include <QTreeWidget>
#include <algorithm>

#include "common/state.h"
#include "lesson_bench.h"
#include "lesson_table/lesson_dispatch.h"
#include "platform/modal.h"
#include "shell/exercise_cycle.h"
#include "shell/frm_tonquill.h"
#include "shell/window_layout.h"

namespace {

// Answers every message box with its first button (OK, Yes, Abort), so that
// a lesson that asks something on grading or leaving does not wait for a
// hand; counts what was asked.
class FirstButtonModal : public tq::ModalBackend {
public:
    int messages = 0;
    int Message(QWidget*, const tq::MessageRequest& r) override {
        ++messages;
        switch (tq::ButtonsOfStyle(r.style)) {
            case tq::vbYesNo:
            case tq::vbYesNoCancel: return tq::vbYes;
            case tq::vbAbortRetryIgnore: return tq::vbAbort;
            case tq::vbRetryCancel: return tq::vbRetry;
            default: return tq::vbOK;
        }
    }
    std::optional<QString> Input(QWidget*, const tq::InputRequest&) override { return std::nullopt; }
    std::optional<QString> FileName(QWidget*, const tq::FileDialogRequest&) override { return std::nullopt; }
    void RunModal(QWidget*) override {}
};

struct AnsweredModal {
    FirstButtonModal modal;
    AnsweredModal() { tq::SetModalBackend(&modal); }
    ~AnsweredModal() { tq::SetModalBackend(nullptr); }
    AnsweredModal(const AnsweredModal&) = delete;
    AnsweredModal& operator=(const AnsweredModal&) = delete;
    // Selection, generation and grading all report the messages answered
    // during the run: CSV output aborts when a benchmark brings a counter
    // the ones before it did not have, and these three are run together.
    void Report(benchmark::State& state) const { state.counters["messages"] = modal.messages; }
};

// Lessons 1..98, each a run of its own.
void EveryLesson(benchmark::internal::Benchmark* b) { b->DenseRange(1, tq::kLessonCount)->ArgName("lesson"); }

// The controls a student sees on the lesson frame: staves, symbols, tiles,
// lines.
int ShownElements(const tq::frmTonquill& frm) {
    const auto elements = frm.fraLesson0->findChildren<tq::Control*>();
    return static_cast<int>(std::count_if(elements.begin(), elements.end(), [&frm](const tq::Control* c) {
        return c->isVisibleTo(frm.fraLesson0);
    }));
}

// An exercise is laid out when the lesson list has made way for a frame
// with something on it.
bool ExerciseLaidOut(const tq::frmTonquill& frm) {
    return frm.fraLesson0->isVisibleTo(&frm) && !frm.lvwLesson->isVisibleTo(&frm) && ShownElements(frm) > 0;
}

// Marks the lesson's row in the lesson list, as a student's click does.
bool MarkListRow(tq::frmTonquill& frm, int lesson) {
    QTreeWidget* list = frm.lvwLesson->get();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->text(0).section('.', 0, 0).toInt() != lesson) continue;
        list->clearSelection();
        item->setSelected(true);
        return true;
    }
    return false;
}

// The lesson opened from the list with Start; false when its row is not
// listed.
bool StartLesson(tq::frmTonquill& frm, int lesson) {
    if (!MarkListRow(frm, lesson)) return false;
    tq::cmdStart_Click(frm);
    return true;
}

// The lesson's row marked in the list (untimed), Start pressed, and back to
// the list with New Lesson (untimed).
void BM_EverySelectLesson(benchmark::State& state) {
    AnsweredModal answered;
    const int lesson = static_cast<int>(state.range(0));
    tq::bench::Window w;
    for (auto _ : state) {
        state.PauseTiming();
        const bool listed = MarkListRow(w.frm, lesson);
        state.ResumeTiming();
        if (listed) tq::cmdStart_Click(w.frm);
        state.PauseTiming();
        if (!listed || !ExerciseLaidOut(w.frm)) {
            state.SkipWithError("the lesson laid out no exercise");
            break;
        }
        tq::mnuGameNewLesson_Click(w.frm);
        tq::bench::RunPostedEvents();
        state.ResumeTiming();
    }
    answered.Report(state);
}
BENCHMARK(BM_EverySelectLesson)->Apply(EveryLesson)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first exercise of a lesson that was just selected.
void BM_EveryGenerateExercise(benchmark::State& state) {
    AnsweredModal answered;
    tq::bench::TimeLayOut(state, static_cast<int>(state.range(0)), 2);
    answered.Report(state);
}
BENCHMARK(BM_EveryGenerateExercise)->Apply(EveryLesson)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_EveryGradeExercise(benchmark::State& state) {
    AnsweredModal answered;
    const int lesson = static_cast<int>(state.range(0));
    tq::bench::Window w;
    if (!StartLesson(w.frm, lesson)) state.SkipWithError("the lesson is not listed");
    for (auto _ : state) {
        state.PauseTiming();
        w.frm.nExerciseCounter = 2;
        tq::Lessons()[lesson].generate(w.frm);
        tq::bench::RunPostedEvents();
        state.ResumeTiming();
        tq::cmdStop_Click(w.frm);
    }
    answered.Report(state);
}
BENCHMARK(BM_EveryGradeExercise)->Apply(EveryLesson)->Unit(benchmark::kMicrosecond)->Iterations(50);

// The exercise counter, from the first exercise to the lesson's finish
// counter, whose frame shows the most elements.
int FullestCounter(tq::frmTonquill& frm, int lesson, int* elements) {
    const tq::LessonRow& row = tq::Lessons()[lesson];
    int fullest = 2;
    *elements = -1;
    for (int counter = 2; counter <= std::max(2, row.rules.finalCounter); ++counter) {
        frm.nExerciseCounter = counter;
        row.generate(frm);
        tq::bench::RunPostedEvents();
        if (const int n = ShownElements(frm); n > *elements) {
            *elements = n;
            fullest = counter;
        }
    }
    return fullest;
}

// Paints the whole main window, as it stands, into an image.
void PaintWindow(tq::frmTonquill& frm, QImage& image) {
    QPainter painter(&image);
    frm.render(&painter);
}

QImage WindowImage(const tq::frmTonquill& frm) {
    QImage image(frm.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// A whole repaint of the main window over the lesson's fullest exercise,
// shown at its opening size (window:0) or filling a 1920 x 1080 screen
// (window:1).
void BM_EveryPaintFullestFrame(benchmark::State& state) {
    AnsweredModal answered;
    const int lesson = static_cast<int>(state.range(0));
    tq::bench::Window w;
    tq::ShowMainWindow(w.frm);
    if (state.range(1) == 1) w.frm.resize(1920, 1080);
    if (!StartLesson(w.frm, lesson)) state.SkipWithError("the lesson is not listed");
    int elements = 0;
    const int counter = FullestCounter(w.frm, lesson, &elements);
    w.frm.nExerciseCounter = counter;
    tq::Lessons()[lesson].generate(w.frm);
    tq::bench::RunPostedEvents();
    QImage image = WindowImage(w.frm);
    for (auto _ : state) PaintWindow(w.frm, image);
    state.counters["exercise"] = counter;
    state.counters["elements"] = elements;
}
BENCHMARK(BM_EveryPaintFullestFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, tq::kLessonCount, 1), {0, 1}})
    ->ArgNames({"lesson", "window"})->Unit(benchmark::kMillisecond)->Iterations(20);

// Opens every lesson in turn from the list, paints its first exercise,
// grades it with Stop, paints again and goes back to the list with New
// Lesson; false when a lesson is not listed.
bool VisitEveryLesson(tq::frmTonquill& frm, QImage& image) {
    for (int lesson = 1; lesson <= tq::kLessonCount; ++lesson) {
        if (!StartLesson(frm, lesson)) return false;
        PaintWindow(frm, image);
        tq::cmdStop_Click(frm);
        PaintWindow(frm, image);
        tq::mnuGameNewLesson_Click(frm);
        tq::bench::RunPostedEvents();
    }
    return true;
}

// The memory the process holds with the main window shown, after visiting
// every lesson, and after visiting them all a second time (what a second
// round adds is what a round leaks). Run it on its own
// (--benchmark_filter=Visited): the figures are the whole process's.
void BM_EveryLessonVisitedMemory(benchmark::State& state) {
    AnsweredModal answered;
    for (auto _ : state) {
        tq::bench::Window w;
        tq::ShowMainWindow(w.frm);
        QImage image = WindowImage(w.frm);
        PaintWindow(w.frm, image);
        state.counters["rss_start_MB"] = tq::bench::ResidentMegabytes();
        if (!VisitEveryLesson(w.frm, image)) {
            state.SkipWithError("a lesson is not listed");
            break;
        }
        state.counters["rss_MB"] = tq::bench::ResidentMegabytes();
        VisitEveryLesson(w.frm, image);
        state.counters["rss_again_MB"] = tq::bench::ResidentMegabytes();
    }
}
BENCHMARK(BM_EveryLessonVisitedMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
