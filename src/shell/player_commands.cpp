#include "shell/player_commands.h"

#include "common/state.h"
#include "platform/form.h"
#include "players/export_import.h"
#include "players/frm_player.h"
#include "report/frm_report_options.h"
#include "report/student_report.h"
#include "shell/frm_tonquill.h"
#include "shell/menus.h"
#include "shell/selection.h"
#include "shell/settings_menu.h"

namespace tq {

void mnuGamePlayer_Click(frmTonquill& frm) {
    const bool signedIn = ShowPlayerDialog(frm);
    // Cancelled with a player still signed in (none deleted on the way), the
    // window stays as it was: the lesson shown, its graded exercise with its
    // marks, so that a student who only looked at the players loses nothing.
    if (!signedIn && !g.sPlayerName.isEmpty()) return;
    frm.fraScore->Visible = false;
    frm.lvwLesson->Visible = false;
    frm.repaint();
    SelectFrame(frm, 0);
    UpdateMenu(frm);
}

void ToolbarUser_Click(frmTonquill& frm) {
    for (const char* name : {"frmPlayer", "frmPassword"})
        if (auto* f = qobject_cast<Form*>(forms::Find(QString::fromLatin1(name)))) f->Unload();
    mnuGamePlayer_Click(frm);
}

void WirePlayerCommands(frmTonquill& frm) {
    auto on = [&frm](QAction* a, void (*handler)(frmTonquill&)) {
        QObject::connect(a, &QAction::triggered, &frm, [&frm, handler] { handler(frm); });
    };
    auto onPlayer = [&frm](QAction* a, void (*handler)(PlayerWindow&)) {
        QObject::connect(a, &QAction::triggered, &frm, [&frm, handler] { handler(frm); });
    };
    on(frm.mnuGamePlayer, mnuGamePlayer_Click);
    onPlayer(frm.mnuChangePassword, mnuChangePassword_Click);
    onPlayer(frm.mnuExport, mnuExport_Click);
    onPlayer(frm.mnuImport, mnuImport_Click);
    onPlayer(frm.mnuFileSave, mnuFileSave_Click);
    on(frm.mnuBounds, mnuBounds_Click);
    // The menu entry has already toggled its check mark when it triggers.
    on(frm.mnuPracticeMode, PracticeModeChanged);
    for (int i = 1; i <= 3; ++i)
        QObject::connect(frm.mnuIntervalTerm[static_cast<size_t>(i)], &QAction::triggered, &frm,
                         [&frm, i] { mnuIntervalTerm_Click(frm, i); });
    on(frm.ToolbarButton[1], ToolbarUser_Click);
    on(frm.ToolbarButton[4], mnuPracticeMode_Click);
    QObject::connect(&frm.tmrPractice, &QTimer::timeout, &frm, [&frm] { tmrPractice_Timer(frm); });

    onPlayer(frm.mnuViewReport, ShowStudentReport);
    onPlayer(frm.ToolbarButton[6], ShowStudentReport);
    QObject::connect(frm.mnuConfigReport, &QAction::triggered, &frm, [&frm] { ShowReportOptions(&frm); });
}

}  // namespace tq
