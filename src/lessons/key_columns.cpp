/*
 * Lays out three columns of answer rows with their labels, and tells whether a tile stands on a
 * given row. Everything is placed relative to the element 0 templates, so these must have their
 * positions before LayOutKeyColumns runs. The tile tests compare positions exactly, using the
 * rises and the inset below, so those constants must agree with the places where tiles are put.
 */
#include "lessons/key_columns.h"

#include <array>

#include "common/colors.h"
#include "lessons/show_control.h"
#include "palettes/letter_palette.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr double kNumeralRise = 330;  // a numeral on a row stands this far above the line
constexpr double kKeyNameRise = 300;      // a key name on a row
constexpr double kKeyInset = 1000;
constexpr double kColumnLabelRise = 200;
constexpr double kGridLeft = 3300;
constexpr double kKeyColumnStep = 3000;
constexpr double kKeyRowStep = 500;
constexpr int kKeyColumnCount = 3;

// The item labels over the staff and the column labels over the grid:
// caption, Left from the label template, and whether it labels a column.
struct LabelPlace {
    const char* caption;
    double left;
    bool column;
};
constexpr std::array<LabelPlace, 6> kColumnLabels = {{
    {"A)", 0, false},
    {"B)", 1000, false},
    {"C)", 2000, false},
    {"A)", 4400, true},
    {"B)", 7400, true},
    {"C)", 10400, true},
}};
// Counts from 1 like lblMusic, and must stay the index of the first column entry in the table
// above.
constexpr int kFirstColumnLabel = 4;

}  // namespace

// A row with Y1 = 2000 takes a numeral at Top 1670 and a key name at Top 1700; there is no
// tolerance.
bool StandsOnKeyRow(const MusicKey& tile, const Line& row, bool keyName) {
    return tile.Left.v() == row.X1 + (keyName ? kKeyInset : 0) &&
           tile.Top.v() == row.Y1 - (keyName ? kKeyNameRise : kNumeralRise);
}

// Compares heights only: the three columns share their row heights, so a match does not prove that
// both tiles are in one column.
bool KeyNameBesideNumeral(const MusicKey& keyName, const MusicKey& numeral) {
    return keyName.Top.v() == numeral.Top + (kNumeralRise - kKeyNameRise);
}

void StartKeyNamesMajor(frmTonquill& frm, ControlArray<MusicKey>& ChordSymbol) {
    LetterPalette(frm).SetfMajor(true);
    PressButton(frm, PaletteId::LetterNames, frmFloatingToolbar::kMajorButton);
    ReleaseButton(frm, PaletteId::LetterNames, frmFloatingToolbar::kMinorButton);
    ChordSymbol(0).ScaleMode = 0;
}

void LayOutKeyColumns(ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase, ControlArray<Label>& lblAs,
                      int rowsPerColumn, double itemRise) {
    for (int i = 1; i <= static_cast<int>(kColumnLabels.size()); ++i) {
        const LabelPlace& place = kColumnLabels[static_cast<size_t>(i - 1)];
        Label& label = lblMusic.Load(i);
        label.Caption = QString::fromLatin1(place.caption);
        label.Top = lblMusic(0).Top - (place.column ? kColumnLabelRise : itemRise);
        label.Left = lblMusic(0).Left + place.left;
        if (i == kFirstColumnLabel) label.ForeColor = ActiveColor;
        ShowInFront(label);
    }
    for (int k = 1; k <= kKeyColumnCount * rowsPerColumn; ++k) {
        // With 5 rows per column, k = 7 gives column 1, row 1: 6300 twips right of the template
        // and 500 below it.
        const int column = (k - 1) / rowsPerColumn;
        const int row = (k - 1) % rowsPerColumn;
        const double across = kGridLeft + kKeyColumnStep * column;
        Line& line = LineBase.Load(k);
        line.SetEnds(LineBase(0).X1 + across, LineBase(0).Y1 + kKeyRowStep * row, LineBase(0).X2 + across,
                     LineBase(0).Y2 + kKeyRowStep * row);
        ShowInFront(line);
        Label& of = lblAs.Load(k);
        of.Left = lblAs(0).Left + across;
        of.Top = lblAs(0).Top + kKeyRowStep * row;
        ShowInFront(of);
    }
}

}  // namespace tq
