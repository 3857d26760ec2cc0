// What the mouse does in the transposition lessons beyond the clef rules of
// their rows: note drags, key tiles, staff and note presses, the pointer,
// signs and time signatures.
#include "canvas/adding_symbols.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/transposition/transpose_melody_check.h"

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

    // The given score takes nothing; on the student's copy one staff takes
    // the clef, the next notes and the key and time signatures, the others
    // notes, each standing where it was pressed.
    constexpr int kSignatures = kMaskNotes | kMaskKeySignature | kMaskTimeSignature;
    lessons.Extend({90, 91, 92, 93, 94}, [](LessonRow& r) {
        r.canvas.staffPresses = {
            {.staves = staves::Only(6), .mask = kMaskClefs, .noteLimit = 50, .noteOffset = 0, .noteLeft = -160,
             .keyOffset = -495, .spacing = 980, .valueAdjust = true, .templateShift = -330},
            {.staves = staves::Only(7), .mask = kSignatures, .noteLimit = 50, .noteOffset = 0, .noteLeft = -160,
             .keyOffset = -495, .spacing = 980, .valueAdjust = true, .align = true, .templateShift = -330},
            {.staves = staves::From(8), .mask = kMaskNotes, .noteLimit = 50, .noteOffset = 0, .noteLeft = -160,
             .keyOffset = -495, .spacing = 980, .valueAdjust = true, .align = true, .templateShift = -330},
        };
        r.canvas.notePress = {.press = NotePressKind::Transposition};
    });
    lessons.Extend({95}, [](LessonRow& r) {
        r.canvas.staffPresses = {
            {.staves = staves::PastGivenScore({1}), .mask = kMaskClefs, .noteLimit = 50, .noteOffset = 0,
             .noteLeft = -160, .keyOffset = -495, .spacing = 980, .valueAdjust = true, .templateShift = -660},
            {.staves = staves::PastGivenScore({2}), .mask = kSignatures, .noteLimit = 50, .noteOffset = 0,
             .noteLeft = -160, .keyOffset = -495, .spacing = 980, .valueAdjust = true, .align = true,
             .templateShift = -660},
            {.staves = staves::PastGivenScore({0, 3, 4}), .mask = kMaskNotes, .noteLimit = 50, .noteOffset = 0,
             .noteLeft = -160, .keyOffset = -495, .spacing = 980, .valueAdjust = true, .align = true,
             .templateShift = -660},
        };
        r.canvas.notePress = {.press = NotePressKind::ShortScore};
    });
    lessons.Extend({90, 91, 92, 93, 94, 95}, [](LessonRow& r) {
        r.canvas.pointer = {.staves = StaffHover::AnswerStaves, .frame = FrameHover::HidePreviews};
    });

    // The copy's signs and time signatures are dragged and erased; the given
    // score's stay.
    lessons.Extend({90, 91, 92, 93, 94}, [](LessonRow& r) {
        r.canvas.keySigns = {.movable = true, .given = GivenSigns::First, .dropOffset = -500};
        r.canvas.metres = {.erasable = true, .given = GivenSigns::First};
    });
    lessons.Extend({95}, [](LessonRow& r) {
        r.canvas.keySigns = {.movable = true, .given = GivenSigns::GivenStaves, .dropOffset = -500};
        r.canvas.metres = {.erasable = true, .given = GivenSigns::GivenStaves};
    });
}

}  // namespace tq
