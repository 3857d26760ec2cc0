#include "lessons/lessons.h"

namespace tq {

void RegisterLessons(LessonDispatch& lessons) {
    RegisterNotationLessons(lessons);
    RegisterScalesLessons(lessons);
    RegisterIntervalsLessons(lessons);
    RegisterTriadsLessons(lessons);
    RegisterCadencesLessons(lessons);
    RegisterSeventhsLessons(lessons);
    RegisterRhythmLessons(lessons);
    RegisterTranspositionLessons(lessons);
}

}  // namespace tq
