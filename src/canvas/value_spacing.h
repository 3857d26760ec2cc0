#pragma once
// Notes spaced by their values inside the bar a staff holds, as engravers
// space them: a note takes room by the square root of its duration, so a
// whole note stands twice as far from the next as a quarter, and a bar not
// yet full keeps the room its missing beats would take. Where the notes
// written need more room than the bar has, they all close up in proportion,
// but no note comes nearer the next (or the bar line) than two white pixels
// between their inks, a flag included (the flags' room is kept under a
// beam, which may be undone). A bar too full for that lets the flags stand
// over the next notes' heads and keeps two white pixels between heads,
// dots and signs. Where the bar is a staff segment of a row laid out with
// a bar width (StaffPressRow::valueBarWidth), a bar whose notes cannot keep
// their flags' white widens as far as they need, the staves after it, their bar
// lines and time signatures moving right, the row keeping inside the
// lesson frame; where the frame has no more room, the bars whose notes need
// less give theirs, and a bar closes up evenly, inks touching, only where
// none is left, rather than run past its bar line. Either way a longer note
// never stands in less room than a shorter one.
// Only the places change: the notes' order, values and ends stay, and each
// note stays on its staff segment, so a checker that reads them left to
// right reads the same bar.
#include <vector>

#include "canvas/adding_symbols.h"
#include "platform/control_array.h"
#include "symbols/bar_line.h"
#include "symbols/note.h"

namespace tq {

class LessonFrame;

// One note of a bar to space: its duration in ticks, and the least
// distance from its Left to the next note's Left (for the last, to the
// bar's end) that keeps the white its ink needs, in whole pixels: with its
// flags, and without them.
struct SpacedNote {
    int ticks = 0;
    double leastRoom = 0;
    double headRoom = 0;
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
// last time signature before it on its row (four quarters when none). The
// bars of its row widen, narrow and move as their notes need, their notes
// spaced again where they do.
void SpaceStaffByValue(LessonFrame& frm, int nStaffIndex, int nNoteLeft, tq::Note* added = nullptr);

// The rows of value-spaced bars laid out again for the lesson frame as it
// stands now (after the window changed its size), where the frame binds
// them: a row that runs past the frame, or one with a bar narrower than
// its notes want, gets its bars as wide as their notes need where the frame
// has the room, inside it. Other rows stay as they stand.
void FitValueSpacedRows(LessonFrame& frm);

// The Left that `preview`, a note not on the staff, would take if it were
// added after the staff's notes, its bar widened or moved as the press
// would; nothing moves.
double ValueSpacedLeftOfNew(LessonFrame& frm, int nStaffIndex, int nNoteLeft, tq::Note& preview);

// A copy spaced by time under given bar lines that stand where the bars of
// the rhythm above it end (lesson 88's). Until the copy is finished (notes
// written before their dots, say) its notes start earlier than the notes
// they copy and the short ones stand wider, so their places by time drift
// from the bars. Each note stands in the bar its start time falls in, its
// ink (dots, and flags even under a beam) kRoomBesideBarLine clear of the
// bar lines, as near its place by time as that allows: notes pushed from a
// bar line push their neighbours, keeping two white pixels between inks,
// and the notes of a bar too full for its places close up. A bar that
// cannot hold its notes even closed up (the first bar from its first
// note's place on) holds those that fit, and the rest stand on in the next
// bar, clear of the bar line, before that bar's own notes. The notes keep
// their order and every note moves by whole pixels; a copy whose notes all
// fit their bars at their places by time stands exactly there.
// `order`: the staff's notes left to right (a note being added, last);
// gives the Left each takes, spaced by `options` as a press spaces them
// (RhythmicLeft), with shown bar lines every options.nBarLineTicks.
// With options.nCopiedTicks each note's bar is the one it is read in
// instead (ReadCopyAsWritten), its place by time that of the note it copies
// (a note the rhythm does not have: after the note before it), and the bars
// end at the last bar line; `roomless`, when given, is set where a note has
// no room left in that last bar even closed up.
inline constexpr double kRoomBesideBarLine = 60;
std::vector<double> LeftsInTimedBars(const Staff& staff, const std::vector<tq::Note*>& order, int nNoteLeft,
                                     const NoteOptions& options, const ControlArray<BarLine>& bars,
                                     bool* roomless = nullptr);

// The values (ticks) of the notes of staff `nStaffIndex`, left to right.
std::vector<int> RhythmOnStaff(const LessonFrame& frm, int nStaffIndex);

}  // namespace tq
