#include "report/student_report.h"

#include <QApplication>
#include <QPointer>

#include "common/state.h"
#include "platform/form.h"
#include "platform/modal.h"
#include "platform/one_line_text.h"
#include "players/frm_player.h"
#include "players/player_window.h"
#include "report/frm_report_options.h"
#include "report/report_options.h"
#include "report/report_query.h"
#include "report/rpt_student_report.h"
#include "report/student_store.h"
#include "theory/data_files.h"

namespace tq {
namespace {

// The hourglass while the database is written; the pointer comes back on
// every way out.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Puts the current player's name back on every way out, so that nothing
// saved later can land in the reported player's block.
class KeepPlayerName {
public:
    KeepPlayerName() : kept_(g.sPlayerName) {}
    ~KeepPlayerName() { g.sPlayerName = kept_; }
    KeepPlayerName(const KeepPlayerName&) = delete;
    KeepPlayerName& operator=(const KeepPlayerName&) = delete;

private:
    QString kept_;
};

// The options in force; a missing, unreadable or empty file gives the
// defaults, which are written back (a failed write changes nothing else).
ReportOptions LoadReportOptions() {
    QString text = ReadReportOptionsText();
    if (text.isEmpty()) {
        text = DefaultReportOptionsText();
        WriteEncodedFile(ReportOptionsPath(), text);
    }
    ReportOptions options = ParseReportOptions(text);
    g.sReportLevel = options.level;
    return options;
}

// What the report shows of a name fits on the one line a name is shown on.
static_assert(kMaxOneLineChars >= kMaxReportText);

// The progress the report shows starts from nothing, so that a player file
// that cannot be read shows zeros rather than another player's figures.
void ClearShownProgress() {
    for (int n = 1; n <= kLessonCount; ++n) {
        const auto i = static_cast<size_t>(n);
        g.LessonHighest[i] = 0;
        for (int c = 1; c <= 4; ++c) g.LessonStats[i][static_cast<size_t>(c)] = QStringLiteral("0");
    }
}

}  // namespace

void ShowStudentReportFor(PlayerWindow& window, QWidget* owner, const std::optional<QString>& reportedName) {
    const ReportOptions options = LoadReportOptions();
    ClearShownProgress();

    std::vector<StudentGroup> groups;
    QString error;
    bool built = false;
    {
        KeepPlayerName keep;
        if (reportedName) g.sPlayerName = *reportedName;
        window.ReloadPlayerProgress();

        WaitCursor wait;
        const std::unique_ptr<StudentStore> db = OpenStudentStore(&error);
        // The report shows the name on one line, at most kMaxReportText
        // characters of it: a name of any length (a hand-edited file may
        // hold one) is stored no longer than that line, well within what
        // the database takes.
        built = db && db->Fill(OneLineText(g.sPlayerName), LessonProgressRows(), &error) &&
                db->Read(BuildReportQuery(options), groups, &error);
    }
    if (!built) {
        MsgBox(QStringLiteral("The student report cannot be built.") + sCrLf + error, vbExclamation,
               QStringLiteral("Student Report"), -1, owner);
        return;
    }

    // A report still loaded is replaced, so that it is built with the new options.
    if (auto* old = qobject_cast<Form*>(forms::Find(QStringLiteral("rptStudentReport")))) old->Unload();
    QPointer<rptStudentReport> report = new rptStudentReport(std::move(groups), owner);
    report->ShowModal();
    if (report) report->Unload();
}

void ShowStudentReport(PlayerWindow& window) { ShowStudentReportFor(window, &window.DialogOwner(), std::nullopt); }

void cmdReport_Click(frmPlayer& dlg) {
    PlayerWindow* window = dlg.Window();
    if (!window) return;
    std::optional<QString> name;
    for (int i = 0; i < dlg.lbxNames->count(); ++i) {
        if (dlg.lbxNames->item(i)->isSelected()) {
            name = dlg.lbxNames->item(i)->text();
            break;
        }
    }
    ShowStudentReportFor(*window, &dlg, name);
}

void cmdCustReport_Click(frmPlayer& dlg) { ShowReportOptions(&dlg); }

void WirePlayerReportButtons(frmPlayer& dlg) {
    QObject::connect(dlg.cmdReport, &QPushButton::clicked, &dlg, [&dlg] { cmdReport_Click(dlg); });
    QObject::connect(dlg.cmdCustReport, &QPushButton::clicked, &dlg, [&dlg] { cmdCustReport_Click(dlg); });
}

}  // namespace tq
