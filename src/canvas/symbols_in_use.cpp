#include "canvas/symbols_in_use.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "common/state.h"

namespace tq {

namespace {

void UnloadWhole(ControlArrayBase* arr) {
    if (!arr) return;
    for (int i = arr->UBound(); i >= 1; --i) arr->Unload(i);
}

void ClearByColumn(ControlArrayBase* arr, int column) {
    if (arr)
        for (int i : InUseIndexes(*arr, column)) arr->Unload(i);
    for (int i = 1; i <= kMaxSymbolIndex; ++i) g.SymbolInUse(i, column) = false;
}

// The first `byColumn` arrays are cleared by columns 1, 2, ...; the rest are
// unloaded whole.
void Clear(int byColumn, std::initializer_list<ControlArrayBase*> arrays) {
    int k = 0;
    for (ControlArrayBase* arr : arrays) {
        ++k;
        if (k <= byColumn)
            ClearByColumn(arr, k);
        else
            UnloadWhole(arr);
    }
}

}  // namespace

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

void UnloadSymbols1(ControlArrayBase* a1, ControlArrayBase* a2, ControlArrayBase* a3, ControlArrayBase* a4,
                    ControlArrayBase* a5, ControlArrayBase* a6, ControlArrayBase* a7) {
    Clear(1, {a1, a2, a3, a4, a5, a6, a7});
}

void UnloadSymbols2(ControlArrayBase* a1, ControlArrayBase* a2, ControlArrayBase* a3, ControlArrayBase* a4,
                    ControlArrayBase* a5, ControlArrayBase* a6, ControlArrayBase* a7, ControlArrayBase* a8,
                    ControlArrayBase* a9, ControlArrayBase* a10) {
    Clear(2, {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10});
}

void UnloadSymbols3(ControlArrayBase* a1, ControlArrayBase* a2, ControlArrayBase* a3, ControlArrayBase* a4,
                    ControlArrayBase* a5, ControlArrayBase* a6, ControlArrayBase* a7, ControlArrayBase* a8,
                    ControlArrayBase* a9, ControlArrayBase* a10) {
    Clear(3, {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10});
}

void UnloadSymbols5(ControlArrayBase* a1, ControlArrayBase* a2, ControlArrayBase* a3, ControlArrayBase* a4,
                    ControlArrayBase* a5, ControlArrayBase* a6, ControlArrayBase* a7, ControlArrayBase* a8,
                    ControlArrayBase* a9, ControlArrayBase* a10, ControlArrayBase* a11, ControlArrayBase* a12,
                    ControlArrayBase* a13, ControlArrayBase* a14, ControlArrayBase* a15) {
    Clear(5, {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15});
}

void UnloadSymbols7(ControlArrayBase* a1, ControlArrayBase* a2, ControlArrayBase* a3, ControlArrayBase* a4,
                    ControlArrayBase* a5, ControlArrayBase* a6, ControlArrayBase* a7, ControlArrayBase* a8,
                    ControlArrayBase* a9, ControlArrayBase* a10, ControlArrayBase* a11, ControlArrayBase* a12,
                    ControlArrayBase* a13, ControlArrayBase* a14, ControlArrayBase* a15) {
    Clear(7, {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15});
}

void UnloadSymbolsEx(ControlArrayBase& a1, ControlArrayBase& a2, ControlArrayBase& a3, ControlArrayBase& a4) {
    UnloadWhole(&a1);
    UnloadWhole(&a2);
    UnloadWhole(&a4);
    for (int i : InUseIndexes(a3, 1)) {
        if (!a3.IsLoaded(i)) continue;
        g.SymbolInUse(i, 1) = false;
        a3.Unload(i);
    }
}

}  // namespace tq
