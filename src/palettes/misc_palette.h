#pragma once
// The Miscellaneous palette's own work for a clicked key (the shared click
// handler releases every palette's tools around it, this palette's too, and
// sets the pointers): the slur, bar-line and Arrow tools are pressed; Flag,
// Beam and Tuplet act at once, on the notes selected by colour (UnBeamIt,
// BeamIt, Tuplit) or on those whose grouping boxes are ticked (BeamRemoveEx,
// BeamAddEx, AddTuplet) as the lesson's rules tell, and Flag and Beam then
// press the Arrow; in a lesson of tone tiles the tone keys place "WT", "CS"
// or "DS" on the first free answer line; in a lesson of phrase marks every
// click steps to the next phrase mark and, with a slur tool pressed, frames
// it.
#include <QString>

namespace tq {

class LessonFrame;
class PaletteToolbar;

void MiscKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);

}  // namespace tq
