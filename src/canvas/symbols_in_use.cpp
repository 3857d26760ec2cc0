/*
 * Answers questions about the flags in the shared state g by scanning them index by index. The
 * ascending list from InUseIndexes feeds both the front-to-back ordering and the stepping of
 * g.nCurrentCtl, and both rely on its order. No flag is set here, so FreeSymbolIndex reserves
 * nothing: until the caller flags or loads the index, a second call returns it again.
 */
#include "canvas/symbols_in_use.h"

#include <algorithm>
#include <vector>

#include "common/state.h"
#include "platform/control.h"

namespace tq {

std::vector<int> InUseIndexes(const ControlArrayBase& arr, int column) {
    std::vector<int> indexes;
    const int last = std::min(arr.UBound(), kMaxSymbolIndex);
    for (int i = 1; i <= last; ++i)
        if (g.SymbolInUse(i, column)) indexes.push_back(i);
    return indexes;
}

std::vector<int> InUseFrontFirst(const ControlArrayBase& arr, int column) {
    return FrontFirst(arr, InUseIndexes(arr, column));
}

std::vector<int> FrontFirst(const ControlArrayBase& arr, std::vector<int> indexes) {
    // A container keeps its children bottom to top: the later in its list,
    // the nearer the front. An element not loaded stands nowhere (-1).
    std::vector<qsizetype> depth(indexes.size(), -1);
    for (size_t k = 0; k < indexes.size(); ++k) {
        if (!arr.IsLoaded(indexes[k])) continue;
        Control& c = arr.Element(indexes[k]);
        if (const QWidget* frame = c.parentWidget()) depth[k] = frame->children().indexOf(&c);
    }
    std::vector<size_t> order(indexes.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Stability keeps the unloaded elements, all at depth -1, in their incoming order: indexes 1,
    // 2, 3 with depths -1, 4, 7 become 3, 2, 1.
    std::stable_sort(order.begin(), order.end(), [&depth](size_t a, size_t b) { return depth[a] > depth[b]; });
    std::vector<int> sorted;
    sorted.reserve(indexes.size());
    for (size_t k : order) sorted.push_back(indexes[k]);
    return sorted;
}

int FreeSymbolIndex(const ControlArrayBase& arr, int column, int limit) {
    const int last = std::min({arr.UBound() + 1, limit, kMaxSymbolIndex});
    for (int i = 1; i <= last; ++i)
        if (!g.SymbolInUse(i, column) && !arr.IsLoaded(i)) return i;
    return 0;
}

int NextControl(const ControlArrayBase& objCtl, int nCtlType) {
    int lowest = 0;
    for (int i : InUseIndexes(objCtl, nCtlType)) {
        if (!objCtl.IsLoaded(i)) continue;
        // The list ascends, so the first loaded index above the current one is the next: with 2,
        // 4, 7 in use, 4 steps to 7, then 7 wraps to 2.
        if (i > g.nCurrentCtl) {
            g.nCurrentCtl = i;
            return i;
        }
        if (lowest == 0) lowest = i;
    }
    // Past the last one in use: back to the lowest, or 0 when none is.
    g.nCurrentCtl = lowest;
    return lowest;
}

void SetMouseDown(bool fMouseDown) { g.fMouseIsDown = fMouseDown; }

}  // namespace tq
