#pragma once
// The template layout of the intervals lessons 37-52 (and of lesson 65,
// which shares lesson 49's): eight groups of lessons, each giving the
// templates their exercise generator copies the places, sizes and symbol
// settings of that group. A member a group does not write keeps what the
// selection's reset (or, where that writes nothing, the last layout) left.
namespace tq {

class frmTonquill;

// Writes the group of g.nLesson into the templates, in the group's order;
// nothing for a lesson outside the groups.
void SetupIntervalsTemplates(frmTonquill& frm);

}  // namespace tq
