#pragma once
// An item's sentence ("a) F♯ as the Dominant of ...", "Tonic triad of ...")
// is written piece by piece at the places the lesson gives; where our fonts
// draw a piece wider than its place allows, the next piece follows it instead
// so no words stand on each other. Nothing grades these places.
#include "platform/basic_controls.h"
#include "symbols/music_key.h"

namespace tq {

// The least gap between two pieces of a sentence that follow on.
inline constexpr double kWordSpace = 60;

// `piece` stands at `place` or right of `previousRight`, whichever lies
// further right.
void FollowOn(Control& piece, double place, double previousRight);

// The right edge of what a piece draws.
double RightOf(const Label& label);
double RightOf(const MusicKey& key);

}  // namespace tq
