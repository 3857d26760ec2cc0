#pragma once
// frmInversion and frmFloatingCadence: chord positions (Root, First, Second,
// Third) and cadence names (Perfect, Plagal, Imperfect and the progressions
// V-I, IV-I, I-V, IV-V) put at once on the next free answer line. No button
// of either palette stays pressed.
#include <QString>

namespace tq {

class LessonFrame;
class PaletteToolbar;

// A position key adds its tile in the lessons that name chord positions.
void InversionKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);

// A cadence key adds its tile in the cadence lessons; a lesson may put the
// progressions on lines of their own.
void CadenceKeyDispatch(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);

}  // namespace tq
