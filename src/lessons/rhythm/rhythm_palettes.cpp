// What the palettes do in lessons 79-89, which View entries they enable, and
// what leaving each lesson clears.
#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

using A = ArrayId;
using P = PaletteId;

}  // namespace

// Fills the palette and clearing fields of the rows of lessons 79 to 89, one field at a time, so a
// lesson's row is put together from several Extend calls. Each field is assigned whole, so a
// second assignment for the same lesson would replace the first rather than add to it. The
// clearing lists must agree with the columns and arrays that the canvas code and the palette
// clicks write to.
void AddRhythmPalettes(LessonDispatch& lessons) {
    using namespace palette_settings;
    // The View entries each lesson enables.
    lessons.Extend({79, 87, 88}, [](LessonRow& r) { r.palettes.viewEntries = "NM"; });
    lessons.Extend({80, 83, 86}, [](LessonRow& r) { r.palettes.viewEntries = "M"; });
    lessons.Extend({81, 85}, [](LessonRow& r) { r.palettes.viewEntries = "SM"; });
    // These three lessons get no button settings and no palette-click actions below.
    lessons.Extend({82, 84, 89}, [](LessonRow& r) { r.palettes.viewEntries = "R"; });
    // The palettes' buttons, sizes and places when an exercise opens.
    lessons.Extend({79, 87, 88}, [](LessonRow& r) {
        r.palettes.settings = {Disable(P::Notes, 9, 11), Disable(P::Notes, 15, 16), Hide(P::Misc, 1, 9),
                               Disable(P::Misc, 12, 12), Hide(P::Misc, 13, 13), Width(P::Misc, 2360)};
    });
    lessons.Extend({80}, [](LessonRow& r) { r.palettes.settings = {Hide(P::Misc, 2, 12), Width(P::Misc, 1330)}; });
    lessons.Extend({81, 85}, [](LessonRow& r) {
        // The width goes with the hidden range: hiding button 13 as well as those hidden in 80
        // halves it, from 1330 to 665.
        r.palettes.settings = {Hide(P::Misc, 2, 13), Width(P::Misc, 665), Left(P::Misc, 7300), TopOf(P::Misc, P::Time)};
    });
    lessons.Extend({83, 86}, [](LessonRow& r) {
        r.palettes.settings = {Disable(P::Notes, 9, 11), Disable(P::Notes, 15, 16), Hide(P::Misc, 1, 9),
                               Hide(P::Misc, 13, 14), Width(P::Misc, 1800)};
    });
    // The palettes whose tools arm the cross pointer.
    lessons.Extend({80}, [](LessonRow& r) { r.palettes.crossPointer = {P::Misc}; });
    // What a palette click adds or does on the lesson frame.
    lessons.Extend({79, 87, 88}, [](LessonRow& r) {
        // The column given here is the one the clearing below pairs with BeamFlag; in 88
        // PressRegroupedNote hands it to TakeFromBeam too.
        r.palettes.misc = {.beams = GroupBy::Selection, .beamColumn = kBeamColumn};
    });
    lessons.Extend({83, 86}, [](LessonRow& r) {
        // The boxes are those AddGivenNotes loads into chkGroup, one for each given quarter.
        r.palettes.misc = {.tuplets = GroupBy::Boxes, .beamColumn = kBeamColumn};
    });
    // What leaving the lesson clears.
    lessons.Extend({79, 87}, [](LessonRow& r) {
        r.clearing.columns = {{kTupletColumn, A::lblAs}, {kNoteColumn, A::NoteSymbol}, {kBeamColumn, A::BeamFlag},
                              {kRomanColumn}, {kMetreColumn}};
        r.clearing.whole = {A::tmMeter, A::Bar, A::StaffLines, A::chkGroup};
    });
    lessons.Extend({80}, [](LessonRow& r) {
        // The student writes bar lines here, so Bar goes by its column and the notes go whole.
        r.clearing.columns = {{kBarColumn, A::Bar}, {kNoteColumn}};
        r.clearing.whole = {A::lblAs, A::NoteSymbol, A::BeamFlag, A::tmMeter, A::StaffLines};
    });
    lessons.Extend({81, 85}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn}, {kClefColumn}, {kRomanColumn},
                              {kMetreColumn, A::tmMeter}};
        r.clearing.whole = {A::Bar, A::lblAs, A::NoteSymbol, A::BeamFlag, A::StaffLines};
    });
    lessons.Extend({82, 84, 89}, [](LessonRow& r) {
        // NoteSymbol stands in both lists: by its column here, and whole below.
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol}};
        r.clearing.whole = {A::Bar, A::lblAs, A::NoteSymbol, A::BeamFlag, A::tmMeter, A::StaffLines, A::LineBase};
    });
    lessons.Extend({83, 86}, [](LessonRow& r) {
        // The note column names no array because the notes are all given and NoteSymbol goes
        // whole, as in SetupRow.
        r.clearing.columns = {{kTupletColumn, A::lblAs}, {kNoteColumn}, {kBeamColumn, A::BeamFlag}, {kRomanColumn},
                              {kMetreColumn}};
        r.clearing.whole = {A::NoteSymbol, A::tmMeter, A::Bar, A::StaffLines, A::chkGroup};
    });
    lessons.Extend({88}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol}, {kBeamColumn, A::BeamFlag},
                              {kRomanColumn}, {kMetreColumn}};
        // BeamFlag is left out here, since it goes by its column above.
        r.clearing.whole = {A::Bar, A::lblAs, A::NoteSymbol, A::tmMeter, A::StaffLines, A::LineBase, A::chkGroup};
    });
}

}  // namespace tq
