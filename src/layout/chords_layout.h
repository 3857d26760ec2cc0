#pragma once
// The template layout of the triads and dominant-seventh lessons 53-78: two
// groups of lessons, one in which the student writes chords (53, 55, 56, 60,
// 62, 66, 73, 75, 76) and one in which given chords are named, solved or
// completed (54, 57, 58, 59, 74, 77, 78). Both lay out a short staff
// segment, a chord-note model and a column of text templates under it, and
// show no template. Lessons 61, 63, 64 and 67-72 belong to neither group.
#include "layout/template_writes.h"

namespace tq {

class frmTonquill;

// The whole-note model of a chord, `width` wide: Width, Height, Top, Left,
// then the head's offsets (where a press on a line or space writes that
// step) and the value.
Block ChordNote(double width);

// A label template: Left, Top, Height 330, Width 660, font size 12.
Block LabelAt(Tpl tpl, double left, double top);

// Writes the group of g.nLesson into the templates, in the group's order;
// nothing for a lesson of neither group.
void SetupChordTemplates(frmTonquill& frm);

}  // namespace tq
