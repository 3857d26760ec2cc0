#pragma once
// What a lesson frame shows and what its templates hold, as text, so that two
// openings of a lesson can be compared line by line.
#include <QStringList>

#include <vector>

namespace tq {
class ControlArrayBase;
class frmTonquill;
}  // namespace tq

namespace tqtest {

// Every control array of the lesson frame (and the grouping boxes beside it).
std::vector<tq::ControlArrayBase*> FrameArrays(tq::frmTonquill& frm);

// One line per member ("ChordSymbol(1).DisplayStyle=2"), by control name:
// the template (element 0) of every array and the final bar line, shown or
// not, every other control of the frame the student sees, and the
// instruction's text. A control gives its kind, its place and size in twips,
// visibility, tag, tool tip and colours, its caption and font, and the
// members of its symbol kind (a key's display style, mode and degree and the
// text it draws, a note's value and offsets, a bar line's segments, ...).
QStringList FrameSnapshot(tq::frmTonquill& frm);

}  // namespace tqtest
