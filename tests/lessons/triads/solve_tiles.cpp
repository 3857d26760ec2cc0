/*
 * Places answer tiles straight into the form's control arrays, without going through a palette;
 * each tile claims a free index in its column, is loaded there and is set 300 above its answer
 * line.
 */
#include "lessons/triads/solve_tiles.h"

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace tqtest {

using namespace tq;

void SolveTriadLessonTest::RootTile(int m, int letter, int accidental, bool minor) {
    const int i = FreeSymbolIndex(frm.ChordSymbol, 1);
    // Claimed at once, so a second tile in this column gets another index.
    g.SymbolInUse(i, 1) = true;
    MusicKey& tile = frm.ChordSymbol.Load(i);
    // The key is looked up for the plain letter: B flat major keeps B major's KeyScale, 5, and the
    // flat lives in ForcedAccidental alone.
    const int natural = PitchOfLetter(letter, accNone);
    tile.KeyScale = minor ? KeySignatureOfMinor(natural, LetterName(letter))
                          : KeySignatureOfMajor(natural, LetterName(letter));
    tile.ScaleMode = minor ? 1 : 0;
    tile.RomanNumber = 0;
    tile.ForcedAccidental = accidental;
    // Root and kind lines start at the same X, so either gives Left; Top must come from lnLeger,
    // the root row.
    tile.Left = frm.LineBase(m).X1;
    tile.Top = frm.lnLeger(m).Y1 - 300;
    tile.Visible = true;
}

Label& SolveTriadLessonTest::WordTile(ControlArray<Label>& tiles, int column, double left, double top,
                                      const QString& caption) {
    const int i = FreeSymbolIndex(tiles, column);
    g.SymbolInUse(i, column) = true;
    Label& tile = tiles.Load(i);
    tile.Caption = caption;
    tile.Left = left;
    tile.Top = top;
    tile.Visible = true;
    return tile;
}

Label& SolveTriadLessonTest::KindTile(int m, const QString& caption) {
    return WordTile(frm.lblAs, 3, frm.lnLeger(m).X1 + 300, frm.LineBase(m).Y1 - 300, caption);
}

Label& SolveTriadLessonTest::PositionTile(int m, const QString& caption) {
    return WordTile(frm.lblMusic, 4, frm.lnThird(m).X1, frm.lnThird(m).Y1 - 300, caption);
}

}  // namespace tqtest
