// What the palettes do in lessons 9-36, which View entries they enable, and
// what leaving each lesson clears.
#include <algorithm>

#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/scales/worded_scale_rows.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

using A = ArrayId;
using P = PaletteId;

}  // namespace

// Each Extend call pairs a list of lesson numbers with a callback that assigns fields of those
// lessons' rows, and the calls are grouped by field. An assignment replaces the field's former
// value, so for one field a lesson stands in one list only; workHeight is the exception, being set
// by two loops. The lists have to agree with the canvas rows and the templates, since what a
// student can write, what is laid out and what is cleared are stated separately. A tool added to a
// lesson therefore usually needs a change in several groups.
void AddScalesPalettes(LessonDispatch& lessons) {
    using namespace palette_settings;
    // The View entries each lesson enables.
    lessons.Extend({9, 11, 23}, [](LessonRow& r) { r.palettes.viewEntries = "LA"; });
    lessons.Extend({10, 12}, [](LessonRow& r) { r.palettes.viewEntries = "A"; });
    lessons.Extend({13, 14, 15}, [](LessonRow& r) { r.palettes.viewEntries = "NA"; });
    // T stands in the strings of 16 and 35, the two lessons that set techAdds further down, and L
    // in those of 9, 11, 16 and 23, the ones that fill letters.calls. Keep string and click rule
    // together when a lesson gains or loses either.
    lessons.Extend({16}, [](LessonRow& r) { r.palettes.viewEntries = "ATL"; });
    // O goes with the numerals: 17, 18 and 24 are also the lessons that have a romanLimit on the
    // canvas, P::Roman in crossPointer and ChordRoman tied to kRomanColumn in the clearing.
    lessons.Extend({17, 18}, [](LessonRow& r) { r.palettes.viewEntries = "NAOMK"; });
    // M is given to these lessons and to 17 and 18, the same ones that have a slurLimit on the
    // canvas and place P::Misc in their settings.
    lessons.Extend({19, 21, 22, 25, 26, 28, 29}, [](LessonRow& r) { r.palettes.viewEntries = "NAMK"; });
    lessons.Extend({20, 27, 31, 32, 33, 36}, [](LessonRow& r) { r.palettes.viewEntries = "NAK"; });
    lessons.Extend({24}, [](LessonRow& r) { r.palettes.viewEntries = "NAOK"; });
    // There is no N here, because a press on a note in 30 and 34 writes an accidental into it
    // instead of applying a tool.
    lessons.Extend({30, 34}, [](LessonRow& r) { r.palettes.viewEntries = "AK"; });
    lessons.Extend({35}, [](LessonRow& r) { r.palettes.viewEntries = "NT"; });
    // The lessons that offer double flats stand their rows lower, clear of
    // a double flat on the third leger line above, and those that offer
    // slurs further apart, clear of a slur over a signed note there (17 and
    // 18 with their sentences lower still, clear of a slur under a numbered
    // note): the work area reaches below the third sentence, whose box ends,
    // with the score bar above the lesson frame, this far below its Top;
    // where the window is too short for that, the frame scrolls.
    constexpr double kBelowTheLastSentence = 1620;
    // This loop has to run before the next one. Both assign workHeight, so a lesson in both lists
    // keeps the later value, not the sum of the two.
    for (int l : kDoubleFlatRowLessons)
        lessons.Extend({l}, [](LessonRow& r) { r.palettes.workHeight = frmTonquill::kWorkAreaHeight + 750; });
    for (int l : kSlurRowLessons) {
        const LabelledScaleRows rows = LabelledScaleRowsOf(l);
        // The third row lies two row steps below the first, hence 2 * rowStep. With a first
        // caption at 2000 and rows 3000 apart, the height would be 2000 + 6000 + 1620 = 9620.
        const double height = rows.CaptionTop() + 2 * rows.rowStep + kBelowTheLastSentence;
        lessons.Extend({l}, [height](LessonRow& r) {
            // The standard height is the floor: rows that need less do not shrink the work area.
            // The height is captured by value, so the callback does not depend on the loop's
            // locals.
            r.palettes.workHeight = std::max(frmTonquill::kWorkAreaHeight, height);
        });
    }
    // The palettes' buttons, sizes and places when an exercise opens.
    lessons.Extend({9, 11, 23}, [](LessonRow& r) {
        // Wherever accidental buttons 1 and 2 are hidden in these lessons, the palette is also set
        // to 4000 wide; change the two together.
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000)};
    });
    lessons.Extend({10, 12}, [](LessonRow& r) { r.palettes.settings = {Disable(P::Accidentals, 5, 9)}; });
    lessons.Extend({13, 14, 15}, [](LessonRow& r) {
        // Disabling starts at accidental button 7 here, not at 6 as in 9, 16 or 17, so button 6
        // stays available in 13 to 15.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 7, 9), Width(P::Accidentals, 4000)};
    });
    lessons.Extend({16}, [](LessonRow& r) {
        // Tech buttons 8 to 15 are hidden here and 1 to 7 in lesson 35, so the two lessons share
        // one palette without sharing a button.
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000),
                               Hide(P::Tech, 8, 15)};
    });
    lessons.Extend({17, 18, 19}, [](LessonRow& r) {
        // The palettes stand in two rows, Clef and Notes at 9100, and Misc, Accidentals and Roman
        // at 10150. The lefts and widths have to fit each other: Misc ends at 3200 + 1250 = 4450,
        // before Accidentals at 5000, which ends at 5000 + 4000 = 9000, just where Roman starts.
        // Hiding Misc 1 to 6 and 9 to 14 leaves 7 and 8.
        r.palettes.settings = {DisablePlain(P::Notes, 9, 11), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000), Hide(P::Roman, 1, 2),
                               Disable(P::Roman, 4, 6), Disable(P::Roman, 8, 9), Width(P::Roman, 4000),
                               Hide(P::Misc, 1, 6), Hide(P::Misc, 9, 14), Top(P::Notes, 9100), Left(P::Notes, 5000),
                               Top(P::Clef, 9100), Left(P::Clef, 3200), Left(P::Accidentals, 5000),
                               Top(P::Accidentals, 10150), Top(P::Roman, 10150), Left(P::Roman, 9000),
                               Width(P::Misc, 1250), Left(P::Misc, 3200), Top(P::Misc, 10150)};
    });
    lessons.Extend({20}, [](LessonRow& r) {
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000), Top(P::Notes, 9100),
                               Left(P::Notes, 5000), Top(P::Clef, 9100), Left(P::Clef, 3200),
                               Left(P::Accidentals, 5000), Top(P::Accidentals, 10150)};
    });
    lessons.Extend({21, 22, 25}, [](LessonRow& r) {
        // The places are those of 17 to 19 without Roman, so a shift of the shared rows has to be
        // made in each of these lists.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000), Hide(P::Misc, 1, 6),
                               Hide(P::Misc, 9, 14), Top(P::Notes, 9100), Left(P::Notes, 5000), Top(P::Clef, 9100),
                               Left(P::Clef, 3200), Left(P::Accidentals, 5000), Top(P::Accidentals, 10150),
                               Width(P::Misc, 1250), Left(P::Misc, 3200), Top(P::Misc, 10150)};
    });
    lessons.Extend({24}, [](LessonRow& r) {
        // Numerals but no slurs: Roman keeps its place at 9000, and nothing is set for Misc.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000), Hide(P::Roman, 1, 2),
                               Disable(P::Roman, 4, 6), Disable(P::Roman, 8, 9), Width(P::Roman, 4000),
                               Top(P::Notes, 9100), Left(P::Notes, 5000), Top(P::Clef, 9100), Left(P::Clef, 3200),
                               Left(P::Accidentals, 5000), Top(P::Accidentals, 10150), Top(P::Roman, 10150),
                               Left(P::Roman, 9000)};
    });
    lessons.Extend({26, 28, 29}, [](LessonRow& r) {
        // Unlike 21, 22 and 25, these lessons do not disable accidental buttons 6 to 9. The same
        // holds for the next group.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
                               Hide(P::Misc, 1, 6), Hide(P::Misc, 9, 14), Top(P::Notes, 9100), Left(P::Notes, 5000),
                               Top(P::Clef, 9100), Left(P::Clef, 3200), Left(P::Accidentals, 5000),
                               Top(P::Accidentals, 10150), Width(P::Misc, 1250), Left(P::Misc, 3200),
                               Top(P::Misc, 10150)};
    });
    lessons.Extend({27, 31, 32, 33, 36}, [](LessonRow& r) {
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
                               Top(P::Notes, 9100), Left(P::Notes, 5000), Top(P::Clef, 9100), Left(P::Clef, 3200),
                               Left(P::Accidentals, 5000), Top(P::Accidentals, 10150)};
    });
    lessons.Extend({30, 34}, [](LessonRow& r) {
        // Notes gets no place here, so Clef takes the left of 5000 that Notes has elsewhere and
        // stands straight above Accidentals.
        r.palettes.settings = {Top(P::Clef, 9100), Left(P::Clef, 5000), Left(P::Accidentals, 5000),
                               Top(P::Accidentals, 10150)};
    });
    lessons.Extend({35}, [](LessonRow& r) {
        // Only note button 1 is left, so the palette shrinks to 700.
        r.palettes.settings = {Hide(P::Notes, 2, 16), Width(P::Notes, 700), Hide(P::Tech, 1, 7),
                               Height(P::Tech, 3050), Caption(P::Tech, "Relationships")};
    });
    // The palettes whose tools arm the cross pointer.
    lessons.Extend({13, 14, 15}, [](LessonRow& r) { r.palettes.crossPointer = {P::Accidentals, P::Notes}; });
    lessons.Extend({17, 18, 24}, [](LessonRow& r) {
        // P::Roman is listed only for the three lessons with numerals. Lessons 9 to 12, 16, 23 and
        // 35 get no crossPointer list at all.
        r.palettes.crossPointer = {P::Accidentals, P::Clef, P::Misc, P::Notes, P::Rests, P::Roman};
    });
    lessons.Extend({19, 20, 21, 22, 25}, [](LessonRow& r) {
        r.palettes.crossPointer = {P::Accidentals, P::Clef, P::Misc, P::Notes, P::Rests};
    });
    lessons.Extend({26, 28, 29}, [](LessonRow& r) {
        r.palettes.crossPointer = {P::Accidentals, P::Clef, P::Misc, P::Notes};
    });
    lessons.Extend({27, 31, 32, 33, 36}, [](LessonRow& r) {
        r.palettes.crossPointer = {P::Accidentals, P::Clef, P::Notes};
    });
    lessons.Extend({30, 34}, [](LessonRow& r) { r.palettes.crossPointer = {P::Accidentals, P::Clef}; });
    // What a palette click adds or does on the lesson frame.
    lessons.Extend({9, 11, 16}, [](LessonRow& r) {
        r.palettes.letters.calls = {{.when = KeyNameWhen::Always, .settings = {.scaleMode = kPaletteMode},
                                     .lines = &frmTonquill::LineBase}};
    });
    lessons.Extend({23}, [](LessonRow& r) {
        // The clicked name goes to the Roman array, not to the one 9, 11 and 16 use, because
        // ChordSymbol holds the given key in 23. The canvas drags it through numeralTiles and the
        // clearing ties kKeyNameColumn to ChordRoman, so all three must change together.
        r.palettes.letters.calls = {{.when = KeyNameWhen::Always, .keys = KeyNameArray::Roman,
                                     .settings = {.scaleMode = kPaletteMode}, .lines = &frmTonquill::LineBase}};
    });
    lessons.Extend({16}, [](LessonRow& r) {
        // The column has to be the one the canvas row's numeralTiles reads and the clearing below
        // empties, or an added name could be neither dragged nor cleared with its data.
        r.palettes.techAdds = TechAdds::DegreeNumerals;
        r.palettes.techColumn = kDegreeNameColumn;
    });
    lessons.Extend({35}, [](LessonRow& r) { r.palettes.techAdds = TechAdds::KeyRelations; });
    // What leaving the lesson clears.
    lessons.Extend({9, 11}, [](LessonRow& r) {
        // In this group an array goes either in columns, paired with the data column that belongs
        // to it, or in whole, never in both. The paired arrays are largely those the student
        // fills: here the key name is the answer and KeySign is given.
        r.clearing.columns = {{kKeyNameColumn, A::ChordSymbol}};
        r.clearing.whole = {A::StaffLines, A::KeySign, A::ClefSymbol, A::LineBase};
    });
    lessons.Extend({10, 12}, [](LessonRow& r) {
        // The reverse of 9 and 11: the signs are the answer and the key name is given, so KeySign
        // is paired and ChordSymbol is cleared whole.
        r.clearing.columns = {{kKeySignColumn, A::KeySign}};
        r.clearing.whole = {A::StaffLines, A::ChordSymbol, A::ClefSymbol, A::LineBase};
    });
    lessons.Extend({13, 14, 15}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol}};
        r.clearing.whole = {A::StaffLines, A::ChordSymbol, A::ClefSymbol, A::ChordRoman, A::lblMusic};
    });
    lessons.Extend({16}, [](LessonRow& r) {
        // Two answers, key name and degree name, each with its own column. lblAs and lnLeger are
        // listed because this lesson's template adds a second label and a second answer line.
        r.clearing.columns = {{kKeyNameColumn, A::ChordSymbol}, {kDegreeNameColumn, A::ChordRoman}};
        r.clearing.whole = {A::NoteSymbol, A::StaffLines, A::ClefSymbol, A::LineBase, A::KeySign, A::lblMusic,
                            A::lblAs, A::lnLeger};
    });
    lessons.Extend({17, 18}, [](LessonRow& r) {
        // ClefSymbol moves from whole to a column from here on.
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kRomanColumn, A::ChordRoman},
                              {kPhraseColumn, A::PhraseMark}};
        r.clearing.whole = {A::ChordSymbol, A::lblMusic, A::StaffLines};
    });
    lessons.Extend({19, 22, 25, 26, 28}, [](LessonRow& r) {
        // kRomanColumn stands without an array, since these lessons lay out no numerals.
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kRomanColumn}, {kPhraseColumn, A::PhraseMark}};
        r.clearing.whole = {A::ChordSymbol, A::StaffLines, A::lblMusic};
    });
    lessons.Extend({20}, [](LessonRow& r) {
        // Lessons from 17 on with a staff clear kPhraseColumn if they have slurs and, except 17
        // and 18 which have slurs too, kMetreColumn if they have none.
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kRomanColumn}, {kMetreColumn}};
        r.clearing.whole = {A::ChordSymbol, A::lblMusic, A::StaffLines, A::lblAs, A::AccidentalSymbol};
    });
    lessons.Extend({21}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kRomanColumn}, {kPhraseColumn, A::PhraseMark}};
        // No lblMusic, because the template of 21 has no such label.
        r.clearing.whole = {A::ChordSymbol, A::StaffLines};
    });
    lessons.Extend({23}, [](LessonRow& r) {
        r.clearing.columns = {{kKeyNameColumn, A::ChordRoman}};
        r.clearing.whole = {A::LineBase, A::ChordSymbol};
    });
    lessons.Extend({24}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kRomanColumn, A::ChordRoman}, {kMetreColumn}};
        r.clearing.whole = {A::ChordSymbol, A::StaffLines, A::lblMusic};
    });
    lessons.Extend({27, 30, 31, 32, 33, 34}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kRomanColumn}, {kMetreColumn}};
        r.clearing.whole = {A::ChordSymbol, A::StaffLines, A::lblMusic};
    });
    lessons.Extend({29}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kRomanColumn}, {kPhraseColumn, A::PhraseMark}};
        // lblAs and AccidentalSymbol belong to the sentence with a sign and "as the", which 20, 29
        // and 36 lay out.
        r.clearing.whole = {A::ChordSymbol, A::lblMusic, A::StaffLines, A::lblAs, A::AccidentalSymbol};
    });
    lessons.Extend({35}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kResultColumn, A::lblResult}};
        r.clearing.whole = {A::ChordRoman, A::LineBase, A::ChordSymbol, A::lblMusic, A::lblAs, A::lblPunc};
    });
    lessons.Extend({36}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kRomanColumn}, {kMetreColumn}};
        // Bar is cleared only here, as 36 is the one lesson whose template places a bar line.
        r.clearing.whole = {A::ChordSymbol, A::StaffLines, A::lblMusic, A::lblAs, A::AccidentalSymbol, A::Bar};
    });
}

}  // namespace tq
