// What the mouse does on the transposition lessons' notes and key tiles,
// beyond the clef rules of their rows.
#include "lessons/lessons.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void FillTranspositionCanvas(LessonDispatch& lessons) {
    // Moving a note only hides the leger-line previews.
    lessons.Extend({90, 91, 92, 93, 94, 95},
                   [](LessonRow& r) { r.canvas.noteDrag = {.kind = NoteDragKind::HidePreviews}; });
    // 90-92: the key name stays where the palette puts it.
    lessons.Extend({90, 91, 92}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kTranspositionKeyNameColumn, .drop = KeyTileDrop::ClearFlag};
    });
}

}  // namespace tq
