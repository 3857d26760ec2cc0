#pragma once
// The pieces the lessons that ask for seven triads on one staff share
// (53, 56, 60, 62): the staff of seven bars after the short clef bar, the
// and the item letters.
#include <QString>

#include "layout/chords_layout.h"
#include "lessons/follow_on.h"
#include "lessons/show_control.h"
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/music_key.h"
#include "symbols/staff.h"

namespace tq {

class frmTonquill;

inline constexpr int kTriadItems = 7;
inline constexpr double kItemLineStep = 350;
// The bar letters stand this far above the item lines and this far into
// their bar: high enough that the signs of a key signature at the bar's
// start, a sharp on the top line reaching highest, keep a few pixels clear
// of the letter over them.
inline constexpr double kBarLetterRise = 1665;
inline constexpr double kBarLetterInset = 600;  // twips from one item's line of text to the next
// A note pressed on an item's bar of 53, 56, 60 and 62 stands this far into
// the bar's staff (its Left from the staff's), where the item's triad goes.
// The letters of those bars stand over the triads, this far above the item
// lines: the foot of their brackets and of a "g" two white pixels over a
// head in the space above the third leger line, the highest place a press
// writes, the faint upper edge of the head counted as ink.
inline constexpr int kTriadNoteLeft = 600;
inline constexpr double kTriadLetterRise = 2070 + kWritingSentenceDrop;
// A note pressed on an item's bar of 55 and 66 stands this far into the
// bar's staff.
inline constexpr int kChordColumnNoteLeft = 500;

// Puts an item letter's middle over `middle` (frame twips), on a pixel edge.
void CentreItemLetter(Label& letter, double middle);

// Exercises 2, 3, 6 and 7 (counters 4, 5, 8, 9) ask for minor keys.
inline bool MinorTriadsAsked(int counter) { return counter == 4 || counter == 5 || counter == 8 || counter == 9; }

// "a)" .. "g)".
inline QString ItemLetter(int i) { return QString(QChar('a' + i - 1)) + ")"; }

// The staff of `bars` bars after the short clef bar (StaffLines 1, then
// 2..bars + 1), the exercise's clef (treble on even counters, bass on odd
// ones, set on the template first) and the bar lines closing the bars.
void LayOutChordBars(frmTonquill& frm, ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                     ControlArray<BarLine>& Bar, int bars);

// The staff of seven bars after the short clef bar, the exercise's clef
// (treble on even counters, bass on odd ones, set on the template first),
// the bar lines, and the letters "a)" .. "g)" above the bars (lblAs 8..14),
// each centred over the heads of the triad its bar takes.
void LayOutTriadBars(frmTonquill& frm, ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol,
                     ControlArray<BarLine>& Bar, ControlArray<Label>& lblAs);

}  // namespace tq
