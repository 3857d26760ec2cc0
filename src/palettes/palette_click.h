#pragma once
// The click handler every palette shares: the pointer step (a tool click ends
// erase mode and, in the lessons that place with it, arms the cross pointer),
// the release of the other palettes' tools, the release of the time-signature
// tool, the palette's own key dispatch (the Eraser keys toggle erase mode by
// rule A or B), and the end steps. Each handler's lists and steps are one row
// of a table; a palette's own work plugs in as its key dispatch.
#include <QString>

namespace tq {

class LessonFrame;
class PaletteToolbar;
enum class PaletteId;

// A palette's own work for a clicked key; for its Eraser key it runs after
// the shared handler has toggled erase mode. `tbr` is the clicked palette's
// toolbar. A palette whose row names no dispatch only toggles its Eraser.
using KeyDispatch = void (*)(LessonFrame& frm, PaletteToolbar& tbr, const QString& key);

// The click on the button with this key of a toolbar palette.
void PaletteButton_Click(LessonFrame& frm, PaletteId palette, const QString& key);

// The click on a disabled button of a toolbar palette. It gives no tool, and
// it leaves none of the earlier ones armed either: the tools a click of that
// palette would release are released, its own too (the letter palette keeps
// its mode), the time-signature tool is put down and the pointers go back to
// the default, so the next press on the staff writes nothing the student did
// not choose (a sharp where the double sharp was asked for).
void PaletteDisabledButton_Click(LessonFrame& frm, PaletteId palette);

// The release step of a palette's handler (the time-signature preview's
// included): the buttons of the palettes its row names are set unpressed,
// each from index 1 to its count (the letter palette's Major and Minor kept);
// palettes that do not exist are created hidden for it.
void ReleaseOtherPalettes(LessonFrame& frm, PaletteId palette);

}  // namespace tq
