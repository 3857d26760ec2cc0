// What the mouse does in the notation lessons beyond the tile rules of their
// rows: note drags, the second notes, staff and note presses, the pointer.
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"

namespace tq {

void FillNotationCanvas(LessonDispatch& lessons) {
    // 2, 4: a placed note is dragged along the staff and dropped over a
    // letter tile, taking the letter of its step.
    lessons.Extend({2, 4}, [](LessonRow& r) { r.canvas.noteDrag = {.kind = NoteDragKind::LetterStaff}; });
    // 6, 7: the student's notes beside the item tiles; 8: a note or rest in
    // each answer box.
    lessons.Extend({6, 7}, [](LessonRow& r) { r.canvas.secondNotes = SecondNoteKind::ToneAnswers; });
    lessons.Extend({8}, [](LessonRow& r) { r.canvas.secondNotes = SecondNoteKind::BoxAnswers; });

    // 2, 4, 6, 7: a press on the staff or the template adds a whole note
    // over the letter tiles, the moves show the template staff's previews;
    // a note pressed in 2 and 4 is picked up.
    lessons.Extend({2, 4}, [](LessonRow& r) {
        r.canvas.staffPresses = {{.staves = staves::WithTemplate(), .call = StaffCall::WholeNote, .noteLimit = 20,
                                  .noteLeft = 80}};
        r.canvas.notePress = {.press = NotePressKind::PickUp};
    });
    lessons.Extend({6, 7}, [](LessonRow& r) {
        r.canvas.staffPresses = {{.staves = staves::WithTemplate(), .call = StaffCall::WholeNote, .noteLimit = 10,
                                  .noteLeft = 180, .secondNotes = true}};
    });
    lessons.Extend({2, 4, 6, 7}, [](LessonRow& r) {
        r.canvas.pointer = {.staves = StaffHover::TemplateStaff, .frame = FrameHover::HidePreviews};
    });
    // The letter a placed note takes: 2, 6, 7 read it in the treble or bass
    // clef, 4 in the alto or tenor clef.
    lessons.Extend({2, 6, 7}, [](LessonRow& r) { r.canvas.placedNoteLetter = PlacedNoteLetter::TrebleOrBass; });
    lessons.Extend({4}, [](LessonRow& r) { r.canvas.placedNoteLetter = PlacedNoteLetter::AltoOrTenor; });
}

}  // namespace tq
