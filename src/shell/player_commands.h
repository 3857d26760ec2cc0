#pragma once
// Connects the main window's player commands: File > Select Player, Change
// Password, Export, Import and Save, the Options menu, the toolbar's User and
// Practice buttons with the Practice button's animation, and the student
// report's menu entries and toolbar button.
namespace tq {

class frmTonquill;

void WirePlayerCommands(frmTonquill& frm);

// File > Select Player: the player dialog, then the lesson list of the player
// chosen. Cancelled while a player is signed in, it changes nothing.
void mnuGamePlayer_Click(frmTonquill& frm);
// The toolbar's User button: the same, after closing a player or password
// dialog still open.
void ToolbarUser_Click(frmTonquill& frm);

}  // namespace tq
