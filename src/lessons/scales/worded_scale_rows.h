#pragma once
// The rows of the scale lessons that name each scale in a sentence under
// its staff (29, 36): where the first staff and sentence stand and how far
// apart the rows are.
//
// A staff takes presses three leger lines beyond its outer lines. Below it,
// a note there with its sign, or the semitone slur under it, reaches 721
// twips past the bottom line; above it, a sign on such a note reaches 697
// past the top line and the slur over it 722. Each sentence keeps two
// pixels from that ink of the staff above and of the staff below, the first
// staff's stays inside the frame, and the three rows end above the palettes
// of a 768-pixel screen. Only a slur arched over a sign on the third leger
// line above reaches further (887 twips): rows with room for it as well
// would not fit that screen.
//
// The key-signature check reads a sign's step from whole multiples of 75
// twips counted from the frame's top, so every staff stands 15 twips past
// such a multiple, as the other scale lessons' staves do: the rows are a
// whole number of steps apart.

namespace tq {

inline constexpr double kWordedScaleStaffTop = 315;     // the first staff's Top; its top line 375 lower
inline constexpr double kWordedScaleCaptionTop = 2025;  // the first sentence's Top
inline constexpr double kWordedScaleRowStep = 2400;     // from one row to the next

}  // namespace tq
