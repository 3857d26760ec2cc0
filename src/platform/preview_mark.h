#pragma once
// A preview control draws what the next press would do (a grey copy of a
// symbol as the press would leave it): it is no item of the lesson and tells
// nothing. A tool tip looks through previews, and through the veils they
// draw over the symbols they stand for, to the item drawn under the pointer
// as it stands.
#include <QWidget>

namespace tq {

void MarkAsPreview(QWidget& w);
bool IsPreview(const QWidget& w);

}  // namespace tq
