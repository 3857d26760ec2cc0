#pragma once
// Enabling the menus and the toolbar for the state of the window.
namespace tq {

class frmTonquill;

// Enables and disables the menu entries and toolbar buttons for the current
// state (no player, exercise open, in a lesson, lesson list), then lays the
// window out again.
void UpdateMenu(frmTonquill& frm);

}  // namespace tq
