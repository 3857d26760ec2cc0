// What the palettes do in lessons 73-78, which View entries they enable, and
// what leaving each lesson clears.
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "lesson_frame/lesson_frame.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/sevenths/solve_dom7th.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

using A = ArrayId;
using P = PaletteId;

// Lesson 76's key rows: lblAs(5) labels the first ("key:  1."), lblAs(6) the
// second where the exercise asks for two keys. A letter names the key on the
// row whose label is blue; with one row, always on that row.
bool KeyRowLabelBlue(const LessonFrame& frm, int i) {
    // IsLoaded is tested first so that the label's colour is read only when the element exists;
    // with one key asked there is no lblAs(6).
    return frm.lblAs.IsLoaded(i) && frm.lblAs(i).ForeColor == ActiveColor;
}
// An upper bound of 5 means there is no second row to choose, so the name goes here whatever the
// label's colour. Once lblAs(6) is loaded the bound is at least 6 and only a blue lblAs(5) counts.
bool FirstKeyRowTakesTheName(const LessonFrame& frm) {
    return KeyRowLabelBlue(frm, 5) || frm.lblAs.UBound() == 5;
}
// False for a single key, where the bound is 5. With two rows and neither label blue, this and
// FirstKeyRowTakesTheName are both false.
bool SecondKeyRowTakesTheName(const LessonFrame& frm) {
    return frm.lblAs.UBound() >= 6 && KeyRowLabelBlue(frm, 6);
}

}  // namespace

// Each block assigns a whole field, so a lesson named in two blocks for the same field would keep
// only the later value. Give a lesson that needs its own settings its own block and take its
// number out of the shared one.
void AddSeventhsPalettes(LessonDispatch& lessons) {
    using namespace palette_settings;
    // The View entries each lesson enables.
    lessons.Extend({73, 75}, [](LessonRow& r) { r.palettes.viewEntries = "NA"; });
    // The strings run parallel to the rules further down: L stands on the lessons with letter
    // calls, N on those with P::Notes in crossPointer, V on those with inversionSteps. Change a
    // string and its rules together.
    lessons.Extend({74, 78}, [](LessonRow& r) { r.palettes.viewEntries = "LAV"; });
    lessons.Extend({76}, [](LessonRow& r) { r.palettes.viewEntries = "LAN"; });
    lessons.Extend({77}, [](LessonRow& r) { r.palettes.viewEntries = "LA"; });
    // The palettes' buttons, sizes and places when an exercise opens.
    lessons.Extend({73, 75}, [](LessonRow& r) {
        // The order of the Accidentals entries matters: 6 to 9 are disabled, then 6 and 7 enabled
        // again, which leaves 8 and 9 off. With the two swapped, the wider Disable would undo the
        // Enable.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Top(P::Notes, 8815), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Enable(P::Accidentals, 6, 7), Top(P::Accidentals, 9790),
                               Width(P::Accidentals, 4000)};
    });
    lessons.Extend({74, 78}, [](LessonRow& r) {
        // No Enable follows the Disable here, so 6 to 9 all stay off. Hiding Intervals 1 to 2 and
        // 7 to 16 leaves 3 to 6 of that range showing.
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000),
                               Hide(P::Intervals, 7, 16), Hide(P::Intervals, 1, 2), Width(P::Intervals, 2360),
                               Hide(P::Inversion, 1, 2), Width(P::Inversion, 2360)};
    });
    lessons.Extend({76}, [](LessonRow& r) {
        // Only 6 comes back after the Disable, unlike 73 and 75, which also get 7. The last two
        // entries place LetterNames by the Accidentals palette, so that palette's width is set
        // ahead of them.
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Enable(P::Accidentals, 6, 6),
                               Width(P::Accidentals, 4000), Hide(P::LetterNames, 1, 2), Width(P::LetterNames, 5250),
                               TopOf(P::LetterNames, P::Accidentals), LeftAfter(P::LetterNames, P::Accidentals, 50)};
    });
    lessons.Extend({77}, [](LessonRow& r) {
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Disable(P::Accidentals, 6, 9),
                               Enable(P::Accidentals, 6, 6), Width(P::Accidentals, 4000), Hide(P::Intervals, 7, 16),
                               Hide(P::Intervals, 1, 2), Width(P::Intervals, 2360), Hide(P::Inversion, 1, 2),
                               Width(P::Inversion, 2360)};
    });
    // The palettes whose tools arm the cross pointer.
    lessons.Extend({73, 75, 76}, [](LessonRow& r) { r.palettes.crossPointer = {P::Accidentals, P::Notes}; });
    // Without P::Notes, as the student adds only accidentals to given notes; the lesson's
    // notePress is accidentalsOnly as well.
    lessons.Extend({77}, [](LessonRow& r) { r.palettes.crossPointer = {P::Accidentals}; });
    // What a palette click adds or does on the lesson frame.
    lessons.Extend({74, 78}, [](LessonRow& r) {
        r.palettes.letters.defaultPointer = true;
        r.palettes.letters.symbolFirst = {.scaleMode = kPaletteMode};
        // The blue row label decides where a letter lands. The setup colours "Root:" blue, so the
        // first letter becomes a root tile in ChordRoman on lnLeger; once "key:" is blue, it
        // becomes a key name on LineBase, 400 lower.
        r.palettes.letters.calls = {{.when = KeyNameWhen::RootRowBlue,
                                     .keys = KeyNameArray::Roman,
                                     .settings = {.scaleMode = 0, .keyOffset = 900, .width = 900, .textLeft = 16,
                                                  .style = 1, .forced = 0},
                                     .lines = &frmTonquill::lnLeger,
                                     .inUse = 4},
                                    {.when = KeyNameWhen::KeyRowBlue,
                                     .settings = {.keyOffset = -3, .width = 1200, .textLeft = 0, .style = 5},
                                     .lines = &frmTonquill::LineBase}};
    });
    lessons.Extend({76}, [](LessonRow& r) {
        r.palettes.letters.defaultPointer = true;
        r.palettes.letters.symbolFirst = {.scaleMode = kPaletteMode};
        r.palettes.letters.romanFirst = {.scaleMode = kPaletteMode};
        // The calls use the two predicates above instead of a KeyNameWhen. With one key asked only
        // the first can hold; with two, a blue lblAs(6) sends the letter to the Roman array on
        // lnLeger, the lines the checker is given for it.
        r.palettes.letters.calls = {{.own = FirstKeyRowTakesTheName,
                                     .settings = {.keyOffset = 0, .width = 1200, .textLeft = -3, .style = 5},
                                     .lines = &frmTonquill::LineBase},
                                    {.own = SecondKeyRowTakesTheName,
                                     .keys = KeyNameArray::Roman,
                                     .settings = {.keyOffset = 0, .width = 1200, .textLeft = -3, .style = 5,
                                                  .forced = 0},
                                     .lines = &frmTonquill::lnLeger,
                                     .inUse = 4}};
    });
    lessons.Extend({77}, [](LessonRow& r) {
        // There is a single kind of answer line and no row to pick, so no label colour is
        // consulted.
        r.palettes.letters.calls = {{.when = KeyNameWhen::Always,
                                     .settings = {.scaleMode = kPaletteMode, .textLeft = -3},
                                     .lines = &frmTonquill::LineBase}};
    });
    lessons.Extend({74, 78}, [](LessonRow& r) {
        // Steps 0 to 3 cover root position and three inversions. The labels go on lnThird, 2 * 400
        // below the root line: at 3275 in lesson 74 (2475 + 800) and at 4200 in 78 (3400 + 800).
        // The column has to equal the eraseColumn of the rows' musicTiles and the one cleared
        // below.
        r.palettes.inversionSteps = {{0, 3, &frmTonquill::lblMusic, &frmTonquill::lnThird, kSeventhPositionColumn}};
    });
    // What leaving the lesson clears.
    lessons.Extend({73, 75}, [](LessonRow& r) {
        // Signs and notes the student writes are cleared through their in-use columns, paired with
        // the array that holds them.
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol}, {kClefColumn},
                              {kRomanColumn}, {kMetreColumn}};
        r.clearing.whole = {A::ChordSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::lblAs};
    });
    lessons.Extend({74, 78}, [](LessonRow& r) {
        // These columns and the arrays below repeat the lists of UnloadExercise in
        // solve_dom7th.cpp, which runs before each new layout. An array added to the setups
        // belongs in both places, or its elements outlast the exercise or the lesson.
        r.clearing.columns = {{kKeyNameColumn, A::ChordSymbol}, {kNoteColumn}, {kSeventhPositionColumn, A::lblMusic},
                              {kRomanColumn, A::ChordRoman}, {kMetreColumn}};
        r.clearing.whole = {A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::KeySign, A::lnLeger,
                            A::lnThird, A::lblPunc};
    });
    lessons.Extend({76}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol}, {kClefColumn}, {kRomanColumn},
                              {kMetreColumn}};
        // lblAs matters here beyond its text: a left-over lblAs(6) would raise the upper bound and
        // read as a second key row.
        r.clearing.whole = {A::ChordSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::lblAs, A::ChordRoman,
                            A::LineBase, A::lnLeger};
    });
    lessons.Extend({77}, [](LessonRow& r) {
        // Only the key names are paired with an array, being what the student drops; the given
        // notes and signatures go with the whole arrays below.
        r.clearing.columns = {{kKeyNameColumn, A::ChordSymbol}, {kNoteColumn}, {kClefColumn}, {kRomanColumn},
                              {kMetreColumn}};
        r.clearing.whole = {A::NoteSymbol, A::ClefSymbol, A::StaffLines, A::Bar, A::LineBase, A::lblAs, A::KeySign};
    });
}

}  // namespace tq
