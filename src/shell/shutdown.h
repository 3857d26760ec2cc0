#pragma once
// Closing the main window: the question before an open exercise is left, then
// every other window, the monitor link's close notice and the socket.
namespace tq {

class frmTonquill;

// The close request: false keeps the window open.
bool QueryUnloadMainWindow(frmTonquill& frm);
// The close sequence; each step is attempted whatever the one before did.
void UnloadMainWindow(frmTonquill& frm);

}  // namespace tq
