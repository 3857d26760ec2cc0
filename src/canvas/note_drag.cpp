// Dragging a picked-up note of NoteSymbol and dropping it: the lessons' rows
// of what a move and a release do.
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/note_handlers.h"
#include "canvas/staff_geometry.h"
#include "canvas/staff_press.h"
#include "common/lesson_set.h"
#include "common/state.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

enum class NoteDrag {
    LetterStaff,   // along the lesson's one staff; dropped onto a letter tile with the letter of its step
    ScaleStaff,    // along its own staff; dropped into the staff's rhythm
    HidePreviews,  // a move only hides the leger-line previews
};

struct NoteDragRow {
    LessonSet lessons;
    NoteDrag drag;
    int spacing = 0;  // ScaleStaff: distance of the re-spaced notes
};

const std::vector<NoteDragRow>& NoteDragRows() {
    static const std::vector<NoteDragRow> kRows = {
        {LessonSet::Of({2, 4}), NoteDrag::LetterStaff},
        {LessonSet::Of({13, 15}), NoteDrag::ScaleStaff, 0},
        {LessonSet::Of({14}), NoteDrag::ScaleStaff, 200},
        {LessonSet::Ranges({{17, 22}, {24, 29}, {31, 33}, {36, 36}}), NoteDrag::ScaleStaff, 450},
        {LessonSet::Ranges({{90, 95}}), NoteDrag::HidePreviews},
    };
    return kRows;
}

const NoteDragRow* NoteDragRowFor(int lesson) {
    for (const NoteDragRow& row : NoteDragRows())
        if (row.lessons.Has(lesson)) return &row;
    return nullptr;
}

// A dropped note stands this far right of the letter tile it lies over.
constexpr int kLetterTileOffset = 80;

// The staff a note's Tag names, if it is loaded.
const Staff* StaffOfNote(const frmTonquill& frm, const Note& note) {
    bool ok = false;
    const int s = note.Tag.v().toInt(&ok);
    return ok && s >= 1 && frm.StaffLines.IsLoaded(s) ? &frm.StaffLines(s) : nullptr;
}

}  // namespace

void NoteSymbol_MouseMove(frmTonquill& frm, int Index, double X, double Y) {
    // Beside the heads a press adds the staff's next note: the note preview
    // follows the pointer there, as over the bare staff.
    if (!g.fMouseIsDown && PressAddsNoteBeside(frm, Index, X, Y))
        MoveOverStaffUnder(frm, frm.NoteSymbol(Index), X, Y);
    else
        HideNotePreview(frm);
    const NoteDragRow* row = NoteDragRowFor(g.nLesson);
    if (!row) return;
    if (row->drag == NoteDrag::HidePreviews) {
        for (int e = 1; e <= frm.lnLeger.UBound(); ++e)
            if (frm.lnLeger.IsLoaded(e)) frm.lnLeger(e).Visible = false;
        return;
    }
    if (Index < 1 || !frm.NoteSymbol.IsLoaded(Index)) return;
    if (row->drag == NoteDrag::LetterStaff) {
        NoteMouseMove(frm, Index, X, Y, frm.NoteSymbol, frm.StaffLines(0));
    } else if (const Staff* staff = StaffOfNote(frm, frm.NoteSymbol(Index))) {
        NoteMouseMove(frm, Index, X, Y, frm.NoteSymbol, *staff);
    }
}

void NoteSymbol_MouseUp(frmTonquill& frm, int Index, double X, double Y) {
    const NoteDragRow* row = NoteDragRowFor(g.nLesson);
    if (!row) return;
    switch (row->drag) {
        case NoteDrag::LetterStaff:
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
        case NoteDrag::ScaleStaff:
            RespaceRhythm(frm, Index, X, Y, frm.StaffLines, frm.NoteSymbol, row->spacing);
            return;
        case NoteDrag::HidePreviews:
            return;
    }
}

}  // namespace tq
