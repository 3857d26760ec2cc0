// The rows of the notation and terms lessons, 1-8 and 96-98.
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/notation/define_terms.h"
#include "lessons/notation/equal_values.h"
#include "lessons/notation/letter_names.h"
#include "lessons/notation/tones.h"
#include "shell/frm_tonquill.h"

namespace tq {

void RegisterNotationLessons(LessonDispatch& lessons) {
    // 1-7: a press on the final bar line grades as Stop does. Up to lesson
    // 33 a C clef is the tenor clef only when the instruction names it.
    const CanvasRules onStaff{.finalBarGrades = true, .tenorClefNamedInInstruction = true};
    // 1, 3: letter-name tiles on the answer lines under the notes; 5: tone
    // tiles, dropped 200 twips into their line.
    CanvasRules letterNames = onStaff;
    letterNames.letterTiles = {.eraseColumn = 2, .lines = &frmTonquill::LineBase, .drag = true};
    CanvasRules tones = onStaff;
    tones.letterTiles = {.eraseColumn = 2, .lines = &frmTonquill::LineBase, .drag = true, .offset = 200,
                         .repaint = false};

    // 1-4: letter names, one checker for the four.
    const LessonRoutine letterNamesChecker = [](frmTonquill& f) { CalculateLetterNames(f, f.lblLetter, f.NoteSymbol); };
    lessons.Register(1, {SetupNameNotes, letterNamesChecker, {}, {.allowance = 30, .finalCounter = 16, .restartCounter = 15}, letterNames});
    lessons.Register(2, {SetupPlaceNotes, letterNamesChecker, {}, {.finalCounter = 27, .restartCounter = 25}, onStaff});
    lessons.Register(3, {SetupNameCClefNotes, letterNamesChecker, {}, {.finalCounter = 20, .restartCounter = 18}, letterNames});
    lessons.Register(4, {SetupPlaceCClefNotes, letterNamesChecker, {}, {.finalCounter = 20, .restartCounter = 18}, onStaff});
    // 5-7: tones and semitones, named (5) or written beside given notes (6, 7).
    lessons.Register(5, {SetupIdentifyTones, CalculateIdentifyTones, {},
                         {.finalCounter = 10, .restartCounter = 8}, tones});
    const LessonRoutine placeTonesChecker = [](frmTonquill& f) {
        CalculatePlaceTones(f, f.lblLetter, f.NoteSymbol, f.NoteSymbol2);
    };
    lessons.Register(6, {SetupPlaceTones, placeTonesChecker, {},
                         {.allowance = 60, .finalCounter = 20, .restartCounter = 18}, onStaff});
    lessons.Register(7, {SetupPlaceChromaticSemitones, placeTonesChecker, {},
                         {.allowance = 60, .finalCounter = 8, .restartCounter = 5}, onStaff});
    // 8: one note or rest equal to each group; the later exercises allow a
    // minute.
    lessons.Register(8, {SetupAddEqualValue, CalculateAddEqualValue, {},
                         {.allowance = 30, .finalCounter = 16, .restartCounter = 14, .cutScore = true,
                          .laterAllowance = 60, .laterAllowanceFrom = 14},
                         {.tenorClefNamedInInstruction = true}});

    // 96-98, "Define each term.": term tiles dragged onto the answer lines.
    lessons.Register({96, 97, 98},
                     {
                         .generate = [](frmTonquill& f) { SetupDefineTerms(f, f.lblAs, f.lblMusic, f.LineBase); },
                         .check = [](frmTonquill& f) { CalculateDefineTerms(f, f.lblMusic, f.lblAs, f.LineBase); },
                         .rules = {.allowance = 90, .finalCounter = 10, .restartCounter = 2},
                         .canvas = {.musicTiles = {.lines = &frmTonquill::LineBase,
                                                    .drag = true,
                                                    .toFront = true,
                                                    .keepOff = &frmTonquill::lblAs}},
                     });

    FillNotationTemplates(lessons);
    FillNotationCanvas(lessons);
}

}  // namespace tq
