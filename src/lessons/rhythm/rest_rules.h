#pragma once
// How the rests of lessons 82, 84 and 89 are judged: the value a rest must
// have at its place in the beat, and the checks of one bar's notes and
// rests, each bar counted from its own bar line.
#include <QString>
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
// starts on a multiple of its own length from the bar's start; in compound
// time a rest runs past its beat only as two whole beats from the first or
// the third beat of a bar of four.
bool RestValueKept(const RestMetre& metre, const RestPlace& place, int value, RestTable table = RestTable::Full);
bool RestValueKept(const RestMetre& metre, int offset, int value, int previousRest,
                   RestTable table = RestTable::Full);

// The indexes of `objNote` that `take` accepts among the loaded elements in
// the note column, ordered by Left; each is set black with no tool tip, the
// given notes as well as the rests, since the rule and the bar check may
// mark either.
std::vector<int> RestPassOrder(ControlArray<tq::Note>& objNote, const std::function<bool(const tq::Note&)>& take);

// Judges the rests of one bar, `bar` holding its symbols in time order from
// the bar's start: each rest by RestValueKept at its own place, counted from
// its own bar line, so that what another bar holds never moves it. Once a
// rest breaks the rule, it and the bar's later rests turn red with
// "Incorrect rest values.". True when every rest kept the rule.
bool RestsKeptInBar(ControlArray<tq::Note>& objNote, const std::vector<int>& bar, const RestMetre& metre,
                    RestTable table = RestTable::Full);

// The bar check of the rest lessons over a bar's `members` in time order:
// they are set black, a half that starts on the second quarter (and so
// hides the bar's middle) fails red, and their values must make exactly one
// bar of the metre, else every member turns red. A red member carries
// `reason`. Where each member stands is counted from the bar's start, never
// read from how the symbols were added.
bool CheckRestBar(ControlArray<tq::Note>& objNote, const std::vector<int>& members, const RestMetre& metre,
                  const QString& reason);

}  // namespace tq
