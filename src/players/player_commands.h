#pragma once
// Connects the main window's player commands: File > Select Player, Change
// Password, Export, Import and Save, the Options menu, and the toolbar's User
// and Practice buttons with the Practice button's animation.
namespace tq {

class frmTonquill;

void WirePlayerCommands(frmTonquill& frm);

}  // namespace tq
