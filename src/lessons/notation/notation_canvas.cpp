// What the mouse does on the notation lessons' staves and notes, beyond the
// tile rules of their rows.
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void FillNotationCanvas(LessonDispatch& lessons) {
    // 2, 4: a placed note is dragged along the staff and dropped over a
    // letter tile, taking the letter of its step.
    lessons.Extend({2, 4}, [](LessonRow& r) { r.canvas.noteDrag = {.kind = NoteDragKind::LetterStaff}; });
    // 6, 7: the student's notes beside the item tiles; 8: a note or rest in
    // each answer box.
    lessons.Extend({6, 7}, [](LessonRow& r) { r.canvas.secondNotes = SecondNoteKind::ToneAnswers; });
    lessons.Extend({8}, [](LessonRow& r) { r.canvas.secondNotes = SecondNoteKind::BoxAnswers; });
}

}  // namespace tq
