// The rows of the transposition lessons, 90-95.
#include "layout/chords_layout.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/transposition/scores.h"
#include "lessons/transposition/transpose_melody.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "lessons/transposition/transpose_score.h"
#include "lessons/transposition/transpose_score_check.h"
#include "shell/frm_tonquill.h"

namespace tq {

// Builds the rows in two passes: the Register calls give each lesson its routines, time rules and
// clef rule, then Extend callbacks edit those same rows in place. A lesson added to the family
// must also join the number lists in both passes.
void RegisterTranspositionLessons(LessonDispatch& lessons) {
    // Captures nothing and works on the form it is handed, so both melody rows below can share it.
    const LessonRoutine generateMelody = [](frmTonquill& f) {
        SetupTransposeMelody(f, f.ChordSymbol, f.lblAs, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.Bar, f.KeySign,
                             f.tmMeter, f.LineBase);
    };
    const LessonRoutine checkMelody = [](frmTonquill& f) {
        CalculateTransposeMelody(f, f.ChordSymbol, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.KeySign, f.tmMeter,
                                 f.BeamFlag);
    };
    // The clefs of the given staves stay where they are.
    lessons.Register({90, 91, 92}, {
        .generate = generateMelody,
        .check = checkMelody,
        .rules = {.allowance = 270, .finalCounter = 10, .restartCounter = 2},
        .canvas = {.clefs = ClefDrag::AllButFirst},
    });
    // Differs from 90-92 here only in its allowance, 330 against 270; the canvas pass also leaves
    // these two without the key name tiles.
    lessons.Register({93, 94}, {
        .generate = generateMelody,
        .check = checkMelody,
        .rules = {.allowance = 330, .finalCounter = 10, .restartCounter = 2},
        .canvas = {.clefs = ClefDrag::AllButFirst},
    });
    // The given score can fill several staves, so the clef rule follows their number: with two
    // given, segments 1 to 10 are held and the first answer clef belongs on 11.
    lessons.Register(95, {
        .generate = [](frmTonquill& f) {
            SetupTransposeScore(f, f.ChordSymbol, f.lblAs, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.Bar, f.KeySign,
                                f.tmMeter, f.LineBase);
        },
        .check = [](frmTonquill& f) {
            CalculateTransposeScore(f, f.ChordSymbol, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.KeySign, f.tmMeter,
                                    f.BeamFlag);
        },
        .rules = {.allowance = 420, .finalCounter = 10, .restartCounter = 2},
        .canvas = {.clefs = ClefDrag::AllButGiven},
        .startup = InitScores,
    });

    // Every lesson of the family opens on the standard templates.
    lessons.Extend({90, 91, 92, 93, 94, 95}, [](LessonRow& row) { row.layout = StandardLayout(); });
    // Sets canvas fields one by one and leaves clefs alone, so the drag rules registered above
    // survive.
    FillTranspositionCanvas(lessons);
}

}  // namespace tq
