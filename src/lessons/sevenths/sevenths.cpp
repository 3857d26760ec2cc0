// The rows of the dominant-seventh lessons, 73-78. Every lesson of the family
// opens with a chord layout: the writing one where the student writes the
// chord, the naming one where given chords are solved or completed.
#include "layout/chords_layout.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/sevenths/add_dom7th_accidentals.h"
#include "lessons/sevenths/indicated_dom7th.h"
#include "lessons/sevenths/solve_dom7th.h"
#include "lessons/sevenths/write_dom7th.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// Serves lessons 73 and 76 alike, so a change to this setup shows in both. ChordRoman, LineBase
// and lnLeger are handed over here and again to 76's checker, while 73's checker does not receive
// them.
void WriteDom7thGenerator(frmTonquill& f) {
    SetupWriteDom7thInversions(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.StaffLines, f.KeySign, f.lblAs,
                               f.ChordRoman, f.LineBase, f.lnLeger);
}
void WriteDom7thInversionsChecker(frmTonquill& f) {
    CalculateWriteDom7thInversions(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines, f.ClefSymbol, f.KeySign);
}
// Lesson 76 can ask for two keys: the palettes put the first name on LineBase and the second in
// ChordRoman on lnLeger, so the check needs both arrays and both sets of lines.
void WriteDom7thOnLowestNoteChecker(frmTonquill& f) {
    CalculateWriteDom7thOnLowestNote(f, f.NoteSymbol, f.ChordSymbol, f.ChordRoman, f.StaffLines, f.ClefSymbol,
                                     f.lblAs, f.LineBase, f.lnLeger);
}

void SolveDom7thGenerator(frmTonquill& f) {
    SetupSolveDom7th(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.ChordRoman, f.KeySign, f.StaffLines,
                     f.lblMusic, f.LineBase, f.lnLeger, f.lnThird, f.lblPunc);
}
void SolveOpenDom7thGenerator(frmTonquill& f) {
    SetupSolveOpenDom7th(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.ChordRoman, f.KeySign, f.StaffLines,
                         f.lblMusic, f.LineBase, f.lnLeger, f.lnThird, f.lblPunc);
}
// One checker fits 74 and 78 because both setups leave chord c's key in KeySign(c) for c = 1 to 7.
// The open layout adds its bass signatures from KeySign(8) up (i + 7), so the first seven elements
// mean the same in either lesson.
void SolveDom7thChecker(frmTonquill& f) {
    CalculateSolveDom7th(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines, f.ClefSymbol, f.KeySign, f.LineBase,
                         f.lnThird, f.lblMusic, f.ChordRoman);
}

void IndicatedDom7thGenerator(frmTonquill& f) {
    SetupWriteDom7th(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.StaffLines, f.KeySign, f.lblAs);
}
void IndicatedDom7thChecker(frmTonquill& f) {
    CalculateWriteDom7th(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines, f.ClefSymbol, f.KeySign, f.lblAs);
}

void AddDom7thAccidentalsGenerator(frmTonquill& f) {
    SetupAddDom7thAccidentals(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.StaffLines, f.LineBase, f.lblAs,
                              f.KeySign);
}
void AddDom7thAccidentalsChecker(frmTonquill& f) {
    CalculateAddDom7thAccidentals(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines, f.ClefSymbol, f.LineBase);
}

}  // namespace

// Rows 73 and 76 share a generator and rows 74 and 78 a checker, so a signature change in one
// setup or check can touch two rows. The designated initialisers have to follow the declaration
// order of the row's fields, or the code does not compile.
void RegisterSeventhsLessons(LessonDispatch& lessons) {
    lessons.Register(73, {.generate = WriteDom7thGenerator,
                          .check = WriteDom7thInversionsChecker,
                          .layout = ChordWritingLayout(),
                          .rules = {.allowance = 150, .finalCounter = 12, .restartCounter = 2}});
    // The counters span 6 - 2 = 4, the four exercises over which the clef moves through treble,
    // bass, alto and tenor.
    lessons.Register(75, {.generate = IndicatedDom7thGenerator,
                          .check = IndicatedDom7thChecker,
                          .layout = ChordWritingLayout(),
                          .rules = {.allowance = 240, .finalCounter = 6, .restartCounter = 2}});
    lessons.Register(77, {.generate = AddDom7thAccidentalsGenerator,
                          .check = AddDom7thAccidentalsChecker,
                          .layout = ChordNamingLayout(),
                          .rules = {.allowance = 150, .finalCounter = 10, .restartCounter = 2}});
    // 74, 78: position tiles on the third lines; the row labels "Root:" and
    // "key:" pick the row the palettes fill next.
    const CanvasRules solveCanvas{
        .musicTiles = {.eraseColumn = kSeventhPositionColumn, .lines = &frmTonquill::lnThird, .drag = true},
        .rowLabelChoice = true};
    // Here 10 - 2 = 8 exercises. SetupSolveDom7th shows key signatures from counter 6, which is
    // exercise 5 when the first runs at counter 2, so these numbers and kFirstSignatureCounter
    // have to change together.
    lessons.Register(74, {.generate = SolveDom7thGenerator,
                          .check = SolveDom7thChecker,
                          .layout = ChordNamingLayout(),
                          .rules = {.allowance = 150, .finalCounter = 10, .restartCounter = 2},
                          .canvas = solveCanvas});
    // SetupSolveOpenDom7th does not branch on the exercise counter: each exercise is a fresh
    // random draw, and these rules alone bound the series.
    lessons.Register(78, {.generate = SolveOpenDom7thGenerator,
                          .check = SolveDom7thChecker,
                          .layout = ChordNamingLayout(),
                          .rules = {.allowance = 240, .finalCounter = 6, .restartCounter = 2},
                          .canvas = solveCanvas});
    // 76: with two keys asked, a click on a key label (lblAs 5, 6) picks the
    // key the palettes fill next.
    lessons.Register(76, {.generate = WriteDom7thGenerator,
                          .check = WriteDom7thOnLowestNoteChecker,
                          .layout = ChordWritingLayout(),
                          .rules = {.allowance = 150, .finalCounter = 8, .restartCounter = 2},
                          .canvas = {.asChoice = {.first = 5}}});
    // Comes after the rows above because it assigns single canvas fields on them. It leaves
    // musicTiles, rowLabelChoice and asChoice alone, so the values given at registration stay in
    // force.
    FillSeventhsCanvas(lessons);
}

}  // namespace tq
