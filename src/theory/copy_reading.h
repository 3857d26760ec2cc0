#pragma once
// A rhythm copied note for note, read against the rhythm it copies as a
// teacher reads it: the fewest notes changed, left out or added, and among
// as few the reading that keeps each copied note nearest the time of its
// given note.
#include <vector>

namespace tq {

struct CopyReading {
    // given[j]: the given note the j-th copied note stands for (-1: a note
    // the rhythm does not have).
    std::vector<int> given;
    // copied[i]: the copied note of the i-th given note (-1: left out).
    std::vector<int> copied;
};

// The durations (ticks) of the given rhythm and of the copy, in order.
CopyReading ReadCopy(const std::vector<int>& givenTicks, const std::vector<int>& copyTicks);

// The copy read as written so far, from the start: the given notes after
// the last one it reaches are not written yet and count for nothing, and
// among readings of as few notes changed, left out or added, the one that
// pairs the most notes; so notes written before their dots copy the notes
// they begin, not later notes of their value, and the last note written, its
// dots maybe still to come, copies a dotted note as an unchanged value. With
// `barTicks`, a copied note
// is not read as a longer value of a given note where that value would run
// past the given note's bar while the copy reads as well with a note left
// out: a bar short of a note keeps the next bar's first note out of it, and
// never shows more than its time for it.
CopyReading ReadCopyAsWritten(const std::vector<int>& givenTicks, const std::vector<int>& copyTicks,
                              int barTicks = 0);

// The bar each copied note stands in (given bars of `barTicks`): the bar of
// the given note it copies, a note the rhythm does not have in the bar of
// the copied note before it (the first bar when none is), never past the
// given rhythm's last bar; the copy read as written so far.
std::vector<int> BarsOfCopy(const std::vector<int>& givenTicks, const std::vector<int>& copyTicks, int barTicks);

}  // namespace tq
