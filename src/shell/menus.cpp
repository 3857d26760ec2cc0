/*
 * Enables and disables the menu entries to suit what the player is doing. UpdateMenu picks one row
 * of a small state table, applies it to the entries, then copies the resulting states to the
 * toolbar buttons.
 */
#include "shell/menus.h"

#include "common/state.h"
#include "shell/frm_tonquill.h"
#include "shell/window_layout.h"

namespace tq {
namespace {

// One row of the state table: the entries' states, or Keep for "unchanged".
enum Cell { Off = 0, On = 1, Keep = 2 };
// The rows below are filled by position, so a change in the order of these fields must be made in
// each row too.
struct MenuState {
    Cell game, fileSave, gamePlayer, exportPlayer, importPlayer, option, changePassword, viewReport;
};

constexpr MenuState kNoPlayer{Off, Off, On, Off, On, Off, Off, Off};
constexpr MenuState kExerciseOpen{On, Off, Off, Off, Off, Off, Off, Off};
// Keep leaves the report entry as the previous state set it: on when coming from the lesson list,
// off after an open exercise.
constexpr MenuState kInLesson{On, On, On, Off, Off, Off, Off, Keep};
constexpr MenuState kLessonList{Off, On, On, On, On, On, On, On};

void ApplyMenuCell(QAction* a, Cell c) {
    if (c != Keep) a->setEnabled(c == On);
}

}  // namespace

void UpdateMenu(frmTonquill& frm) {
    // The first match wins: without a player name, an open exercise or a chosen lesson no longer
    // counts.
    const MenuState& s = g.sPlayerName.isEmpty() ? kNoPlayer
                         : frm.fExerciseOpen     ? kExerciseOpen
                         : g.nLesson != 0        ? kInLesson
                                                 : kLessonList;
    ApplyMenuCell(frm.mnuGame, s.game);
    ApplyMenuCell(frm.mnuFileSave, s.fileSave);
    ApplyMenuCell(frm.mnuGamePlayer, s.gamePlayer);
    ApplyMenuCell(frm.mnuExport, s.exportPlayer);
    ApplyMenuCell(frm.mnuImport, s.importPlayer);
    ApplyMenuCell(frm.mnuOption, s.option);
    ApplyMenuCell(frm.mnuChangePassword, s.changePassword);
    ApplyMenuCell(frm.mnuViewReport, s.viewReport);
    if (g.sPlayerName.isEmpty()) frm.fraLesson0->Visible = false;

    // Read back from the entries after the cells are applied, since a Keep cell does not tell the
    // state.
    frm.ToolbarButton[1]->setEnabled(frm.mnuGamePlayer->isEnabled());
    frm.ToolbarButton[2]->setEnabled(frm.mnuGame->isEnabled());
    frm.ToolbarButton[4]->setEnabled(frm.mnuOption->isEnabled());
    frm.ToolbarButton[6]->setEnabled(frm.mnuViewReport->isEnabled());
    ResizeLessonFrame(frm);
}

}  // namespace tq
