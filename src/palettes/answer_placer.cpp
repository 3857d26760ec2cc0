/*
 * Puts a new element on the first candidate line that is still unoccupied. PlaceOnFreeLine makes
 * every check before its first write, so a refused call leaves the in-use table and the array as
 * they were. FreeLineLeft shares the room and line tests.
 */
#include "palettes/answer_placer.h"

#include <algorithm>
#include <cmath>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "platform/basic_controls.h"
#include "platform/control_array.h"

namespace tq {
namespace {

// The in-use table has rows up to kMaxSymbolIndex; higher indexes are never
// in use and never free.
bool FlaggedInUse(int index, int column) { return index >= 1 && index <= kMaxSymbolIndex && g.SymbolInUse(index, column); }

bool RoomLeft(const ControlArrayBase& elements, const PlaceRule& rule) {
    if (elements.UBound() < rule.roomLimit) return true;
    for (int k = std::max(rule.firstLine, 1); k <= std::min(rule.lastLine, kMaxSymbolIndex); ++k)
        if (!FlaggedInUse(k, rule.column)) return true;
    return false;
}

bool Taken(const ControlArrayBase& elements, const Line& c, const PlaceRule& rule) {
    // An element in a slot above n is not looked at, so its line counts as free.
    const int last = std::min(rule.n, elements.UBound());
    for (int d = 1; d <= last; ++d)
        if (FlaggedInUse(d, rule.column) && elements.IsLoaded(d) && rule.stands(elements.Element(d), c)) return true;
    return false;
}

const Line* FreeLine(const ControlArrayBase& elements, const ControlArray<Line>& lines, const PlaceRule& rule) {
    // Starting no lower than 1 keeps element 0 from being offered.
    for (int c = std::max(rule.firstLine, 1); c <= rule.lastLine; ++c) {
        if (!lines.IsLoaded(c)) continue;
        if (!Taken(elements, lines(c), rule)) return &lines(c);
    }
    return nullptr;
}

}  // namespace

// Negative values go down, not toward zero: FloorTo(-10, 30) is -30.
double FloorTo(double v, double grid) { return grid * std::floor(v / grid); }

Placed PlaceOnFreeLine(ControlArrayBase& elements, const ControlArray<Line>& lines, const PlaceRule& rule) {
    if (rule.column < 1 || rule.column >= SymbolTable::kColumns) return {};
    if (!RoomLeft(elements, rule)) return {};
    const Line* line = FreeLine(elements, lines, rule);
    if (!line) return {};
    const int k = FreeSymbolIndex(elements, rule.column);
    // With slotLimit and n = 5, slot 6 is refused; Taken would not see an element there.
    if (k == 0 || (rule.slotLimit && k > rule.n)) return {};
    g.SymbolInUse(k, rule.column) = true;
    ++g.nAnswersPlaced;
    return {&elements.LoadElement(k), line, k};
}

bool FreeLineLeft(const ControlArrayBase& elements, const ControlArray<Line>& lines, const PlaceRule& rule) {
    return rule.column >= 1 && rule.column < SymbolTable::kColumns && RoomLeft(elements, rule) &&
           FreeLine(elements, lines, rule) != nullptr;
}

}  // namespace tq
