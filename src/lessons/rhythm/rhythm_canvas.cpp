// What the mouse does on the time and rhythm lessons' notes, beyond the rules
// of their rows.
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void FillRhythmCanvas(LessonDispatch& lessons) {
    // 83, 86: the notes are grouped by ticking the boxes under them.
    lessons.Extend({83, 86}, [](LessonRow& r) { r.canvas.groupingBoxes = true; });
}

}  // namespace tq
