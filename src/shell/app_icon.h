#pragma once
// The program's window icon.
#include <QIcon>

namespace tq {

// The icon at the sizes window managers show, in fixed pixmaps. Every window
// made under the main window (palettes, dialogs) inherits it, and on X11 each
// new window converts every size of its icon; fixed pixmaps keep that cheap,
// where the scalable icon would be drawn again up to 128 pixels for every
// palette a lesson opens.
//
// The sizes are app.svg drawn beforehand (app_icon.rgba beside it), which
// spares parsing and drawing the SVG, or decoding a picture file, while the
// main window is built. Where the screen scales pixels the drawing is made at
// that scale, so there the SVG is drawn as the program starts.
QIcon AppIcon();

// The sizes drawn beforehand, in the order app_icon.rgba holds them.
inline constexpr int kAppIconSides[] = {16, 24, 32, 48, 64};

}  // namespace tq
