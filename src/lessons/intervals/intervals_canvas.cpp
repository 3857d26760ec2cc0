// What the mouse does on the intervals lessons' notes and key tiles, beyond
// the tile rules of their rows.
#include "canvas/symbols_in_use.h"
#include "lessons/intervals/name_intervals.h"
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void FillIntervalsCanvas(LessonDispatch& lessons) {
    // The given notes the Whole tool writes an interval on.
    lessons.Extend({38, 41, 42, 45}, [](LessonRow& r) { r.canvas.secondNotes = SecondNoteKind::GivenNotes; });
    // 49: the key names and numerals stay where the palettes put them; a
    // numeral is only erased.
    lessons.Extend({49}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drop = KeyTileDrop::ClearFlag};
        r.canvas.numeralTiles = {.press = KeyTilePress::Erase, .column = kRomanColumn};
    });
    // 52: the key name stays where the palettes put it.
    lessons.Extend({52}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kIntervalKeyNameColumn, .drop = KeyTileDrop::ClearFlag};
    });
}

}  // namespace tq
