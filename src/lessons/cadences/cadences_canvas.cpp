// What the mouse does in the cadence lessons beyond the tile rules of their
// rows: key tiles, staff and note presses, signs and time signatures.
#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/drag_drop.h"
#include "canvas/note_press.h"
#include "canvas/note_tools.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/lessons.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"

namespace tq {

namespace {

// The cadence bars: a chord's notes stand kCadenceChordNoteOffset apart, the key
// signature's signs kCadenceKeyOffset left of the first note, the notes of a bar
// kBarSpacing apart a quarter note.
constexpr int kCadenceChordNoteOffset = 150;
constexpr int kCadenceKeyOffset = -400;
constexpr int kBarSpacing = 500;
// 72's answer staves: a bar of eighth rests and its chord, the first note
// kAnswerNoteLeft from the staff's Left.
constexpr int kAnswerNoteLimit = 8;
constexpr int kAnswerNoteLeft = -150;
constexpr int kAnswerSpacing = 600;

// 72: a press on a note that lands over another staff writes there: beside
// the melody a chord note, a sign or a rest of a cadence bar; on the answer
// staves, from staff 6, a note of the answer's bars.
constexpr int kMelodyMask = kMaskNotes | kMaskKeySignature | kMaskTimeSignature | kMaskRests;
constexpr PassThrough kMelodyPassThrough{kCadenceColumnNotes, kCadenceChordNoteOffset, kMelodyMask, kCadenceKeyOffset, kBarSpacing};
constexpr PassThrough kMelodyAnswerPassThrough{kAnswerNoteLimit, kCadenceChordNoteOffset, kMelodyMask, kCadenceKeyOffset,
                                               kAnswerSpacing};
constexpr int kMelodyFirstNoteOffset = -60;
constexpr int kFirstMelodyAnswerStaff = 6;

// Beside a given melody (notes 1..nMelodyNotes) the student writes the
// cadence's chords under its last notes: a press reaches the melody's last
// three notes' staves only at the closing chords of its last bars.
// Whether a press over melody staff S reaches note Index's column: any
// tool that erases or dots does; another only over the staves of the
// melody's last three notes, and there, but for the last note's staff, only
// on a note that closes its bar.
bool MelodyColumnReached(LessonFrame& frm, int Index, int S, bool freeTool) {
    if (freeTool) return true;
    const int n = g.nMelodyNotes;
    const int lastStaff = StaffOfNote(frm, n);
    const bool nearEnd = S != 0 && (S == lastStaff || S == StaffOfNote(frm, n - 1) || S == StaffOfNote(frm, n - 2));
    if (!nearEnd) return false;
    const Note& pressed = frm.NoteSymbol(Index);
    const double barTicks = ExerciseBarTicks(frm);
    const bool closesBar =
        pressed.RhythmicOffset == barTicks || pressed.RhythmicOffset + pressed.noteValue() / 2.0 == barTicks;
    return S == lastStaff || closesBar;
}

void PressCadenceMelodyNote(LessonFrame& frm, int Index, double X, double Y) {
    bool hit = false;
    const int J = NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit);
    const int S = StaffUnder(frm, Index, X, Y);
    const bool eraser = frm.EraserMode();
    const bool dot = ButtonPressed(frm, PaletteId::Notes, kNoteDotButton);
    const Note& pressed = frm.NoteSymbol(Index);
    if (S >= kFirstMelodyAnswerStaff && !eraser && !dot) {
        // A sign pressed on the head of a note the student wrote there goes
        // onto that note (the raised leading note of a chord on the lower
        // staff); beside the heads it is a sign of the staff's signature.
        if (hit && J > g.nMelodyNotes && StaffOfNote(frm, J) == S && PressedAccidentalCode(frm) != 0) {
            const Note& head = frm.NoteSymbol(J);
            PlaceChordNote(frm, J, frm.NoteSymbol, pressed.Left + X - head.Left, pressed.Top + Y - head.Top,
                           frm.StaffLines, kCadenceColumnNotes, {.nStaffIndex = S, .nGivenNotes = g.nMelodyNotes});
            return;
        }
        if (frm.StaffLines.IsLoaded(S) &&
            JoinBarChord(frm, S, pressed.Left + X, HeightIn(frm, Index, Y, S), kCadenceColumnNotes))
            return;
        PassThroughTo(frm, Index, Y, S, kAnswerNoteLeft, kMelodyAnswerPassThrough);
        return;
    }
    // The lower row's notes reach up over the melody: a value pressed there
    // over the melody's bar means the melody note whose column the pointer
    // is in, as a press on that note itself does.
    if (S != 0 && !eraser && !dot && StaffOfNote(frm, Index) != S && StaffOfNote(frm, J) != S) {
        if (const int under = NoteOfStaffUnder(frm, Index, X, Y, S)) {
            const Note& melody = frm.NoteSymbol(under);
            PressCadenceMelodyNote(frm, under, pressed.Left + X - melody.Left, pressed.Top + Y - melody.Top);
            return;
        }
    }
    if (!MelodyColumnReached(frm, Index, S, eraser || dot)) return;
    if (StaffOfNote(frm, J) != S && StaffOfNote(frm, Index) != S) {
        if (ButtonPressed(frm, PaletteId::Notes, kNoteEraserButton)) {
            // The given melody is never erased.
            if (Index > g.nMelodyNotes) EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
        } else {
            PassThroughTo(frm, Index, Y, S, kMelodyFirstNoteOffset, kMelodyPassThrough);
        }
        return;
    }
    PlaceChordNote(frm, Index, frm.NoteSymbol, X, Y, frm.StaffLines, 3, {.nGivenNotes = g.nMelodyNotes});
}

}  // namespace

void FillCadencesCanvas(LessonDispatch& lessons) {
    // 67, 69: the key name is picked up and dropped onto a leger answer line.
    lessons.Extend({67, 69}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kKeyNameColumn, .drag = true, .drop = KeyTileDrop::Line,
                                 .lines = KeyTileLines::Leger, .repaint = true};
    });

    // 68, 70, 71: the first bar of each cadence takes rests and time
    // signatures as well as notes and signs; its notes stand further right.
    // Every bar holds its notes: a chord under the pointer, or the one that
    // fills the bar, takes the note pressed.
    constexpr int kFirstBar = kMaskNotes | kMaskKeySignature | kMaskTimeSignature | kMaskRests;
    constexpr int kSecondBar = kMaskNotes | kMaskKeySignature;
    // The first bar's notes stand clear of the signatures; the second bar's
    // start at its Left.
    constexpr int kFirstBarLeft = 650;
    constexpr int kSecondBarLeft = -50;
    constexpr auto bar = [](StaffSet staves, int mask, int noteLeft) {
        return StaffPressRow{.staves = staves, .mask = mask, .noteLimit = kCadenceColumnNotes,
                             .noteOffset = kCadenceChordNoteOffset, .noteLeft = noteLeft, .keyOffset = kCadenceKeyOffset,
                             .spacing = kBarSpacing, .chordFillsBar = true};
    };
    lessons.Extend({68, 70, 71}, [bar](LessonRow& r) {
        r.canvas.staffPresses = {
            bar(staves::Even(2, 7), kFirstBar, kFirstBarLeft),
            bar(staves::Odd(9), kFirstBar, kFirstBarLeft),
            bar(staves::Odd(3, 7), kSecondBar, kSecondBarLeft),
            bar(staves::Even(10), kSecondBar, kSecondBarLeft),
        };
        // A press on a note away from its chord writes on the staff under the
        // pointer with that staff's values above.
        r.canvas.notePress = {.press = NotePressKind::CadenceChord};
    });
    // 72: a bar of eighth rests and its chord fit, and the chord that ends a
    // full bar takes the notes pressed after it.
    lessons.Extend({72}, [](LessonRow& r) {
        r.canvas.staffPresses = {
            {.staves = staves::Only(4, 9), .mask = kMaskNotes | kMaskRests, .noteLimit = kAnswerNoteLimit,
             .noteOffset = kCadenceChordNoteOffset, .noteLeft = kAnswerNoteLeft, .keyOffset = kCadenceKeyOffset,
             .spacing = kAnswerSpacing, .chordFillsBar = true},
            {.staves = staves::Only(5, 10), .mask = kMaskNotes, .noteLimit = kAnswerNoteLimit,
             .noteOffset = kCadenceChordNoteOffset, .noteLeft = kAnswerNoteLeft, .keyOffset = kCadenceKeyOffset,
             .spacing = kAnswerSpacing, .chordFillsBar = true},
        };
        // A press beside the given melody writes the cadence's chords under
        // its last notes; the melody keeps its notes.
        r.canvas.notePress = {.own = PressCadenceMelodyNote, .keepsGivenMelody = true};
    });

    // The signs and time signatures the student writes are dragged and
    // erased; in 72 the melody's signatures on both rows are given.
    lessons.Extend({68, 70, 71}, [](LessonRow& r) {
        r.canvas.keySigns = {.movable = true, .dropOffset = -400};
        r.canvas.metres = {.erasable = true};
    });
    lessons.Extend({72}, [](LessonRow& r) {
        r.canvas.keySigns = {.movable = true, .given = GivenSigns::FirstTwo, .dropOffset = -400};
    });
}

}  // namespace tq
