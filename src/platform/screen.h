#pragma once
// The size of the screen's usable area in twips. Tests may pretend a smaller
// screen.
#include <QSizeF>

namespace tq {

QSizeF ScreenSizeTwips();
// Overrides the size (an empty size restores the real screen).
void SetScreenSizeTwips(const QSizeF& size);

}  // namespace tq
