// What the mouse does in the intervals lessons beyond the tile rules of their
// rows: the second notes, key tiles, staff and note presses, phrase marks.
#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/drag_drop.h"
#include "canvas/note_press.h"
#include "canvas/note_tools.h"
#include "canvas/sign_handlers.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/intervals/name_intervals.h"
#include "lessons/lessons.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"

namespace tq {

namespace {

// 41: the staves up to this one hold the given notes with their inversion
// staves; the answer staves follow.
constexpr int kLastInversionGivenStaff = 15;
// 51: the most phrase marks on the staff.
constexpr int kPhraseLimit = 5;

// 41: on an answer staff a press writes the interval above; on a given
// note's staff any tool but the Whole writes the inversion over that note.
void PressInversionNote(LessonFrame& frm, int Index, double X, double Y) {
    const int S = StaffUnder(frm, Index, X, Y);
    if (S == 0) return;
    if (S > kLastInversionGivenStaff) {
        PlaceIntervalNote(frm, Index, frm.NoteSymbol, frm.NoteSymbol, X, Y, frm.StaffLines, 2);
    } else if (!ButtonPressed(frm, PaletteId::Notes, kNoteWholeButton)) {
        // Staff s holds the given note s - 1 of NoteSymbol2.
        WriteOnGiven(frm, Index, X, Y, frm.NoteSymbol(Index).Tag.v().toInt() - 1);
    }
    LetterTilesToFront(frm);
}

// 51: a phrase mark from note J, framed as the current one. The marks
// stretch over the notes after J, so each takes presses only on its curve:
// the heads it passes stay free to start marks of their own.
void StartPhraseMark(LessonFrame& frm, int J) {
    AddPhraseMark(frm, ButtonPressed(frm, PaletteId::Misc, kUpSlurButton), 1, frm.StaffLines, frm.NoteSymbol(J),
                  frm.PhraseMark, kPhraseLimit);
    if (g.nCurrentCtl < 1 || !frm.PhraseMark.IsLoaded(g.nCurrentCtl)) return;
    Phrase& mark = frm.PhraseMark(g.nCurrentCtl);
    mark.SetPressedOnInkOnly(true);
    FrameControl(frm, mark);
}

// 51: a press on a note starts a phrase mark from the note under the
// pointer, or takes the end of a mark beside it.
void PressPhraseMarkOnNote(LessonFrame& frm, int Index, double X, double Y) {
    if (frm.EraserMode()) return;
    const Note& pressed = frm.NoteSymbol(Index);
    if (PressPhraseMarkEndNear(frm, {pressed.Left + X, pressed.Top + Y})) return;
    bool hit = false;
    StartPhraseMark(frm, NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit, true));
}

}  // namespace

void FillIntervalsCanvas(LessonDispatch& lessons) {
    // The given notes the Whole tool writes an interval on.
    lessons.Extend({38, 41, 42, 45}, [](LessonRow& r) { r.canvas.secondNotes = SecondNoteKind::GivenNotes; });
    // 49: the key names and numerals stay where the palettes put them; a
    // numeral is only erased.
    lessons.Extend({49}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drop = KeyTileDrop::ClearFlag};
        r.canvas.numeralTiles = {.press = KeyTilePress::Erase, .column = kRomanColumn};
    });
    // 52: the key name stays where the palettes put it.
    lessons.Extend({52}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kIntervalKeyNameColumn, .drop = KeyTileDrop::ClearFlag};
    });

    // A press on an answer staff adds the interval's note; 44 also takes the
    // clef of the inversion on its staff 15.
    lessons.Extend({40, 46, 47, 50}, [](LessonRow& r) {
        r.canvas.staffPresses = {{.staves = staves::AllBut(1, 15), .mask = kMaskNotes, .noteLimit = 1,
                                  .noteOffset = 150, .noteLeft = 70}};
    });
    lessons.Extend({41}, [](LessonRow& r) {
        r.canvas.staffPresses = {
            {.staves = staves::From(kLastInversionGivenStaff + 1), .mask = kMaskNotes, .noteLimit = 1,
             .noteOffset = 150, .noteLeft = 70}};
    });
    lessons.Extend({44}, [](LessonRow& r) {
        r.canvas.staffPresses = {{.staves = staves::Only(15), .mask = kMaskClefs, .noteLimit = 1, .noteOffset = 150,
                                  .noteLeft = 70, .guard = StaffGuard::ClefTool},
                                 {.staves = staves::From(16), .mask = kMaskNotes, .noteLimit = 1, .noteOffset = 150,
                                  .noteLeft = 70}};
    });
    lessons.Extend({40, 41}, [](LessonRow& r) {
        r.canvas.pointer = {.staves = StaffHover::HoveredStaff, .frame = FrameHover::HidePreviews};
    });

    // What a press on a note does.
    const auto press = [&lessons](std::initializer_list<int> which, NotePressKind kind) {
        lessons.Extend(which, [kind](LessonRow& r) { r.canvas.notePress = {.press = kind}; });
    };
    press({38, 42, 45}, NotePressKind::IntervalOnGiven);
    press({40, 44, 46, 47, 50}, NotePressKind::IntervalPair);
    lessons.Extend({41}, [](LessonRow& r) { r.canvas.notePress = {.own = PressInversionNote}; });
    // 51: a press on a note's head, or through a mark's curve onto a head,
    // starts a phrase mark there.
    lessons.Extend({51}, [](LessonRow& r) {
        r.canvas.notePress = {.own = PressPhraseMarkOnNote, .headUnderMark = StartPhraseMark};
    });

    // 51: a phrase mark is stretched by its right end and snaps to the notes.
    lessons.Extend({51}, [](LessonRow& r) { r.canvas.phraseMarks = PhraseMarkPress::Stretch; });
}

}  // namespace tq
