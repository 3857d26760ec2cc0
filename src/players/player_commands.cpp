/*
 * Routes the main window's menu, toolbar and timer signals to free handler functions that receive
 * the window; a second call on the same window would make each handler run twice per signal.
 */
#include "players/player_commands.h"

#include "players/export_import.h"
#include "players/frm_player.h"
#include "players/settings_menu.h"
#include "shell/frm_tonquill.h"

namespace tq {

void WirePlayerCommands(frmTonquill& frm) {
    // The slot copies the handler pointer because it outlives this call; frm as context object
    // ends the connection when the window is destroyed.
    auto on = [&frm](QAction* a, void (*handler)(frmTonquill&)) {
        QObject::connect(a, &QAction::triggered, &frm, [&frm, handler] { handler(frm); });
    };
    on(frm.mnuGamePlayer, mnuGamePlayer_Click);
    on(frm.mnuChangePassword, mnuChangePassword_Click);
    on(frm.mnuExport, mnuExport_Click);
    on(frm.mnuImport, mnuImport_Click);
    on(frm.mnuFileSave, mnuFileSave_Click);
    on(frm.mnuBounds, mnuBounds_Click);
    // The menu entry has already toggled its check mark when it triggers.
    on(frm.mnuPracticeMode, PracticeModeChanged);
    // Capturing i by value gives each action its own number: entry 2 calls
    // mnuIntervalTerm_Click(frm, 2).
    for (int i = 1; i <= 3; ++i)
        QObject::connect(frm.mnuIntervalTerm[static_cast<size_t>(i)], &QAction::triggered, &frm,
                         [&frm, i] { mnuIntervalTerm_Click(frm, i); });
    on(frm.ToolbarButton[1], ToolbarUser_Click);
    // A click here has not toggled the menu entry's check mark, hence a different handler from the
    // menu's.
    on(frm.ToolbarButton[4], mnuPracticeMode_Click);
    QObject::connect(&frm.tmrPractice, &QTimer::timeout, &frm, [&frm] { tmrPractice_Timer(frm); });
}

}  // namespace tq
