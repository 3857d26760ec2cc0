#pragma once
// Which View entries (palettes) the student may use in each lesson, as its
// palette rules name them.
#include <QString>

namespace tq {

class LessonFrame;

// The letters of the View entries a lesson enables, in order (A Accidentals,
// C Cadence, I Intervals, K Clef Names, L Letter Names, M Miscellaneous,
// N Note Symbols, O Roman Numbers, R Rest Symbols, S Time Signature,
// T Technical Names, V Inversion); empty for the lesson list and a lesson
// that enables none.
QString EnabledPaletteLetters(int lesson);

// Disables the twelve palette entries, then enables the lesson's.
void EnablePaletteMenus(LessonFrame& frm);

}  // namespace tq
