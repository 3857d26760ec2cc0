#include "canvas/symbols_in_use.h"

#include <algorithm>
#include <vector>

#include "common/state.h"

namespace tq {

std::vector<int> InUseIndexes(const ControlArrayBase& arr, int column) {
    std::vector<int> indexes;
    const int last = std::min(arr.UBound(), kMaxSymbolIndex);
    for (int i = 1; i <= last; ++i)
        if (g.SymbolInUse(i, column)) indexes.push_back(i);
    return indexes;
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
