// The rows of the time and rhythm lessons, 79-89.
#include "layout/chords_layout.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "lessons/rhythm/add_bar_lines_check.h"
#include "lessons/rhythm/add_rest.h"
#include "lessons/rhythm/add_rest_check.h"
#include "lessons/rhythm/complete_rest.h"
#include "lessons/rhythm/regroup_check.h"
#include "lessons/rhythm/write_rhythm.h"
#include "lessons/rhythm/write_rhythm_check.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

void GenerateBarLineExercise(frmTonquill& f) {
    SetupAddBarLines(f, f.NoteSymbol, f.Bar, f.tmMeter, f.StaffLines, f.BeamFlag, f.lblAs);
}

// The given rhythm is written through the Notes palette's value and dot
// buttons, as a press would write it; the student's copy starts with none
// of them pressed, so that no press writes a value the student never chose.
void GenerateRegroupExercise(frmTonquill& f) {
    GenerateBarLineExercise(f);
    for (int b = kNoteWholeButton; b <= kNoteDotButton; ++b) ReleaseButton(f, PaletteId::Notes, b);
}

void CheckWrittenRhythm(frmTonquill& f) {
    CalculateWriteRhythm(f, f.NoteSymbol, f.tmMeter, f.StaffLines, f.BeamFlag, f.lblAs);
}

}  // namespace

void RegisterRhythmLessons(LessonDispatch& lessons) {
    // 80: the student's bar lines can be erased.
    lessons.Register(80, {
        .generate = GenerateBarLineExercise,
        .check = [](frmTonquill& f) { CalculateAddBarLines(f, f.NoteSymbol, f.Bar, f.tmMeter, f.BeamFlag, f.lblAs); },
        .rules = {.allowance = 60, .finalCounter = 10, .restartCounter = 2},
        .canvas = {.barsErased = true},
    });
    lessons.Register({81, 85}, {
        .generate = GenerateBarLineExercise,
        .check = [](frmTonquill& f) { CalculateAddMeter(f, f.tmMeter); },
        .rules = {.allowance = 60, .finalCounter = 10, .restartCounter = 2},
    });
    // 82 and 84: rests under the brackets of a rhythm.
    lessons.Register({82, 84}, {
        .generate =
            [](frmTonquill& f) {
                SetupAddRest(f, f.NoteSymbol, f.Bar, f.tmMeter, f.StaffLines, f.BeamFlag, f.lblAs, f.LineBase);
            },
        .check = [](frmTonquill& f) { CalculateAddRest(f, f.NoteSymbol, f.Bar, f.tmMeter, f.LineBase); },
        .rules = {.allowance = 120, .finalCounter = 10, .restartCounter = 2},
    });
    // 89: four bars completed with rests.
    lessons.Register(89, {
        .generate = [](frmTonquill& f) { SetupCompleteRest(f, f.NoteSymbol, f.Bar, f.tmMeter, f.StaffLines); },
        .check = [](frmTonquill& f) { CalculateAddRestPerStaff(f, f.NoteSymbol, f.tmMeter); },
        .rules = {.allowance = 120, .finalCounter = 10, .restartCounter = 2},
    });
    lessons.Register({79, 87}, {
        .generate = [](frmTonquill& f) {
            SetupWriteRhythm(f, f.NoteSymbol, f.Bar, f.tmMeter, f.StaffLines, f.BeamFlag, f.lblAs);
        },
        .check = CheckWrittenRhythm,
        .rules = {.allowance = 180, .finalCounter = 6, .restartCounter = 2},
    });
    lessons.Register({83, 86}, {
        .generate = [](frmTonquill& f) {
            SetupGroupRhythm(f, f.NoteSymbol, f.Bar, f.tmMeter, f.StaffLines, f.BeamFlag, f.lblAs);
        },
        .check = CheckWrittenRhythm,
        .rules = {.allowance = 180, .finalCounter = 10, .restartCounter = 2},
    });
    lessons.Register(88, {
        .generate = GenerateRegroupExercise,
        .check = [](frmTonquill& f) { CalculateRegroup(f, f.NoteSymbol, f.Bar, f.tmMeter, f.BeamFlag); },
        .rules = {.allowance = 150, .finalCounter = 6, .restartCounter = 2},
    });

    // Every lesson of the family opens on the standard templates.
    lessons.Extend({79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89}, [](LessonRow& row) { row.layout = StandardLayout(); });
    FillRhythmCanvas(lessons);
}

}  // namespace tq
