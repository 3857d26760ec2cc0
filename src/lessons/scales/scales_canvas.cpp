// What the mouse does on the scales and keys lessons' staves, notes and key
// tiles, beyond the tile rules of their rows.
#include "canvas/symbols_in_use.h"
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void FillScalesCanvas(LessonDispatch& lessons) {
    // A note picked up on a scale staff is dropped into the staff's rhythm,
    // the notes re-spaced this far apart.
    const auto respaced = [&lessons](std::initializer_list<int> which, int spacing) {
        lessons.Extend(which, [spacing](LessonRow& r) {
            r.canvas.noteDrag = {.kind = NoteDragKind::ScaleStaff, .spacing = spacing};
        });
    };
    respaced({13, 15}, 0);
    respaced({14}, 200);
    respaced({17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 31, 32, 33, 36}, 450);

    // 9, 11, 16: the key name is picked up, its accidental set by the tool,
    // and dropped onto the answer line of its staff.
    lessons.Extend({9, 11, 16}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drag = true, .drop = KeyTileDrop::Staff};
    });
    // 16: the technical names are dropped onto the leger answer lines.
    lessons.Extend({16}, [](LessonRow& r) {
        r.canvas.numeralTiles = {.press = KeyTilePress::Pick, .column = kDegreeNameColumn, .drag = true,
                                 .drop = KeyTileDrop::Staff, .lines = KeyTileLines::Leger};
    });
    // 17, 18, 24: the numerals under the notes are only erased.
    lessons.Extend({17, 18, 24}, [](LessonRow& r) {
        r.canvas.numeralTiles = {.press = KeyTilePress::Erase, .column = kRomanColumn};
    });
    // 23: the relative key's name takes the tool once and lands on an answer
    // line.
    lessons.Extend({23}, [](LessonRow& r) {
        r.canvas.numeralTiles = {.tool = KeyTileTool::Guarded, .press = KeyTilePress::Pick, .column = kKeyNameColumn,
                                 .drag = true, .drop = KeyTileDrop::Line, .repaint = true};
    });
}

}  // namespace tq
