#pragma once
// The mouse on key-signature signs, phrase marks and time signatures: a sign
// is picked up (or erased), dragged and dropped back into its staff's key
// signature; lesson 51's phrase marks stretch from their right end and snap
// to the notes; slurs and time signatures are erased in the erase mode. The
// given signs and time signatures of the transposition lessons never move.
namespace tq {

class frmTonquill;

void KeySign_MouseDown(frmTonquill& frm, int Index, double X, double Y);
void KeySign_MouseMove(frmTonquill& frm, int Index, double X, double Y);
void KeySign_MouseUp(frmTonquill& frm, int Index, double X, double Y);

void PhraseMark_MouseDown(frmTonquill& frm, int Index, double X, double Y);
void PhraseMark_MouseMove(frmTonquill& frm, int Index, double X, double Y);
void PhraseMark_MouseUp(frmTonquill& frm, int Index, double X, double Y);

void tmMeter_MouseDown(frmTonquill& frm, int Index);

// Connects those handlers.
void WireSignHandlers(frmTonquill& frm);

}  // namespace tq
