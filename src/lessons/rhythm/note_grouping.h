#pragma once
// Notes grouped as a textbook beams them, the rule the rhythm-writing
// lessons (79, 83, 86, 87) and the regrouping lesson (88) share.
//
// A beam joins notes shorter than a quarter within one beamed unit of the
// metre: a beat; where the beat is an eighth, a quarter (4/8) or the whole
// bar (3/8). Beyond one unit a beam may span only the whole bar of 4/8, or
// a half of a 4/4 bar when it joins four plain eighths there (never across
// the bar's middle), or the whole bar of 2/4 or 3/4 when it joins the plain
// eighths that fill it. Within a unit, the notes shorter than a quarter that
// follow one another all stand under one beam: none is left flagged beside
// another, and their run is not broken into several beams, except that in
// 3/8 and 4/8 each eighth beat of the run may have a beam of its own, and in
// a compound metre whose beat is a dotted half or longer (6/4, 9/4, 12/4)
// each quarter of the run (its eighths in pairs).
#include <vector>

namespace tq {

struct GroupingMetre {
    int beat = 0;  // ticks
    int bar = 0;   // ticks
    bool compound = false;
    bool halfBars = false;  // 4/4: four eighths may share a beam in either half of the bar
    bool wholeBarOfEighths = false;  // 2/4, 3/4: the eighths filling the bar may share one beam
};

// The grouping facts of a time signature (metre kind 1..6, value code of
// its lower figure); a zero beat when the signature has none.
GroupingMetre GroupingMetreOf(int pulses, int valueCode);

// The ticks of one beamed unit of the metre.
int BeamUnit(const GroupingMetre& metre);

// The span by which a unit's run of short notes may instead be beamed piece
// by piece, each piece under a beam of its own filling it from its start: the
// eighth beat where the unit holds several (3/8, 4/8), the quarter where a
// compound beat's third is a quarter or longer (6/4, 9/4, 12/4); 0 where the
// run takes one beam.
int BeamPiece(const GroupingMetre& metre);

// The one syncopation a textbook writes as a single note rather than tied
// ones, in simple time: a beat's worth from the middle of the first of a
// pair of beats (eighth, quarter, eighth in 2/4 or in either half of 4/4;
// quarter, half, quarter in 2/2). `at` counts ticks from the bar's start.
bool SyncopationAsOneNote(int beat, bool compound, int at, int ticks);

struct GroupedNote {
    int start = 0;    // ticks from the first bar's start
    int length = 0;   // ticks it lasts (a tuplet's notes at their real length)
    int written = 0;  // its written value in ticks
    int beam = -1;    // the beam it stands under, -1 for none; a beam's notes follow one another
};

// For notes in time order: true for each note grouped against the beat,
// that is every note of a beam placed against the metre (or over a note of
// a quarter or longer) and every note of a run in one unit that is not
// beamed as the unit asks.
std::vector<bool> GroupedAgainstTheBeat(const GroupingMetre& metre, const std::vector<GroupedNote>& notes);

}  // namespace tq
