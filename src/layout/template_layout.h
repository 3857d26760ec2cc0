#pragma once
// The template layout of the lesson frame for the lesson just selected: the
// hidden element 0 of every array is the starting layout of each symbol an
// exercise loads.
namespace tq {

class frmTonquill;

// Hides the list screen and the templates a lesson may show, resets the fixed
// set of template members, applies the lesson group's layout and the
// standard layout.
void SetupControls(frmTonquill& frm);

// The standard layout of lessons 61, 67-72 and 79-95; nothing for the others.
void SetupControls2(frmTonquill& frm);

}  // namespace tq
