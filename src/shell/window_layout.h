#pragma once
// Laying out the work area when the window changes size, and scrolling it;
// the place and size the window opens at.
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <vector>

class QWheelEvent;
class QWidget;

namespace tq {

class frmTonquill;

// Lays out the work area for the window's present client area: the work
// area (Frame1) fills it and is at least the lesson's smallest work area,
// with a scroll bar along the client area's edge for each direction in
// which it does not fit.
void ResizeLessonFrame(frmTonquill& frm);
// The same for a client area of cw x ch twips.
void ResizeLessonFrameFor(frmTonquill& frm, double cw, double ch);

// The size (in pixels, without the window's frame) at which the main window
// shows the whole work area of a lesson's minimum below its menus and
// toolbar and above its status bar, so that nothing needs scrolling.
QSize OpeningSize(const frmTonquill& frm);
// Shows the main window for the first time at its opening size: centred on
// the screen where the palettes' designed places around it still lie on the
// screen, else in the screen's top-left corner; on a screen too small for
// it, filling the screen.
void ShowMainWindow(frmTonquill& frm);
// A lesson whose work area is larger than the usual one (the open and short
// scores of lesson 95) makes the window large enough to show it where the
// screen has room, else large enough to show its exercise as far as the
// screen allows; a later lesson gives the window back its former place and
// size unless the student has changed them.
void FitWindowToLesson(frmTonquill& frm);

// The controls that show the exercise: the lesson frame's shown staves,
// lines, tiles and symbols (bar lines aside: they stand on their staves,
// their boxes reaching far below them) and the note-grouping boxes.
std::vector<const QWidget*> ShownExercise(const frmTonquill& frm);

// The main window's client area's top-left corner on the screen, in pixels:
// the origin the palettes' places are measured from.
QPoint ClientOrigin(const frmTonquill& frm);
// How much less room (twips, across and down) the screen leaves right of
// and below the client area's corner than the palettes' designed places
// were laid out for; 0 where it leaves enough.
QPointF ScreenShortfall(const frmTonquill& frm);

// Scroll-bar value changes: Frame1 moves by the share v percent of its size;
// the score bar keeps its place under the toolbar.
void HScroll1_Change(frmTonquill& frm, int v);
void VScroll1_Change(frmTonquill& frm, int v);
// The mouse wheel over the work area: scrolls it down or across where a bar
// is shown. Returns whether it scrolled.
bool WheelScroll(frmTonquill& frm, QWheelEvent* e);

}  // namespace tq
