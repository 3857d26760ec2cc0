#pragma once
// How the rests of lessons 82, 84 and 89 are judged: the value a rest must
// have at its place in the beat, and the left-to-right pass over a staff's
// notes and rests that applies it bar by bar.
#include <functional>
#include <vector>

#include "platform/control_array.h"
#include "symbols/metre.h"
#include "symbols/note.h"

namespace tq {

// A time signature as the rest rules read it: its kind (Pulses 1..6, 4..6
// compound), its beat unit (noteValue 1 half .. 4 sixteenth) and the bar
// and beat lengths in ticks.
struct RestMetre {
    int kind = 0;
    int unit = 0;
    int barLength = 0;
    int beatLength = 0;
    bool Compound() const { return kind > 3; }
};
RestMetre RestMetreOf(int kind, int unit);
RestMetre RestMetreOf(const Metre& metre);

// Which table of values the rests are held to. Lesson 89 has no row for
// places off the sixteenth grid of a compound beat: there, too, a rest off
// the eighth grid must be a sixteenth (512 ticks).
enum class RestTable { Full, NoFinestRow };

// A rest whose silence runs on past any value a place asks for.
constexpr int kNoSilenceLimit = 1 << 30;

// Where a rest stands: `offset` ticks into its beat, `barPosition` ticks
// into its bar (-1: not known), after a rest of `previousRest` ticks (0 after
// a note or at a bar's start), with `silence` ticks from its start to the
// next note or the bar's end.
struct RestPlace {
    int offset = 0;
    int previousRest = 0;
    int silence = kNoSilenceLimit;
    int barPosition = -1;
};

// Whether a rest of `value` ticks has the value its place asks for. Where
// the silence is shorter than that value, the place asks for the longest
// plain value the silence holds; in simple time a rest longer than the beat
// starts on a multiple of its own length from the bar's start.
bool RestValueKept(const RestMetre& metre, const RestPlace& place, int value, RestTable table = RestTable::Full);
bool RestValueKept(const RestMetre& metre, int offset, int value, int previousRest,
                   RestTable table = RestTable::Full);

// One pass over the symbols `order` (NoteSymbol indexes, left to right).
// Every rest judged is checked with RestValueKept; once a rest of a bar
// breaks the rule, it and the bar's later judged rests turn red with
// "Incorrect rest values." and the bar is no longer valid. `barCompleted`
// runs at each whole bar with the number of bars completed and whether the
// bar's rests kept the rule.
struct RestPassOptions {
    RestTable table = RestTable::Full;
    // A rest is judged, and moves the place in the beat, only when a rest
    // follows it (lesson 89: the rest that completes a bar, or that stands
    // before the given note, is free).
    bool onlyBeforeRest = false;
};
struct RestPassEnd {
    long total = 0;  // ticks of every symbol passed
    int barsCompleted = 0;
};
RestPassEnd PassOverRests(ControlArray<tq::Note>& objNote, const std::vector<int>& order, const RestMetre& metre,
                          const RestPassOptions& options,
                          const std::function<void(int barsCompleted, bool barValid)>& barCompleted);

// The indexes of `objNote` that `take` accepts among the loaded elements in
// the note column, ordered by Left; each is set black with no tool tip, the
// given notes as well as the rests, since the pass and the bar checks may
// mark either.
std::vector<int> RestPassOrder(ControlArray<tq::Note>& objNote, const std::function<bool(const tq::Note&)>& take);

// The bar check of both rest lessons over a bar's `members`: they are set
// black, symbols stacked at one time (same RhythmicOffset and value) count
// once, a half starting on the third quarter (RhythmicOffset 6144) fails
// red, and the counted values must make exactly one bar of the metre, else
// every member turns red. A red member carries `reason`.
bool CheckRestBar(ControlArray<tq::Note>& objNote, const std::vector<int>& members, int kind, int unit,
                  const QString& reason);

}  // namespace tq
