// What the mouse does in the dominant-seventh lessons beyond the tile rules of
// their rows: key tiles, staff and note presses, signs.
#include "canvas/adding_symbols.h"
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

    // A press on a chord staff adds a note (and in 73, 75 a key-signature
    // sign); the first chord of 73 and 76 stands further right.
    const StaffPressRow chord{.noteLimit = 1, .keyOffset = -400};
    const auto row = [chord](StaffSet staves, int mask, int noteOffset, int noteLeft) {
        StaffPressRow p = chord;
        p.staves = staves;
        p.mask = mask;
        p.noteOffset = noteOffset;
        p.noteLeft = noteLeft;
        return p;
    };
    constexpr int kNotesAndSigns = kMaskNotes | kMaskKeySignature;
    lessons.Extend({73}, [row](LessonRow& r) {
        r.canvas.staffPresses = {row(staves::Only(2), kNotesAndSigns, 150, 900),
                                 row(staves::From(3), kNotesAndSigns, 150, 200)};
    });
    lessons.Extend({75}, [row](LessonRow& r) {
        r.canvas.staffPresses = {row(staves::From(2), kNotesAndSigns, 150, 900)};
    });
    lessons.Extend({76}, [row](LessonRow& r) {
        r.canvas.staffPresses = {row(staves::Only(2), kMaskNotes, 0, 700), row(staves::From(3), kMaskNotes, 0, 300)};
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

    // The key-signature signs the student writes are dragged and re-spaced.
    lessons.Extend({73, 75}, [](LessonRow& r) { r.canvas.keySigns = {.movable = true, .dropOffset = -400}; });
}

}  // namespace tq
