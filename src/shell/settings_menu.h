#pragma once
// The player's settings in the Options menu: score bounds, interval
// terminology and practice mode, with the Practice button's animation.
namespace tq {

class frmTonquill;

// Options > Score Settings: the score range dialog, modal.
void mnuBounds_Click(frmTonquill& frm);
// Options > Interval Terminology, entry 1..3: checked and saved at once.
void mnuIntervalTerm_Click(frmTonquill& frm, int index);
// Options > Practice Mode and the toolbar's Practice button: toggles the
// mode, shows it on the button and saves it.
void mnuPracticeMode_Click(frmTonquill& frm);
// The Practice button's picture and timer follow a check mark already
// toggled (the menu entry toggles itself when chosen), then the mode is saved.
void PracticeModeChanged(frmTonquill& frm);
// One tick of the Practice button's animation.
void tmrPractice_Timer(frmTonquill& frm);

}  // namespace tq
