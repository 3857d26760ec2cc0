#pragma once
// Symbols whose boxes overlap: the notes of a bar written close, a unison's
// two heads, key names side by side. The window system gives a press to the
// topmost box, which is often a neighbour's; these arrays' presses, hovers,
// drags and releases go instead to the symbol drawn under the pointer
// (SymbolPressedAt), a press's choice held until its release.
#include <vector>

#include "canvas/hit_tests.h"
#include "platform/control_array.h"

namespace tq {

class LessonFrame;

// One array of a group whose presses are shared out by ink: its elements,
// its handlers (wired already; they are wrapped), and how its elements are
// aimed at.
struct InkRoutedArray {
    ControlArrayBase* array = nullptr;
    IndexedMouseHandler* down = nullptr;
    IndexedMouseHandler* move = nullptr;
    IndexedMouseHandler* up = nullptr;
    PressCandidate (*candidate)(Control& element) = nullptr;
};

template <class T>
InkRoutedArray InkRouted(ControlArray<T>& array, PressCandidate (*candidate)(Control&)) {
    return {&array, &array.MouseDown, &array.MouseMove, &array.MouseUp, candidate};
}

// A note aimed at by what it draws (InkRects, a pixel round), reached in
// its head's column (where the note on top keeps a press), parted by its
// head's centre; any other control aimed at by its drawn pixels (a pixel
// round), reached in its own box (Left, Top, Width, Height: its widget may
// reach past it), parted by its box's centre; a key name or numeral (an
// element of a MusicKey array) the same, parted by the middle of its text.
PressCandidate NoteCandidate(Control& element);
PressCandidate DrawnCandidate(Control& element);
PressCandidate KeyNameCandidate(Control& element);

// Wraps the handlers of `group`'s arrays: a mouse event on element i of one
// of them is handled as the event, at the same point of the frame, on the
// element SymbolPressedAt chooses among all the group's shown elements.
void RouteMouseByInk(std::vector<InkRoutedArray> group);

}  // namespace tq
