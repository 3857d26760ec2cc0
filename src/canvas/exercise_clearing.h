#pragma once
// Clearing an exercise through the table of symbols in use: each array the
// exercise flags is named with its in-use column, and the arrays that belong
// to the exercise as a whole are unloaded whole.
#include <initializer_list>
#include <span>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "platform/control_array.h"

namespace tq {

// An in-use column and the array whose elements it flags. A column named
// without an array only has its flags cleared, so nothing an earlier exercise
// flagged there carries over.
struct InUseColumn {
    int column;
    ControlArrayBase* array = nullptr;
};

// For each column in turn: unloads the array's elements flagged in it, then
// clears the column's flags 1..kMaxSymbolIndex. Then unloads every element
// but the template of each array of `whole` (a null array is skipped).
inline void ClearInUse(std::span<const InUseColumn> columns, std::span<ControlArrayBase* const> whole) {
    for (const InUseColumn& c : columns) {
        if (c.array)
            for (int i : InUseIndexes(*c.array, c.column)) c.array->Unload(i);
        for (int i = 1; i <= kMaxSymbolIndex; ++i) g.SymbolInUse(i, c.column) = false;
    }
    for (ControlArrayBase* arr : whole)
        if (arr)
            for (int i = arr->UBound(); i >= 1; --i) arr->Unload(i);
}

inline void ClearExercise(std::initializer_list<InUseColumn> columns,
                          std::initializer_list<ControlArrayBase*> whole = {}) {
    ClearInUse({columns.begin(), columns.size()}, {whole.begin(), whole.size()});
}

}  // namespace tq
