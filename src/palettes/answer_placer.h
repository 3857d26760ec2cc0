#pragma once
// The one placing procedure behind every palette button that puts its answer
// at once on the next free answer line: a text tile, a key name or a
// numeral. The callers (answer_tiles.h, answer_keys.h) give the rules that
// tell their kinds apart; this file does the steps they share.
#include <functional>

namespace tq {

class Control;
class ControlArrayBase;
class Line;
template <class T>
class ControlArray;

// How one call looks for its line and its slot.
struct PlaceRule {
    int n = 0;                 // the answer lines: 1..n (element d of the array is read only up to n too)
    int firstLine = 1;         // the candidate lines, tried in order
    int lastLine = 0;
    int roomLimit = 0;         // the call goes on while the array's highest index is below this ...
    bool slotLimit = false;    // ... a new element may not take a slot above n
    int column = 0;            // the in-use column of the elements
    // Whether element d (in use in the column) stands on line c.
    std::function<bool(const Control& d, const Line& c)> stands;
};

// What a successful call placed: the new element (loaded as a hidden copy of
// the template, in use in the rule's column) and the line it belongs on.
struct Placed {
    Control* element = nullptr;
    const Line* line = nullptr;
    int index = 0;
};

// Runs the room test, finds the first candidate line on which no element in
// use stands, takes the first free slot (neither in use nor loaded), marks it
// and loads the element there. Nothing changes and `element` is null when
// there is no room, no free candidate line, or no allowed slot. Candidate
// lines that are not loaded are passed over.
Placed PlaceOnFreeLine(ControlArrayBase& elements, const ControlArray<Line>& lines, const PlaceRule& rule);

// Whether PlaceOnFreeLine would find a line for the rule (the room test and
// a free candidate line; the slot is not looked for). Changes nothing.
bool FreeLineLeft(const ControlArrayBase& elements, const ControlArray<Line>& lines, const PlaceRule& rule);

// v floored to a multiple of `grid` (the largest multiple not above v).
double FloorTo(double v, double grid);

}  // namespace tq
