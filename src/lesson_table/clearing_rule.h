#pragma once
// What leaving a lesson clears: the part of a lesson's row that names the
// arrays its exercises fill, those cleared by their in-use column first, then
// those unloaded whole.
#include <vector>

namespace tq {

// The control arrays of the lesson frame (and the note-grouping check boxes).
enum class ArrayId {
    None,  // no array: the column's flags alone are cleared
    StaffLines, StaffLines2, ClefSymbol, ClefSymbol2, KeySign, AccidentalSymbol, ChordSymbol, ChordRoman,
    PhraseMark, BeamFlag, Bar, tmMeter, NoteSymbol, NoteSymbol2,
    lblLetter, lblLetter2, lblMusic, lblAs, lblPunc, lblResult, LineBase, lnLeger, lnThird, shpRect, chkGroup,
};

// An in-use column and the array whose elements it flags.
struct ClearedColumn {
    int column = 0;
    ArrayId array = ArrayId::None;
};

// In order: for each column, the array's elements flagged in it are unloaded
// and the column's flags cleared; then every element of the `whole` arrays.
// The default clears nothing.
struct ClearingRule {
    std::vector<ClearedColumn> columns{};
    std::vector<ArrayId> whole{};
};

}  // namespace tq
