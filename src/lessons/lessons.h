#pragma once
// Filling the lesson table. Each lesson family registers the rows of its
// lessons from its own folder (src/lessons/<family>/<family>.cpp);
// RegisterLessons calls every family. The program calls it once before the
// main window is built; the tests before every test.
namespace tq {

class LessonDispatch;

void RegisterLessons(LessonDispatch& lessons);

void RegisterNotationLessons(LessonDispatch& lessons);       // 1-8, 96-98
void RegisterScalesLessons(LessonDispatch& lessons);         // 9-36
void RegisterIntervalsLessons(LessonDispatch& lessons);      // 37-52
void RegisterTriadsLessons(LessonDispatch& lessons);         // 53-66
void RegisterCadencesLessons(LessonDispatch& lessons);       // 67-72
void RegisterSeventhsLessons(LessonDispatch& lessons);       // 73-78
void RegisterRhythmLessons(LessonDispatch& lessons);         // 79-89
void RegisterTranspositionLessons(LessonDispatch& lessons);  // 90-95

// The template layouts of a family's registered rows, each in a file of the
// family's own; its Register…Lessons calls it.
void FillNotationTemplates(LessonDispatch& lessons);
void FillScalesTemplates(LessonDispatch& lessons);
void FillIntervalsTemplates(LessonDispatch& lessons);

// The parts of each family's rows that the palettes and the clearing read,
// added to the rows the family registered (<family>/<family>_palettes.cpp).
void AddNotationPalettes(LessonDispatch& lessons);
void AddScalesPalettes(LessonDispatch& lessons);
void AddIntervalsPalettes(LessonDispatch& lessons);
void AddTriadsPalettes(LessonDispatch& lessons);
void AddCadencesPalettes(LessonDispatch& lessons);
void AddSeventhsPalettes(LessonDispatch& lessons);
void AddRhythmPalettes(LessonDispatch& lessons);
void AddTranspositionPalettes(LessonDispatch& lessons);

// What the mouse does in a family's lessons beyond the rules its rows give
// at registration, each in a file of the family's own.
void FillNotationCanvas(LessonDispatch& lessons);
void FillScalesCanvas(LessonDispatch& lessons);
void FillIntervalsCanvas(LessonDispatch& lessons);
void FillTriadsCanvas(LessonDispatch& lessons);
void FillCadencesCanvas(LessonDispatch& lessons);
void FillSeventhsCanvas(LessonDispatch& lessons);
void FillRhythmCanvas(LessonDispatch& lessons);
void FillTranspositionCanvas(LessonDispatch& lessons);

}  // namespace tq
