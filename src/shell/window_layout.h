#pragma once
// Laying out the work area when the window changes size, and scrolling it;
// the size the window opens at.
#include <QSize>

namespace tq {

class frmTonquill;

// Lays out the work area for the window's present outer size.
void ResizeLessonFrame(frmTonquill& frm);
// The same for an outer size W x H in twips.
void ResizeLessonFrameFor(frmTonquill& frm, double W, double H);

// The size (in pixels, without the window's frame) at which the main window
// shows the whole work area of a lesson's minimum below its menus and
// toolbar and above its status bar, so that nothing needs scrolling.
QSize OpeningSize(const frmTonquill& frm);
// Shows the main window for the first time: at its opening size, centred on
// the screen, or maximized on a screen too small for it.
void ShowMainWindow(frmTonquill& frm);

// Scroll-bar value changes: Frame1 moves by the share v percent of its size.
void HScroll1_Change(frmTonquill& frm, int v);
void VScroll1_Change(frmTonquill& frm, int v);

}  // namespace tq
