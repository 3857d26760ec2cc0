/*
 * Turns a time signature into tick spans, then uses them to flag the notes whose beaming goes
 * against the beat. The judge first gathers each beam's extent from the notes and marks every beam
 * that covers a span the metre does not allow. It then walks the runs of short notes inside each
 * unit and marks those neither joined by one beam nor split into permitted pieces. Both passes
 * only ever add marks to one shared list, which matches the notes by position.
 */
#include "lessons/rhythm/note_grouping.h"

#include <map>

#include "platform/numeric.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

constexpr int kPlainEighth = kTicksPerQuarter / 2;

// Positions are inclusive, but end is the tick just after the last sound, so end - start is the
// beam's length.
struct BeamReach {
    size_t first = 0, last = 0;  // its notes, by position
    int start = 0, end = 0;      // ticks
};

// Whether [start, end) stays inside one span of `length` ticks counted from
// the first bar's start; a note without length stays where it starts.
bool InsideOne(int start, int end, int length) { return end <= start || start / length == (end - 1) / length; }

class GroupingJudge {
public:
    GroupingJudge(const GroupingMetre& metre, const std::vector<GroupedNote>& notes)
        : metre_(metre), notes_(notes), unit_(BeamUnit(metre)), piece_(BeamPiece(metre)), against_(notes.size(), false) {}

    std::vector<bool> Judge() {
        // These values serve as divisors below. The unit alone would not reveal an empty metre:
        // with beat and bar both 0 in simple time, BeamUnit still gives a quarter. Nothing is
        // marked in such a case.
        if (unit_ <= 0 || metre_.bar <= 0 || metre_.beat <= 0) return against_;
        for (size_t i = 0; i < notes_.size(); ++i) {
            const int id = notes_[i].beam;
            if (id < 0) continue;
            // Only a beam's first note sets its start; later ones just extend it. Since Mark fills
            // every position from first to last, a beam's notes must be contiguous.
            auto [it, fresh] = beams_.try_emplace(id, BeamReach{i, i, notes_[i].start, End(i)});
            it->second.last = i;
            if (End(i) > it->second.end) it->second.end = End(i);
        }
        for (const auto& [id, reach] : beams_)
            if (!BeamPlacedRight(reach)) Mark(reach.first, reach.last);
        JudgeRuns();
        return against_;
    }

private:
    int End(size_t i) const { return notes_[i].start + notes_[i].length; }
    bool Short(size_t i) const { return notes_[i].written > 0 && notes_[i].written < kTicksPerQuarter; }
    bool InOneUnit(size_t i) const { return InsideOne(notes_[i].start, End(i), unit_); }
    void Mark(size_t first, size_t last) {
        for (size_t k = first; k <= last; ++k) against_[k] = true;
    }

    bool BeamPlacedRight(const BeamReach& b) const {
        for (size_t k = b.first; k <= b.last; ++k)
            if (!Short(k)) return false;
        if (InsideOne(b.start, b.end, unit_)) return true;
        // 4/8: the whole bar under one beam.
        const bool eighthBeats = !metre_.compound && metre_.beat < kTicksPerQuarter;
        if (eighthBeats && b.start % metre_.bar == 0 && b.end - b.start == metre_.bar) return true;
        // Plain eighths over a span a textbook beams whole: either half of a
        // 4/4 bar, or the whole bar of 2/4 or 3/4.
        const int span = metre_.halfBars ? metre_.bar / 2 : metre_.wholeBarOfEighths ? metre_.bar : 0;
        // The start must fall on a multiple of the span: in 4/4, four eighths from the third
        // eighth give 2 % 4 = 2 and are refused, as they would cross the middle.
        if (span <= 0 || b.start % span != 0 || b.end - b.start != span) return false;
        if (static_cast<int>(b.last - b.first + 1) != span / kPlainEighth) return false;
        // Both values are compared because a tuplet eighth is written as an eighth but lasts less.
        for (size_t k = b.first; k <= b.last; ++k)
            if (notes_[k].written != kPlainEighth || notes_[k].length != kPlainEighth) return false;
        return true;
    }

    // The runs of short notes that follow one another inside one unit.
    void JudgeRuns() {
        size_t i = 0;
        while (i < notes_.size()) {
            if (!Short(i) || !InOneUnit(i)) {
                ++i;
                continue;
            }
            const int unit = notes_[i].start / unit_;
            size_t j = i;
            while (j + 1 < notes_.size() && Short(j + 1) && InOneUnit(j + 1) && notes_[j + 1].start / unit_ == unit) ++j;
            // A lone short note passes, flagged or not. A beam reaching beyond the run also passes
            // here, its extent having been judged already.
            if (j > i && !UnderOneBeam(i, j) && !(piece_ > 0 && BeamedByPieces(i, j))) Mark(i, j);
            i = j + 1;
        }
    }

    bool UnderOneBeam(size_t first, size_t last) const {
        const int id = notes_[first].beam;
        // Unbeamed notes all carry -1, so without this test a run of flagged notes would count as
        // sharing a beam.
        if (id < 0) return false;
        for (size_t k = first; k <= last; ++k)
            if (notes_[k].beam != id) return false;
        return true;
    }

    // Each piece of the run (BeamPiece) under a beam of its own, over that
    // piece alone.
    bool BeamedByPieces(size_t first, size_t last) const {
        size_t k = first;
        while (k <= last) {
            const int id = notes_[k].beam;
            if (id < 0) return false;
            const BeamReach& reach = beams_.at(id);
            // A piece may neither begin before this point, nor leave the run, nor hold a single
            // note. In 6/4, six eighths beamed 2+2+2 pass, while 3+3 fails the length test below.
            if (reach.first != k || reach.last > last || reach.last == k) return false;
            if (reach.start % piece_ != 0 || reach.end - reach.start != piece_) return false;
            k = reach.last + 1;
        }
        return true;
    }

    const GroupingMetre& metre_;
    const std::vector<GroupedNote>& notes_;
    const int unit_;
    const int piece_;
    std::map<int, BeamReach> beams_;
    std::vector<bool> against_;
};

}  // namespace

GroupingMetre GroupingMetreOf(int pulses, int valueCode) {
    GroupingMetre m;
    m.beat = RoundHalfEven(BeatLengthInTicks(pulses, valueCode));
    m.bar = RoundHalfEven(BarLengthInQuarters(pulses, valueCode) * kTicksPerQuarter);
    // Relies on the compound kinds being numbered after the simple ones.
    m.compound = pulses >= CompoundDuple;
    m.halfBars = pulses == SimpleQuadruple && valueCode == Quarter;
    m.wholeBarOfEighths = (pulses == SimpleDuple || pulses == SimpleTriple) && valueCode == Quarter;
    return m;
}

int BeamUnit(const GroupingMetre& metre) {
    if (metre.compound || metre.beat >= kTicksPerQuarter) return metre.beat;
    // A 4/8 bar is two quarters, so the unit is a quarter; a 3/8 bar leaves half a quarter over,
    // so the unit is the whole bar.
    return metre.bar % kTicksPerQuarter == 0 ? kTicksPerQuarter : metre.bar;
}

int BeamPiece(const GroupingMetre& metre) {
    const int unit = BeamUnit(metre);
    if (unit > metre.beat) return metre.beat;
    if (metre.compound && metre.beat / 3 >= kTicksPerQuarter) return kTicksPerQuarter;
    return 0;
}

bool SyncopationAsOneNote(int beat, bool compound, int at, int ticks) {
    // Counting in eighths in 4/4, a quarter at 1 passes (1 / 2 = 0, even), but one at 3 fails (3 /
    // 2 = 1, odd) because it would hide the middle of the bar.
    return !compound && beat > 0 && ticks == beat && at % beat == beat / 2 && (at / beat) % 2 == 0;
}

std::vector<bool> GroupedAgainstTheBeat(const GroupingMetre& metre, const std::vector<GroupedNote>& notes) {
    return GroupingJudge(metre, notes).Judge();
}

}  // namespace tq
