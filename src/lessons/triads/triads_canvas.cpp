// What the mouse does on the triads lessons' key tiles, beyond the tile rules
// of their rows.
#include "canvas/symbols_in_use.h"
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void FillTriadsCanvas(LessonDispatch& lessons) {
    // 54: key names and numerals are picked up and dropped onto the answer
    // lines, the numerals onto the leger lines.
    lessons.Extend({54}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drag = true, .drop = KeyTileDrop::Line};
        r.canvas.numeralTiles = {.press = KeyTilePress::Pick, .column = kRomanColumn, .drag = true,
                                 .drop = KeyTileDrop::Line, .lines = KeyTileLines::Leger, .repaint = true};
    });
    // 57, 59: the key names go onto the leger lines.
    lessons.Extend({57, 59}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drag = true, .drop = KeyTileDrop::Line,
                                 .lines = KeyTileLines::Leger, .repaint = true};
    });
    // 65: the key names and numerals stay where the palettes put them; a
    // numeral is only erased.
    lessons.Extend({65}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drop = KeyTileDrop::ClearFlag};
        r.canvas.numeralTiles = {.press = KeyTilePress::Erase, .column = kRomanColumn};
    });
}

}  // namespace tq
