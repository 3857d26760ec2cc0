// What the palettes do in lessons 90-95, which View entries they enable, and
// what leaving each lesson clears.
#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_windows.h"
#include "platform/screen.h"
#include "lessons/transposition/segment_staves.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// The answer of 95 is a short score (two voices on a staff) but where an
// open score is written out: two given staves over six rows of segments.
bool AnswerStavesHoldTwoVoices(LessonFrame& frm) {
    const bool openScoreAnswer =
        frm.nGivenStaves == 2 && frm.StaffLines.UBound() > 4 * transposition::kSegmentsPerRow;
    return !openScoreAnswer;
}

using A = ArrayId;
using P = PaletteId;

}  // namespace

void AddTranspositionPalettes(LessonDispatch& lessons) {
    using namespace palette_settings;
    // The View entries each lesson enables.
    lessons.Extend({90, 91, 92}, [](LessonRow& r) { r.palettes.viewEntries = "ANLSKM"; });
    lessons.Extend({93, 94, 95}, [](LessonRow& r) { r.palettes.viewEntries = "ANSKM"; });
    // A taller smallest work area, for the scores' six staves; they end
    // inside the usual width, so the frame never scrolls across for them.
    lessons.Extend({95}, [](LessonRow& r) { r.palettes.workHeight = kReferenceScreenHeight; });
    // The palettes' buttons, sizes and places when an exercise opens.
    lessons.Extend({90, 91, 92, 93, 94}, [](LessonRow& r) {
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Width(P::Accidentals, 4000), Hide(P::Misc, 1, 9),
                               Disable(P::Misc, 12, 12), Hide(P::Misc, 13, 13), Width(P::Misc, 2360),
                               TopOf(P::Misc, P::Time), Left(P::Clef, 2150), Left(P::Misc, 1590),
                               Hide(P::LetterNames, 1, 2), LeftOf(P::LetterNames, P::Notes),
                               Width(P::LetterNames, 5250), Top(P::LetterNames, 6900)};
    });
    lessons.Extend({95}, [](LessonRow& r) {
        r.palettes.settings = {Hide(P::Accidentals, 1, 2), Hide(P::Misc, 1, 9), Disable(P::Misc, 12, 12),
                               Hide(P::Misc, 13, 13), Hide(P::LetterNames, 1, 2), Width(P::Notes, 675),
                               Height(P::Notes, 7675), Top(P::Notes, 1000), Left(P::Notes, 14600),
                               Width(P::Accidentals, 675), Height(P::Accidentals, 4200), Top(P::Accidentals, 1000),
                               Left(P::Accidentals, 13900), Width(P::Clef, 675), Height(P::Clef, 2025),
                               Top(P::Clef, 5300), Left(P::Clef, 13900), Width(P::Misc, 675), Height(P::Misc, 2600),
                               Top(P::Misc, 7400), Left(P::Misc, 13900), Top(P::Time, 9500), Left(P::Time, 9000)};
    });
    // The palettes whose tools arm the cross pointer.
    lessons.Extend({90, 91, 92, 93, 94, 95}, [](LessonRow& r) {
        r.palettes.crossPointer = {P::Accidentals, P::Clef, P::Notes};
    });
    // What a palette click adds or does on the lesson frame.
    lessons.Extend({90, 91, 92, 93, 94}, [](LessonRow& r) {
        r.palettes.letters.calls = {{.when = KeyNameWhen::Always,
                                     .settings = {.scaleMode = kPaletteMode, .textLeft = -3},
                                     .lines = &frmTonquill::LineBase, .inUse = 4}};
    });
    lessons.Extend({90, 91, 92, 93, 94}, [](LessonRow& r) {
        r.palettes.misc = {.beams = GroupBy::Selection, .beamColumn = kTranspositionBeamColumn};
    });
    // 95's short scores hold two voices on a staff, told apart by their
    // stems; an open score written out holds one voice on each.
    lessons.Extend({95}, [](LessonRow& r) {
        r.palettes.misc = {.beams = GroupBy::Selection,
                           .beamColumn = kTranspositionBeamColumn,
                           .stemsTellVoices = AnswerStavesHoldTwoVoices};
    });
    // What leaving the lesson clears.
    lessons.Extend({90, 91, 92, 93, 94, 95}, [](LessonRow& r) {
        r.clearing.columns = {{kKeySignColumn, A::KeySign}, {kNoteColumn, A::NoteSymbol},
                              {kClefColumn, A::ClefSymbol}, {kTranspositionKeyNameColumn, A::ChordSymbol},
                              {kMetreColumn, A::tmMeter}, {kTranspositionBeamColumn, A::BeamFlag}};
        r.clearing.whole = {A::lblAs, A::StaffLines, A::Bar, A::LineBase, A::chkGroup, A::lnLeger};
    });
}

}  // namespace tq
