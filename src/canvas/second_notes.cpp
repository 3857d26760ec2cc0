// The second note array NoteSymbol2: the student's answers of the tone
// lessons (a note beside each item's tile) and of the note-value boxes, and
// the given notes of the interval lessons that write on a given note.
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/canvas_rules.h"
#include "canvas/chord_placement.h"
#include "canvas/drag_drop.h"
#include "canvas/head_zones.h"
#include "canvas/hit_tests.h"
#include "canvas/note_handlers.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/note.h"

namespace tq {

namespace {

using P = PaletteId;

// An answer note belongs this far right of its item's tile, or of its box.
constexpr int kSecondNoteOffset = 180;

// The item whose tile stands kSecondNoteOffset left of the note; 0 when none.
int SecondNoteItemOf(const LessonFrame& frm, const Note& note) {
    for (int i = 1; i <= frm.lblLetter.UBound(); ++i)
        if (frm.lblLetter.IsLoaded(i) && frm.lblLetter(i).Left.v() == note.Left - kSecondNoteOffset) return i;
    return 0;
}

// A natural is written only where it cancels the given note's accidental on
// the same step.
void WriteNatural(LessonFrame& frm, Note& note) {
    const int item = SecondNoteItemOf(frm, note);
    if (item == 0) return;
    const bool cancels = frm.NoteSymbol.IsLoaded(item) && frm.NoteSymbol(item).Top.v() == note.Top.v() &&
                         frm.NoteSymbol(item).AccidentalName != 0;
    note.AccidentalName = cancels ? accNatural : accNone;
}

// An answer's signs stand between its item's given note and its own head,
// whole inside the answer's box: where they would not keep clear of the
// given note, the answer's head stands further right in its box, a whole
// pixel at a time, as far as the bar line after allows. The answer's Left,
// by which it belongs to its item, stays.
constexpr int kMostAnswerHeadShift = 16;  // pixels

// The room asked of an answer's signs, in order: two white pixels from the
// given note's ink (its leger lines reach toward the answer) and the answer
// two from the bar line after; the same with the given note's head standing
// left, the fewest pixels, up to kMostGivenHeadShift (GivenRoomBefore); the
// same with the answer's leger lines reaching past the bar line's column
// where it does not reach their height; else one and one. Where a column
// is too narrow even for that, the head stands as far right as leaves the
// bar line one. Beyond the staff, where the bar lines do not reach, a note
// may come up to a bar line's column of pixels, keeping two white pixels
// from the notes of the next column at its height.
struct AnswerRoom {
    double fromGiven, fromBar;
    bool givenMoves;   // the given head may stand left
    bool legersPast;   // the answer's leger lines may reach past the bar line's column
};
constexpr double kTwoPixels = 2 * kTwipsPerPixel;
constexpr AnswerRoom kAnswerRooms[] = {
    {kTwoPixels, kTwoPixels, false, false},         {kTwoPixels, kTwoPixels, true, false},
    {kTwoPixels, kTwoPixels, true, true},           {kTwipsPerPixel, kTwipsPerPixel, false, false},
    {kTwipsPerPixel, kTwipsPerPixel, true, true}};
constexpr int kMostGivenHeadShift = 6;  // pixels

// Whether the note's signs stand inside its box and `clear` twips, counted
// in whole pixels (a stroke ending a fraction into a pixel darkens all of
// it), right of the given ink at their height.
bool AnswerSignsClear(const Note& note, const std::vector<QRectF>& given, double clear) {
    for (const QRectF& sign : note.AccidentalRects()) {
        if (sign.left() < note.Left + kTwipsPerPixel) return false;
        for (const QRectF& ink : given)
            if (ink.top() < sign.bottom() && sign.top() < ink.bottom() &&
                PixelEdgeAtOrBefore(sign.left()) - PixelEdgeAtOrAfter(ink.right()) < clear)
                return false;
    }
    return true;
}

// Whether two inks share a row of pixels, or come within `clear` of one.
bool SharesRowsWithin(const QRectF& a, const QRectF& b, double clear) {
    return a.top() < b.bottom() + clear && b.top() < a.bottom() + clear;
}

// The ink of the first bar line right of the note's head.
std::optional<QRectF> BarLineAfter(const LessonFrame& frm, const Note& note) {
    const double middle = note.HeadRect().center().x();
    std::optional<QRectF> after;
    for (int b = 1; b <= frm.Bar.UBound(); ++b) {
        if (!frm.Bar.IsLoaded(b) || !frm.Bar(b).Visible) continue;
        for (const QRectF& r : frm.Bar(b).InkRects())
            if (r.left() > middle) {
                if (!after || r.left() < after->left())
                    after = r;
                else if (r.left() == after->left())
                    *after |= r;
            }
    }
    return after;
}

// Whether ink `piece` keeps two white pixels from the notes of the other
// columns, `side` of it (1 right, -1 left), that stand at its height.
bool ClearOfNotesBeside(const QWidget* frame, const QRectF& piece, int side, const Note& own, const Note& other) {
    for (const Note* n : ShownNotesOf(frame)) {
        if (n == &own || n == &other) continue;
        for (const QRectF& ink : n->InkRects()) {
            if (!SharesRowsWithin(piece, ink, kTwoPixels) || (ink.center().x() - piece.center().x()) * side <= 0) continue;
            const double white = side > 0 ? PixelEdgeAtOrBefore(ink.left()) - PixelEdgeAtOrAfter(piece.right())
                                          : PixelEdgeAtOrBefore(piece.left()) - PixelEdgeAtOrAfter(ink.right());
            if (white < kTwoPixels) return false;
        }
    }
    return true;
}

// The answer's ink keeps `clear` from the bar line after where it stands at
// the line's height. Beyond the staff, where the line does not reach, it may
// come up to the line's column of pixels, keeping two white pixels from the
// notes of the next column at its height.
bool BarLineClear(const Note& note, const std::optional<QRectF>& bar, double clear, const Note& given,
                  bool legersPast) {
    if (!bar) return true;
    const std::vector<QRectF> legers = note.LegerRects();
    for (const QRectF& piece : note.InkRects()) {
        const bool level = SharesRowsWithin(piece, *bar, kTwoPixels);
        const bool leger = legersPast && std::find(legers.begin(), legers.end(), piece) != legers.end();
        if (!(leger && !level) &&
            PixelEdgeAtOrAfter(piece.right()) + (level ? clear : 0.0) > PixelEdgeAtOrBefore(bar->left()))
            return false;
        if (!level && piece.right() > bar->left() - kTwoPixels &&
            !ClearOfNotesBeside(note.parentWidget(), piece, 1, note, given))
            return false;
    }
    return true;
}

// Whether the given note's ink, its head moved left toward the bar line
// before, keeps its room from what stands before it: two white pixels from
// the clef and from a bar line at its height; beyond the staff, where the
// bar line does not reach, it may come up to the line's column of pixels,
// keeping two white pixels from the notes of the column before at its
// height.
bool GivenRoomBefore(const LessonFrame& frm, const Note& given, const Note& answer) {
    const double head = given.HeadRect().left();
    std::vector<std::pair<QRectF, bool>> before;  // ink, and whether a bar line's
    for (int c = 0; c <= frm.ClefSymbol.UBound(); ++c)
        if (frm.ClefSymbol.IsLoaded(c) && frm.ClefSymbol(c).Visible) before.push_back({frm.ClefSymbol(c).InkRect(), false});
    for (int b = 1; b <= frm.Bar.UBound(); ++b)
        if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible)
            for (const QRectF& r : frm.Bar(b).InkRects()) before.push_back({r, true});
    for (const QRectF& piece : given.InkRects()) {
        for (const auto& [ink, bar] : before) {
            if (ink.right() > head) continue;
            const bool level = SharesRowsWithin(piece, ink, kTwoPixels);
            if (!level && !bar) continue;
            if (PixelEdgeAtOrBefore(piece.left()) - PixelEdgeAtOrAfter(ink.right()) < (level ? kTwoPixels : 0.0))
                return false;
        }
        if (!ClearOfNotesBeside(given.parentWidget(), piece, -1, given, answer)) return false;
    }
    return true;
}

// The item's given note with its head home: as far right of the item's
// tile as the template note's head of the template tile.
void GivenHeadHome(LessonFrame& frm, int item) {
    Note& given = frm.NoteSymbol(item);
    const double home = frm.NoteSymbol(0).Left + PixelsToTwips(frm.NoteSymbol(0).NoteLeft) +
                        frm.lblLetter(item).Left - frm.lblLetter(0).Left;
    const int noteLeft = static_cast<int>(std::lround((home - given.Left) / kTwipsPerPixel));
    if (given.NoteLeft != noteLeft) given.NoteLeft = noteLeft;
}

// The fewest pixels the answer's head moves right for `room`; none when the
// bar line after leaves too little.
std::optional<int> AnswerHeadShift(Note& note, int home, const Note& given, const std::optional<QRectF>& bar,
                                   const AnswerRoom& room) {
    const std::vector<QRectF> ink = given.InkRects();
    for (int shift = 0; shift <= kMostAnswerHeadShift; ++shift) {
        note.NoteLeft = home + shift;
        if (!BarLineClear(note, bar, room.fromBar, given, room.legersPast)) return std::nullopt;
        if (AnswerSignsClear(note, ink, room.fromGiven)) return shift;
    }
    return std::nullopt;
}

// The most pixels the answer's head moves right with one white pixel
// before the bar line after.
int FurthestAnswerHeadShift(Note& note, int home, const std::optional<QRectF>& bar, const Note& given) {
    int shift = 0;
    for (int s = 1; s <= kMostAnswerHeadShift; ++s) {
        note.NoteLeft = home + s;
        if (!BarLineClear(note, bar, kTwipsPerPixel, given, true)) break;
        shift = s;
    }
    return shift;
}

// The answer's head as near its home as gives its signs their room; where
// a room asks it, the given note's head stands left, the fewest pixels.
void PlaceAnswerHead(LessonFrame& frm, Note& note) {
    const Note& model = frm.NoteSymbol2(0);
    const int home = model.NoteLeft.v();
    note.NoteLeft = home;
    note.Width = model.Width.v();
    const int item = SecondNoteItemOf(frm, note);
    if (item == 0 || !frm.NoteSymbol.IsLoaded(item) || note.AccidentalName == accNone) return;
    Note& given = frm.NoteSymbol(item);
    const int givenHome = given.NoteLeft.v();
    const std::optional<QRectF> bar = BarLineAfter(frm, note);
    std::optional<int> shift;
    for (const AnswerRoom& room : kAnswerRooms) {
        for (int g = 0; !shift && g <= (room.givenMoves ? kMostGivenHeadShift : 0); ++g) {
            given.NoteLeft = givenHome - g;
            if (g > 0 && !GivenRoomBefore(frm, given, note)) break;
            shift = AnswerHeadShift(note, home, given, bar, room);
        }
        if (shift) break;
        given.NoteLeft = givenHome;
    }
    if (!shift) shift = FurthestAnswerHeadShift(note, home, bar, given);
    note.NoteLeft = home + *shift;
    const double past = note.InkRect().right() - (note.Left + note.Width);
    if (past > 0) note.Width = note.Width + PixelEdgeAtOrAfter(past);
}

// Every item's given note home, then every answer with a sign placed: after
// any press on an answer, so that a given head moved aside for an answer
// goes back once no answer in its column needs the room (the answer's sign
// changed or taken, the answer erased or dragged to another item).
void PlaceAllAnswerHeads(LessonFrame& frm) {
    for (int item = 1; item <= frm.lblLetter.UBound(); ++item)
        if (frm.lblLetter.IsLoaded(item) && item <= frm.NoteSymbol.UBound() && frm.NoteSymbol.IsLoaded(item))
            GivenHeadHome(frm, item);
    for (int i : InUseIndexes(frm.NoteSymbol2, kNoteColumn))
        if (frm.NoteSymbol2.IsLoaded(i)) PlaceAnswerHead(frm, frm.NoteSymbol2(i));
}

// Moving an answer note that stands by an item takes its accidental away.
void ClearMovedAccidental(LessonFrame& frm, Note& note) {
    if (!frm.EraserMode() && g.fMouseIsDown && SecondNoteItemOf(frm, note) != 0) note.AccidentalName = accNone;
}

void TonePress(LessonFrame& frm, int Index, double X, double Y) {
    if (!PaletteShown(frm, P::Notes)) return;
    Note& note = frm.NoteSymbol2(Index);
    const int code = PressedAccidentalCode(frm);
    if (code == accNatural)
        WriteNatural(frm, note);
    else if (code != 0)
        note.AccidentalName = code;
    else
        SymbolMouseDown(frm, Index, X, Y, frm.NoteSymbol2, kNoteColumn);
    // An answer erased takes with it the room its given note made.
    if (code != 0 || !frm.NoteSymbol2.IsLoaded(Index)) PlaceAllAnswerHeads(frm);
}

void ToneRelease(LessonFrame& frm, int Index, double X, double Y) {
    Note& note = frm.NoteSymbol2(Index);
    if (g.fMouseIsDown) {
        note.Left += X;
        const int step = NoteMouseMove(frm, Index, X, Y, frm.NoteSymbol2, frm.StaffLines(0));
        note.Tag = AdjustNoteToStaff(frm, frm.ClefSymbol(0), step, frm.StaffLines(0));
        AlignNoteToLetter(note, frm.lblLetter, kSecondNoteOffset);
    }
    ClearMovedAccidental(frm, note);
    PlaceAllAnswerHeads(frm);
    g.fMouseIsDown = false;
}

void BoxRelease(LessonFrame& frm, int Index, double X, double Y) {
    Note& note = frm.NoteSymbol2(Index);
    const HitPoint p{RoundHalfEven(note.Left + X), RoundHalfEven(note.Top + Y)};
    for (int b = 1; b <= frm.shpRect.UBound(); ++b) {
        if (!frm.shpRect.IsLoaded(b)) continue;
        const Shape& box = frm.shpRect(b);
        const HitRect r{RoundHalfEven(box.Left), RoundHalfEven(box.Top), RoundHalfEven(box.Left + box.Width),
                        RoundHalfEven(box.Top + box.Height)};
        if (!PointInRect(r, p)) continue;
        note.Top = box.Top;
        note.Left = box.Left + kSecondNoteOffset;
        break;
    }
    g.fMouseIsDown = false;
}

// Where a press at `point` of the lesson frame on given note `Index` writes:
// the given note whose head is under the pointer, on its own staff; else,
// on the staff under the pointer, that staff's given note in the pressed
// one's column (a given note's control reaches over the staff above and
// stands in front of that staff's given note), or the pressed note itself.
struct GivenAndStaff {
    int given;
    int staff;
};
GivenAndStaff GivenNoteMeant(LessonFrame& frm, int Index, QPointF point, int under) {
    std::vector<int> given;
    for (int j = 1; j <= frm.NoteSymbol2.UBound(); ++j)
        if (frm.NoteSymbol2.IsLoaded(j)) given.push_back(j);
    if (const int aimed = NoteAimedAt(frm.NoteSymbol2, given, point, Aim::Head))
        return {aimed, frm.NoteSymbol2(aimed).Tag.v().toInt()};
    const Note& pressed = frm.NoteSymbol2(Index);
    for (int j : given)
        if (frm.NoteSymbol2(j).Tag.v() == QString::number(under) && frm.NoteSymbol2(j).Left.v() == pressed.Left.v())
            return {j, under};
    return {Index, under};
}

// The Whole tool on a given note writes the student's note in its column,
// at the pointer's height, unless the column has one.
void WriteOnGivenNote(LessonFrame& frm, int Index, double X, double Y) {
    // A sign goes to the written note whose head, or the place before it,
    // the pointer is at; a given note keeps its own, and the press says so.
    if (PressSignOntoNote(frm, frm.NoteSymbol2(Index).Left + X, frm.NoteSymbol2(Index).Top + Y)) return;
    if (!PressedTool(frm, P::Notes, kNoteWholeButton, kNoteWholeButton)) return;
    frm.NoteSymbol(0).NoteLeft = kIntervalHeadLeft;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    const Note& pressed = frm.NoteSymbol2(Index);
    const QPointF point(pressed.Left + X, pressed.Top + Y);
    const GivenAndStaff meant = GivenNoteMeant(frm, Index, point, HitTestStaves(X, Y, pressed, frm.StaffLines));
    const int s = meant.staff;
    // A press on no staff writes nothing.
    if (s < 1 || !frm.StaffLines.IsLoaded(s)) return;
    Index = meant.given;
    const Note& given = frm.NoteSymbol2(Index);
    Y = point.y() - given.Top;
    const QString tag = QString::number(s);
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == tag &&
            frm.NoteSymbol(i).Left.v() == given.Left.v())
            return;
    const Staff& staff = frm.StaffLines(s);
    const int k = AddNoteSymbol(frm, s, given.Top - staff.Top + Y, frm.StaffLines, frm.NoteSymbol, kColumnNoteLimit,
                                kColumnNoteLeft, kIntervalNoteOffset, {.objAlign = &given, .fNearestStep = true});
    if (k == 0) return;
    g.fMouseIsDown = true;
    NoteMouseMove(frm, k, 0, 0, frm.NoteSymbol, staff);
    g.fMouseIsDown = false;
    OffsetIntervalNotes(k, frm.NoteSymbol, Index, frm.NoteSymbol2, StepsBetween(given, frm.NoteSymbol(k)));
}

// The lesson's kind of second notes; None for the template or an element
// unloaded under the pointer.
SecondNoteKind KindAt(const LessonFrame& frm, int Index) {
    if (Index < 1 || !frm.NoteSymbol2.IsLoaded(Index)) return SecondNoteKind::None;
    return CurrentCanvasRules().secondNotes;
}

}  // namespace

void NoteSymbol2_MouseDown(LessonFrame& frm, int Index, double X, double Y) {
    switch (KindAt(frm, Index)) {
        case SecondNoteKind::None:
            return;
        case SecondNoteKind::ToneAnswers:
            TonePress(frm, Index, X, Y);
            return;
        case SecondNoteKind::BoxAnswers:
            ApplyPaletteToNote(frm, Index, X, Y, frm.StaffLines, frm.NoteSymbol2);
            return;
        case SecondNoteKind::GivenNotes:
            WriteOnGivenNote(frm, Index, X, Y);
            return;
    }
}

void NoteSymbol2_MouseMove(LessonFrame& frm, int Index, double X, double Y) {
    switch (KindAt(frm, Index)) {
        case SecondNoteKind::None:
            return;
        case SecondNoteKind::ToneAnswers:
            NoteMouseMove(frm, Index, X, Y, frm.NoteSymbol2, frm.StaffLines(0));
            ClearMovedAccidental(frm, frm.NoteSymbol2(Index));
            return;
        case SecondNoteKind::BoxAnswers:
            // A free drag: the boxes have no step grid.
            if (Note& note = frm.NoteSymbol2(Index); !frm.EraserMode() && g.fMouseIsDown) {
                note.Left += X - frm.nGrabX;
                note.Top += Y - frm.nGrabY;
            }
            return;
        case SecondNoteKind::GivenNotes:
            return;
    }
}

void NoteSymbol2_MouseUp(LessonFrame& frm, int Index, double X, double Y) {
    switch (KindAt(frm, Index)) {
        case SecondNoteKind::None:
            return;
        case SecondNoteKind::ToneAnswers:
            ToneRelease(frm, Index, X, Y);
            return;
        case SecondNoteKind::BoxAnswers:
            BoxRelease(frm, Index, X, Y);
            return;
        case SecondNoteKind::GivenNotes:
            return;
    }
}

}  // namespace tq
