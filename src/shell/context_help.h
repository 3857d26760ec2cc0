#pragma once
// Help from the main window: the lesson list's Help buttons open the selected
// lesson's page, Help > Help Contents the contents, F1 the page of the
// window's help context; Help > About shows the About box.
namespace tq {

class frmTonquill;

// Connects the Help buttons, the Help menu and F1 of the main window.
void WireContextHelp(frmTonquill& frm);

// cmdHelp and cmdHelp2: help on the first selected lesson of the list, or the
// contents when no row is selected.
void cmdHelp_Click(frmTonquill& frm);
// Help > Help Contents.
void mnuHelpContent_Click(frmTonquill& frm);
// Opens help at the window's help context (what F1 does).
void ShowContextHelp(frmTonquill& frm);

}  // namespace tq
