#pragma once
// The template layout of the scales and keys lessons 9-36: twenty groups of
// lessons, each giving the templates their exercise generator copies the
// places, sizes and symbol settings of that group. The groups write only
// constants, except that lesson 35's key-relation template takes the text
// offsets the key-name template holds at that moment.
namespace tq {

class frmTonquill;

// Writes the group of g.nLesson into the templates, in the group's order;
// nothing for a lesson outside 9-36.
void SetupScalesTemplates(frmTonquill& frm);

}  // namespace tq
