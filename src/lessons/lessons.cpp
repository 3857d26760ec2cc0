/*
 * Fills the lesson table in two passes: every family first registers its rows, then the palette
 * parts are added to them, so no Add call may move ahead of its family's Register call.
 */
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

    AddNotationPalettes(lessons);
    AddScalesPalettes(lessons);
    AddIntervalsPalettes(lessons);
    AddTriadsPalettes(lessons);
    AddCadencesPalettes(lessons);
    AddSeventhsPalettes(lessons);
    AddRhythmPalettes(lessons);
    AddTranspositionPalettes(lessons);
}

}  // namespace tq
