#include "canvas/label_tiles.h"

#include <initializer_list>

#include "canvas/drag_drop.h"
#include "canvas/hit_tests.h"
#include "common/colors.h"
#include "common/state.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

using LineArray = ControlArray<Line> frmTonquill::*;
using TileArray = ControlArray<Label> frmTonquill::*;

// How the tiles of one array behave in a group of lessons.
struct TileRule {
    std::initializer_list<int> lessons;
    int eraseColumn;      // 0: the erase mode does not erase these tiles
    LineArray scanLines;  // the lines whose count bounds the scan for tiles left
    bool drag;            // a press picks the tile up, a move drags it
    LineArray dropLines;  // null: a release drops nothing
    int offset;           // of the dropped tile from the line's start
    bool repaint;         // the frame is repainted after the drop
    bool toFront;         // the dropped tile comes to the front
};

constexpr std::initializer_list<int> kIntervalLessons = {37, 39, 40, 41, 43, 44, 46, 47, 48, 52};

const TileRule kLetterRules[] = {
    {{1, 3}, 2, &frmTonquill::LineBase, true, &frmTonquill::LineBase, 0, true, false},
    {{5}, 2, &frmTonquill::LineBase, true, &frmTonquill::LineBase, 200, false, false},
    {kIntervalLessons, 1, &frmTonquill::LineBase, true, &frmTonquill::LineBase, 0, true, false},
};
const TileRule kAsRules[] = {
    {{57, 59}, 3, &frmTonquill::LineBase, true, &frmTonquill::LineBase, 300, true, false},
    {{67, 69}, 3, &frmTonquill::LineBase, true, &frmTonquill::LineBase, 0, true, false},
    {{72}, 3, &frmTonquill::LineBase, false, nullptr, 0, false, false},
};
const TileRule kMusicRules[] = {
    {{57, 59}, 4, &frmTonquill::lnThird, true, &frmTonquill::lnThird, 0, true, false},
    {{74, 78}, 3, &frmTonquill::lnThird, true, &frmTonquill::lnThird, 0, true, false},
    {{96, 97, 98}, 0, nullptr, true, &frmTonquill::LineBase, 0, true, true},
};
const TileRule kPuncRules[] = {
    {{64}, 3, &frmTonquill::LineBase, true, &frmTonquill::LineBase, 300, true, false},
    {{69}, 4, &frmTonquill::lnThird, true, &frmTonquill::lnThird, 300, true, false},
};

template <size_t N>
const TileRule* RuleFor(const TileRule (&rules)[N]) {
    for (const TileRule& r : rules)
        for (int l : r.lessons)
            if (l == g.nLesson) return &r;
    return nullptr;
}

bool IsIntervalLesson() {
    for (int l : kIntervalLessons)
        if (l == g.nLesson) return true;
    return false;
}

// A press in the erase mode removes the tile; the mode ends when no tile of
// the column is left among the indexes the answer lines span. A press on the
// template only ends the mode.
void EraseTile(frmTonquill& frm, int index, ControlArray<Label>& tiles, const TileRule& rule) {
    if (index >= 1 && index < SymbolTable::kRows) {
        tiles.Unload(index);
        g.SymbolInUse(index, rule.eraseColumn) = false;
        const int last = std::min((frm.*rule.scanLines).UBound(), SymbolTable::kRows - 1);
        for (int i = 1; i <= last; ++i)
            if (g.SymbolInUse(i, rule.eraseColumn)) return;
    }
    frm.SetMousePointer(frmTonquill::kPointerDefault);
}

void Press(frmTonquill& frm, TileArray array, const TileRule* rule, int index, double x, double y) {
    if (!rule) return;
    if (frm.EraserMode()) {
        if (rule->eraseColumn > 0) EraseTile(frm, index, frm.*array, *rule);
        return;
    }
    if (!rule->drag) return;
    g.fMouseIsDown = true;
    frm.nGrabX = RoundHalfEven(x);
    frm.nGrabY = RoundHalfEven(y);
}

void Move(frmTonquill& frm, ControlArray<Label>& tiles, const TileRule* rule, int index, double x, double y) {
    if (!rule || !rule->drag || frm.EraserMode() || !g.fMouseIsDown || !tiles.IsLoaded(index)) return;
    Label& t = tiles(index);
    t.Left = t.Left + x - frm.nGrabX;
    t.Top = t.Top + y - frm.nGrabY;
}

void Release(frmTonquill& frm, TileArray array, const TileRule* rule, int index, double x) {
    if (!rule || !rule->dropLines) return;
    ControlArray<Label>& tiles = frm.*array;
    SnapLabelToLine(frm, index, x, tiles, frm.*rule->dropLines, rule->offset);
    if (rule->repaint) frm.fraLesson0->update();
    if (rule->toFront && tiles.IsLoaded(index)) tiles(index).ZOrder(0);
}

// Makes one label of a group blue (the one the palette fills next) and the
// others black.
// Colours the chosen label of first..last blue and the others black; a
// choice outside the group (none was blue) leaves them all black and never
// touches the template.
void Choose(ControlArray<Label>& tiles, int first, int last, int chosen) {
    for (int i = first; i <= last; ++i)
        if (tiles.IsLoaded(i)) tiles(i).ForeColor = vbBlack;
    if (chosen >= first && chosen <= last && tiles.IsLoaded(chosen)) tiles(chosen).ForeColor = ActiveColor;
}

}  // namespace

void SnapLabelToLine(frmTonquill& frm, int index, double x, ControlArray<Label>& objLabel, ControlArray<Line>& objLine,
                     int nOffset) {
    (void)frm;
    g.fMouseIsDown = false;
    if (index < 1 || !objLabel.IsLoaded(index)) return;
    Label& tile = objLabel(index);
    const double p = tile.Left + x;
    for (int i = 1; i <= objLine.UBound(); ++i) {
        if (!objLine.IsLoaded(i)) continue;
        const Line& line = objLine(i);
        if (p > line.X1 && p < line.X2 && tile.Top + tile.Height + 15 < line.Y1 + 100) {
            tile.Left = line.X1 + nOffset;
            tile.Top = 15.0 * Int((line.Y1 - tile.Height - 15) / 15);
            return;
        }
    }
}

void lblLetter_MouseDown(frmTonquill& frm, int index, double x, double y) {
    const TileRule* rule = RuleFor(kLetterRules);
    // An interval tile loses its quality before it is erased: a first press
    // with the eraser turns "M3" into "3", a second one erases it.
    if (rule && IsIntervalLesson() && frm.EraserMode() && frm.lblLetter.IsLoaded(index) &&
        frm.lblLetter(index).Caption.v().size() > 1) {
        Label& tile = frm.lblLetter(index);
        tile.Caption = tile.Caption.v().right(1);
        return;
    }
    Press(frm, &frmTonquill::lblLetter, rule, index, x, y);
}
void lblAs_MouseDown(frmTonquill& frm, int index, double x, double y) {
    Press(frm, &frmTonquill::lblAs, RuleFor(kAsRules), index, x, y);
}
void lblMusic_MouseDown(frmTonquill& frm, int index, double x, double y) {
    Press(frm, &frmTonquill::lblMusic, RuleFor(kMusicRules), index, x, y);
}
void lblPunc_MouseDown(frmTonquill& frm, int index, double x, double y) {
    Press(frm, &frmTonquill::lblPunc, RuleFor(kPuncRules), index, x, y);
}
void lblResult_MouseDown(frmTonquill& frm, int index, double x, double y) {
    if (g.nLesson == 35) SymbolMouseDown(frm, index, x, y, frm.lblResult, 2);
}

void lblLetter_MouseMove(frmTonquill& frm, int index, double x, double y) {
    Move(frm, frm.lblLetter, RuleFor(kLetterRules), index, x, y);
}
void lblAs_MouseMove(frmTonquill& frm, int index, double x, double y) {
    Move(frm, frm.lblAs, RuleFor(kAsRules), index, x, y);
}
void lblMusic_MouseMove(frmTonquill& frm, int index, double x, double y) {
    Move(frm, frm.lblMusic, RuleFor(kMusicRules), index, x, y);
}
void lblPunc_MouseMove(frmTonquill& frm, int index, double x, double y) {
    Move(frm, frm.lblPunc, RuleFor(kPuncRules), index, x, y);
}
void lblResult_MouseMove(frmTonquill& frm, int index, double x, double y) {
    static const TileRule kResult{{35}, 2, nullptr, true, nullptr, 0, false, false};
    Move(frm, frm.lblResult, g.nLesson == 35 ? &kResult : nullptr, index, x, y);
}

void lblLetter_MouseUp(frmTonquill& frm, int index, double x, double) {
    Release(frm, &frmTonquill::lblLetter, RuleFor(kLetterRules), index, x);
}
void lblAs_MouseUp(frmTonquill& frm, int index, double x, double) {
    Release(frm, &frmTonquill::lblAs, RuleFor(kAsRules), index, x);
}
void lblMusic_MouseUp(frmTonquill& frm, int index, double x, double) {
    Release(frm, &frmTonquill::lblMusic, RuleFor(kMusicRules), index, x);
}
void lblPunc_MouseUp(frmTonquill& frm, int index, double x, double) {
    Release(frm, &frmTonquill::lblPunc, RuleFor(kPuncRules), index, x);
}

// A key-relation tile snaps into the 500-twip band above an answer line.
void lblResult_MouseUp(frmTonquill& frm, int index, double x, double y) {
    if (g.nLesson != 35) return;
    if (index >= 1 && frm.lblResult.IsLoaded(index)) {
        Label& tile = frm.lblResult(index);
        const HitPoint point{RoundHalfEven(tile.Left + x), RoundHalfEven(tile.Top + y)};
        for (int i = 1; i <= frm.LineBase.UBound(); ++i) {
            if (!frm.LineBase.IsLoaded(i)) continue;
            const Line& line = frm.LineBase(i);
            const HitRect box{RoundHalfEven(line.X1), RoundHalfEven(line.Y1 - 500), RoundHalfEven(line.X2),
                              RoundHalfEven(line.Y1)};
            if (PointInRect(box, point)) {
                tile.Left = line.X1;
                tile.Top = line.Y1 - frm.lblResult(0).Height - 15;
                break;
            }
        }
    }
    frm.fraLesson0->update();
    g.fMouseIsDown = false;
}

void lblAs_Click(frmTonquill& frm, int index) {
    if (g.nLesson == 76 && index >= 5 && frm.lblAs.UBound() >= 6) Choose(frm.lblAs, 5, frm.lblAs.UBound(), index);
}

void lblMusic_Click(frmTonquill& frm, int index) {
    if ((g.nLesson == 49 || g.nLesson == 65) && index >= 4) Choose(frm.lblMusic, 4, 6, index);
}

// "Position:" (label 3) keeps the choice between "Root:" and "key:".
void lblPunc_Click(frmTonquill& frm, int index) {
    if (g.nLesson != 74 && g.nLesson != 78) return;
    int chosen = 0;
    for (int i = 1; i <= 3; ++i)
        if (frm.lblPunc.IsLoaded(i) && frm.lblPunc(i).ForeColor == ActiveColor) chosen = i;
    Choose(frm.lblPunc, 1, 3, index == 1 || index == 2 ? index : chosen);
}

void WireLabelTiles(frmTonquill& frm) {
    using Handler = void (*)(frmTonquill&, int, double, double);
    struct Wiring {
        ControlArray<Label>& tiles;
        Handler down, move, up;
        void (*click)(frmTonquill&, int);
    };
    const Wiring wirings[] = {
        {frm.lblLetter, lblLetter_MouseDown, lblLetter_MouseMove, lblLetter_MouseUp, nullptr},
        {frm.lblAs, lblAs_MouseDown, lblAs_MouseMove, lblAs_MouseUp, lblAs_Click},
        {frm.lblMusic, lblMusic_MouseDown, lblMusic_MouseMove, lblMusic_MouseUp, lblMusic_Click},
        {frm.lblPunc, lblPunc_MouseDown, lblPunc_MouseMove, lblPunc_MouseUp, lblPunc_Click},
        {frm.lblResult, lblResult_MouseDown, lblResult_MouseMove, lblResult_MouseUp, nullptr},
    };
    for (const Wiring& w : wirings) {
        Handler down = w.down, move = w.move, up = w.up;
        w.tiles.MouseDown = [&frm, down](int i, int, int, double x, double y) { down(frm, i, x, y); };
        w.tiles.MouseMove = [&frm, move](int i, int, int, double x, double y) { move(frm, i, x, y); };
        w.tiles.MouseUp = [&frm, up](int i, int, int, double x, double y) { up(frm, i, x, y); };
        if (auto click = w.click) w.tiles.Click = [&frm, click](int i) { click(frm, i); };
    }
}

}  // namespace tq
