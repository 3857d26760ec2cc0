// The rows of the time and rhythm lessons, 79-89.
#include "lessons/lessons.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void RegisterRhythmLessons(LessonDispatch& lessons) {
    // 80: the student's bar lines can be erased.
    lessons.Register(80, {.canvas = {.barsErased = true}});
}

}  // namespace tq
