#pragma once
// Staves with notes the test writes on them, pressed, moved and released
// through the note handlers of the lesson being shown.
#include "canvas/note_handlers.h"
#include "canvas/staff_canvas_fixture.h"

namespace tqtest {

class NoteCanvas : public StaffCanvas {
protected:
    NoteCanvas() { LoadStaves(16); }

    // The Top of a note at `step` of staff i (0 its bottom line), for the
    // template's NoteTop of 0: the bottom line lies 975 twips below the
    // staff's Top and a head's centre 720 below its note's Top.
    static double StepTopOn(int staff, int step) { return StaffTop(staff) + 255 - 75.0 * step; }

    // A note of NoteSymbol in use on staff `staff` at `step`, value `code`.
    int PutNote(int staff, double left, int step, int code = 2, int end = 0) {
        return Put(frm.NoteSymbol, staff, left, step, code, end);
    }
    int Put(tq::ControlArray<tq::Note>& arr, int staff, double left, int step, int code = 2, int end = 0) {
        // The flags are shared by both note arrays: the first index free in both.
        int i = 1;
        while (arr.IsLoaded(i) || tq::g.SymbolInUse(i, tq::kNoteColumn)) ++i;
        tq::g.SymbolInUse(i, tq::kNoteColumn) = true;
        tq::Note& n = arr.Load(i);
        n.Tag = QString::number(staff);
        n.Left = left;
        n.Top = StepTopOn(staff, step);
        n.Note = code;
        n.RhythmicOffset = end;
        n.Visible = true;
        return i;
    }

    // Button n of the palette pressed as code presses it (no click work),
    // the palette shown first.
    void PressTool(tq::PaletteId id, int n) {
        tq::PaletteWindow& p = tq::Palette(frm, id);
        if (!p.isVisible()) tq::ShowPalette(frm, p);
        tq::PressButton(frm, id, n);
    }
    void ShowOnly(tq::PaletteId id) {
        tq::PaletteWindow& p = tq::Palette(frm, id);
        if (!p.isVisible()) tq::ShowPalette(frm, p);
    }

    // A given note of NoteSymbol2, as the interval generators write them: not
    // flagged, so that the student's notes take the indexes.
    int PutGiven(int staff, double left, int step) {
        const int i = Put(frm.NoteSymbol2, staff, left, step, 0);
        tq::g.SymbolInUse(i, tq::kNoteColumn) = false;
        return i;
    }

    // A point inside a note's head, in the note's own twips.
    static double HeadX(const tq::Note& n) { return 15.0 * n.NoteLeft + 95; }
    static constexpr double kHeadY = 720;

    // The note handlers, as the note's mouse events reach them.
    void PressNote(int i, double x, double y) { tq::NoteSymbol_MouseDown(frm, i, x, y); }
    void PressHead(int i) { PressNote(i, HeadX(frm.NoteSymbol(i)), kHeadY); }
    void MoveNote(int i, double x, double y) { tq::NoteSymbol_MouseMove(frm, i, x, y); }
    void ReleaseNote(int i, double x, double y) { tq::NoteSymbol_MouseUp(frm, i, x, y); }

    bool InUse(const tq::ControlArrayBase& arr, int i) const {
        return arr.IsLoaded(i) && tq::g.SymbolInUse(i, tq::kNoteColumn);
    }
};

}  // namespace tqtest
