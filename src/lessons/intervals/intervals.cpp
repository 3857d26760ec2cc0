// The rows of the intervals lessons, 37-52. Every lesson of the family opens
// with its group's template layout (intervals_templates.cpp).
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/interval_keys.h"
#include "lessons/intervals/intervals_in_key.h"
#include "lessons/intervals/name_intervals.h"
#include "lessons/intervals/rename_intervals.h"
#include "lessons/intervals/scale_intervals.h"
#include "lessons/intervals/write_intervals.h"
#include "lessons/lessons.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// The functions from here to RegisterIntervalsLessons adapt the setups and checks to the lesson
// rows, which call them with the form alone. A lesson's setup and check must be handed the same
// note, clef and staff arrays, or the check would judge controls the setup did not lay out.
void NameHarmonic(frmTonquill& f) {
    SetupNameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.Bar, f.LineBase, f.lblLetter, f.StaffLines);
}
void NameMelodicPairs(frmTonquill& f) {
    SetupNameMelodicIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.Bar, f.LineBase, f.lblLetter,
                              f.StaffLines, f.KeySign);
}
// Differs from NameMelodicPairs only in the last argument, BarFine, which that function leaves to
// its default.
void NameMelodicLine(frmTonquill& f) {
    SetupNameMelodicIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.Bar, f.LineBase, f.lblLetter,
                              f.StaffLines, f.KeySign, f.BarFine);
}
// ChordSymbol holds the key name, lblMusic the "Key:" label and lnLeger the line the key is
// answered on; LineBase keeps the five lines for the interval names.
void NameIntervalsAndKey(frmTonquill& f) {
    SetupNameIntervalsAndKey(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.Bar, f.LineBase, f.lblLetter,
                             f.StaffLines, f.ChordSymbol, f.lblMusic, f.lnLeger);
}
void WriteIntervals(frmTonquill& f) {
    SetupWriteIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.Bar, f.lblLetter, f.StaffLines);
}
void RenameIntervals(frmTonquill& f) {
    SetupRenameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.Bar, f.LineBase, f.lblLetter, f.StaffLines);
}
// The second tile array, lblLetter2, is what sets lesson 41 apart from the plain renaming setup;
// its check receives the same array.
void WriteAndRenameIntervals(frmTonquill& f) {
    SetupRenameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.Bar, f.LineBase, f.lblLetter, f.StaffLines,
                         &f.lblLetter2);
}
// The nullptr fills the place of the second tile array, so that ClefSymbol2 reaches the parameter
// after it.
void RenameIntervalsInNewClef(frmTonquill& f) {
    SetupRenameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.Bar, f.LineBase, f.lblLetter, f.StaffLines,
                         nullptr, &f.ClefSymbol2);
}
void CheckRenamed(frmTonquill& f) {
    CalculateRenameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.lblLetter, f.LineBase, f.StaffLines);
}
// The check has no parameter for second tiles, so ClefSymbol2 follows the staves directly, without
// the nullptr its setup needs.
void CheckRenamedInNewClef(frmTonquill& f) {
    CalculateRenameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.lblLetter, f.LineBase, f.StaffLines,
                             &f.ClefSymbol2);
}
// Lesson 41 has a check of its own, since CalculateRenameIntervals is not given lblLetter2.
void CheckWrittenAndRenamed(frmTonquill& f) {
    CalculateWriteAndRenameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.lblLetter, f.LineBase,
                                     f.StaffLines, f.lblLetter2);
}
void CheckHarmonicNames(frmTonquill& f) {
    CalculateNameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.lblLetter, f.LineBase, f.StaffLines);
}
void CheckMelodicNames(frmTonquill& f) {
    CalculateNameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.lblLetter, f.LineBase, f.StaffLines,
                           &f.KeySign);
}
// Shares its check with the harmonic and melodic lessons. The nullptr stands where the melodic
// check passes KeySign; the answer line and the key name follow it, in the reverse of the order
// the setup takes them.
void CheckNamesAndKey(frmTonquill& f) {
    CalculateNameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.lblLetter, f.LineBase, f.StaffLines,
                           nullptr, &f.lnLeger, &f.ChordSymbol);
}
void CheckWrittenIntervals(frmTonquill& f) {
    CalculateWriteIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.lblLetter, f.StaffLines);
}
// The notes all come from NoteSymbol here; there is no second note array, as there is in the
// lessons that name pairs.
void NameIntervalKeys(frmTonquill& f) {
    SetupNameIntervalKeys(f, f.NoteSymbol, f.ClefSymbol, f.Bar, f.lblAs, f.StaffLines, f.LineBase, f.ChordRoman,
                          f.ChordSymbol, f.lblMusic);
}
void CheckIntervalKeys(frmTonquill& f) {
    CalculateNameIntervalKeys(f, f.NoteSymbol, f.ClefSymbol, f.LineBase, f.StaffLines, f.ChordRoman, f.ChordSymbol);
}
void WriteIntervalsInKey(frmTonquill& f) {
    SetupWriteIntervalsInKey(f, f.NoteSymbol, f.ClefSymbol, f.Bar, f.StaffLines, f.ChordSymbol, f.lblMusic);
}
// Takes lblMusic before ChordSymbol, the other way round from the setup.
void CheckIntervalsInKey(frmTonquill& f) {
    CalculateWriteIntervalsInKey(f, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.lblMusic, f.ChordSymbol);
}
// PhraseMark carries the student's answer: presses on the notes add marks to this array, five at
// most (intervals_canvas.cpp), and the check is given the same one.
void MarkScaleIntervals(frmTonquill& f) {
    SetupMarkScaleIntervals(f, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.lblMusic, f.PhraseMark, f.KeySign);
}
void CheckScaleIntervals(frmTonquill& f) {
    CalculateMarkScaleIntervals(f, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.lblMusic, f.PhraseMark, f.KeySign);
}

}  // namespace

// Enters lessons 37 to 52 in the table, each with its setup, its check, its layout numbers and,
// where needed, its canvas rules. Lessons that share both functions can differ only through their
// row and what is filled in at the end.
void RegisterIntervalsLessons(LessonDispatch& lessons) {
    // Interval tiles on the answer lines: the eraser takes their quality
    // first.
    const CanvasRules intervalTiles{
        .letterTiles = {.eraseColumn = 1, .lines = &frmTonquill::LineBase, .drag = true},
        .intervalTiles = true,
    };

    // Naming given intervals.
    lessons.Register(37, {NameHarmonic, CheckHarmonicNames, {}, {150, 4, 2}, intervalTiles});
    lessons.Register(43, {NameHarmonic, CheckHarmonicNames, {}, {150, 6, 2}, intervalTiles});
    // 39 and 48 share one check and equal numbers; only the setup tells them apart.
    lessons.Register(39, {NameMelodicPairs, CheckMelodicNames, {}, {180, 4, 2}, intervalTiles});
    lessons.Register(48, {NameMelodicLine, CheckMelodicNames, {}, {180, 4, 2}, intervalTiles});

    // Naming given intervals and the key they come from.
    lessons.Register(52, {NameIntervalsAndKey, CheckNamesAndKey, {}, {150, 6, 2}, intervalTiles});

    // Writing intervals on given notes.
    lessons.Register(38, {WriteIntervals, CheckWrittenIntervals, {}, {390, 4, 2}});
    // The writing lessons 38, 42 and 45 carry no tile rules, because the answer is a note and not
    // a tile. Their second notes and note presses are set in FillIntervalsCanvas.
    lessons.Register(42, {WriteIntervals, CheckWrittenIntervals, {}, {390, 4, 2}});
    lessons.Register(45, {WriteIntervals, CheckWrittenIntervals, {}, {450, 6, 2}});

    // Naming given intervals and changing them on the staff below.
    lessons.Register({40, 46, 47}, {RenameIntervals, CheckRenamed, {}, {360, 4, 2}, intervalTiles});
    // Takes both kinds of answer, tiles and written notes, so it keeps the tile rules here and
    // gets its own note press in FillIntervalsCanvas, where staves up to 15 hold the given notes
    // and later ones the answers.
    lessons.Register(41, {WriteAndRenameIntervals, CheckWrittenAndRenamed, {}, {360, 4, 2}, intervalTiles});
    // 44 also asks for the clef of the inversion.
    CanvasRules withClef = intervalTiles;
    // Set on a copy, so that clefs can be dragged in 44 without changing the rules the other rows
    // share. The clef belongs on staff 15, the notes on staves from 16 on.
    withClef.clefs = ClefDrag::All;
    lessons.Register(44, {RenameIntervalsInNewClef, CheckRenamedInNewClef, {}, {360, 6, 2}, withClef});
    // 49: a click on a column label (lblMusic 4-6) picks the column the
    // palettes fill next.
    lessons.Register(49, {NameIntervalKeys, CheckIntervalKeys, {}, {540, 6, 2},
                          {.musicChoice = {.first = 4, .last = 6}}});

    // Writing the intervals of a kind that a key holds.
    lessons.Register(50, {WriteIntervalsInKey, CheckIntervalsInKey, {}, {300, 6, 2}});
    // Marking the intervals of a kind between the notes of a scale.
    lessons.Register(51, {MarkScaleIntervals, CheckScaleIntervals, {}, {120, 6, 2}});

    // Both fillers work on lessons by number, so a lesson added above needs its entries there as
    // well.
    FillIntervalsTemplates(lessons);
    // Sets single fields of a row's canvas rules, so the tile rules given above stay in force: 52
    // gains key name tiles and keeps its interval tiles.
    FillIntervalsCanvas(lessons);
}

}  // namespace tq
