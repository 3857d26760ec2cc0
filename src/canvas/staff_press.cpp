#include "canvas/staff_press.h"

#include <cmath>
#include <utility>

#include "canvas/adding_symbols.h"
#include "canvas/canvas_rules.h"
#include "canvas/chord_placement.h"
#include "canvas/drag_drop.h"
#include "canvas/hit_tests.h"
#include "canvas/label_tiles.h"
#include "canvas/note_handlers.h"
#include "canvas/note_tools.h"
#include "canvas/phrase_arches.h"
#include "canvas/press_plan.h"
#include "canvas/press_words.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "canvas/value_spacing.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/clef.h"

namespace tq {

namespace {

using Call = StaffCall;
using G = StaffGuard;

constexpr int kEraseButton = 1;       // rest palette
constexpr int kRestWholeButton = 3;   // the rest palette's first value

bool GuardHolds(LessonFrame& frm, StaffGuard guard) {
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

constexpr int kFirstAnswerStaffToPreview = 7;

// The clef segment that takes a clef tool's press on staff `Index` of `row`:
// the staff before it, where the row says so and a clef tool is in force
// outside the erase mode; else 0.
int ClefSegmentTaking(LessonFrame& frm, const StaffPressRow* row, int Index) {
    if (!row || !row->clefOnSegmentBefore || frm.EraserMode() || !GuardHolds(frm, G::ClefTool)) return 0;
    return frm.StaffLines.IsLoaded(Index) && frm.StaffLines.IsLoaded(Index - 1) ? Index - 1 : 0;
}

// X, Y inside staff `from` made positions inside staff `to`.
void MoveIntoStaff(LessonFrame& frm, int from, int to, double& X, double& Y) {
    const Staff& here = frm.StaffLines(from);
    const Staff& there = frm.StaffLines(to);
    X = here.Left + X - there.Left;
    Y = here.Top + Y - there.Top;
}

// The staff a press at (X, Y) inside `pressed` reaches, as PressStaffUnder
// finds it, carried on to the clef segment where that staff hands on a clef
// tool's presses; X, Y become whole twips inside it. 0 where no staff lies.
int ClefStaffUnder(LessonFrame& frm, const Control& pressed, double& X, double& Y) {
    const int S = HitTestStaves(X, Y, pressed, frm.StaffLines);
    if (S == 0 || !frm.StaffLines.IsLoaded(S)) return 0;
    const Staff& staff = frm.StaffLines(S);
    X = RoundHalfEven(pressed.Left + X - staff.Left);
    Y = RoundHalfEven(pressed.Top + Y - staff.Top);
    if (const int segment = ClefSegmentTaking(frm, StaffPressRowFor(frm, S), S)) {
        MoveIntoStaff(frm, S, segment, X, Y);
        return segment;
    }
    return S;
}

// The clef the student wrote on staff `Index` and may move, where the frame
// point (x, y) lies on its box; null elsewhere.
tq::Clef* WrittenClefAt(LessonFrame& frm, int Index, double x, double y) {
    const QString tag = QString::number(Index);
    for (int c : InUseIndexes(frm.ClefSymbol, kClefColumn)) {
        if (!frm.ClefSymbol.IsLoaded(c) || !StudentMovesClef(frm, c)) continue;
        tq::Clef& clef = frm.ClefSymbol(c);
        if (clef.Visible && clef.Tag.v() == tag && x >= clef.Left && x < clef.Left + clef.Width && y >= clef.Top &&
            y < clef.Top + clef.Height)
            return &clef;
    }
    return nullptr;
}

void HidePreviews(LessonFrame& frm) {
    for (int e = 1; e <= frm.lnLeger.UBound(); ++e)
        if (frm.lnLeger.IsLoaded(e)) frm.lnLeger(e).Visible = false;
}

// The options with which a press on a staff of `row` calls the router.
NoteOptions RouterOptions(LessonFrame& frm, const StaffPressRow& row) {
    return {.objAlign = row.align ? &frm.NoteSymbol(0) : nullptr,
            .nSpacing = row.spacing,
            .fValueAdjust = row.valueAdjust,
            .nBarLineRoom = row.barLineRoom,
            .nBarLineTicks = row.barLinesByTime ? ExerciseBarTicks(frm) : 0,
            .nCopiedTicks = row.copiesStaff ? RhythmOnStaff(frm, row.copiesStaff) : std::vector<int>{},
            .fEvenSpacing = row.evenSpacing,
            .nPlacesBeforeBar = row.placesBeforeBar,
            .nSignClearance = row.signClearance,
            // A row with a height of its own puts every note there.
            .fNearestStep = !row.height,
            // A bar whose chords take presses holds its notes inside it.
            .nBarTicks = row.chordFillsBar ? ExerciseBarTicks(frm) : 0,
            .fStemAwayFromMiddleLine = row.stemAwayFromMiddleLine,
            .fValueSpacing = row.valueSpacing,
            .fClefOnItsLine = row.clefOnItsLine};
}

// A press at height Y inside staff `Index` made on `clef`, the staff's
// written clef: it becomes the clef the press would write on the staff
// without one, the chosen tool's, standing there; false, and nothing
// changes, where the press would write no clef.
bool MoveClefPressedOn(LessonFrame& frm, tq::Clef& clef, int Index, double Y) {
    const StaffPressRow* row = StaffPressRowFor(frm, Index);
    if (!row || row->call != Call::Router || !frm.StaffLines.IsLoaded(Index) || !GuardHolds(frm, row->guard))
        return false;
    return MoveClefAsPressed(frm, clef, Index, row->height.value_or(Y), row->mask, RouterOptions(frm, *row));
}

// Whether `c`, a shown control, stands on staff `here`'s piece of its row.
bool StandsOn(const Control& c, const Staff& here) {
    return c.Visible && c.Left >= here.Left && c.Left < here.Left + here.Width && c.Top < here.Top + here.Height &&
           c.Top + c.Height > here.Top;
}

// The staff that takes the presses beside the clef or time signature that
// opens a row on staff `Index`: when that staff shows one and takes nothing
// itself, the next staff, when it opens right at its end on the same row and
// takes presses; else 0.
int BarBesideOpening(LessonFrame& frm, int Index) {
    const int next = Index + 1;
    if (Index < 1 || !frm.StaffLines.IsLoaded(Index) || !frm.StaffLines.IsLoaded(next)) return 0;
    const Staff& here = frm.StaffLines(Index);
    const Staff& there = frm.StaffLines(next);
    if (there.Top.v() != here.Top.v() || there.Left <= here.Left || there.Left > here.Left + here.Width) return 0;
    if (!StaffPressRowFor(frm, next)) return 0;
    for (int c = 1; c <= frm.ClefSymbol.UBound(); ++c)
        if (frm.ClefSymbol.IsLoaded(c) && StandsOn(frm.ClefSymbol(c), here)) return next;
    for (int m = 1; m <= frm.tmMeter.UBound(); ++m)
        if (frm.tmMeter.IsLoaded(m) && StandsOn(frm.tmMeter(m), here)) return next;
    return 0;
}

// Whether a note or rest value is the tool in force.
bool ValueToolPressed(LessonFrame& frm) {
    return PressedTool(frm, PaletteId::Notes, kNoteWholeButton, kNoteDoubleWholeButton) != 0 ||
           PressedTool(frm, PaletteId::Rests, kRestWholeButton, kRestSixtyFourthButton) != 0;
}

// Whether staff `Index` holds a chord column that takes the presses over and
// under it (ChordPress::staffReachesColumn).
bool StaffHoldsReachingColumn(LessonFrame& frm, int Index) {
    const NotePressRule& rule = CurrentCanvasRules().notePress;
    if (rule.press != NotePressKind::ChordNote || !rule.chord.staffReachesColumn) return false;
    const QString tag = QString::number(Index);
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == tag) return true;
    return false;
}

// Where the lesson's chord columns take the presses over and under them on
// their staff (ChordPress::staffReachesColumn): the note of staff `Index`
// whose column (its box, across) holds frameX; 0 elsewhere.
int ColumnReachedOnStaff(LessonFrame& frm, int Index, double frameX) {
    const NotePressRule& rule = CurrentCanvasRules().notePress;
    if (rule.press != NotePressKind::ChordNote || !rule.chord.staffReachesColumn) return 0;
    const QString tag = QString::number(Index);
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(i)) continue;
        const Note& n = frm.NoteSymbol(i);
        if (n.Visible && n.Tag.v() == tag && frameX >= n.Left && frameX < n.Left + n.Width) return i;
    }
    return 0;
}

// The staff that takes a press or move at (X, Y) inside staff `Index`'s
// widget. Its own box (Top, Height) is its; in the part that only its
// press reach adds, where the reaches of two staves overlap (the staves of
// a grand staff), the staff whose middle line is nearest takes it, and X, Y
// become positions inside that staff.
int StaffTakingPoint(LessonFrame& frm, int Index, double& X, double& Y) {
    if (!frm.StaffLines.IsLoaded(Index)) return Index;
    const Staff& here = frm.StaffLines(Index);
    if (Y >= 0 && Y < here.Height) return Index;
    const int nearest = StaffReaching(frm.StaffLines, here.Left + X, here.Top + Y);
    if (nearest == 0 || nearest == Index) return Index;
    const Staff& there = frm.StaffLines(nearest);
    X = here.Left + X - there.Left;
    Y = here.Top + Y - there.Top;
    return nearest;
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

const StaffPressRow* StaffPressRowFor(const LessonFrame& frm, int index) {
    for (const StaffPressRow& row : CurrentCanvasRules().staffPresses)
        if (row.staves.Holds(index, frm.nGivenStaves)) return &row;
    return nullptr;
}

void StaffLines_Click(LessonFrame& frm, int Index, double X, double Y) {
    const AfterNotePress after{frm};
    HideNotePreview(frm);
    frm.NoteSymbol(0).HideFlags = false;
    const StaffPressRow* row = StaffPressRowFor(frm, Index);
    // A segment whose row takes clefs alone takes no other tool's press.
    const bool clefsOnly = row && row->mask == kMaskClefs && row->call == Call::Router;
    if (!row || (clefsOnly && !frm.EraserMode() && !GuardHolds(frm, G::ClefTool))) {
        // Over or under a chord column that reaches its staff's leger
        // lines, a note value is pressed on the column.
        if (ValueToolPressed(frm) && frm.StaffLines.IsLoaded(Index) &&
            PressedTool(frm, PaletteId::Notes, kNoteWholeButton, kNoteDoubleWholeButton) != 0) {
            const Staff& staff = frm.StaffLines(Index);
            if (const int k = ColumnReachedOnStaff(frm, Index, staff.Left + X)) {
                const Note& column = frm.NoteSymbol(k);
                NoteSymbol_MouseDown(frm, k, staff.Left + X - column.Left, staff.Top + Y - column.Top);
                return;
            }
        }
        // A row's clef piece that takes the clef alone takes no note: a note
        // forwarded from there would stand where pressed, on the clef.
        if (row && ValueToolPressed(frm)) {
            RefusePress(frm, QStringLiteral("Notes are written in the bars, after the clef and the signatures."));
            return;
        }
        // The segment that holds a row's clef or time signature takes
        // nothing else itself: right beside them is the bar they open, where
        // the signatures go and the first note, as its preview shows.
        if (const int bar = BarBesideOpening(frm, Index)) {
            MoveIntoStaff(frm, Index, bar, X, Y);
            StaffLines_Click(frm, bar, X, Y);
        }
        return;
    }
    if (const int segment = ClefSegmentTaking(frm, row, Index)) {
        MoveIntoStaff(frm, Index, segment, X, Y);
        StaffLines_Click(frm, segment, X, Y);
        return;
    }
    if (!frm.StaffLines.IsLoaded(Index) || !GuardHolds(frm, row->guard)) return;
    // With a numeral tool, a press where a note's label stands labels it.
    const Staff& pressed = frm.StaffLines(Index);
    if (CurrentCanvasRules().notePress.press == NotePressKind::Tool &&
        LabelNoteNearPress(frm, pressed.Left + X, pressed.Top + Y, frm.StaffLines, frm.NoteSymbol,
                           NoteToolOptionsFor(frm, g.nLesson)))
        return;
    Note& model = frm.NoteSymbol(0);
    if (row->templateShift) model.Left = frm.StaffLines(Index).Left + X + *row->templateShift;
    switch (row->call) {
        case Call::WholeNote:
            AddWholeNoteAtClick(frm, X, Y, frm.ClefSymbol(0), row->secondNotes ? frm.NoteSymbol2 : frm.NoteSymbol,
                                frm.lblLetter, frm.StaffLines(0), row->noteLimit, row->noteLeft);
            return;
        case Call::BarLine:
            // Measured from staff 1 whichever staff was pressed; the bar line's
            // slot decides its row.
            if (frm.StaffLines.IsLoaded(1))
                AddBarLine(frm, frm.Bar, frm.StaffLines, RoundHalfEven(frm.StaffLines(1).Left + X));
            return;
        case Call::RestsUnderBrackets:
            RestUnderBracket(frm, Index, frm.StaffLines, frm.NoteSymbol, frm.LineBase, row->noteLimit, row->noteLeft,
                             row->noteOffset, model);
            return;
        case Call::RestAtPress:
            AddRestSymbol(frm, Index, frm.StaffLines, frm.NoteSymbol, row->noteLimit, row->noteLeft, row->noteOffset,
                          {.objAlign = &model});
            return;
        case Call::Router:
            // Past the leger lines the staff takes, nothing is written: the
            // press says why (canvas/press_words).
            if (!row->height && !StepWithinPressReach(pressed, Y)) return;
            // A sign pressed before a written note's head is that note's.
            if (PressSignOntoNote(frm, frm.StaffLines(Index).Left + X, frm.StaffLines(Index).Top + Y)) return;
            // The staff's one clef, pressed through what lies over it, is
            // written again where pressed, as the chosen tool's clef.
            if (tq::Clef* clef = WrittenClefAt(frm, Index, pressed.Left + X, pressed.Top + Y))
                if (MoveClefPressedOn(frm, *clef, Index, Y)) return;
            if (row->chordFillsBar &&
                JoinBarChord(frm, Index, frm.StaffLines(Index).Left + X, Y, kCadenceColumnNotes))
                return;
            {
                NoteOptions options = RouterOptions(frm, *row);
                options.nPressX = frm.StaffLines(Index).Left + X;
                AddSelectedSymbol(frm, Index, row->height.value_or(Y), row->noteLimit, row->noteOffset, row->noteLeft,
                                  row->mask, row->keyOffset, options);
            }
            return;
    }
}

void PressStaffUnder(LessonFrame& frm, const Control& pressed, double X, double Y) {
    const int S = HitTestStaves(X, Y, pressed, frm.StaffLines);
    if (S == 0 || !frm.StaffLines.IsLoaded(S)) return;
    const Staff& staff = frm.StaffLines(S);
    StaffLines_Click(frm, S, RoundHalfEven(pressed.Left + X - staff.Left), RoundHalfEven(pressed.Top + Y - staff.Top));
}

bool ClefPressPassesThrough(LessonFrame& frm, const Control& pressed, double X, double Y) {
    const int S = HitTestStaves(X, Y, pressed, frm.StaffLines);
    if (S == 0 || !frm.StaffLines.IsLoaded(S)) return false;
    const StaffPressRow* row = StaffPressRowFor(frm, S);
    if (ClefSegmentTaking(frm, row, S) != 0) return true;
    if (frm.EraserMode() || !GuardHolds(frm, G::ClefTool)) return false;
    return row && row->call == Call::Router && (row->mask & kMaskClefs) &&
           WrittenClefAt(frm, S, pressed.Left + X, pressed.Top + Y) != nullptr;
}

bool DropClefAsPressed(LessonFrame& frm, int index, double X, double Y) {
    if (!frm.ClefSymbol.IsLoaded(index)) return false;
    tq::Clef& clef = frm.ClefSymbol(index);
    double x = X, y = Y;
    const int S = ClefStaffUnder(frm, clef, x, y);
    return S != 0 && clef.Tag.v() == QString::number(S) && MoveClefPressedOn(frm, clef, S, y);
}

void SettleDroppedClefOnItsLine(LessonFrame& frm, int index) {
    if (!frm.ClefSymbol.IsLoaded(index)) return;
    tq::Clef& clef = frm.ClefSymbol(index);
    const int S = clef.Tag.v().toInt();
    const StaffPressRow* row = frm.StaffLines.IsLoaded(S) ? StaffPressRowFor(frm, S) : nullptr;
    if (!row || !row->clefOnItsLine) return;
    const Staff& staff = frm.StaffLines(S);
    const double line = ClefLineHeight(staff, clef.Clef, clef.Top + kClefReferenceY - staff.Top);
    clef.Top = staff.Top + SnapPressHeight(line) - kClefReferenceY;
}

void HideNotePreview(LessonFrame& frm) { HidePressPlan(frm); }

void HideStaffPreviews(LessonFrame& frm) {
    HideNotePreview(frm);
    if (CurrentCanvasRules().pointer.frame == FrameHover::HidePreviews && !frm.EraserMode()) HidePreviews(frm);
}

void MoveOverStaffUnder(LessonFrame& frm, const Control& over, double X, double Y) {
    const int S = HitTestStaves(X, Y, over, frm.StaffLines);
    if (S == 0 || !frm.StaffLines.IsLoaded(S)) {
        HideStaffPreviews(frm);
        return;
    }
    const Staff& staff = frm.StaffLines(S);
    StaffLines_MouseMove(frm, S, RoundHalfEven(over.Left + X - staff.Left), RoundHalfEven(over.Top + Y - staff.Top));
}

void StaffLines_MouseMove(LessonFrame& frm, int Index, double X, double Y) {
    // Over a bar whose press writes its row's clef, the pointer is over that
    // clef's segment.
    if (const int segment = ClefSegmentTaking(frm, StaffPressRowFor(frm, Index), Index)) {
        MoveIntoStaff(frm, Index, segment, X, Y);
        StaffLines_MouseMove(frm, segment, X, Y);
        return;
    }
    switch (CurrentCanvasRules().pointer.staves) {
        case StaffHover::None:
            return;
        case StaffHover::TemplateStaff:
            ShowLegerLines(X, Y, frm.lnLeger, frm.StaffLines(0));
            return;
        case StaffHover::HoveredStaff:
            if (frm.StaffLines.IsLoaded(Index)) ShowLegerLines(X, Y, frm.lnLeger, frm.StaffLines(Index));
            return;
        case StaffHover::AnswerStaves:
            if (Index >= kFirstAnswerStaffToPreview && frm.StaffLines.IsLoaded(Index))
                ShowLegerLines(X, Y, frm.lnLeger, frm.StaffLines(Index));
            else
                HidePreviews(frm);
            return;
    }
}

void fraLesson_MouseMove(LessonFrame& frm) {
    HideStaffPreviews(frm);
    // The cross lessons show the eraser over the frame while erasing, else
    // the cross.
    if (CurrentCanvasRules().pointer.frame == FrameHover::Cross)
        frm.SetFramePointer(frm.EraserMode() ? LessonFrame::kPointerEraser : LessonFrame::kPointerCross);
}

void ReachStavesThatTakeNotes(LessonFrame& frm) {
    constexpr int kLegerLinesEachWay = 3;
    for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
        if (!frm.StaffLines.IsLoaded(s)) continue;
        const StaffPressRow* row = StaffPressRowFor(frm, s);
        const bool notes = (row && row->call == Call::Router && (row->mask & kMaskNotes)) ||
                           (!row && StaffHoldsReachingColumn(frm, s));
        frm.StaffLines(s).PressReach = notes ? kLegerLinesEachWay : 0;
    }
}

namespace {

const QString kPressOnTheWords = QStringLiteral("Press on the staff, not on the words.");

// Whether the frame point (x, y) lies on the words of a shown label that
// takes no press, off the five lines of staff S: a sentence under one staff
// may stand within the leger lines over the next, where a press would write
// a symbol over the words.
bool OnWordsOffTheLines(LessonFrame& frm, int S, double x, double y) {
    if (!frm.StaffLines.IsLoaded(S)) return false;
    const Staff& staff = frm.StaffLines(S);
    if (y >= staff.Top + staff.TopLineY() && y <= staff.Top + staff.BottomLineY()) return false;
    for (ControlArray<Label>* labels : {&frm.lblLetter, &frm.lblMusic, &frm.lblAs, &frm.lblPunc, &frm.lblResult})
        for (int i = 1; i <= labels->UBound(); ++i) {
            if (!labels->IsLoaded(i) || LabelTakesPresses(frm, *labels, i)) continue;
            const Label& words = (*labels)(i);
            if (!words.isVisibleTo(frm.fraLesson0)) continue;
            const QPoint pixel(static_cast<int>(std::floor((x - words.Left) / kTwipsPerPixel)),
                               static_cast<int>(std::floor((y - words.Top) / kTwipsPerPixel)));
            if (words.WordsRect().contains(pixel)) return true;
        }
    return false;
}

// A press on the bare frame just right of a staff whose row reaches past its
// end is a press on the staff at its end.
void PressPastAStaffsEnd(LessonFrame& frm, double x, double y) {
    for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
        if (!frm.StaffLines.IsLoaded(s) || !frm.StaffLines(s).isVisibleTo(frm.fraLesson0)) continue;
        const StaffPressRow* row = StaffPressRowFor(frm, s);
        if (!row || row->reachPastEnd <= 0) continue;
        const Staff& staff = frm.StaffLines(s);
        const double end = staff.Left + staff.Width;
        if (x < end || x >= end + row->reachPastEnd || y < staff.Top || y >= staff.Top + staff.Height) continue;
        StaffLines_Click(frm, s, staff.Width - 1, RoundHalfEven(y - staff.Top));
        return;
    }
}

}  // namespace

void WireStaffPress(LessonFrame& frm) {
    frm.StaffLines.MouseDown = [&frm](int i, int, int, double x, double y) {
        const int s = StaffTakingPoint(frm, i, x, y);
        if (frm.StaffLines.IsLoaded(s) &&
            OnWordsOffTheLines(frm, s, frm.StaffLines(s).Left + x, frm.StaffLines(s).Top + y)) {
            RefusePress(frm, kPressOnTheWords);
            return;
        }
        StaffLines_Click(frm, s, x, y);
        // A note written under a slur lifts it.
        ArchPhraseMarks(frm);
    };
    frm.StaffLines.MouseMove = [&frm](int i, int, int, double x, double y) {
        const int s = StaffTakingPoint(frm, i, x, y);
        if (frm.StaffLines.IsLoaded(s) &&
            OnWordsOffTheLines(frm, s, frm.StaffLines(s).Left + x, frm.StaffLines(s).Top + y)) {
            HideStaffPreviews(frm);
            return;
        }
        StaffLines_MouseMove(frm, s, x, y);
    };
    frm.fraLesson0->onMouseDown = [&frm](int, int, double x, double y) { PressPastAStaffsEnd(frm, x, y); };
    frm.fraLesson0->onMouseMove = [&frm](int, int, double, double) { fraLesson_MouseMove(frm); };
    frm.fraLesson0->onMouseLeave = [&frm] { HideStaffPreviews(frm); };
}

namespace {

// A move over the array's elements hides the previews, then does what the
// array's own move does.
template <class T>
void HidePreviewsOnMoveOver(LessonFrame& frm, ControlArray<T>& array) {
    IndexedMouseHandler own = std::move(array.MouseMove);
    array.MouseMove = [&frm, own](int i, int button, int shift, double x, double y) {
        HideStaffPreviews(frm);
        if (own) own(i, button, shift, x, y);
    };
}

// Words under or over a staff stand beyond what a student writes there: a
// press on them reaches the staff only as far as its third leger line, and
// on the words themselves writes nothing.
constexpr int kLegerLinesUnderWords = 3;

// The staff within whose third leger line a press at (X, Y), twips inside
// `words`, lies; 0 where none.
int StaffUnderWords(LessonFrame& frm, const Control& words, double X, double Y) {
    const int S = HitTestStaves(X, Y, words, frm.StaffLines);
    return S != 0 && frm.StaffLines.IsLoaded(S) &&
                   WithinLegerLinesOf(frm.StaffLines(S), words.Top + Y, kLegerLinesUnderWords)
               ? S
               : 0;
}

// A label that takes no press in the lesson (a caption, an item's letter)
// may stand within a staff's reach, where the staff takes every press: a
// press on it within three leger lines of the staff, off its words, is a
// press on the staff under the pointer, and a move over it a move over that
// staff; a press on its words says where to press instead. The labels
// that take presses hide the previews, as the other symbols that write no
// note do.
void LetStavesReachThroughLabels(LessonFrame& frm, ControlArray<Label>& labels) {
    HidePreviewsOnMoveOver(frm, labels);
    IndexedMouseHandler down = std::move(labels.MouseDown), move = std::move(labels.MouseMove);
    labels.MouseDown = [&frm, &labels, down](int i, int button, int shift, double x, double y) {
        if (LabelTakesPresses(frm, labels, i) || !labels.IsLoaded(i)) {
            if (down) down(i, button, shift, x, y);
            return;
        }
        const int S = StaffUnderWords(frm, labels(i), x, y);
        if (S == 0) return;
        if (OnWordsOffTheLines(frm, S, labels(i).Left + x, labels(i).Top + y)) {
            RefusePress(frm, kPressOnTheWords);
            return;
        }
        PressStaffUnder(frm, labels(i), x, y);
        ArchPhraseMarks(frm);
    };
    labels.MouseMove = [&frm, &labels, move](int i, int button, int shift, double x, double y) {
        if (LabelTakesPresses(frm, labels, i) || !labels.IsLoaded(i) || button != 0) {
            if (move) move(i, button, shift, x, y);
            return;
        }
        const int S = StaffUnderWords(frm, labels(i), x, y);
        if (S == 0 || OnWordsOffTheLines(frm, S, labels(i).Left + x, labels(i).Top + y)) {
            HideStaffPreviews(frm);
            return;
        }
        MoveOverStaffUnder(frm, labels(i), x, y);
    };
}

}  // namespace

void WirePreviewsOffTheStaves(LessonFrame& frm) {
    // The staves, the notes, the clefs, the key signatures' signs and the
    // bar lines decide for themselves: a press on them may reach a staff.
    const auto off = [&frm](auto&... arrays) { (HidePreviewsOnMoveOver(frm, arrays), ...); };
    off(frm.StaffLines2, frm.ClefSymbol2, frm.AccidentalSymbol, frm.ChordSymbol, frm.ChordRoman, frm.PhraseMark,
        frm.tmMeter, frm.NoteSymbol2, frm.lblLetter2, frm.LineBase, frm.lnThird);
    for (ControlArray<Label>* labels : {&frm.lblLetter, &frm.lblMusic, &frm.lblAs, &frm.lblPunc, &frm.lblResult})
        LetStavesReachThroughLabels(frm, *labels);
    if (frm.BarFine) frm.BarFine->onMouseMove = [&frm](int, int, double, double) { HideStaffPreviews(frm); };
}

}  // namespace tq
