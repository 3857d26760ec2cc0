#include "canvas/key_name_tiles.h"

#include <array>

#include "canvas/canvas_rules.h"
#include "canvas/drag_drop.h"
#include "canvas/hit_tests.h"
#include "canvas/phrase_arches.h"
#include "canvas/press_routing.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"

namespace tq {
namespace {

// ---- The accidental tool.

// A key name's plain letters span these keys (F major to B major, F minor to
// B minor); Natural brings a key outside them back by seven fifths.
struct PlainKeys {
    int lowest, highest;
};
constexpr PlainKeys kPlainMajor{-1, 5};
constexpr PlainKeys kPlainMinor{-4, 2};

struct AccidentalTool {
    int button;  // on the accidental palette
    int mark;    // ForcedAccidental it gives
    int (*shift)(int key, const PlainKeys& plain);
};
constexpr std::array<AccidentalTool, 3> kKeyNameAccidentalTools = {{
    {3, 1, [](int key, const PlainKeys&) { return key <= 0 ? 7 : 0; }},   // Sharp
    {4, 2, [](int key, const PlainKeys&) { return key >= 0 ? -7 : 0; }},  // Flat
    {5, 0,
     [](int key, const PlainKeys& plain) {
         if (key < plain.lowest) return 7;
         if (key > plain.highest) return -7;
         return 0;
     }},  // Natural
}};

// ---- The handlers; the rule of a lesson is its canvas rules'.

// How the tiles of one array behave.
struct KeyTileArray {
    ControlArray<MusicKey> LessonFrame::*tiles;
    KeyTileRule CanvasRules::*rule;  // the lesson's rule for these tiles
    double depth;                    // of the band above a line that catches a drop
    bool erasingDropsNothing;        // in the erase mode a release does not snap
    bool repaintOnPress;
    KeyTileRule otherLessons;  // in a lesson without a rule of its own
};

constexpr KeyTileArray kRomanTiles{&LessonFrame::ChordRoman, &CanvasRules::numeralTiles, 500, false, false, {}};
constexpr KeyTileArray kSymbolTiles{&LessonFrame::ChordSymbol, &CanvasRules::keyNameTiles, 400, true, true,
                                    {.drop = KeyTileDrop::ClearFlag}};

const KeyTileRule& RuleOf(const KeyTileArray& a) {
    const KeyTileRule& rule = CurrentCanvasRules().*a.rule;
    return rule.press == KeyTilePress::None ? a.otherLessons : rule;
}

ControlArray<Line>& LinesOf(LessonFrame& frm, const KeyTileRule& rule, const MusicKey& key) {
    switch (rule.lines) {
    case KeyTileLines::Base: return frm.LineBase;
    case KeyTileLines::Leger: return frm.lnLeger;
    case KeyTileLines::ByStyle: return key.KeyNameStyle == 1 ? frm.lnLeger : frm.LineBase;
    }
    return frm.LineBase;
}

void MouseDown(LessonFrame& frm, const KeyTileArray& a, int index, double x, double y) {
    const KeyTileRule& rule = RuleOf(a);
    ControlArray<MusicKey>& tiles = frm.*a.tiles;
    if (rule.tool != KeyTileTool::None && tiles.IsLoaded(index) && index > 0)
        ApplyKeyAccidentalTool(frm, tiles(index), rule.tool == KeyTileTool::Guarded);
    if (rule.press == KeyTilePress::Pick && rule.drag && !frm.EraserMode() && index > 0 && tiles.IsLoaded(index))
        NoteTilePickUp(tiles(index));
    else
        ForgetTilePickUp();
    if (rule.press == KeyTilePress::Pick) SymbolMouseDown(frm, index, x, y, tiles, rule.column);
    if (rule.press == KeyTilePress::Erase) {
        EraseSymbol(frm, index, tiles, rule.column);
        // A slur kept clear of an erased numeral comes back to its notes.
        ArchPhraseMarks(frm);
    }
    if (rule.press != KeyTilePress::None && a.repaintOnPress) frm.fraLesson0->update();
}

void MouseMove(LessonFrame& frm, const KeyTileArray& a, int index, double x, double y) {
    ControlArray<MusicKey>& tiles = frm.*a.tiles;
    if (!RuleOf(a).drag || frm.EraserMode() || !g.fMouseIsDown || index < 1 || !tiles.IsLoaded(index)) return;
    MusicKey& key = tiles(index);
    key.Left = key.Left + x - frm.nGrabX;
    key.Top = key.Top + y - frm.nGrabY;
}

// The tile on line `line`, as the palettes place it.
void PutOnLine(const ControlArray<MusicKey>& tiles, MusicKey& key, const Line& line) {
    key.Left = line.X1;
    key.Top = line.Y1 - tiles(0).Height - 15;
}

// The line the tile went onto; null when none.
const Line* StaffDrop(LessonFrame& frm, const ControlArray<MusicKey>& tiles, MusicKey& key, const HitPoint& p,
                      const ControlArray<Line>& lines) {
    for (int j = 1; j <= frm.StaffLines.UBound(); ++j) {
        if (!frm.StaffLines.IsLoaded(j)) continue;
        const Staff& s = frm.StaffLines(j);
        const HitRect box{RoundHalfEven(s.Left), RoundHalfEven(s.Top), RoundHalfEven(s.Left + s.Width),
                          RoundHalfEven(s.Top + s.Height)};
        if (!PointInRect(box, p)) continue;
        if (!lines.IsLoaded(j)) return nullptr;
        PutOnLine(tiles, key, lines(j));
        return &lines(j);
    }
    return nullptr;
}

const Line* LineDrop(const ControlArray<MusicKey>& tiles, MusicKey& key, const HitPoint& p,
                     const ControlArray<Line>& lines, double depth) {
    for (int i = 1; i <= lines.UBound(); ++i) {
        if (!lines.IsLoaded(i)) continue;
        const Line& line = lines(i);
        const HitRect band{RoundHalfEven(line.X1), RoundHalfEven(line.Y1 - depth), RoundHalfEven(line.X2),
                           RoundHalfEven(line.Y1)};
        if (PointInRect(band, p)) {
            PutOnLine(tiles, key, line);
            return &line;
        }
    }
    return nullptr;
}

void MouseUp(LessonFrame& frm, const KeyTileArray& a, int index, double x, double y) {
    const KeyTileRule& rule = RuleOf(a);
    if (rule.drop == KeyTileDrop::None) return;
    ControlArray<MusicKey>& tiles = frm.*a.tiles;
    bool dropping = !(a.erasingDropsNothing && frm.EraserMode()) && index > 0 && tiles.IsLoaded(index);
    // A press that did not move the name (a sign written on it) leaves it
    // on its line, wherever on its tile the press was.
    double pickedLeft = 0, pickedTop = 0;
    if (dropping && TilePickUpPlace(tiles(index), pickedLeft, pickedTop) && pickedLeft == tiles(index).Left.v() &&
        pickedTop == tiles(index).Top.v())
        dropping = false;
    if (dropping && (rule.drop == KeyTileDrop::Staff || rule.drop == KeyTileDrop::Line)) {
        MusicKey& key = tiles(index);
        const HitPoint p{RoundHalfEven(key.Left + x), RoundHalfEven(key.Top + y)};
        const Line* line = rule.drop == KeyTileDrop::Staff ? StaffDrop(frm, tiles, key, p, LinesOf(frm, rule, key))
                                                           : LineDrop(tiles, key, p, LinesOf(frm, rule, key), a.depth);
        if (line) TakeLinePlace(tiles, index, rule.column, *line);
    }
    ForgetTilePickUp();
    if (rule.drop == KeyTileDrop::Line && rule.repaint) frm.fraLesson0->update();
    g.fMouseIsDown = false;
}

}  // namespace

void ApplyKeyAccidentalTool(LessonFrame& frm, MusicKey& key, bool guarded) {
    for (const AccidentalTool& tool : kKeyNameAccidentalTools) {
        if (!ButtonPressed(frm, PaletteId::Accidentals, tool.button)) continue;
        if (guarded && key.ForcedAccidental == tool.mark) continue;
        // Minor names have their own plain letters: F sharp minor and B flat
        // minor must come back to F minor and B minor.
        key.KeyScale = key.KeyScale + tool.shift(key.KeyScale, key.ScaleMode == 0 ? kPlainMajor : kPlainMinor);
        key.ForcedAccidental = tool.mark;
        return;
    }
}

void ChordSymbol_MouseDown(LessonFrame& frm, int index, double x, double y) { MouseDown(frm, kSymbolTiles, index, x, y); }
void ChordSymbol_MouseMove(LessonFrame& frm, int index, double x, double y) { MouseMove(frm, kSymbolTiles, index, x, y); }
void ChordSymbol_MouseUp(LessonFrame& frm, int index, double x, double y) { MouseUp(frm, kSymbolTiles, index, x, y); }
void ChordRoman_MouseDown(LessonFrame& frm, int index, double x, double y) { MouseDown(frm, kRomanTiles, index, x, y); }
void ChordRoman_MouseMove(LessonFrame& frm, int index, double x, double y) { MouseMove(frm, kRomanTiles, index, x, y); }
void ChordRoman_MouseUp(LessonFrame& frm, int index, double x, double y) { MouseUp(frm, kRomanTiles, index, x, y); }

void WireKeyNameTiles(LessonFrame& frm) {
    frm.ChordSymbol.MouseDown = [&frm](int i, int, int, double x, double y) { ChordSymbol_MouseDown(frm, i, x, y); };
    frm.ChordSymbol.MouseMove = [&frm](int i, int, int, double x, double y) { ChordSymbol_MouseMove(frm, i, x, y); };
    frm.ChordSymbol.MouseUp = [&frm](int i, int, int, double x, double y) { ChordSymbol_MouseUp(frm, i, x, y); };
    frm.ChordRoman.MouseDown = [&frm](int i, int, int, double x, double y) { ChordRoman_MouseDown(frm, i, x, y); };
    frm.ChordRoman.MouseMove = [&frm](int i, int, int, double x, double y) { ChordRoman_MouseMove(frm, i, x, y); };
    frm.ChordRoman.MouseUp = [&frm](int i, int, int, double x, double y) { ChordRoman_MouseUp(frm, i, x, y); };
    // A name's tile reaches over the first letters of the name on the next
    // line: the mouse goes to the name drawn under the pointer, or where
    // none is, to the name whose own tile holds it.
    RouteMouseByInk({InkRouted(frm.ChordSymbol, KeyNameCandidate), InkRouted(frm.ChordRoman, KeyNameCandidate)});
}

}  // namespace tq
