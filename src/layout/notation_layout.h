#pragma once
// The template layout of the notation lessons 1-8. Unlike every later lesson
// these show templates themselves: the staff (in lesson 1 the two staves of a
// grand staff), its clef and the final bar line that grades when pressed are
// the exercise's own; the other templates are the models its notes, tiles,
// captions and answer lines are copied from.
namespace tq {

class frmTonquill;

// Writes the group of g.nLesson into the templates, in the group's order;
// nothing for a lesson outside 1-8. Lesson 1 then gives both bar-line
// templates one segment at the top line of each of its staves, read from
// the staves as they now stand.
void SetupNotationTemplates(frmTonquill& frm);

}  // namespace tq
