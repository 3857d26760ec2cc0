#pragma once
// The student report: reads the report options, reloads the reported
// player's progress, copies it into the student database and shows the
// report window. The main window offers it (View > Report, the toolbar's
// Report button) for the current player; the player dialog's View offers it
// for the player selected there.
#include <QString>
#include <optional>

class QWidget;

namespace tq {

class PlayerWindow;
class frmPlayer;

// The current player's report, owned by the main window; returns when the
// report window closes. A database that cannot be opened or written is
// reported in a message and no report is shown.
void ShowStudentReport(PlayerWindow& window);

// The same for the player `reportedName` (nullopt: the current player), with
// the report owned by `owner`; the window reloads the reported player's
// progress. The current player is the same afterwards, whatever happened.
void ShowStudentReportFor(PlayerWindow& window, QWidget* owner, const std::optional<QString>& reportedName);

// The player dialog's View: the report of the first selected name of its
// list, or of the current player when none is selected.
void cmdReport_Click(frmPlayer& dlg);
// The player dialog's Customize: the report options, owned by the dialog.
void cmdCustReport_Click(frmPlayer& dlg);

// Connects the player dialog's View and Customize buttons.
void WirePlayerReportButtons(frmPlayer& dlg);

}  // namespace tq
