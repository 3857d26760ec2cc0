// The student report at its largest: all 98 lessons filled into the student
// database, read back by the parent and child queries, and laid out and
// painted in the report window; and the whole View > Report path with the
// options file and the player file read.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>

#include "common/state.h"
#include "lesson_table/lesson_catalogue.h"
#include "platform/modal.h"
#include "players/player_file.h"
#include "report/report_options.h"
#include "report/report_query.h"
#include "report/rpt_student_report.h"
#include "report/sql/student_database.h"
#include "report/student_report.h"
#include "shell/frm_tonquill.h"
#include "shell/startup.h"
#include "theory/data_files.h"

namespace {

// Closes every modal form at once, so that the report returns.
class NoWait : public tq::ModalBackend {
public:
    // Goes up by one for each report form passed to RunModal, so a benchmark can tell afterwards
    // whether the report was reached.
    int shown = 0;
    int Message(QWidget*, const tq::MessageRequest&) override { return tq::vbOK; }
    std::optional<QString> Input(QWidget*, const tq::InputRequest&) override { return std::nullopt; }
    std::optional<QString> FileName(QWidget*, const tq::FileDialogRequest&) override { return std::nullopt; }
    // Returns at once without showing the form, so the caller goes on as if the user had closed
    // it. Forms are told apart by object name: a null form or any other form passes uncounted.
    void RunModal(QWidget* form) override {
        if (form && form->objectName() == QLatin1String("rptStudentReport")) ++shown;
    }
};

// The lesson values come from the lesson number by remainders, so the file is the same on every
// run: lesson 1 is written as L3S61M1Q1, lesson 5 as L2S65M2Q5. The block has no password line.
QString PlayerWithEveryLesson() {
    QString t = QStringLiteral("begin\r\nname=Ann\r\n");
    for (int n = 1; n <= tq::kLessonCount; ++n)
        t += QStringLiteral("lesson%1=L%2S%3M%4Q%5\r\n").arg(n).arg(2 + n % 5).arg(60 + n % 40).arg(n % 3).arg(n % 9);
    return t + QStringLiteral("end\r\n");
}

// Fills the global tables that the report rows are built from, without going through a player
// file. Entry 0 is left alone, as lessons count from 1. Lesson 98, for example, gets the
// statistics 4, 20%, 78%, 8 and its exercise count, with 2 as its highest value.
void FillTablesFromCatalogue() {
    for (int n = 1; n <= tq::kLessonCount; ++n) {
        const auto i = static_cast<size_t>(n);
        const tq::LessonInfo& info = tq::LessonInfoOf(n);
        tq::g.LessonTitles[i] = QString::fromUtf8(info.title);
        tq::g.LessonDifficulty[i] = QString::fromLatin1(info.difficulty);
        tq::g.LessonStats[i] = {QString(), QString::number(1 + n % 5), QStringLiteral("20%"),
                                QString::number(60 + n % 40) + "%", QString::number(n % 9),
                                QString::number(info.exercises)};
        tq::g.LessonHighest[i] = n % 3;
    }
}

void BM_BuildReportOfAllLessons(benchmark::State& state) {
    FillTablesFromCatalogue();
    // Built once ahead of the loop, so parsing the options and composing the query are not part of
    // the measured time.
    const tq::ReportQuery query = tq::BuildReportQuery(tq::ParseReportOptions(tq::DefaultReportOptionsText()));
    size_t lines = 0;
    for (auto _ : state) {
        std::vector<tq::StudentGroup> groups;
        QString error;
        {
            // The inner block closes the database before the report is laid out, so its opening
            // and closing are both timed. The groups are declared outside it because they are
            // still needed afterwards.
            tq::StudentDatabase db;
            if (!db.IsOpen() ||
                !tq::FillStudentDatabase(db.Db(), QStringLiteral("Ann"), tq::LessonProgressRows(), &error) ||
                !tq::RunReportQuery(db.Db(), query, groups, &error)) {
                state.SkipWithError(error.toStdString().c_str());
                break;
            }
        }
        // Has to be read before the groups are moved into the report on the next statement.
        lines = groups.empty() ? 0 : groups.front().lines.size();
        auto* report = new tq::rptStudentReport(std::move(groups), nullptr);
        // Grabbing the page makes the widget lay itself out and paint into a pixmap without a
        // window on screen; DoNotOptimize keeps the result from being discarded as unused.
        benchmark::DoNotOptimize(report->Page()->grab());
        // Deleted directly rather than later, so one iteration's report is gone before the next is
        // built.
        delete report;
    }
    if (lines != 98) state.SkipWithError("the report did not list 98 lessons");
}
BENCHMARK(BM_BuildReportOfAllLessons)->Unit(benchmark::kMillisecond);

void BM_ViewReportFromTheMainWindow(benchmark::State& state) {
    tq::WriteEncodedFile(tq::PlayerFilePath(), PlayerWithEveryLesson());
    tq::WriteEncodedFile(tq::ReportOptionsPath(), tq::DefaultReportOptionsText());
    NoWait modal;
    // The backend is held by pointer to a local object, so it has to be reset before that object
    // goes out of scope. The inner block destroys the main window first, while the backend is
    // still in place.
    tq::SetModalBackend(&modal);
    {
        tq::frmTonquill frm;
        tq::InitializeMainWindow(frm);
        // Must be the name written in the player file, since the report is made for the player
        // named here.
        tq::g.sPlayerName = QStringLiteral("Ann");
        for (auto _ : state) {
            tq::ShowStudentReport(frm);
            // No event loop runs here, so objects given to deleteLater would pile up from one
            // iteration to the next unless their delete events are sent by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (modal.shown != static_cast<int>(state.iterations())) state.SkipWithError("the report was not shown");
    }
    tq::SetModalBackend(nullptr);
}
BENCHMARK(BM_ViewReportFromTheMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace
