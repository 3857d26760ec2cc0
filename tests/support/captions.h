#pragma once
// Checks that a window shows every caption whole: each text fits its
// control, and each control lies inside the parents that clip it.
#include <QStringList>

class QWidget;

namespace tqtest {

// Descriptions of the captions under `root` (the window itself included)
// that do not show whole; empty when all do. Controls hidden from `root`
// are not looked at.
QStringList CutCaptions(QWidget* root);

}  // namespace tqtest
