// The rows of the transposition lessons, 90-95.
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void RegisterTranspositionLessons(LessonDispatch& lessons) {
    // The clefs of the given staves stay where they are.
    lessons.Register({90, 91, 92}, {
        .rules = {.allowance = 270, .finalCounter = 10, .restartCounter = 2},
        .canvas = {.clefs = ClefDrag::AllButFirst},
    });
    lessons.Register({93, 94}, {
        .rules = {.allowance = 330, .finalCounter = 10, .restartCounter = 2},
        .canvas = {.clefs = ClefDrag::AllButFirst},
    });
    lessons.Register(95, {.canvas = {.clefs = ClefDrag::AllButGiven}});
}

}  // namespace tq
