// What the palettes do in lessons 53-66, which View entries they enable, and
// what leaving each lesson clears.
#include <algorithm>

#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/triads/solve_triads.h"
#include "lessons/triads/triad_kinds.h"
#include "lessons/triads/triads_of_key.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

using A = ArrayId;
using P = PaletteId;

}  // namespace

// Fills the palette half of the rows for lessons 53 to 66: View entries, button settings, what a
// palette click adds, and what is cleared on leaving. Each call hands Extend a list of lessons and
// a lambda that edits their LessonRow. A lambda assigns a whole field, so a lesson should stand in
// one list per field; a second assignment would replace the first, not add to it. The click rules
// name the same control arrays, lines and in-use columns as the tile rules in
// RegisterTriadsLessons and FillTriadsCanvas, so a change to one side has to be carried to the
// other.
void AddTriadsPalettes(LessonDispatch& lessons) {
    using namespace palette_settings;
    // The View entries each lesson enables.
    lessons.Extend({53, 55, 56, 60, 61, 62, 63, 66}, [](LessonRow& r) { r.palettes.viewEntries = "NA"; });
    lessons.Extend({54}, [](LessonRow& r) { r.palettes.viewEntries = "LA"; });
    lessons.Extend({57, 59}, [](LessonRow& r) { r.palettes.viewEntries = "LAIV"; });
    lessons.Extend({58}, [](LessonRow& r) { r.palettes.viewEntries = "A"; });
    lessons.Extend({64}, [](LessonRow& r) { r.palettes.viewEntries = "ANI"; });
    lessons.Extend({65}, [](LessonRow& r) { r.palettes.viewEntries = "AOL"; });
    // The palettes' buttons, sizes and places when an exercise opens.
    lessons.Extend({53}, [](LessonRow& r) {
        // Same list as the group of 55, 56 and 60 below except for one entry: accidentals 6 and 7
        // are not enabled again here, so the whole range 6 to 9 stays disabled.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Top(P::Notes, 8815), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Top(P::Accidentals, 9790), Width(P::Accidentals, 4000)};
    });
    lessons.Extend({54}, [](LessonRow& r) {
        // Between them the three Tech ranges cover 2 to 15 except 5: 2 to 4 and 6 to 7 are
        // disabled, 8 to 15 hidden.
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000),
                               Hide(P::Tech, 8, 15), Disable(P::Tech, 2, 4), Disable(P::Tech, 6, 7)};
    });
    lessons.Extend({55, 56, 60, 61, 62, 63, 66}, [](LessonRow& r) {
        // The Enable entry has to stay behind the Disable entry it narrows: 6 to 9 are disabled
        // first, then 6 and 7 come back, which leaves 8 and 9 disabled.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Top(P::Notes, 8815), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Enable(P::Accidentals, 6, 7), Top(P::Accidentals, 9790),
                               Width(P::Accidentals, 4000)};
    });
    lessons.Extend({57}, [](LessonRow& r) {
        // Intervals 1 to 2 and 7 to 16 are hidden, so 3 to 6 stay in view; disabling 5 to 16 as
        // well leaves just 3 and 4 to choose from.
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000),
                               Disable(P::Intervals, 5, 16), Hide(P::Intervals, 7, 16), Hide(P::Intervals, 1, 2),
                               Width(P::Intervals, 2360), Hide(P::Inversion, 1, 2), Disable(P::Inversion, 6, 6),
                               Width(P::LetterNames, 4700), Width(P::Inversion, 2360)};
    });
    lessons.Extend({58}, [](LessonRow& r) { r.palettes.settings = {Disable(P::Accidentals, 6, 9)}; });
    lessons.Extend({59}, [](LessonRow& r) {
        // Differs from lesson 57 in not disabling Intervals 5 to 16, so all four buttons left in
        // view, 3 to 6, can be used.
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000),
                               Hide(P::Intervals, 7, 16), Hide(P::Intervals, 1, 2), Width(P::Intervals, 2360),
                               Hide(P::Inversion, 1, 2), Disable(P::Inversion, 6, 6), Width(P::LetterNames, 4700),
                               Width(P::Inversion, 2360)};
    });
    lessons.Extend({64}, [](LessonRow& r) {
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Top(P::Notes, 8815), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Enable(P::Accidentals, 6, 7), Top(P::Accidentals, 9790),
                               Width(P::Accidentals, 4000), Left(P::Accidentals, 6315), Hide(P::Intervals, 7, 16),
                               Hide(P::Intervals, 1, 2), Width(P::Intervals, 2360)};
    });
    lessons.Extend({65}, [](LessonRow& r) {
        r.palettes.settings = {Width(P::Roman, 4000), Width(P::Accidentals, 4000), Hide(P::Roman, 1, 2),
                               Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Top(P::Roman, 9900),
                               Left(P::LetterNames, 8000), TopOf(P::LetterNames, P::Accidentals)};
    });
    // 63's four rows, each with its own three leger lines either way, reach
    // below the usual work area: it reaches a step below the last row's
    // staff, with the score bar above the lesson frame (the frame's Top);
    // where the window is too short for that, the frame scrolls.
    constexpr double kLessonFrameTop = 1250;
    // With the frame's Top this adds 1325 twips to the depth of the rows, so the work area grows
    // only when TriadKindRowsDepth() exceeds kWorkAreaHeight less 1325.
    constexpr double kUnderTheLastRow = 75;
    lessons.Extend({63}, [](LessonRow& r) {
        // The maximum keeps the usual height as a floor: shallower rows never shrink the work
        // area.
        r.palettes.workHeight =
            std::max(frmTonquill::kWorkAreaHeight, kLessonFrameTop + TriadKindRowsDepth() + kUnderTheLastRow);
    });
    // The palettes whose tools arm the cross pointer.
    lessons.Extend({53, 55, 56, 60, 61, 62, 63, 64, 66}, [](LessonRow& r) {
        r.palettes.crossPointer = {P::Accidentals, P::Notes};
    });
    // Notes is left out because the canvas rule of lesson 58 takes accidentals only on its given
    // triads.
    lessons.Extend({58}, [](LessonRow& r) { r.palettes.crossPointer = {P::Accidentals}; });
    // What a palette click adds or does on the lesson frame.
    lessons.Extend({54}, [](LessonRow& r) {
        r.palettes.letters.calls = {{.when = KeyNameWhen::Always, .settings = {.scaleMode = kPaletteMode},
                                     .lines = &frmTonquill::LineBase}};
    });
    lessons.Extend({57, 59}, [](LessonRow& r) {
        // Key names go to the leger lines, where the canvas rule for these lessons also drops
        // them; LineBase is taken by the kind tiles.
        r.palettes.letters.calls = {{.when = KeyNameWhen::Always,
                                     .settings = {.scaleMode = 0, .keyOffset = 900, .width = 900, .textLeft = 16,
                                                  .forced = 0},
                                     .lines = &frmTonquill::lnLeger}};
    });
    lessons.Extend({65}, [](LessonRow& r) {
        // The column filled is the one picked by a click on lblMusic 4 to 6. The 5 here must agree
        // with romanRowsPerColumn below, since key names and numerals fill the same rows.
        r.palettes.letters.calls = {{.when = KeyNameWhen::BlueColumn, .settings = {.scaleMode = kPaletteMode},
                                     .lines = &frmTonquill::LineBase, .offset = 1000, .perColumn = 5}};
    });
    lessons.Extend({54}, [](LessonRow& r) {
        r.palettes.techAdds = TechAdds::DegreeNumerals;
        // The numerals are entered in the column from which the canvas rule picks them up and
        // which the clearing list empties with ChordRoman.
        r.palettes.techColumn = kRomanColumn;
    });
    lessons.Extend({65}, [](LessonRow& r) { r.palettes.romanRowsPerColumn = 5; });
    lessons.Extend({57, 59}, [](LessonRow& r) {
        r.palettes.intervalAdds = IntervalAdds::Qualities;
        r.palettes.intervalTiles = &frmTonquill::lblAs;
    });
    lessons.Extend({64}, [](LessonRow& r) {
        r.palettes.intervalAdds = IntervalAdds::Qualities;
        // The tiles go into lblPunc because lblAs holds the "In the key of" sentence.
        // CalculateWriteTriadsOfKey looks for them there and finds the line by position: a tile
        // 300 twips into a line, less 286, gives the line's X1 + 14, the value it compares with.
        r.palettes.intervalTiles = &frmTonquill::lblPunc;
    });
    lessons.Extend({57, 59}, [](LessonRow& r) {
        // Position tiles use the same array, lines and column as musicTiles in the lesson's canvas
        // rules, so a tile placed by the palette can be dragged and erased there.
        r.palettes.inversionSteps = {{0, 3, &frmTonquill::lblMusic, &frmTonquill::lnThird, kTriadPositionTileColumn}};
    });
    // What leaving the lesson clears.
    lessons.Extend({53, 62}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol}};
        r.clearing.whole = {A::Bar, A::ClefSymbol, A::ChordSymbol, A::lblAs, A::ChordRoman, A::StaffLines, A::lblMusic};
    });
    lessons.Extend({54}, [](LessonRow& r) {
        r.clearing.columns = {{kKeyNameColumn, A::ChordSymbol}, {kNoteColumn}, {kClefColumn},
                              {kRomanColumn, A::ChordRoman}, {kMetreColumn}};
        // NoteSymbol and ClefSymbol are cleared whole here, which is why their columns above are
        // named without an array.
        r.clearing.whole = {A::lblAs, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::lblMusic,
                            A::KeySign, A::lnLeger};
    });
    lessons.Extend({55}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol}};
        r.clearing.whole = {A::ClefSymbol, A::StaffLines, A::Bar};
    });
    lessons.Extend({56, 60}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol}};
        // The list of 53 and 62 plus AccidentalSymbol, which the setup of these two lessons also
        // receives.
        r.clearing.whole = {A::Bar, A::ClefSymbol, A::ChordSymbol, A::lblAs, A::ChordRoman, A::StaffLines,
                            A::lblMusic, A::AccidentalSymbol};
    });
    lessons.Extend({57, 59}, [](LessonRow& r) {
        // Kind and position tiles live in lblAs and lblMusic, so these two arrays are cleared
        // through their tile columns and not in the whole list.
        r.clearing.columns = {{kKeyNameColumn, A::ChordSymbol}, {kNoteColumn}, {kTriadKindTileColumn, A::lblAs},
                              {kTriadPositionTileColumn, A::lblMusic}, {kMetreColumn}};
        r.clearing.whole = {A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::KeySign, A::lnLeger,
                            A::lnThird, A::lblPunc};
    });
    lessons.Extend({58}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn}};
        r.clearing.whole = {A::ChordSymbol, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar};
    });
    lessons.Extend({61}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol}};
        // Together with the two columns this covers each array handed to
        // SetupWriteOpenArrangements; an array added to that setup belongs here too.
        r.clearing.whole = {A::lblAs, A::ClefSymbol, A::StaffLines, A::Bar, A::AccidentalSymbol, A::ChordSymbol};
    });
    lessons.Extend({63}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol}};
        r.clearing.whole = {A::Bar, A::ClefSymbol, A::ChordSymbol, A::lblAs, A::StaffLines};
    });
    lessons.Extend({64, 66}, [](LessonRow& r) {
        // For lesson 64 this repeats the columns and arrays that SetupWriteTriadsOfKey passes to
        // ClearExercise before each exercise. Keep the two lists alike, or controls cleared
        // between exercises could remain after the lesson is left.
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kQualityTileColumn, A::lblPunc}, {kRomanColumn}, {kMetreColumn}};
        r.clearing.whole = {A::Bar, A::ClefSymbol, A::ChordSymbol, A::ChordRoman, A::StaffLines, A::lblMusic,
                            A::LineBase, A::lblAs};
    });
    lessons.Extend({65}, [](LessonRow& r) {
        // Key names and numerals come from the palettes and are cleared by column with their
        // arrays; the notes and clefs go with the whole arrays below.
        r.clearing.columns = {{kKeyNameColumn, A::ChordSymbol}, {kNoteColumn}, {kClefColumn},
                              {kRomanColumn, A::ChordRoman}, {kMetreColumn}};
        r.clearing.whole = {A::lblAs, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::lblMusic};
    });
}

}  // namespace tq
