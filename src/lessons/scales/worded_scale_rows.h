#pragma once
// The rows of the scale lessons that name each scale in a sentence under
// its staff (29, 36; the written scales of 17-33 below): where the first staff and sentence
// stand and how far apart the rows are.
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

// The rows of the scales written with a key name, most with a note value
// or a short sentence after it, under each staff (17, 20, and the scales
// written up and down: 18, 19, 21, 22, 24-28, 31-33). Below a staff, a head
// on the third leger line ends 1500.6 twips under the staff's Top, a sharp
// beside it 1621, the slur under it 1696, and a numeral under it (its ink
// two white pixels below the head, eight pixels tall) 1651; above the next
// staff a head on the third leger line starts 150.6 twips over that staff's
// Top. The sentence, 16 pixels of ink from 30 twips below its Top, stands
// 1710 below its staff's Top and the rows 2175 twips apart, so that two
// white pixels part it from all of these. The first staff stands high, its
// highest head still inside the frame, so that the three rows end where the
// palettes of a 1024 x 768 screen still find room between them and the
// status line. (A sign or a slur over a note on the third leger line above
// reaches further; rows with room for those as well would not fit such a
// screen.)
inline constexpr double kLabelledScaleStaffTop = 165;     // the first staff's Top
inline constexpr double kLabelledScaleCaptionTop = 1875;  // the first sentence's Top
inline constexpr double kLabelledScaleNumeralTop = 1440;  // the first row's numerals' Top
inline constexpr double kLabelledScaleRowStep = 2175;     // from one row to the next
// Lesson 20's sentence holds a sign, which reaches a pixel below the words'
// descenders: it stands a pixel higher, as no slur comes under its staff.
inline constexpr double kLabelledSignedCaptionTop = kLabelledScaleCaptionTop - 15;

}  // namespace tq
