#pragma once
// Notes spaced by their values inside the bar a staff holds, as engravers
// space them: a note takes room by the square root of its duration, so a
// whole note stands twice as far from the next as a quarter, and a bar not
// yet full keeps the room its missing beats would take. Where the notes
// written need more room than the bar has, they all close up in proportion,
// but no note comes nearer the next (or the bar line) than two white pixels
// between their inks, a flag included (the flags' room is kept under a
// beam, which may be undone); a bar whose notes cannot keep that white even
// so closes them up evenly, inks touching, rather than run past its bar
// line.
// Only the notes' places change: their order, values and ends stay, so a
// checker that reads them left to right reads the same bar.
#include <vector>

#include "symbols/note.h"

namespace tq {

class LessonFrame;

// One note of a bar to space: its duration in ticks, and the least
// distance from its Left to the next note's Left (for the last, to the
// bar's end) that keeps the white its ink needs, in whole pixels.
struct SpacedNote {
    int ticks = 0;
    double leastRoom = 0;
};

// The bar the notes stand in: the first note's Left, the Left the first
// note after the bar would take, and the metre's bar and beat in ticks.
struct ValueBar {
    double first = 0;
    double end = 0;
    int barTicks = 0;
    int beatTicks = 0;
};

// The Lefts of the notes, in their order, each a whole number of pixels
// from the first.
std::vector<double> ValueSpacedLefts(const std::vector<SpacedNote>& notes, const ValueBar& bar);

// Spaces the notes of staff `nStaffIndex` by their values, the first at the
// staff's Left + nNoteLeft: the staff's notes in their order left to right,
// then `added` (a note just added there, whose place is after them) when
// given. The beams over them and their tuplet numbers follow their stems.
// The bar is the staff segment, up to the bar line at its end, under the
// last time signature before it on its row (four quarters when none).
void SpaceStaffByValue(LessonFrame& frm, int nStaffIndex, int nNoteLeft, tq::Note* added = nullptr);

// The Left that `preview`, a note not on the staff, would take if it were
// added after the staff's notes; nothing else moves.
double ValueSpacedLeftOfNew(LessonFrame& frm, int nStaffIndex, int nNoteLeft, tq::Note& preview);

}  // namespace tq
