#pragma once
// Where a bar line placed between two notes stands: its line in the white
// between their inks, clear of both, so that it crosses no flag and touches
// no head. The bar-line tool puts it there and the grader of the placed bar
// lines looks for it there, so that what the student sees is what is graded.
#include "symbols/bar_line.h"
#include "symbols/engraving.h"
#include "symbols/note.h"

namespace tq {

// The least white between a placed bar line's line and the ink of either
// note beside it.
inline constexpr double kBarLineClearOfNotes = 60;
// The white between two notes' inks that holds a bar line clear of both.
inline constexpr double kWhiteForABarLine = 2 * kBarLineClearOfNotes + symbols::kLineWeight;

// The Left, in whole twips (halves to even), of bar line `bar` placed
// between note `before` and the note after it, `after`. It stands 30 twips
// inside `before`'s right edge where its line keeps kBarLineClearOfNotes
// from both inks there; otherwise it moves just far enough to keep it, and
// where the white between the two is too narrow for that, its line stands
// in the middle of the white.
int BarLineLeftBetween(const BarLine& bar, const Note& before, const Note& after);

}  // namespace tq
