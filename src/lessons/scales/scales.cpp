// The rows of the scales and keys lessons, 9-36.
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void RegisterScalesLessons(LessonDispatch& lessons) {
    // Up to lesson 33 a C clef is the tenor clef only when the instruction
    // names it; in the written-scale lessons the student places and moves
    // the clefs.
    lessons.Register({9, 10, 11, 12, 13, 14, 15, 16, 23}, {.canvas = {.tenorClefNamedInInstruction = true}});
    lessons.Register({17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33},
                     {.canvas = {.clefs = ClefDrag::All, .tenorClefNamedInInstruction = true}});
    lessons.Register({34, 36}, {.canvas = {.clefs = ClefDrag::All}});
    // 35: key-relation tiles dragged above the answer lines.
    lessons.Register(35, {.canvas = {.relationTiles = true}});
}

}  // namespace tq
