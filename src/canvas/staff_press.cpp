#include "canvas/staff_press.h"

#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/hit_tests.h"
#include "canvas/staff_geometry.h"
#include "common/colors.h"
#include "common/state.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

using R = StaffCall;
using G = StaffGuard;

StaffSet AnyStaff() { return {}; }
StaffSet TheTemplateToo() { return {.from = 0}; }
StaffSet From(int from) { return {.from = from}; }
StaffSet Only(int a, int b = 0) { return {.only = {a, b}}; }
StaffSet AllBut(int a, int b = 0) { return {.except = {a, b}}; }
StaffSet Odd(int from, int to = 9999) { return {.from = from, .to = to, .parity = 1}; }
StaffSet Even(int from, int to = 9999) { return {.from = from, .to = to, .parity = 2}; }
// Staves past the given score whose index mod 5 is one of the residues.
StaffSet PastGivenScore(std::initializer_list<int> residues) {
    StaffSet s;
    for (int r : residues) s.pastGivenMod5 |= 1u << r;
    return s;
}

using lesson_sets::L;
using lesson_sets::Ls;

// The lessons' rows, first match wins. A lesson or staff without a row adds
// nothing on a press.
const std::vector<StaffPressRow>& Rows() {
    static const std::vector<StaffPressRow> kRows = {
        // The letter-name lessons place whole notes over their letter tiles.
        {.lessons = L({2, 4}), .staves = TheTemplateToo(), .call = R::WholeNote, .noteLimit = 20, .noteLeft = 80},
        {.lessons = L({6, 7}), .staves = TheTemplateToo(), .call = R::WholeNote, .noteLimit = 10, .noteLeft = 180,
         .secondNotes = true},
        // Scales and keys.
        {.lessons = L({10, 12, 13, 16}), .staves = AnyStaff(), .mask = 7, .noteLimit = 1, .noteOffset = 360,
         .noteLeft = 1100},
        {.lessons = L({14}), .staves = AnyStaff(), .mask = 7, .noteLimit = 1, .noteOffset = 450, .noteLeft = 1300},
        // Lesson 15 asks for accidentals, never a key signature: Sharp or
        // Flat pressed on its staves writes no sign for grading to mark.
        {.lessons = L({15}), .staves = AnyStaff(), .mask = 1, .noteLimit = 1, .noteOffset = 360, .noteLeft = 1100},
        {.lessons = Ls({{17, 22}, {24, 34}}), .staves = AnyStaff(), .mask = 7, .noteLimit = 18, .noteOffset = 450,
         .noteLeft = 1100, .evenSpacing = true},
        {.lessons = L({36}), .staves = AnyStaff(), .mask = 7, .noteLimit = 27, .noteOffset = 450, .noteLeft = 1100,
         .evenSpacing = true},
        // Intervals.
        {.lessons = L({40, 46, 47, 50}), .staves = AllBut(1, 15), .mask = 1, .noteLimit = 1, .noteOffset = 150,
         .noteLeft = 70},
        {.lessons = L({41}), .staves = From(16), .mask = 1, .noteLimit = 1, .noteOffset = 150, .noteLeft = 70},
        {.lessons = L({44}), .staves = Only(15), .mask = 4, .noteLimit = 1, .noteOffset = 150, .noteLeft = 70,
         .guard = G::ClefTool},
        {.lessons = L({44}), .staves = From(16), .mask = 1, .noteLimit = 1, .noteOffset = 150, .noteLeft = 70},
        // Triads.
        {.lessons = L({53, 56, 60, 62}), .staves = AllBut(1, 15), .mask = 3, .noteLimit = 1, .noteOffset = 150,
         .noteLeft = 600, .keyOffset = -400},
        {.lessons = L({55, 66}), .staves = AllBut(1, 15), .mask = 1, .noteLimit = 1, .noteOffset = 150,
         .noteLeft = 500, .keyOffset = -400},
        {.lessons = L({61}), .staves = AllBut(1, 8), .mask = 3, .noteLimit = 1, .noteOffset = 150, .noteLeft = 500,
         .keyOffset = -400},
        {.lessons = L({64}), .staves = Only(2), .mask = 3, .noteLimit = 1, .noteOffset = 150, .noteLeft = 600,
         .keyOffset = -400},
        {.lessons = L({64}), .staves = {.from = 3, .except = {15, 0}}, .mask = 1, .noteLimit = 1, .noteOffset = 150,
         .noteLeft = 600, .keyOffset = -400},
        // Cadences: the upper staff of each pair takes rests and time
        // signatures as well.
        {.lessons = L({68, 70, 71}), .staves = Even(2, 7), .mask = 27, .noteLimit = 3, .noteOffset = 150,
         .noteLeft = 650, .keyOffset = -400, .spacing = 500},
        {.lessons = L({68, 70, 71}), .staves = Odd(9), .mask = 27, .noteLimit = 3, .noteOffset = 150, .noteLeft = 650,
         .keyOffset = -400, .spacing = 500},
        {.lessons = L({68, 70, 71}), .staves = Odd(3, 7), .mask = 3, .noteLimit = 3, .noteOffset = 150,
         .noteLeft = -50, .keyOffset = -400, .spacing = 500},
        {.lessons = L({68, 70, 71}), .staves = Even(10), .mask = 3, .noteLimit = 3, .noteOffset = 150,
         .noteLeft = -50, .keyOffset = -400, .spacing = 500},
        // Lesson 72: a bar of eighth rests and its chord fit, and the chord
        // that ends a full bar takes the notes pressed after it.
        {.lessons = L({72}), .staves = Only(4, 9), .mask = 17, .noteLimit = 8, .noteOffset = 150, .noteLeft = -150,
         .keyOffset = -400, .spacing = 600, .chordFillsBar = true},
        {.lessons = L({72}), .staves = Only(5, 10), .mask = 1, .noteLimit = 8, .noteOffset = 150, .noteLeft = -150,
         .keyOffset = -400, .spacing = 600, .chordFillsBar = true},
        // Dominant sevenths.
        {.lessons = L({73}), .staves = Only(2), .mask = 3, .noteLimit = 1, .noteOffset = 150, .noteLeft = 900,
         .keyOffset = -400},
        {.lessons = L({73}), .staves = From(3), .mask = 3, .noteLimit = 1, .noteOffset = 150, .noteLeft = 200,
         .keyOffset = -400},
        {.lessons = L({75}), .staves = From(2), .mask = 3, .noteLimit = 1, .noteOffset = 150, .noteLeft = 900,
         .keyOffset = -400},
        {.lessons = L({76}), .staves = Only(2), .mask = 1, .noteLimit = 1, .noteOffset = 0, .noteLeft = 700,
         .keyOffset = -400},
        {.lessons = L({76}), .staves = From(3), .mask = 1, .noteLimit = 1, .noteOffset = 0, .noteLeft = 300,
         .keyOffset = -400},
        // Time and rhythm: notes go to one height, whatever was pressed.
        {.lessons = L({79, 87}), .staves = AllBut(1, 4), .mask = 1, .noteLimit = 10, .noteOffset = 0,
         .noteLeft = 150, .keyOffset = -400, .spacing = 600, .valueAdjust = true, .guard = G::NoteTool,
         .height = 825},
        {.lessons = L({88}), .staves = AllBut(1), .mask = 1, .noteLimit = 50, .noteOffset = 0, .noteLeft = 450,
         .keyOffset = -400, .spacing = 800, .valueAdjust = true, .guard = G::NoteTool, .height = 825},
        {.lessons = L({80}), .staves = AnyStaff(), .call = R::BarLine, .guard = G::BarLineTool},
        {.lessons = L({81, 85}), .staves = AnyStaff(), .mask = 8, .noteLimit = 1, .noteOffset = 150,
         .noteLeft = 650, .keyOffset = -400, .spacing = 500},
        {.lessons = L({82, 84}), .staves = AnyStaff(), .call = R::RestsUnderBrackets, .noteLimit = 60,
         .noteOffset = 150, .noteLeft = 150, .guard = G::RestTool, .templateShift = 0},
        {.lessons = L({89}), .staves = Even(2), .call = R::RestAtPress, .noteLimit = 60, .noteOffset = 50,
         .noteLeft = 150, .guard = G::RestTool, .templateShift = 0},
        // Transposition: the given score takes nothing; a new note stands
        // where the student pressed.
        {.lessons = Ls({{90, 94}}), .staves = Only(6), .mask = 4, .noteLimit = 50, .noteOffset = 0,
         .noteLeft = -160, .keyOffset = -495, .spacing = 980, .valueAdjust = true, .templateShift = -330},
        {.lessons = Ls({{90, 94}}), .staves = Only(7), .mask = 11, .noteLimit = 50, .noteOffset = 0,
         .noteLeft = -160, .keyOffset = -495, .spacing = 980, .valueAdjust = true, .align = true,
         .templateShift = -330},
        {.lessons = Ls({{90, 94}}), .staves = From(8), .mask = 1, .noteLimit = 50, .noteOffset = 0,
         .noteLeft = -160, .keyOffset = -495, .spacing = 980, .valueAdjust = true, .align = true,
         .templateShift = -330},
        {.lessons = L({95}), .staves = PastGivenScore({1}), .mask = 4, .noteLimit = 50, .noteOffset = 0,
         .noteLeft = -160, .keyOffset = -495, .spacing = 980, .valueAdjust = true, .templateShift = -660},
        {.lessons = L({95}), .staves = PastGivenScore({2}), .mask = 11, .noteLimit = 50, .noteOffset = 0,
         .noteLeft = -160, .keyOffset = -495, .spacing = 980, .valueAdjust = true, .align = true,
         .templateShift = -660},
        {.lessons = L({95}), .staves = PastGivenScore({0, 3, 4}), .mask = 1, .noteLimit = 50, .noteOffset = 0,
         .noteLeft = -160, .keyOffset = -495, .spacing = 980, .valueAdjust = true, .align = true,
         .templateShift = -660},
    };
    return kRows;
}

constexpr int kBarLineButton = 13;  // miscellaneous palette
constexpr int kEraseButton = 1;     // rest palette

bool GuardHolds(frmTonquill& frm, StaffGuard guard) {
    switch (guard) {
        case G::None:
            return true;
        case G::ClefTool:
            return PressedTool(frm, PaletteId::Clef, 1, 3) != 0;
        case G::NoteTool:
            return PressedTool(frm, PaletteId::Notes, 1, 16) != 0;
        case G::BarLineTool:
            return !frm.EraserMode() && PressedTool(frm, PaletteId::Misc, kBarLineButton, kBarLineButton) != 0;
        case G::RestTool:
            return !frm.EraserMode() && PressedTool(frm, PaletteId::Rests, kEraseButton, kEraseButton) == 0;
    }
    return false;
}

// How the pointer over staves and the frame behaves in a lesson.
enum class Hover {
    None,
    TemplateStaff,  // previews measured against the lesson's one staff, the template
    HoveredStaff,   // against the staff under the pointer
    AnswerStaves,   // against the staff under the pointer from staff 7; hidden above it
};
enum class FrameMove {
    None,
    HidePreviews,  // outside the erase mode the previews go when the pointer leaves the staves
    Cross,         // the frame shows the cross, or the eraser in the erase mode
};
struct PointerRow {
    LessonSet lessons;
    Hover hover;
    FrameMove frame;
};
const std::vector<PointerRow>& PointerRows() {
    static const std::vector<PointerRow> kRows = {
        {L({2, 4, 6, 7}), Hover::TemplateStaff, FrameMove::HidePreviews},
        {L({40, 41}), Hover::HoveredStaff, FrameMove::HidePreviews},
        {Ls({{90, 95}}), Hover::AnswerStaves, FrameMove::HidePreviews},
        {L({10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 24, 53}), Hover::None, FrameMove::Cross},
    };
    return kRows;
}
const PointerRow* PointerRowFor(int lesson) {
    for (const PointerRow& r : PointerRows())
        if (r.lessons.Has(lesson)) return &r;
    return nullptr;
}

constexpr int kFirstAnswerStaffToPreview = 7;

void HidePreviews(frmTonquill& frm) {
    for (int e = 1; e <= frm.lnLeger.UBound(); ++e)
        if (frm.lnLeger.IsLoaded(e)) frm.lnLeger(e).Visible = false;
}

// The options with which a press on a staff of `row` calls the router.
NoteOptions RouterOptions(frmTonquill& frm, const StaffPressRow& row) {
    return {.objAlign = row.align ? &frm.NoteSymbol(0) : nullptr,
            .nSpacing = row.spacing,
            .fValueAdjust = row.valueAdjust,
            .fEvenSpacing = row.evenSpacing,
            // A row with a height of its own puts every note there.
            .fNearestStep = !row.height};
}

// Where a row spaces notes evenly, a press puts its note in the staff's next
// place whatever the pointer's x: the preview shows that note, on the step
// under the pointer, wherever a press on staff `Index` would add it.
void ShowNotePreview(frmTonquill& frm, int Index, double Y) {
    if (!frm.NotePreview) return;
    Note& preview = *frm.NotePreview;
    const StaffPressRow* row = StaffPressRowFor(frm, g.nLesson, Index);
    const bool shown = row && row->call == R::Router && row->evenSpacing && frm.StaffLines.IsLoaded(Index) &&
                       GuardHolds(frm, row->guard) &&
                       PreviewSelectedNote(frm, preview, Index, row->height.value_or(Y), row->noteLimit,
                                           row->noteOffset, row->noteLeft, row->mask, RouterOptions(frm, *row));
    if (shown) {
        // A press clears the template's hidden flags before it adds.
        preview.HideFlags = false;
        preview.ForeColor = PreviewColor;
        preview.setAttribute(Qt::WA_TransparentForMouseEvents);
        preview.ZOrder(0);
    }
    preview.Visible = shown;
}

// The staff that takes the presses beside the clef of staff `Index`: when
// that staff shows a clef and takes nothing itself, the next staff, when it
// opens right at its end on the same row and takes presses; else 0.
int BarBesideClef(frmTonquill& frm, int Index) {
    const int next = Index + 1;
    if (Index < 1 || !frm.StaffLines.IsLoaded(Index) || !frm.StaffLines.IsLoaded(next)) return 0;
    const Staff& here = frm.StaffLines(Index);
    const Staff& there = frm.StaffLines(next);
    if (there.Top.v() != here.Top.v() || there.Left <= here.Left || there.Left > here.Left + here.Width) return 0;
    if (!StaffPressRowFor(frm, g.nLesson, next)) return 0;
    for (int c = 1; c <= frm.ClefSymbol.UBound(); ++c) {
        if (!frm.ClefSymbol.IsLoaded(c)) continue;
        const tq::Clef& clef = frm.ClefSymbol(c);
        const bool onHere = clef.Left >= here.Left && clef.Left < here.Left + here.Width &&
                            clef.Top < here.Top + here.Height && clef.Top + clef.Height > here.Top;
        if (clef.Visible && onHere) return next;
    }
    return 0;
}

}  // namespace

bool StaffSet::Holds(int index, int nGivenStaves) const {
    if (index < from || index > to) return false;
    if (parity == 1 && index % 2 == 0) return false;
    if (parity == 2 && index % 2 != 0) return false;
    if (only[0] != 0 && index != only[0] && index != only[1]) return false;
    for (int e : except)
        if (e != 0 && index == e) return false;
    if (pastGivenMod5 != 0)
        return index > 5 * nGivenStaves && (pastGivenMod5 & (1u << (index % 5))) != 0;
    return true;
}

const StaffPressRow* StaffPressRowFor(const frmTonquill& frm, int lesson, int index) {
    for (const StaffPressRow& row : Rows())
        if (row.lessons.Has(lesson) && row.staves.Holds(index, frm.nGivenStaves)) return &row;
    return nullptr;
}

void StaffLines_Click(frmTonquill& frm, int Index, double X, double Y) {
    HideNotePreview(frm);
    frm.NoteSymbol(0).HideFlags = false;
    const StaffPressRow* row = StaffPressRowFor(frm, g.nLesson, Index);
    if (!row) {
        // The segment that holds a row's clef takes nothing itself; right
        // beside the clef is where the signatures of the bar it opens go.
        if (const int bar = BarBesideClef(frm, Index)) {
            const Staff& here = frm.StaffLines(Index);
            const Staff& there = frm.StaffLines(bar);
            StaffLines_Click(frm, bar, here.Left + X - there.Left, here.Top + Y - there.Top);
        }
        return;
    }
    if (!frm.StaffLines.IsLoaded(Index) || !GuardHolds(frm, row->guard)) return;
    Note& model = frm.NoteSymbol(0);
    if (row->templateShift) model.Left = frm.StaffLines(Index).Left + X + *row->templateShift;
    switch (row->call) {
        case R::WholeNote:
            AddWholeNoteAtClick(frm, X, Y, frm.ClefSymbol(0), row->secondNotes ? frm.NoteSymbol2 : frm.NoteSymbol,
                                frm.lblLetter, frm.StaffLines(0), row->noteLimit, row->noteLeft);
            return;
        case R::BarLine:
            // Measured from staff 1 whichever staff was pressed; the bar line's
            // slot decides its row.
            if (frm.StaffLines.IsLoaded(1))
                AddBarLine(frm, frm.Bar, frm.StaffLines, RoundHalfEven(frm.StaffLines(1).Left + X));
            return;
        case R::RestsUnderBrackets:
            RestUnderBracket(frm, Index, frm.StaffLines, frm.NoteSymbol, frm.LineBase, row->noteLimit, row->noteLeft,
                             row->noteOffset, model);
            return;
        case R::RestAtPress:
            AddRestSymbol(frm, Index, frm.StaffLines, frm.NoteSymbol, row->noteLimit, row->noteLeft, row->noteOffset,
                          {.objAlign = &model});
            return;
        case R::Router:
            if (row->chordFillsBar && JoinFullBarChord(frm, Index, Y, kCadenceColumnNotes)) return;
            AddSelectedSymbol(frm, Index, row->height.value_or(Y), row->noteLimit, row->noteOffset, row->noteLeft,
                              row->mask, row->keyOffset, RouterOptions(frm, *row));
            return;
    }
}

void PressStaffUnder(frmTonquill& frm, const Control& pressed, double X, double Y) {
    const int S = HitTestArray(X, Y, pressed, frm.StaffLines);
    if (S == 0 || !frm.StaffLines.IsLoaded(S)) return;
    const Staff& staff = frm.StaffLines(S);
    StaffLines_Click(frm, S, RoundHalfEven(pressed.Left + X - staff.Left), RoundHalfEven(pressed.Top + Y - staff.Top));
}

void HideNotePreview(frmTonquill& frm) {
    if (frm.NotePreview) frm.NotePreview->Visible = false;
}

void MoveOverStaffUnder(frmTonquill& frm, const Control& over, double X, double Y) {
    const int S = HitTestArray(X, Y, over, frm.StaffLines);
    if (S == 0 || !frm.StaffLines.IsLoaded(S)) {
        HideNotePreview(frm);
        return;
    }
    const Staff& staff = frm.StaffLines(S);
    StaffLines_MouseMove(frm, S, RoundHalfEven(over.Left + X - staff.Left), RoundHalfEven(over.Top + Y - staff.Top));
}

void StaffLines_MouseMove(frmTonquill& frm, int Index, double X, double Y) {
    ShowNotePreview(frm, Index, Y);
    const PointerRow* row = PointerRowFor(g.nLesson);
    if (!row) return;
    switch (row->hover) {
        case Hover::None:
            return;
        case Hover::TemplateStaff:
            ShowLegerLines(X, Y, frm.lnLeger, frm.StaffLines(0));
            return;
        case Hover::HoveredStaff:
            if (frm.StaffLines.IsLoaded(Index)) ShowLegerLines(X, Y, frm.lnLeger, frm.StaffLines(Index));
            return;
        case Hover::AnswerStaves:
            if (Index >= kFirstAnswerStaffToPreview && frm.StaffLines.IsLoaded(Index))
                ShowLegerLines(X, Y, frm.lnLeger, frm.StaffLines(Index));
            else
                HidePreviews(frm);
            return;
    }
}

void fraLesson_MouseMove(frmTonquill& frm) {
    HideNotePreview(frm);
    const PointerRow* row = PointerRowFor(g.nLesson);
    if (!row) return;
    if (frm.EraserMode()) {
        // The previews stay; the cross lessons show the eraser over the frame.
        if (row->frame == FrameMove::Cross) frm.SetFramePointer(frmTonquill::kPointerEraser);
        return;
    }
    if (row->frame == FrameMove::HidePreviews) HidePreviews(frm);
    if (row->frame == FrameMove::Cross) frm.SetFramePointer(frmTonquill::kPointerCross);
}

void WireStaffPress(frmTonquill& frm) {
    frm.StaffLines.MouseDown = [&frm](int i, int, int, double x, double y) { StaffLines_Click(frm, i, x, y); };
    frm.StaffLines.MouseMove = [&frm](int i, int, int, double x, double y) { StaffLines_MouseMove(frm, i, x, y); };
    frm.fraLesson0->onMouseMove = [&frm](int, int, double, double) { fraLesson_MouseMove(frm); };
}

}  // namespace tq
