#pragma once
// Starting the tutor: the main window's creation and load steps, then the
// splash screen and the player dialog, then the lesson list.
namespace tq {

class frmTonquill;

// Creation steps: tables and values set once.
void InitializeMainWindow(frmTonquill& frm);
// Load steps: the work area, the list columns, the greeting, the lesson list,
// the menus, the status bar and the first connection to the monitor server.
// The list and the connection wait for CompleteMainWindow when the lesson
// frame is not built yet.
void LoadMainWindow(frmTonquill& frm);
// For a window built WindowFirst, once it is shown and before any event is
// served: builds the lesson frame, loads the list, lays them out and starts
// the monitor link. Does nothing for a window already built whole.
void CompleteMainWindow(frmTonquill& frm);
// What follows once the window is shown: the splash screen, the player
// dialog and the lesson list for the chosen player.
void RunStartup(frmTonquill& frm);

}  // namespace tq
