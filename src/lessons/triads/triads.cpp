// The rows of the triads lessons, 53-66. The lessons of the two chord groups
// open with their group's template layout; 65 shares lesson 49's, 61 takes
// the standard layout, and 63 and 64 lay out their own templates.
#include "layout/chords_layout.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/intervals_templates.h"
#include "lessons/lessons.h"
#include "lessons/triads/common_triad.h"
#include "lessons/triads/described_triads.h"
#include "lessons/triads/identify_triads.h"
#include "lessons/triads/name_triad_keys.h"
#include "lessons/triads/open_arrangements.h"
#include "lessons/triads/solve_triads.h"
#include "lessons/triads/triad_accidentals.h"
#include "lessons/triads/triad_inversions.h"
#include "lessons/triads/triad_kinds.h"
#include "lessons/triads/triads_of_key.h"
#include "lessons/triads/write_triads.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

void WriteTriadsGenerator(frmTonquill& f) {
    SetupWriteTriads(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.lblAs, f.ChordRoman, f.KeySign,
                     f.StaffLines, f.lblMusic);
}
void WriteTriadsChecker(frmTonquill& f) {
    CalculateWriteTriads(f, f.NoteSymbol, f.ChordSymbol, f.ChordRoman, f.KeySign, f.StaffLines, f.ClefSymbol);
}
void TriadsOnDegreeGenerator(frmTonquill& f) {
    SetupWriteTriadsOnDegree(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.lblAs, f.ChordRoman,
                             f.StaffLines, f.lblMusic, f.KeySign);
}
void TriadsOnDegreeChecker(frmTonquill& f) {
    CalculateWriteTriadsOnDegree(f, f.NoteSymbol, f.ChordSymbol, f.KeySign, f.StaffLines, f.ClefSymbol);
}

void TriadInversionsGenerator(frmTonquill& f) {
    SetupWriteTriadInversions(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.StaffLines);
}
void TriadInversionsChecker(frmTonquill& f) {
    CalculateWriteTriadInversions(f, f.NoteSymbol, f.StaffLines, f.ClefSymbol);
}

void TriadAccidentalsGenerator(frmTonquill& f) {
    SetupAddTriadAccidentals(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.StaffLines);
}
void TriadAccidentalsChecker(frmTonquill& f) {
    CalculateAddTriadAccidentals(f, f.NoteSymbol, f.StaffLines, f.ClefSymbol, f.ChordSymbol);
}

void OpenArrangementsGenerator(frmTonquill& f) {
    SetupWriteOpenArrangements(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.lblAs, f.KeySign, f.StaffLines,
                               f.AccidentalSymbol, f.ChordSymbol);
}
void OpenArrangementsChecker(frmTonquill& f) {
    CalculateWriteOpenArrangements(f, f.NoteSymbol, f.StaffLines, f.ClefSymbol, f.lblAs, f.KeySign, f.ChordSymbol);
}

void DescribedTriadsGenerator(frmTonquill& f) {
    SetupWriteTriadsWithAccidentals(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.lblAs, f.ChordRoman,
                                    f.StaffLines, f.lblMusic, f.AccidentalSymbol);
}
void DescribedTriadsChecker(frmTonquill& f) {
    CalculateWriteTriadsWithAccidentals(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines, f.ClefSymbol, f.lblAs,
                                        f.AccidentalSymbol);
}

void TriadKindsGenerator(frmTonquill& f) {
    SetupWriteTriadKinds(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.lblAs, f.StaffLines, f.lblMusic);
}
void TriadKindsChecker(frmTonquill& f) {
    CalculateWriteTriadKinds(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines, f.ClefSymbol);
}
void TriadsOfKeyGenerator(frmTonquill& f) {
    SetupWriteTriadsOfKey(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.lblAs, f.ChordRoman, f.StaffLines,
                          f.lblMusic, f.KeySign, f.LineBase, f.lblPunc);
}
void TriadsOfKeyChecker(frmTonquill& f) {
    CalculateWriteTriadsOfKey(f, f.NoteSymbol, f.ChordSymbol, f.ChordRoman, f.KeySign, f.StaffLines, f.ClefSymbol,
                              f.LineBase, f.lblPunc);
}

void IdentifyTriadsGenerator(frmTonquill& f) {
    SetupIdentifyTriads(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.lblAs, f.ChordRoman, f.KeySign,
                        f.StaffLines, f.lblMusic, f.LineBase, f.lnLeger);
}
void IdentifyTriadsChecker(frmTonquill& f) {
    CalculateIdentifyTriads(f, f.NoteSymbol, f.ChordSymbol, f.ChordRoman, f.KeySign, f.StaffLines, f.ClefSymbol,
                            f.LineBase);
}

void CommonTriadGenerator(frmTonquill& f) {
    SetupWriteCommonTriad(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.lblAs, f.ChordRoman, f.StaffLines,
                          f.lblMusic, f.AccidentalSymbol);
}
void CommonTriadChecker(frmTonquill& f) {
    CalculateWriteCommonTriad(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines, f.ClefSymbol);
}

void NameTriadKeysGenerator(frmTonquill& f) {
    SetupNameTriadKeys(f, f.NoteSymbol, f.ClefSymbol, f.Bar, f.lblAs, f.StaffLines, f.LineBase, f.ChordRoman,
                       f.ChordSymbol, f.lblMusic);
}
void NameTriadKeysChecker(frmTonquill& f) {
    CalculateNameTriadKeys(f, f.NoteSymbol, f.ClefSymbol, f.LineBase, f.StaffLines, f.lblAs, f.ChordRoman,
                           f.ChordSymbol);
}

void SolveTriadsGenerator(frmTonquill& f) {
    SetupSolveTriads(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.lblAs, f.KeySign, f.StaffLines,
                     f.lblMusic, f.LineBase, f.lnLeger, f.lnThird, f.lblPunc);
}
void SolveTriadsChecker(frmTonquill& f) {
    CalculateSolveTriads(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines, f.ClefSymbol, f.lblAs, f.lblMusic,
                         f.LineBase, f.lnLeger, f.lnThird, f.KeySign);
}
void SolveOpenTriadsGenerator(frmTonquill& f) {
    SetupSolveOpenTriads(f, f.NoteSymbol, f.Bar, f.ClefSymbol, f.ChordSymbol, f.lblAs, f.KeySign, f.StaffLines,
                         f.lblMusic, f.LineBase, f.lnLeger, f.lnThird, f.lblPunc);
}
void SolveOpenTriadsChecker(frmTonquill& f) {
    CalculateSolveOpenTriads(f, f.NoteSymbol, f.ChordSymbol, f.StaffLines, f.ClefSymbol, f.lblAs, f.lblMusic,
                             f.LineBase, f.lnLeger, f.lnThird, f.KeySign);
}

// Lesson 49's layout, with each numeral's text set on the baseline of the
// key name beside it: a numeral stands 30 twips higher on its row and is 30
// twips taller than a key name (whose text sits 5 pixels over its foot).
TemplateLayout NamedTriadKeysLayout() {
    TemplateLayout layout = IntervalKeysLayout();
    layout.blocks.push_back({Tpl::ChordRoman, {{Mb::TextTop, -5}}});
    return layout;
}

}  // namespace

void RegisterTriadsLessons(LessonDispatch& lessons) {
    const TemplateLayout& writing = ChordWritingLayout();
    const TemplateLayout& naming = ChordNamingLayout();
    // 53, 62: eight exercises of 150 seconds.
    const LessonRules eightOf150{.allowance = 150, .finalCounter = 10, .restartCounter = 2};
    lessons.Register(53, {WriteTriadsGenerator, WriteTriadsChecker, writing, eightOf150});
    lessons.Register(62, {TriadsOnDegreeGenerator, TriadsOnDegreeChecker, writing, eightOf150});
    lessons.Register(54, {IdentifyTriadsGenerator, IdentifyTriadsChecker, naming,
                          {.allowance = 150, .finalCounter = 6, .restartCounter = 2}});
    // 56, 60: triads described in words.
    lessons.Register({56, 60}, {DescribedTriadsGenerator, DescribedTriadsChecker, writing, eightOf150});
    // 55: four exercises of 150 seconds.
    lessons.Register(55, {TriadInversionsGenerator, TriadInversionsChecker, writing,
                          {.allowance = 150, .finalCounter = 6, .restartCounter = 2}});
    // 58: four exercises of 150 seconds.
    lessons.Register(58, {TriadAccidentalsGenerator, TriadAccidentalsChecker, naming,
                          {.allowance = 150, .finalCounter = 6, .restartCounter = 2}});
    // 61: five exercises of 210 seconds, laid out on the standard templates.
    lessons.Register(61, {OpenArrangementsGenerator, OpenArrangementsChecker, StandardLayout(),
                          {.allowance = 210, .finalCounter = 7, .restartCounter = 2}});
    // 66: four exercises of 480 seconds.
    lessons.Register(66, {CommonTriadGenerator, CommonTriadChecker, writing,
                          {.allowance = 480, .finalCounter = 6, .restartCounter = 2}});
    // 57, 59: kind tiles 300 twips into the answer lines, position tiles on
    // the third lines.
    const CanvasRules solveTiles{
        .asTiles = {.eraseColumn = kTriadKindTileColumn, .lines = &frmTonquill::LineBase, .drag = true, .offset = 300},
        .musicTiles = {.eraseColumn = kTriadPositionTileColumn, .lines = &frmTonquill::lnThird, .drag = true},
    };
    // 57: four exercises of 150 seconds.
    lessons.Register(57, {SolveTriadsGenerator, SolveTriadsChecker, naming,
                          {.allowance = 150, .finalCounter = 6, .restartCounter = 2}, solveTiles});
    // 59: two exercises of 210 seconds.
    lessons.Register(59, {SolveOpenTriadsGenerator, SolveOpenTriadsChecker, naming,
                          {.allowance = 210, .finalCounter = 4, .restartCounter = 2}, solveTiles});
    // 63: four exercises of 210 seconds; the lesson lays out its own
    // templates.
    lessons.Register(63, {TriadKindsGenerator, TriadKindsChecker, {},
                          {.allowance = 210, .finalCounter = 6, .restartCounter = 2}});
    // 64: its own templates; triad-kind tiles 300 twips into the answer
    // lines.
    lessons.Register(64, {TriadsOfKeyGenerator, TriadsOfKeyChecker, {}, eightOf150,
                          {.puncTiles = {.eraseColumn = 3, .lines = &frmTonquill::LineBase, .drag = true,
                                         .offset = 300}}});
    // 65: laid out as lesson 49, its numerals on the baseline of the rows'
    // words; a click on a column label (lblMusic 4-6) picks the column the
    // palettes fill next.
    // Four exercises of 540 seconds.
    lessons.Register(65, {NameTriadKeysGenerator, NameTriadKeysChecker, NamedTriadKeysLayout(),
                          {.allowance = 540, .finalCounter = 6, .restartCounter = 2},
                          {.musicChoice = {.first = 4, .last = 6}}});
    FillTriadsCanvas(lessons);
}

}  // namespace tq
