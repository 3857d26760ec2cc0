#pragma once
// The program's window icon.
#include <QIcon>

namespace tq {

// The icon drawn from its SVG once, at the sizes window managers show. Every
// window made under the main window (palettes, dialogs) inherits it, and on
// X11 each new window converts every size of its icon; fixed pixmaps keep
// that cheap, where the scalable icon would be drawn again up to 128 pixels
// for every palette a lesson opens.
QIcon AppIcon();

}  // namespace tq
