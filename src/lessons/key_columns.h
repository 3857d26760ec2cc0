#pragma once
// The answer grid of the lessons that ask every key holding a given item
// (49: an interval, 65: a triad): items A, B and C over the staff, and under
// column labels A, B and C three columns of rows "numeral of key". The
// palettes put a numeral on a row at Left = X1, Top = Y1 - 330 and a key
// name at Left = X1 + 1000, Top = Y1 - 300; a tile anywhere else stands on
// no row. A click on a column label picks the column the palettes fill next.
#include "platform/basic_controls.h"
#include "platform/control_array.h"
#include "symbols/music_key.h"

namespace tq {

class frmTonquill;

// Whether a tile stands on the row where the palettes put a key name
// (`keyName`) or a numeral.
bool StandsOnKeyRow(const MusicKey& tile, const Line& row, bool keyName);

// Whether a key name stands on the row of a numeral: 30 twips lower.
bool KeyNameBesideNumeral(const MusicKey& keyName, const MusicKey& numeral);

// Key names start major: the Letter Names palette's Major button pressed,
// Minor released, and the key-name template major.
void StartKeyNamesMajor(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol);

// Loads the item labels lblMusic 1-3 over the items (raised `itemRise`
// over the template) and the column labels 4-6, column A blue; then the
// rows, LineBase and lblAs 1 .. 3 x `rowsPerColumn`, column by column.
void LayOutKeyColumns(ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase, ControlArray<Label>& lblAs,
                      int rowsPerColumn, double itemRise);

}  // namespace tq
