// What the mouse does in the cadence lessons beyond the tile rules of their
// rows: key tiles, staff and note presses, signs and time signatures.
#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"

namespace tq {

void FillCadencesCanvas(LessonDispatch& lessons) {
    // 67, 69: the key name is picked up and dropped onto a leger answer line.
    lessons.Extend({67, 69}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drag = true, .drop = KeyTileDrop::Line,
                                 .lines = KeyTileLines::Leger, .repaint = true};
    });

    // 68, 70, 71: the first bar of each cadence takes rests and time
    // signatures as well as notes and signs; its notes stand further right.
    // Every bar holds its notes: a chord under the pointer, or the one that
    // fills the bar, takes the note pressed.
    constexpr int kFirstBar = kMaskNotes | kMaskKeySignature | kMaskTimeSignature | kMaskRests;
    constexpr int kSecondBar = kMaskNotes | kMaskKeySignature;
    lessons.Extend({68, 70, 71}, [](LessonRow& r) {
        r.canvas.staffPresses = {
            {.staves = staves::Even(2, 7), .mask = kFirstBar, .noteLimit = 3, .noteOffset = 150, .noteLeft = 650,
             .keyOffset = -400, .spacing = 500, .chordFillsBar = true},
            {.staves = staves::Odd(9), .mask = kFirstBar, .noteLimit = 3, .noteOffset = 150, .noteLeft = 650,
             .keyOffset = -400, .spacing = 500, .chordFillsBar = true},
            {.staves = staves::Odd(3, 7), .mask = kSecondBar, .noteLimit = 3, .noteOffset = 150, .noteLeft = -50,
             .keyOffset = -400, .spacing = 500, .chordFillsBar = true},
            {.staves = staves::Even(10), .mask = kSecondBar, .noteLimit = 3, .noteOffset = 150, .noteLeft = -50,
             .keyOffset = -400, .spacing = 500, .chordFillsBar = true},
        };
        r.canvas.notePress = {.press = NotePressKind::CadenceChord};
    });
    // 72: a bar of eighth rests and its chord fit, and the chord that ends a
    // full bar takes the notes pressed after it.
    lessons.Extend({72}, [](LessonRow& r) {
        r.canvas.staffPresses = {
            {.staves = staves::Only(4, 9), .mask = kMaskNotes | kMaskRests, .noteLimit = 8, .noteOffset = 150,
             .noteLeft = -150, .keyOffset = -400, .spacing = 600, .chordFillsBar = true},
            {.staves = staves::Only(5, 10), .mask = kMaskNotes, .noteLimit = 8, .noteOffset = 150, .noteLeft = -150,
             .keyOffset = -400, .spacing = 600, .chordFillsBar = true},
        };
        r.canvas.notePress = {.press = NotePressKind::CadenceMelody};
    });

    // The signs and time signatures the student writes are dragged and
    // erased; in 72 the melody's signatures on both rows are given.
    lessons.Extend({68, 70, 71}, [](LessonRow& r) {
        r.canvas.keySigns = {.movable = true, .dropOffset = -400};
        r.canvas.metres = {.erasable = true};
    });
    lessons.Extend({72}, [](LessonRow& r) {
        r.canvas.keySigns = {.movable = true, .given = GivenSigns::FirstTwo, .dropOffset = -400};
    });
}

}  // namespace tq
