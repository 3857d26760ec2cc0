// What the palettes do in lessons 1-8, 96-98, which View entries they enable, and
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

// The letter tiles the student drags onto the answer lines.
constexpr int kNotationLetterTileColumn = 2;

}  // namespace

void AddNotationPalettes(LessonDispatch& lessons) {
    using namespace palette_settings;
    // The View entries each lesson enables.
    lessons.Extend({1, 3}, [](LessonRow& r) { r.palettes.viewEntries = "L"; });
    lessons.Extend({2, 4}, [](LessonRow& r) { r.palettes.viewEntries = "N"; });
    lessons.Extend({5}, [](LessonRow& r) { r.palettes.viewEntries = "M"; });
    lessons.Extend({6, 7}, [](LessonRow& r) { r.palettes.viewEntries = "NA"; });
    lessons.Extend({8}, [](LessonRow& r) { r.palettes.viewEntries = "RN"; });
    // The palettes' buttons, sizes and places when an exercise opens.
    lessons.Extend({1, 3}, [](LessonRow& r) {
        r.palettes.settings = {Hide(P::LetterNames, 11, 12), Width(P::LetterNames, 4700)};
    });
    lessons.Extend({2, 4}, [](LessonRow& r) {
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Press(P::Notes, 3)};
    });
    lessons.Extend({5}, [](LessonRow& r) { r.palettes.settings = {Hide(P::Misc, 7, 14), Width(P::Misc, 2500)}; });
    lessons.Extend({6}, [](LessonRow& r) {
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2),
                               Disable(P::Accidentals, 6, 9), Width(P::Accidentals, 4000), Press(P::Notes, 3)};
    });
    lessons.Extend({7}, [](LessonRow& r) {
        r.palettes.settings = {DisablePlain(P::Notes, 4, 16), Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000),
                               Press(P::Notes, 3)};
    });
    lessons.Extend({8}, [](LessonRow& r) {
        r.palettes.settings = {EnablePlain(P::Notes, 1, 7), DisablePlain(P::Notes, 8, 16), Disable(P::Rests, 3, 11),
                               EnableFromCounter(P::Notes, 13, 5), Hide(P::Rests, 1, 2), Width(P::Rests, 4700)};
        r.palettes.restExercises = {4, 7, 9, 11, 13, 15};
        r.palettes.restSettings = {Enable(P::Rests, 3, 11), DisablePlain(P::Notes, 2, 16),
                                   EnableFromCounter(P::Rests, 11, 5), Hide(P::Rests, 1, 2), Width(P::Rests, 4700)};
    });
    // What a palette click adds or does on the lesson frame.
    lessons.Extend({1, 2, 3, 4, 5, 6, 7}, [](LessonRow& r) { r.palettes.boxTaken = BoxTaken::SameLeft; });
    lessons.Extend({8}, [](LessonRow& r) {
        r.palettes.answersInBoxes = true;
        r.palettes.boxTaken = BoxTaken::SamePlace;
    });
    lessons.Extend({1, 3}, [](LessonRow& r) { r.palettes.letters.letterTiles = true; });
    lessons.Extend({5}, [](LessonRow& r) { r.palettes.misc = {.toneTiles = true}; });
    // What leaving the lesson clears.
    lessons.Extend({1, 3}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNotationLetterTileColumn, A::lblLetter}};
        r.clearing.whole = {A::NoteSymbol, A::LineBase};
    });
    lessons.Extend({2, 4}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol}};
        r.clearing.whole = {A::lblLetter, A::lblMusic, A::lnLeger};
    });
    lessons.Extend({5}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNotationLetterTileColumn, A::lblLetter}};
        r.clearing.whole = {A::NoteSymbol, A::Bar, A::LineBase};
    });
    lessons.Extend({6, 7}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol2}};
        r.clearing.whole = {A::Bar, A::NoteSymbol, A::lblLetter, A::lnLeger};
    });
    lessons.Extend({8}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn, A::NoteSymbol2}};
        r.clearing.whole = {A::NoteSymbol, A::BeamFlag, A::lblMusic, A::shpRect};
    });
    lessons.Extend({96, 97, 98}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn}, {kNoteColumn}};
        r.clearing.whole = {A::lblAs, A::lblMusic, A::LineBase};
    });
}

}  // namespace tq
