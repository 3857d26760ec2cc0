// What the mouse does in the dominant-seventh lessons beyond the tile rules of
// their rows: key tiles, staff and note presses, signs.
#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"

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

    // A press on a chord staff adds a note (and in 73, 75 a key-signature
    // sign); the first chord of 73 and 76 stands further right.
    constexpr int kNotesAndSigns = kMaskNotes | kMaskKeySignature;
    lessons.Extend({73}, [](LessonRow& r) {
        r.canvas.staffPresses = {
            {.staves = staves::Only(2), .mask = kNotesAndSigns, .noteLimit = 1, .noteOffset = 150, .noteLeft = 900,
             .keyOffset = -400},
            {.staves = staves::From(3), .mask = kNotesAndSigns, .noteLimit = 1, .noteOffset = 150, .noteLeft = 200,
             .keyOffset = -400},
        };
    });
    lessons.Extend({75}, [](LessonRow& r) {
        r.canvas.staffPresses = {{.staves = staves::From(2), .mask = kNotesAndSigns, .noteLimit = 1,
                                  .noteOffset = 150, .noteLeft = 900, .keyOffset = -400}};
    });
    lessons.Extend({76}, [](LessonRow& r) {
        r.canvas.staffPresses = {
            {.staves = staves::Only(2), .mask = kMaskNotes, .noteLimit = 1, .noteOffset = 0, .noteLeft = 700,
             .keyOffset = -400},
            {.staves = staves::From(3), .mask = kMaskNotes, .noteLimit = 1, .noteOffset = 0, .noteLeft = 300,
             .keyOffset = -400},
        };
    });
    // A press on a note adds a chord note, up to four a column.
    lessons.Extend({73, 75}, [](LessonRow& r) {
        r.canvas.notePress = {.press = NotePressKind::ChordNote, .chord = {.most = 4}};
    });
    lessons.Extend({76}, [](LessonRow& r) {
        r.canvas.notePress = {.press = NotePressKind::ChordNote, .chord = {.most = 4, .headLeft = 65}};
    });
    lessons.Extend({77}, [](LessonRow& r) {
        r.canvas.notePress = {.press = NotePressKind::ChordNote, .chord = {.accidentalsOnly = true}};
    });

    // Their captions, letters and key lines stand close under and over the
    // staves: a press writes within three leger lines.
    lessons.Extend({73, 74, 75, 76, 77, 78}, [](LessonRow& r) { r.canvas.notesWithinLegerLines = true; });

    // The key-signature signs the student writes are dragged and re-spaced.
    lessons.Extend({73, 75}, [](LessonRow& r) { r.canvas.keySigns = {.movable = true, .dropOffset = -400}; });
}

}  // namespace tq
