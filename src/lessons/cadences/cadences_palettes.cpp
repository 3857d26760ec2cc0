// What the palettes do in lessons 67-72, which View entries they enable, and
// what leaving each lesson clears.
#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/cadences/phrase_cadences.h"
#include "lessons/lessons.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

using A = ArrayId;
using P = PaletteId;

}  // namespace

// Fills the palette and clearing fields of the rows for lessons 67 to 72 by handing small setters
// to Extend, each with the lessons it applies to. A lesson's row is built up by several of these
// calls, and no two of them write the same field for the same lesson. Lessons 67 and 69 are set up
// for naming cadences with key names and tiles, the others for working with notes, accidentals and
// rests. The column constants tie the tiles placed here to the checkers and to the clearing lists
// at the end.
void AddCadencesPalettes(LessonDispatch& lessons) {
    using namespace palette_settings;
    // The View entries each lesson enables.
    lessons.Extend({67, 69}, [](LessonRow& r) { r.palettes.viewEntries = "CLA"; });
    lessons.Extend({68, 70, 71}, [](LessonRow& r) { r.palettes.viewEntries = "ANSR"; });
    lessons.Extend({72}, [](LessonRow& r) { r.palettes.viewEntries = "ANCR"; });
    // The palettes' buttons, sizes and places when an exercise opens.
    lessons.Extend({67}, [](LessonRow& r) {
        r.palettes.settings = {Disable(P::Cadence, 3, 3), Disable(P::Cadence, 6, 7), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000)};
    });
    lessons.Extend({68}, [](LessonRow& r) {
        // Button 13 lies inside the 6 to 16 range disabled just before it, so its Enable has to
        // stay after that entry.
        r.palettes.settings = {DisablePlain(P::Notes, 6, 16), Enable(P::Notes, 13, 13), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Disable(P::Rests, 6, 9), Width(P::Accidentals, 4000),
                               Hide(P::Rests, 1, 2), Hide(P::Rests, 10, 11), Width(P::Rests, 4000),
                               Top(P::Rests, 9800)};
    });
    lessons.Extend({69}, [](LessonRow& r) {
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000)};
    });
    lessons.Extend({70, 71, 72}, [](LessonRow& r) {
        // Unlike lesson 68, accidental button 6 is enabled again after 6 to 9 are disabled, which
        // leaves 7 to 9 off.
        r.palettes.settings = {DisablePlain(P::Notes, 6, 16), Enable(P::Notes, 13, 13), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Disable(P::Rests, 6, 9), Enable(P::Accidentals, 6, 6),
                               Width(P::Accidentals, 4000), Hide(P::Rests, 1, 2), Hide(P::Rests, 10, 11),
                               Width(P::Rests, 4000), Top(P::Rests, 9800)};
    });
    // The palettes whose tools arm the cross pointer.
    lessons.Extend({68, 70, 71, 72}, [](LessonRow& r) {
        r.palettes.crossPointer = {P::Accidentals, P::Notes, P::Rests};
    });
    // What a palette click adds or does on the lesson frame.
    lessons.Extend({67, 69}, [](LessonRow& r) {
        // The key name goes with lnLeger, the second answer row, whose lines start at the same X1
        // as the LineBase lines the checker matches answers against.
        r.palettes.letters.calls = {{.when = KeyNameWhen::Always, .settings = {.scaleMode = kPaletteMode},
                                     .lines = &frmTonquill::lnLeger}};
    });
    lessons.Extend({67}, [](LessonRow& r) {
        r.palettes.cadenceSteps = {{0, 6, &frmTonquill::lblAs, &frmTonquill::LineBase, kCadenceKindColumn}};
    });
    lessons.Extend({69}, [](LessonRow& r) {
        // The range splits at 3: button 2 still gives a kind tile in lblAs, button 3 a pair tile
        // in lblPunc. The checker reads the two columns separately, and without a pair tile no
        // kind counts.
        r.palettes.cadenceSteps = {{0, 2, &frmTonquill::lblAs, &frmTonquill::LineBase, kCadenceKindColumn},
                                   {3, 6, &frmTonquill::lblPunc, &frmTonquill::lnThird, kCadencePairColumn}};
    });
    lessons.Extend({72}, [](LessonRow& r) {
        // The tiles share lblAs with lessons 67 and 69 but are tracked in another column, the one
        // this lesson's clearing list names.
        r.palettes.cadenceSteps = {{0, 6, &frmTonquill::lblAs, &frmTonquill::LineBase, kPhraseCadenceTileColumn}};
    });
    // What leaving the lesson clears.
    lessons.Extend({67, 69}, [](LessonRow& r) {
        // These two lists match the ClearExercise call in SetupIdentifyCadences, so a change to
        // one belongs in the other too.
        r.clearing.columns = {{kKeyNameColumn, A::ChordSymbol}, {kNoteColumn}, {kCadenceKindColumn, A::lblAs},
                              {kCadencePairColumn, A::lblPunc}, {kMetreColumn}};
        // Lesson 67 lays out two answer rows and loads no lnThird lines; the array is listed for
        // lesson 69's third row.
        r.clearing.whole = {A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::lblMusic, A::lnLeger,
                            A::KeySign, A::tmMeter, A::lnThird};
    });
    lessons.Extend({68, 70, 71}, [](LessonRow& r) {
        // NoteSymbol is cleared through its column here, while ChordSymbol and lblAs go whole, the
        // reverse of lessons 67 and 69.
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol}, {kClefColumn},
                              {kRomanColumn}, {kMetreColumn, A::tmMeter}};
        r.clearing.whole = {A::ChordSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::lblAs};
    });
    lessons.Extend({72}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol}, {kPhraseCadenceTileColumn, A::lblAs},
                              {kRomanColumn}, {kMetreColumn}};
        // KeySign and tmMeter are cleared whole here, so their columns above name no array.
        r.clearing.whole = {A::ChordSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::KeySign, A::tmMeter,
                            A::PhraseMark, A::BeamFlag, A::LineBase};
    });
}

}  // namespace tq
