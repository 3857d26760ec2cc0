// The rows of the cadence lessons, 67-72.
#include "layout/chords_layout.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/cadences/identify_cadences.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/cadences/phrase_cadences.h"
#include "lessons/cadences/phrase_cadences_check.h"
#include "lessons/cadences/write_cadences.h"
#include "lessons/cadences/write_cadences_check.h"
#include "lessons/lessons.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

// Binds the kind of answer by value, so the routine stays valid in the table after registration
// has returned. The form's arrays are looked up only when the routine runs, on the form it is
// given.
LessonRoutine IdentifyCadencesGenerator(CadenceAnswers answers) {
    return [answers](frmTonquill& f) {
        SetupIdentifyCadences(f, answers, f.ChordSymbol, f.lblAs, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.Bar,
                              f.LineBase, f.lblMusic, f.lnLeger, f.lblPunc, f.KeySign, f.tmMeter, f.lnThird);
    };
}

// Must be given the same answers value as the row's generator, so that the exercise is graded for
// what it asked.
LessonRoutine IdentifyCadencesChecker(CadenceAnswers answers) {
    return [answers](frmTonquill& f) {
        CalculateIdentifyCadences(f, answers, f.NoteSymbol, f.ChordSymbol, f.KeySign, f.StaffLines, f.ClefSymbol,
                                  f.LineBase, f.lblAs, f.tmMeter, f.lblPunc);
    };
}

}  // namespace

// Registers the six rows first and extends them afterwards, because Extend() refuses a lesson that
// has no row yet. Members left out of a row keep their defaults: with laterAllowanceFrom at 0,
// each allowance here holds for the whole lesson. The finish counters must also fit the catalogue,
// or Problems() reports them: 6 needs at least 4 exercises, 8 at least 6 and 10 at least 8.
void RegisterCadencesLessons(LessonDispatch& lessons) {
    // 67, 69: cadence-kind tiles on the answer lines; 69 also progression
    // tiles on the third lines, dropped at the line's start where the
    // palette puts them and the checker reads them. Three cadences an
    // exercise, 150 seconds each; the lesson ends at exercise 6 and restarts
    // at 2.
    const LessonRules identifyRules{.allowance = 150, .finalCounter = 6, .restartCounter = 2};
    // The lines are named by a pointer to a member of the form, so the rule can be built before
    // any form exists. Both lessons copy this rule, so a change to it reaches 67 and 69 alike.
    const TileRule kinds{.eraseColumn = kCadenceKindColumn, .lines = &frmTonquill::LineBase, .drag = true};
    lessons.Register(67, {.generate = IdentifyCadencesGenerator(CadenceAnswers::Kind),
                          .check = IdentifyCadencesChecker(CadenceAnswers::Kind),
                          .rules = identifyRules,
                          .canvas = {.asTiles = kinds}});
    lessons.Register(69, {.generate = IdentifyCadencesGenerator(CadenceAnswers::KindAndNumerals),
                          .check = IdentifyCadencesChecker(CadenceAnswers::KindAndNumerals),
                          .rules = identifyRules,
                          .canvas = {.asTiles = kinds,
                                     .puncTiles = {.eraseColumn = kCadencePairColumn,
                                                   .lines = &frmTonquill::lnThird,
                                                   .drag = true}}});
    // 68, 70, 71: written cadences, 270 seconds an exercise; the lesson ends
    // at exercise 8 and restarts at 2.
    const LessonRules writeRules{.allowance = 270, .finalCounter = 8, .restartCounter = 2};
    for (int lesson : {68, 70, 71}) {
        // The lesson number is captured by value: the loop variable is gone by the time the
        // routine runs, so a reference to it would dangle. The setup receives the number and so
        // can tell the three lessons apart. Both arms of the checker's choice are made a
        // LessonRoutine to give the conditional a single type.
        lessons.Register(lesson, {.generate = [lesson](frmTonquill& f) {
                                      SetupWriteCadences(f, lesson, f.ChordSymbol, f.lblAs, f.NoteSymbol,
                                                         f.ClefSymbol, f.StaffLines, f.Bar, f.KeySign, f.tmMeter);
                                  },
                                  .check = lesson == 71 ? LessonRoutine([](frmTonquill& f) {
                                      // Lesson 71 has a checker of its own.
                                      CalculateWriteThreeCadences(f, f.NoteSymbol, f.ChordSymbol, f.KeySign,
                                                                  f.StaffLines, f.ClefSymbol, f.tmMeter);
                                  })
                                                        : LessonRoutine([](frmTonquill& f) {
                                                              // Lessons 68 and 70 share this checker, which is not
                                                              // told which of the two it grades.
                                                              CalculateWriteCadences(f, f.NoteSymbol, f.ChordSymbol,
                                                                                     f.KeySign, f.StaffLines,
                                                                                     f.ClefSymbol, f.tmMeter);
                                                          }),
                                  .rules = writeRules,
                                  .keepOpen =
                                      [lesson](frmTonquill& f, GradingReason reason) {
                                          // Passes the same test, lesson == 71, that picks the
                                          // checker above. The two must change together, or the
                                          // hold would judge the answer by another lesson's form
                                          // than the checker does.
                                          return KeepWrittenCadencesOpen(f, f.ChordSymbol, f.tmMeter, lesson == 71,
                                                                         reason);
                                      }});
    }
    // 72: one stored melody an exercise, 60 seconds; the lesson ends at
    // exercise 10 and restarts at 2. The cadence tiles can be erased but not
    // moved.
    lessons.Register(72, {.generate =
                              [](frmTonquill& f) {
                                  // This row gives no keepOpen, unlike the written cadences above,
                                  // so the member stays an empty std::function. Calling an empty
                                  // one throws, so it has to be tested before use.
                                  SetupWritePhraseCadences(f, f.ChordSymbol, f.lblAs, f.NoteSymbol, f.ClefSymbol,
                                                           f.StaffLines, f.Bar, f.KeySign, f.tmMeter, f.PhraseMark,
                                                           f.BeamFlag, f.LineBase);
                              },
                          .check =
                              [](frmTonquill& f) {
                                  CalculateWritePhraseCadences(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines,
                                                               f.ClefSymbol, f.lblAs, f.tmMeter);
                              },
                          .rules = {.allowance = 60, .finalCounter = 10, .restartCounter = 2},
                          .canvas = {.asTiles = {.eraseColumn = kPhraseCadenceTileColumn,
                                                 .lines = &frmTonquill::LineBase}}});

    // Every lesson of the family opens on the standard templates.
    lessons.Extend({67, 68, 69, 70, 71, 72}, [](LessonRow& row) { row.layout = StandardLayout(); });
    // Comes after the registrations because it extends the same rows. It assigns the canvas
    // members one by one, such as keyNameTiles, staffPresses and notePress, and leaves asTiles and
    // puncTiles as set above; assigning a whole CanvasRules there would wipe those tile rules out.
    FillCadencesCanvas(lessons);
}

}  // namespace tq
