// What the palettes do in lessons 37-52, which View entries they enable, and
// what leaving each lesson clears.
#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/name_intervals.h"
#include "lessons/lessons.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

using A = ArrayId;
using P = PaletteId;

}  // namespace

// Fills the palette and clearing members of the rows for lessons 37 to 52, one member at a time,
// so what a lesson gets is spread over several Extend calls. The lambdas assign whole members
// rather than add to them. No lesson is named twice for the same member, and it should stay so: a
// second assignment would replace the first list, not lengthen it. Lesson 43 has no settings entry
// at all.
void AddIntervalsPalettes(LessonDispatch& lessons) {
    using namespace palette_settings;
    // The View entries each lesson enables.
    lessons.Extend({37, 39, 43, 48}, [](LessonRow& r) { r.palettes.viewEntries = "I"; });
    lessons.Extend({38, 42, 45, 50}, [](LessonRow& r) { r.palettes.viewEntries = "NA"; });
    lessons.Extend({40, 41, 46, 47}, [](LessonRow& r) { r.palettes.viewEntries = "ANI"; });
    lessons.Extend({44}, [](LessonRow& r) { r.palettes.viewEntries = "NIAK"; });
    lessons.Extend({49}, [](LessonRow& r) { r.palettes.viewEntries = "AOL"; });
    lessons.Extend({51}, [](LessonRow& r) { r.palettes.viewEntries = "M"; });
    lessons.Extend({52}, [](LessonRow& r) { r.palettes.viewEntries = "LAI"; });
    // The palettes' buttons, sizes and places when an exercise opens.
    lessons.Extend({37, 39}, [](LessonRow& r) { r.palettes.settings = {Disable(P::Intervals, 5, 6)}; });
    lessons.Extend({38}, [](LessonRow& r) {
        // The order counts for Accidentals: 6 to 9 are disabled first and 7 is enabled after that,
        // which leaves 6, 8 and 9 off. With the two swapped, 7 would go off again.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Top(P::Notes, 8815), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Enable(P::Accidentals, 7, 7), Top(P::Accidentals, 9790),
                               Width(P::Accidentals, 4000)};
    });
    lessons.Extend({40, 41, 46, 47}, [](LessonRow& r) {
        // Lessons 42, 45 and 44 repeat this list and add places of their own, so a change to the
        // shared part belongs in all three lists.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
                               Hide(P::Intervals, 1, 2), Width(P::Intervals, 7500)};
    });
    lessons.Extend({42, 45}, [](LessonRow& r) {
        // The three tops are 975 apart, 8815, 9790 and 10765, which stacks Notes, Accidentals and
        // Intervals in that order. Lessons 38 and 50 use the first two places; moving one palette
        // means moving its neighbours too.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
                               Hide(P::Intervals, 1, 2), Width(P::Intervals, 7500), Top(P::Intervals, 10765),
                               Top(P::Notes, 8815), Top(P::Accidentals, 9790)};
    });
    lessons.Extend({44}, [](LessonRow& r) {
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
                               Hide(P::Intervals, 1, 2), Width(P::Intervals, 7500), Left(P::Clef, 2100)};
    });
    lessons.Extend({48}, [](LessonRow& r) { r.palettes.settings = {Top(P::Intervals, 7000)}; });
    lessons.Extend({49}, [](LessonRow& r) {
        // LetterNames takes its top from the Accidentals palette instead of a number, so it
        // follows wherever that palette stands; this list sets no top for Accidentals itself.
        r.palettes.settings = {Width(P::Roman, 4000), Width(P::Accidentals, 4000), Hide(P::Roman, 1, 2),
                               Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Top(P::Roman, 9900),
                               Left(P::LetterNames, 8000), TopOf(P::LetterNames, P::Accidentals)};
    });
    lessons.Extend({50}, [](LessonRow& r) {
        // Differs from lesson 38 only in the accidental that is enabled again: here 6 comes back
        // and 7, 8 and 9 stay off.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Top(P::Notes, 8815), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Enable(P::Accidentals, 6, 6), Top(P::Accidentals, 9790),
                               Width(P::Accidentals, 4000)};
    });
    lessons.Extend({51}, [](LessonRow& r) {
        // The two ranges leave out 6 to 8, so those buttons, like button 1, are not hidden by this
        // list.
        r.palettes.settings = {Hide(P::Misc, 2, 5), Hide(P::Misc, 9, 14), Width(P::Misc, 1900)};
    });
    lessons.Extend({52}, [](LessonRow& r) {
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000), Disable(P::Accidentals, 6, 9),
                               Hide(P::LetterNames, 1, 2), Width(P::LetterNames, 5250)};
    });
    // The palettes whose tools arm the cross pointer.
    lessons.Extend({38, 40, 41, 42, 45, 46, 47, 50}, [](LessonRow& r) {
        // These lessons and 44 are the ones whose clearing pairs kNoteColumn with NoteSymbol,
        // since the student's own notes are tracked there. A lesson added here needs that pairing
        // below.
        r.palettes.crossPointer = {P::Accidentals, P::Notes};
    });
    lessons.Extend({44}, [](LessonRow& r) { r.palettes.crossPointer = {P::Accidentals, P::Clef, P::Notes}; });
    // What a palette click adds or does on the lesson frame.
    lessons.Extend({49}, [](LessonRow& r) {
        // The limit of 10 per column equals romanRowsPerColumn, set for the same lesson further
        // down; the two are separate settings and have to be changed separately.
        r.palettes.letters.calls = {{.when = KeyNameWhen::BlueColumn, .settings = {.scaleMode = kPaletteMode},
                                     .lines = &frmTonquill::LineBase, .offset = 1000, .perColumn = 10}};
    });
    lessons.Extend({52}, [](LessonRow& r) {
        // Key names go by the lnLeger lines here, not LineBase as in lesson 49, so lnLeger is also
        // in this lesson's clearing list.
        r.palettes.letters.calls = {{.when = KeyNameWhen::Always, .settings = {.scaleMode = kPaletteMode},
                                     .lines = &frmTonquill::lnLeger, .offset = -50, .perColumn = 1, .column = 1,
                                     .inUse = 3}};
    });
    // Assigning a braced value replaces the whole misc member: whatever is not named goes back to
    // its default.
    lessons.Extend({51}, [](LessonRow& r) { r.palettes.misc = {.phraseMarks = true}; });
    lessons.Extend({49}, [](LessonRow& r) { r.palettes.romanRowsPerColumn = 10; });
    lessons.Extend({37, 39, 40, 41, 43, 44, 46, 47, 48, 52}, [](LessonRow& r) {
        // The same ten lessons pair kIntervalTileColumn with lblLetter in their clearing, so tiles
        // added by the palette are removed on leaving. Keep the two sets of lessons equal.
        r.palettes.intervalAdds = IntervalAdds::Numbers;
        r.palettes.intervalTiles = &frmTonquill::lblLetter;
    });
    // What leaving the lesson clears.
    lessons.Extend({37, 43}, [](LessonRow& r) {
        // In all the lists below, an array paired with a column is left out of the whole list, and
        // a column without an array stands alone. Here the notes belong to the exercise, so
        // NoteSymbol is in the whole list and kNoteColumn has no array.
        r.clearing.columns = {{kIntervalTileColumn, A::lblLetter}, {kNoteColumn}};
        r.clearing.whole = {A::NoteSymbol, A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines};
    });
    lessons.Extend({38, 42, 45}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol}};
        // These lessons add no interval tiles from the palette, so lblLetter is cleared whole
        // instead of through its column.
        r.clearing.whole = {A::lblLetter, A::NoteSymbol2, A::Bar, A::ClefSymbol, A::StaffLines};
    });
    lessons.Extend({39, 48}, [](LessonRow& r) {
        r.clearing.columns = {{kIntervalTileColumn, A::lblLetter}, {kNoteColumn}};
        // The list of lessons 37 and 43 with KeySign added, because the melodic exercises also
        // load key signatures.
        r.clearing.whole = {A::NoteSymbol, A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines,
                            A::KeySign};
    });
    lessons.Extend({40, 46, 47}, [](LessonRow& r) {
        r.clearing.columns = {{kIntervalTileColumn, A::lblLetter}, {kNoteColumn, A::NoteSymbol}};
        r.clearing.whole = {A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines};
    });
    lessons.Extend({41}, [](LessonRow& r) {
        r.clearing.columns = {{kIntervalTileColumn, A::lblLetter}, {kNoteColumn, A::NoteSymbol}};
        r.clearing.whole = {A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines, A::lblLetter2};
    });
    lessons.Extend({44}, [](LessonRow& r) {
        // The Clef palette arms the cross pointer in this lesson, so ClefSymbol is cleared through
        // its column, while ClefSymbol2 goes whole.
        r.clearing.columns = {{kIntervalTileColumn, A::lblLetter}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kRomanColumn}, {kMetreColumn}};
        r.clearing.whole = {A::NoteSymbol2, A::Bar, A::LineBase, A::StaffLines, A::ClefSymbol2};
    });
    lessons.Extend({49}, [](LessonRow& r) {
        r.clearing.columns = {{kKeyNameColumn, A::ChordSymbol}, {kNoteColumn}, {kClefColumn},
                              {kRomanColumn, A::ChordRoman}, {kMetreColumn}};
        r.clearing.whole = {A::lblAs, A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::lblMusic};
    });
    lessons.Extend({50}, [](LessonRow& r) {
        // Names the same columns and arrays as the ClearExercise call in SetupWriteIntervalsInKey.
        // An array that Setup starts to load has to be added in both places.
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol}};
        r.clearing.whole = {A::ClefSymbol, A::StaffLines, A::Bar, A::lblMusic, A::ChordSymbol};
    });
    lessons.Extend({51}, [](LessonRow& r) {
        // PhraseMark is the only array paired with a column here, matching the phrase marks
        // switched on for this lesson above.
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn}, {kClefColumn}, {kRomanColumn},
                              {kPhraseColumn, A::PhraseMark}};
        r.clearing.whole = {A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::lblMusic, A::KeySign};
    });
    lessons.Extend({52}, [](LessonRow& r) {
        // Two arrays go through their columns because the student fills both: interval tiles in
        // lblLetter and key names in ChordSymbol.
        r.clearing.columns = {{kIntervalTileColumn, A::lblLetter}, {kNoteColumn},
                              {kIntervalKeyNameColumn, A::ChordSymbol}, {kRomanColumn}, {kMetreColumn}};
        r.clearing.whole = {A::NoteSymbol, A::NoteSymbol2, A::Bar, A::LineBase, A::ClefSymbol, A::StaffLines,
                            A::lblMusic, A::lnLeger};
    });
}

}  // namespace tq
