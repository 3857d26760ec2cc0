#pragma once
// The screen's usable area and the frames the window manager draws around
// top-level windows. Tests may pretend any screen.
#include <QMargins>
#include <QRect>
#include <QSizeF>

class QWidget;

namespace tq {

// The screen the program's places are laid out for, 1024 x 768 pixels, in
// twips: the palettes' designed places are measured on it, the open and
// short scores need all of its height, and it stands in for a screen the
// platform cannot name.
constexpr double kReferenceScreenWidth = 15360;
constexpr double kReferenceScreenHeight = 11520;

// The usable area of the screen (without panels), in pixels of screen
// coordinates.
QRect AvailableScreen();
// Overrides the usable area (an empty rectangle restores the real screen).
void SetAvailableScreen(const QRect& pixels);

// The size of the usable area in twips.
QSizeF ScreenSizeTwips();
// Overrides the usable area with one of this size at the screen's origin
// (an empty size restores the real screen).
void SetScreenSizeTwips(const QSizeF& size);

// The frame (title bar and borders) a window manager typically draws, as
// far as the program must reserve room for it before a window has been
// shown; no smaller than the common themes draw.
QMargins TypicalFrameMargins();
// The frame of a top-level window: what the window manager drew around it
// once it has shown it with a title bar, else the typical frame.
QMargins FrameMarginsOf(const QWidget& window);

}  // namespace tq
