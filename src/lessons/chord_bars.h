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

// What the chord lessons count by: the clef's element, the degrees of the
// tonic and the dominant, the dominant's third (raised in a minor key to the
// leading note), the chord-notes code of root position, the note palette's
// whole-note tool and the most notes a chord of the answer takes.
inline constexpr int kClefElement = 1;
inline constexpr int kTonic = 1;
inline constexpr int kDominant = 5;
inline constexpr int kRaisedThird = 4;
inline constexpr int kRootPosition = 21;
inline constexpr int kWholeNoteTool = 3;
inline constexpr int kChordLimit = 3;

}  // namespace tq
