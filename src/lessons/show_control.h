#pragma once
// Lesson layouts place hidden template controls, then show the ones an
// exercise uses in front of the rest.
#include "platform/control.h"

namespace tq {

// Shows the control (or hides it when `visible` is false) and brings it to
// the front.
inline void ShowInFront(Control& c, bool visible = true) {
    c.Visible = visible;
    c.ZOrder(0);
}

}  // namespace tq
