#pragma once
// The degree palette (frmFloatingTech: the seven technical names, or the
// eight relationships between two keys) and the Roman numeral palette
// (frmFloatingRoman: I to VII). A degree or relationship is added at once,
// as the lesson's rules tell; a numeral is a tool that stays pressed for the
// canvas, except in a lesson that adds it at once in the blue answer column.
#include <QString>

namespace tq {

class LessonFrame;
class PaletteToolbar;

// The palettes' own work for a clicked key (the shared click handler runs
// around it).
void TechKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);
void RomanKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);

}  // namespace tq
