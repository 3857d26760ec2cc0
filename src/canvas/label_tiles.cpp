#include "canvas/label_tiles.h"

#include <algorithm>

#include "canvas/canvas_rules.h"
#include "canvas/drag_drop.h"
#include "canvas/hit_tests.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/intervals_palette.h"
#include "palettes/palette_tools.h"
#include "platform/numeric.h"
#include "platform/twips.h"

namespace tq {
namespace {

const CanvasRules& Canvas() { return CurrentCanvasRules(); }

// A press in the erase mode removes the tile; the mode ends when no tile of
// the column is left among the indexes the answer lines span. A press on the
// template only ends the mode.
void EraseTile(LessonFrame& frm, int index, ControlArray<Label>& tiles, const TileRule& rule) {
    if (index >= 1 && index <= kMaxSymbolIndex) {
        tiles.Unload(index);
        g.SymbolInUse(index, rule.eraseColumn) = false;
        if (rule.lines && !InUseIndexes(frm.*rule.lines, rule.eraseColumn).empty()) return;
    }
    frm.SetMousePointer(LessonFrame::kPointerDefault);
}

// A drag of tile `index` starts: the grab point and where the tile stands
// are kept.
void StartDrag(LessonFrame& frm, const ControlArray<Label>& tiles, int index, double x, double y) {
    g.fMouseIsDown = true;
    frm.nGrabX = RoundHalfEven(x);
    frm.nGrabY = RoundHalfEven(y);
    if (index >= 1 && tiles.IsLoaded(index))
        NoteTilePickUp(tiles(index));
    else
        ForgetTilePickUp();
}

void PressTile(LessonFrame& frm, ControlArray<Label>& tiles, const TileRule& rule, int index, double x, double y) {
    if (frm.EraserMode()) {
        ForgetTilePickUp();
        if (rule.eraseColumn > 0) EraseTile(frm, index, tiles, rule);
        return;
    }
    if (!rule.drag) return;
    StartDrag(frm, tiles, index, x, y);
}

bool Overlap(const Control& a, const Control& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

// A tile dropped off every answer line onto a text it must keep off goes
// back where it was picked up.
void KeepOffTexts(LessonFrame& frm, ControlArray<Label>& tiles, const TileRule& rule, int index) {
    double left = 0, top = 0;
    if (!rule.keepOff || !tiles.IsLoaded(index) || !TilePickUpPlace(tiles(index), left, top)) return;
    Label& tile = tiles(index);
    const ControlArray<Label>& texts = frm.*rule.keepOff;
    for (int i = 1; i <= texts.UBound(); ++i)
        if (texts.IsLoaded(i) && texts(i).Visible && Overlap(tile, texts(i))) {
            tile.Left = left;
            tile.Top = top;
            return;
        }
}

// An interval tile pressed with a quality tool down (the intervals palette's
// buttons 3-7, looked at in that order) takes that quality and is picked up
// in the same press; with the eraser and no quality tool it first loses its
// quality, and only a bare number is erased. Whether the press was handled
// here; otherwise it is an ordinary press.
bool IntervalTilePress(LessonFrame& frm, int index, double x, double y) {
    if (!frm.lblLetter.IsLoaded(index)) return false;
    Label& tile = frm.lblLetter(index);
    for (int quality = kQualityMajor; quality <= kQualityPerfect; ++quality) {
        if (ButtonPressed(frm, PaletteId::Intervals, kFirstQualityButton + quality - kQualityMajor)) {
            ModifyInterval(quality, tile);
            StartDrag(frm, frm.lblLetter, index, x, y);
            return true;
        }
    }
    if (!frm.EraserMode() || tile.Caption.v().size() <= 1) return false;
    ModifyInterval(kQualityNone, tile);
    return true;
}

// A tile let go off every answer line stands whole inside the lesson frame,
// as near where it was let go as the frame allows: one dropped at or past
// the frame's edge would show a sliver of itself, or nothing.
void KeepInsideFrame(LessonFrame& frm, Label& tile) {
    const double width = frm.fraLesson0->Width, height = frm.fraLesson0->Height;
    tile.Left = std::max(0.0, std::min(tile.Left.v(), width - tile.Width));
    tile.Top = std::max(0.0, std::min(tile.Top.v(), height - tile.Height));
}

void Move(LessonFrame& frm, ControlArray<Label>& tiles, bool drag, int index, double x, double y) {
    if (!drag || frm.EraserMode() || !g.fMouseIsDown || !tiles.IsLoaded(index)) return;
    Label& t = tiles(index);
    t.Left = t.Left + x - frm.nGrabX;
    t.Top = t.Top + y - frm.nGrabY;
}

void ReleaseTile(LessonFrame& frm, ControlArray<Label>& tiles, const TileRule& rule, int index, double x) {
    if (!rule.drag || !rule.lines) return;
    const bool dragged = g.fMouseIsDown;
    if (const Line* line = SnapLabelToLine(frm, index, x, tiles, frm.*rule.lines, rule.offset)) {
        TakeLinePlace(tiles, index, rule.eraseColumn, *line);
    } else if (dragged) {
        KeepOffTexts(frm, tiles, rule, index);
        if (tiles.IsLoaded(index)) KeepInsideFrame(frm, tiles(index));
    }
    ForgetTilePickUp();
    if (rule.repaint) frm.fraLesson0->update();
    if (rule.toFront && tiles.IsLoaded(index)) tiles(index).ZOrder(0);
}

// Colours the chosen label of first..last blue and the others black; a
// choice outside the group (none was blue) leaves them all black and never
// touches the template.
void Choose(ControlArray<Label>& tiles, int first, int last, int chosen) {
    for (int i = first; i <= last; ++i)
        if (tiles.IsLoaded(i)) tiles(i).ForeColor = vbBlack;
    if (chosen >= first && chosen <= last && tiles.IsLoaded(chosen)) tiles(chosen).ForeColor = ActiveColor;
}

void ChooseInGroup(ControlArray<Label>& tiles, const ChoiceGroup& group, int index) {
    if (group.first == 0 || index < group.first) return;
    const int last = group.last > 0 ? group.last : tiles.UBound();
    if (last > group.first) Choose(tiles, group.first, last, index);
}

}  // namespace

const Line* SnapLabelToLine(LessonFrame& frm, int index, double x, ControlArray<Label>& objLabel,
                            ControlArray<Line>& objLine, int nOffset) {
    (void)frm;
    g.fMouseIsDown = false;
    if (index < 1 || !objLabel.IsLoaded(index)) return nullptr;
    Label& tile = objLabel(index);
    const double p = tile.Left + x;
    for (int i = 1; i <= objLine.UBound(); ++i) {
        if (!objLine.IsLoaded(i)) continue;
        const Line& line = objLine(i);
        if (p > line.X1 && p < line.X2 && tile.Top + tile.Height + 15 < line.Y1 + 100) {
            tile.Left = line.X1 + nOffset;
            tile.Top = PixelsToTwips(Int((line.Y1 - tile.Height - kTwipsPerPixel) / kTwipsPerPixel));
            return &line;
        }
    }
    return nullptr;
}

void lblLetter_MouseDown(LessonFrame& frm, int index, double x, double y) {
    if (Canvas().intervalTiles && IntervalTilePress(frm, index, x, y)) return;
    PressTile(frm, frm.lblLetter, Canvas().letterTiles, index, x, y);
}
void lblAs_MouseDown(LessonFrame& frm, int index, double x, double y) {
    PressTile(frm, frm.lblAs, Canvas().asTiles, index, x, y);
}
void lblMusic_MouseDown(LessonFrame& frm, int index, double x, double y) {
    PressTile(frm, frm.lblMusic, Canvas().musicTiles, index, x, y);
}
void lblPunc_MouseDown(LessonFrame& frm, int index, double x, double y) {
    PressTile(frm, frm.lblPunc, Canvas().puncTiles, index, x, y);
}
void lblResult_MouseDown(LessonFrame& frm, int index, double x, double y) {
    if (!Canvas().relationTiles) return;
    if (!frm.EraserMode() && index >= 1 && frm.lblResult.IsLoaded(index))
        NoteTilePickUp(frm.lblResult(index));
    else
        ForgetTilePickUp();
    SymbolMouseDown(frm, index, x, y, frm.lblResult, kResultColumn);
}

void lblLetter_MouseMove(LessonFrame& frm, int index, double x, double y) {
    Move(frm, frm.lblLetter, Canvas().letterTiles.drag, index, x, y);
}
void lblAs_MouseMove(LessonFrame& frm, int index, double x, double y) {
    Move(frm, frm.lblAs, Canvas().asTiles.drag, index, x, y);
}
void lblMusic_MouseMove(LessonFrame& frm, int index, double x, double y) {
    Move(frm, frm.lblMusic, Canvas().musicTiles.drag, index, x, y);
}
void lblPunc_MouseMove(LessonFrame& frm, int index, double x, double y) {
    Move(frm, frm.lblPunc, Canvas().puncTiles.drag, index, x, y);
}
void lblResult_MouseMove(LessonFrame& frm, int index, double x, double y) {
    Move(frm, frm.lblResult, Canvas().relationTiles, index, x, y);
}

void lblLetter_MouseUp(LessonFrame& frm, int index, double x, double) {
    ReleaseTile(frm, frm.lblLetter, Canvas().letterTiles, index, x);
}
void lblAs_MouseUp(LessonFrame& frm, int index, double x, double) {
    ReleaseTile(frm, frm.lblAs, Canvas().asTiles, index, x);
}
void lblMusic_MouseUp(LessonFrame& frm, int index, double x, double) {
    ReleaseTile(frm, frm.lblMusic, Canvas().musicTiles, index, x);
}
void lblPunc_MouseUp(LessonFrame& frm, int index, double x, double) {
    ReleaseTile(frm, frm.lblPunc, Canvas().puncTiles, index, x);
}

// A key-relation tile snaps into the 500-twip band above an answer line.
void lblResult_MouseUp(LessonFrame& frm, int index, double x, double y) {
    if (!Canvas().relationTiles) return;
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
                TakeLinePlace(frm.lblResult, index, kResultColumn, line);
                break;
            }
        }
    }
    ForgetTilePickUp();
    frm.fraLesson0->update();
    g.fMouseIsDown = false;
}

void lblAs_Click(LessonFrame& frm, int index) { ChooseInGroup(frm.lblAs, Canvas().asChoice, index); }

void lblMusic_Click(LessonFrame& frm, int index) { ChooseInGroup(frm.lblMusic, Canvas().musicChoice, index); }

// "Position:" (label 3) keeps the choice between "Root:" and "key:".
void lblPunc_Click(LessonFrame& frm, int index) {
    if (!Canvas().rowLabelChoice) return;
    int chosen = 0;
    for (int i = 1; i <= 3; ++i)
        if (frm.lblPunc.IsLoaded(i) && frm.lblPunc(i).ForeColor == ActiveColor) chosen = i;
    Choose(frm.lblPunc, 1, 3, index == 1 || index == 2 ? index : chosen);
}

bool LabelTakesPresses(LessonFrame& frm, const ControlArray<Label>& labels, int index) {
    if (index < 1 || !labels.IsLoaded(index)) return false;
    const CanvasRules& rules = Canvas();
    const auto moves = [](const TileRule& rule) { return rule.drag || rule.eraseColumn > 0; };
    const auto chosen = [index](const ChoiceGroup& group) {
        return group.first != 0 && index >= group.first && (group.last == 0 || index <= group.last);
    };
    if (&labels == &frm.lblLetter) return moves(rules.letterTiles) || rules.intervalTiles;
    if (&labels == &frm.lblAs) return moves(rules.asTiles) || chosen(rules.asChoice);
    if (&labels == &frm.lblMusic) return moves(rules.musicTiles) || chosen(rules.musicChoice);
    if (&labels == &frm.lblPunc) return moves(rules.puncTiles) || rules.rowLabelChoice;
    if (&labels == &frm.lblResult) return rules.relationTiles;
    return true;
}

void WireLabelTiles(LessonFrame& frm) {
    using Handler = void (*)(LessonFrame&, int, double, double);
    struct Wiring {
        ControlArray<Label>& tiles;
        Handler down, move, up;
        void (*click)(LessonFrame&, int);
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
