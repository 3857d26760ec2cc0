// Dragging a picked-up note of NoteSymbol and dropping it: what a move and a
// release do is the lesson's (CanvasRules::noteDrag).
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/canvas_rules.h"
#include "canvas/note_handlers.h"
#include "canvas/staff_geometry.h"
#include "canvas/staff_press.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"

namespace tq {

namespace {

// A dropped note stands this far right of the letter tile it lies over.
constexpr int kLetterTileOffset = 80;

// The staff a note's Tag names, if it is loaded.
const Staff* StaffOfDraggedNote(const LessonFrame& frm, const Note& note) {
    bool ok = false;
    const int s = note.Tag.v().toInt(&ok);
    return ok && s >= 1 && frm.StaffLines.IsLoaded(s) ? &frm.StaffLines(s) : nullptr;
}

}  // namespace

void NoteSymbol_MouseMove(LessonFrame& frm, int Index, double X, double Y) {
    // Where a press would add a note, the note preview shows it, as over
    // the bare staff.
    if (!g.fMouseIsDown)
        ShowNotePressPreview(frm, Index, X, Y);
    else
        HideStaffPreviews(frm);
    const NoteDragRule& rule = CurrentCanvasRules().noteDrag;
    if (rule.kind == NoteDragKind::None) return;
    if (rule.kind == NoteDragKind::HidePreviews) {
        for (int e = 1; e <= frm.lnLeger.UBound(); ++e)
            if (frm.lnLeger.IsLoaded(e)) frm.lnLeger(e).Visible = false;
        return;
    }
    if (Index < 1 || !frm.NoteSymbol.IsLoaded(Index)) return;
    if (rule.kind == NoteDragKind::LetterStaff) {
        NoteMouseMove(frm, Index, X, Y, frm.NoteSymbol, frm.StaffLines(0));
    } else if (const Staff* staff = StaffOfDraggedNote(frm, frm.NoteSymbol(Index))) {
        NoteMouseMove(frm, Index, X, Y, frm.NoteSymbol, *staff);
    }
}

void NoteSymbol_MouseUp(LessonFrame& frm, int Index, double X, double Y) {
    const NoteDragRule& rule = CurrentCanvasRules().noteDrag;
    switch (rule.kind) {
        case NoteDragKind::None:
        case NoteDragKind::HidePreviews:
            // No note is dragged: a press that took a note up (a value
            // pressed on a head) ends here, and the moves after it show
            // their previews again.
            g.fMouseIsDown = false;
            return;
        case NoteDragKind::LetterStaff:
            if (Index < 1 || !frm.NoteSymbol.IsLoaded(Index)) return;
            if (g.fMouseIsDown) {
                Note& note = frm.NoteSymbol(Index);
                // The note's left edge goes to the pointer.
                note.Left += X;
                const int step = NoteMouseMove(frm, Index, X, Y, frm.NoteSymbol, frm.StaffLines(0));
                note.Tag = AdjustNoteToStaff(frm, frm.ClefSymbol(0), step, frm.StaffLines(0));
                AlignNoteToLetter(note, frm.lblLetter, kLetterTileOffset);
            }
            g.fMouseIsDown = false;
            return;
        case NoteDragKind::ScaleStaff:
            RespaceRhythm(frm, Index, X, Y, frm.StaffLines, frm.NoteSymbol, rule.spacing);
            return;
    }
}

}  // namespace tq
