// What the mouse does on the dominant-seventh lessons' key tiles, beyond the
// tile rules of their rows.
#include "canvas/symbols_in_use.h"
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void FillSeventhsCanvas(LessonDispatch& lessons) {
    // 74, 76, 78: key names go onto the line of their style, numerals onto
    // the leger lines; a numeral takes the accidental tool once.
    lessons.Extend({74, 76, 78}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drag = true, .drop = KeyTileDrop::Line,
                                 .lines = KeyTileLines::ByStyle, .repaint = true};
        r.canvas.numeralTiles = {.tool = KeyTileTool::Guarded, .press = KeyTilePress::Pick, .column = kRomanColumn,
                                 .drag = true, .drop = KeyTileDrop::Line, .lines = KeyTileLines::Leger,
                                 .repaint = true};
    });
    // 77: the key name is dropped onto an answer line.
    lessons.Extend({77}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drag = true, .drop = KeyTileDrop::Line};
    });
}

}  // namespace tq
