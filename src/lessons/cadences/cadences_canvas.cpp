// What the mouse does on the cadence lessons' key tiles, beyond the tile
// rules of their rows.
#include "canvas/symbols_in_use.h"
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void FillCadencesCanvas(LessonDispatch& lessons) {
    // 67, 69: the key name is picked up and dropped onto a leger answer line.
    lessons.Extend({67, 69}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drag = true, .drop = KeyTileDrop::Line,
                                 .lines = KeyTileLines::Leger, .repaint = true};
    });
}

}  // namespace tq
