#pragma once
// The rows of one-chord bars that the triad and seventh lessons lay out from
// their templates: bar k stands kChordBarWidth right of bar k - 1, the first
// bar holds only the clef on a short staff, and the staves after it start
// kClefBarShortening left of their bar so that they join the clef's staff.

namespace tq {

inline constexpr double kChordBarWidth = 1800;       // twips from one bar to the next
inline constexpr double kChordClefStaffWidth = 795;  // the clef bar's short staff
inline constexpr double kClefBarShortening = 1000;
// A bar line closes its bar this far past the bar's template place.
inline constexpr double kChordBarLineInset = 230;

}  // namespace tq
