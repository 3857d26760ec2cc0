// What the mouse does in the scales and keys lessons beyond the tile rules of
// their rows: note drags, key tiles, staff and note presses, the pointer,
// signs and slurs.
#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/scales/up_and_down_places.h"

namespace tq {

constexpr int kChromaticStep = 471;
// The one-octave scales have the staff to themselves: eight places from
// near the signature, far enough apart that a sign keeps clear of the note
// before, leger lines and flags included, the eighth note's ink (a flag in
// 17, a leger line in 20) ending on the lines. Steps in whole 15 twips, so
// that the places stand whole pixels apart.
constexpr int kOneOctaveValuesStep = 570, kOneOctaveValuesLeft = 455;  // 17: every value
constexpr int kOneOctaveWholeStep = 540, kOneOctaveWholeLeft = 785;    // 20: whole notes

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
    for (int l : kUpAndDownLessons) respaced({l}, UpAndDownPlaces(l).step);
    respaced({17}, kOneOctaveValuesStep);
    respaced({20}, kOneOctaveWholeStep);
    // A chromatic scale's 25 places fill the staff's lines: a sign fits
    // between two heads, and the bar line after the 13th place takes room of
    // its own, so that a sign on the 14th note keeps clear of it.
    respaced({36}, kChromaticStep);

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

    // A press on a staff adds the pressed note, sign or clef: one note in
    // 10-16, a scale of up to 18 notes (27 in 36) evenly spaced from 17 on.
    // A note's stem points away from the middle line, as the written scales
    // are graded, wherever on the staff it is pressed.
    constexpr int kNotesSignsClefs = kMaskNotes | kMaskKeySignature | kMaskClefs;
    const auto presses = [&lessons](std::initializer_list<int> which, StaffPressRow row) {
        row.stemAwayFromMiddleLine = true;
        lessons.Extend(which, [row](LessonRow& r) { r.canvas.staffPresses = {row}; });
    };
    presses({10, 12, 13, 16}, {.staves = staves::Any(), .mask = kNotesSignsClefs, .noteLimit = 1, .noteOffset = 360,
                               .noteLeft = 1100});
    presses({14}, {.staves = staves::Any(), .mask = kNotesSignsClefs, .noteLimit = 1, .noteOffset = 450,
                   .noteLeft = 1300});
    // 15 asks for accidentals, not a key signature, but a student who writes
    // one anyway must see it marked: Sharp or Flat pressed clear of the note
    // writes a key-signature sign, which grading turns red. It takes no clef.
    presses({15}, {.staves = staves::Any(), .mask = kMaskNotes | kMaskKeySignature, .noteLimit = 1,
                   .noteOffset = 360, .noteLeft = 1100});
    for (int l : kUpAndDownLessons) {
        const ScalePlaces places = UpAndDownPlaces(l);
        presses({l}, {.staves = staves::Any(), .mask = kNotesSignsClefs, .noteLimit = 18, .noteOffset = places.step,
                      .noteLeft = places.noteLeft, .signClearance = places.signClearance, .evenSpacing = true});
    }
    presses({30, 34}, {.staves = staves::Any(), .mask = kNotesSignsClefs, .noteLimit = 18, .noteOffset = 450,
                       .noteLeft = 1100, .evenSpacing = true});
    presses({17}, {.staves = staves::Any(), .mask = kNotesSignsClefs, .noteLimit = 18,
                   .noteOffset = kOneOctaveValuesStep, .noteLeft = kOneOctaveValuesLeft,
                   .evenSpacing = true});
    presses({20}, {.staves = staves::Any(), .mask = kNotesSignsClefs, .noteLimit = 18,
                   .noteOffset = kOneOctaveWholeStep, .noteLeft = kOneOctaveWholeLeft,
                   .evenSpacing = true});
    presses({36}, {.staves = staves::Any(), .mask = kNotesSignsClefs, .noteLimit = 27, .noteOffset = kChromaticStep,
                   .noteLeft = 1100, .barLineRoom = 140, .placesBeforeBar = 13, .signClearance = 30,
                   .evenSpacing = true});
    // The lessons that write on the staff show the cross over the frame.
    lessons.Extend({10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 24},
                   [](LessonRow& r) { r.canvas.pointer = {.frame = FrameHover::Cross}; });

    // A press on a note applies the tool; in 30 and 34 it writes the pressed
    // accidental into the note.
    lessons.Extend({13, 14, 15, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 31, 32, 33, 36},
                   [](LessonRow& r) { r.canvas.notePress = {.press = NotePressKind::Tool}; });
    lessons.Extend({30, 34}, [](LessonRow& r) { r.canvas.notePress = {.press = NotePressKind::AccidentalCode}; });
    // The tools' options: numerals and slurs where the lesson asks for them.
    // A note erased from a written scale leaves its place empty, for the
    // note the student presses there next; the other notes, and the slurs
    // and numerals on them, stay where they stand.
    const auto tools = [&lessons](std::initializer_list<int> which, const NoteToolRule& rule) {
        lessons.Extend(which, [rule](LessonRow& r) { r.canvas.noteTools = rule; });
    };
    tools({13, 14, 15}, {.closeGap = true});
    tools({17}, {.romanLimit = 3, .romanRowStaves = 2, .slurLimit = 3, .dotShift = false});
    tools({18}, {.romanLimit = 5, .romanRowStaves = 1, .slurLimit = 4});
    tools({19, 21, 22, 26}, {.slurLimit = 4});
    tools({24}, {.romanLimit = 5, .romanRowStaves = 1});
    tools({25, 28, 29}, {.slurLimit = 6});

    // The key-signature signs the student writes are dragged and re-spaced;
    // a slur is erased in the erase mode.
    lessons.Extend({10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36},
                   [](LessonRow& r) { r.canvas.keySigns = {.movable = true}; });
    lessons.Extend({17, 18, 19, 21, 22, 25, 26, 28, 29},
                   [](LessonRow& r) { r.canvas.phraseMarks = PhraseMarkPress::Erase; });
}

}  // namespace tq
