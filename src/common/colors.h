#pragma once
// The colours that grading and selection put on symbols.
#include "platform/colors.h"

namespace tq {

constexpr OleColor ErrorColor = RGB(255, 0, 0);     // a wrong or missing item
constexpr OleColor SelectColor = RGB(255, 0, 255);  // notes selected for beaming and tuplets
constexpr OleColor ActiveColor = RGB(0, 0, 255);    // the column filled next; the final bar line while it grades
constexpr OleColor PreviewColor = RGB(150, 150, 150);  // the note a press will add, shown where it will stand

}  // namespace tq
