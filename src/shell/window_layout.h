#pragma once
// Laying out the work area when the window changes size, and scrolling it.
namespace tq {

class frmTonquill;

// Lays out the work area for the window's present outer size.
void ResizeLessonFrame(frmTonquill& frm);
// The same for an outer size W x H in twips.
void ResizeLessonFrameFor(frmTonquill& frm, double W, double H);

// Scroll-bar value changes: Frame1 moves by the share v percent of its size.
void HScroll1_Change(frmTonquill& frm, int v);
void VScroll1_Change(frmTonquill& frm, int v);

}  // namespace tq
