// What the mouse does in the triads lessons beyond the tile rules of their
// rows: key tiles, staff and note presses, the pointer, signs.
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/triads/triad_items.h"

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

    // A press on a chord staff adds a note or a key-signature sign (and in
    // 55, 66 a note only); the staves of the given chords take nothing.
    constexpr int kNotesAndSigns = kMaskNotes | kMaskKeySignature;
    const auto chordStaves = [&lessons](std::initializer_list<int> which, std::vector<StaffPressRow> rows) {
        lessons.Extend(which, [rows](LessonRow& r) { r.canvas.staffPresses = rows; });
    };
    chordStaves({53, 62}, {{.staves = staves::AllBut(1, 15), .mask = kNotesAndSigns, .noteLimit = 1,
                            .noteOffset = 150, .noteLeft = kTriadNoteLeft, .keyOffset = -400}});
    // 56 and 60 are written with accidentals alone: a sign goes on a note.
    chordStaves({56, 60}, {{.staves = staves::AllBut(1, 15), .mask = kMaskNotes, .noteLimit = 1,
                            .noteOffset = 150, .noteLeft = kTriadNoteLeft, .keyOffset = -400}});
    chordStaves({55, 66}, {{.staves = staves::AllBut(1, 15), .mask = kMaskNotes, .noteLimit = 1, .noteOffset = 150,
                            .noteLeft = kChordColumnNoteLeft, .keyOffset = -400}});
    chordStaves({61}, {{.staves = staves::AllBut(1, 8), .mask = kNotesAndSigns, .noteLimit = 1, .noteOffset = 150,
                        .noteLeft = 500, .keyOffset = -400}});
    chordStaves({64}, {{.staves = staves::Only(2), .mask = kNotesAndSigns, .noteLimit = 1, .noteOffset = 150,
                        .noteLeft = 600, .keyOffset = -400},
                       {.staves = {.from = 3, .except = {15, 0}}, .mask = kMaskNotes, .noteLimit = 1,
                        .noteOffset = 150, .noteLeft = 600, .keyOffset = -400}});
    lessons.Extend({53}, [](LessonRow& r) { r.canvas.pointer = {.frame = FrameHover::Cross}; });

    // A press on a note: a chord note, or a key-signature sign beside the
    // notes of the staves that take signs.
    lessons.Extend({53, 61, 62}, [](LessonRow& r) {
        r.canvas.notePress = {.press = NotePressKind::ChordOrKeySign, .keySignStaves = staves::AllBut(1, 15)};
    });
    lessons.Extend({56, 60}, [](LessonRow& r) {
        r.canvas.notePress = {.press = NotePressKind::ChordOrKeySign, .keySignStaves = staves::None()};
    });
    lessons.Extend({64}, [](LessonRow& r) {
        r.canvas.notePress = {.press = NotePressKind::ChordOrKeySign, .keySignStaves = staves::Only(2)};
    });
    const auto chordNotes = [&lessons](std::initializer_list<int> which, const ChordPress& chord) {
        lessons.Extend(which, [chord](LessonRow& r) {
            r.canvas.notePress = {.press = NotePressKind::ChordNote, .chord = chord};
        });
    };
    chordNotes({55}, {.givenNotes = 2});
    chordNotes({58}, {.triadStaff = true, .accidentalsOnly = true});
    // 63's rows of given notes: a note value pressed anywhere over or under
    // a given note, within its staff's three leger lines, writes into its
    // column, however high or low the given note stands.
    chordNotes({63}, {.givenNotes = 16, .staffReachesColumn = true});
    chordNotes({66}, {});

    // Their sentences, captions and letters stand close under and over the
    // staves: a press writes within three leger lines.
    lessons.Extend({53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66},
                   [](LessonRow& r) { r.canvas.notesWithinLegerLines = true; });

    // The key-signature signs the student writes are dragged and re-spaced.
    lessons.Extend({53, 56, 60, 61, 62, 64},
                   [](LessonRow& r) { r.canvas.keySigns = {.movable = true, .dropOffset = -400}; });
}

}  // namespace tq
