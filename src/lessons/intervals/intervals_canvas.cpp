// What the mouse does in the intervals lessons beyond the tile rules of their
// rows: the second notes, key tiles, staff and note presses, phrase marks.
#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/name_intervals.h"
#include "lessons/lessons.h"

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

    // A press on an answer staff adds the interval's note; 44 also takes the
    // clef of the inversion on its staff 15.
    lessons.Extend({40, 46, 47, 50}, [](LessonRow& r) {
        r.canvas.staffPresses = {{.staves = staves::AllBut(1, 15), .mask = kMaskNotes, .noteLimit = 1,
                                  .noteOffset = 150, .noteLeft = 70}};
    });
    lessons.Extend({41}, [](LessonRow& r) {
        r.canvas.staffPresses = {
            {.staves = staves::From(16), .mask = kMaskNotes, .noteLimit = 1, .noteOffset = 150, .noteLeft = 70}};
    });
    lessons.Extend({44}, [](LessonRow& r) {
        r.canvas.staffPresses = {{.staves = staves::Only(15), .mask = kMaskClefs, .noteLimit = 1, .noteOffset = 150,
                                  .noteLeft = 70, .guard = StaffGuard::ClefTool},
                                 {.staves = staves::From(16), .mask = kMaskNotes, .noteLimit = 1, .noteOffset = 150,
                                  .noteLeft = 70}};
    });
    lessons.Extend({40, 41}, [](LessonRow& r) {
        r.canvas.pointer = {.staves = StaffHover::HoveredStaff, .frame = FrameHover::HidePreviews};
    });

    // What a press on a note does.
    const auto press = [&lessons](std::initializer_list<int> which, NotePressKind kind) {
        lessons.Extend(which, [kind](LessonRow& r) { r.canvas.notePress = {.press = kind}; });
    };
    press({38, 42, 45}, NotePressKind::IntervalOnGiven);
    press({40, 44, 46, 47, 50}, NotePressKind::IntervalPair);
    press({41}, NotePressKind::IntervalInversion);
    press({51}, NotePressKind::PhraseMark);

    // 51: a phrase mark is stretched by its right end and snaps to the notes.
    lessons.Extend({51}, [](LessonRow& r) { r.canvas.phraseMarks = PhraseMarkPress::Stretch; });
}

}  // namespace tq
