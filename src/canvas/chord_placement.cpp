#include "canvas/chord_placement.h"

#include <QRectF>
#include <algorithm>
#include <limits>
#include <utility>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/canvas_rules.h"
#include "canvas/head_zones.h"
#include "canvas/hit_tests.h"
#include "canvas/note_pitch.h"
#include "canvas/note_tools.h"
#include "canvas/press_words.h"
#include "canvas/staff_geometry.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/bar_line.h"
#include "theory/keys.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

using P = PaletteId;

// Note palette.

constexpr int kChordNoteOffset = 1500;
constexpr int kGivenNoteWordsShownMs = 6000;  // the status line's word on a given note the Eraser spares
// A chord column is laid out with its first notes only.
constexpr size_t kMostLaidOut = 12;
// The head of an interval note moved aside from its neighbour a step away.
constexpr int kDisplacedHeadLeft = 44;
// The right head of a unison with no bar line after its column stands no
// further right than a second's displaced head.
constexpr int kUnisonRightHeadLeft = 44;
// The white a unison's ink keeps from the bar lines beside its column: three
// pixels, as the rows of intervals keep round their bar lines, else two; one
// only where no bar line can make room.
constexpr double kUnisonBarClear = 45;
constexpr double kUnisonNarrowBarClear = 30;
constexpr double kUnisonTightBarClear = 15;
// The most pixels an interval's heads move right to keep its signs clear of
// the bar line before its column.
constexpr int kMostIntervalShift = 12;

// The nearest bar line each side of a note's head, at the note's height.
struct BarsBeside {
    BarLine* before = nullptr;
    BarLine* after = nullptr;
};

// The ink of a bar line across: every span of it stands at one x.
QRectF BarLineInk(const BarLine& bar) { return bar.InkRects().front(); }

// Whether `ink` stands at the height of one of a bar line's spans.
bool AtHeightOf(const BarLine& bar, const QRectF& ink) {
    const std::vector<QRectF> spans = bar.InkRects();
    return std::any_of(spans.begin(), spans.end(),
                       [&ink](const QRectF& r) { return r.top() < ink.bottom() && ink.top() < r.bottom(); });
}

BarsBeside BarLinesBeside(const tq::Note& n) {
    BarsBeside bars;
    const QWidget* frame = n.parentWidget();
    if (!frame) return bars;
    // The note's ink reaches past its head's height with leger lines.
    const QRectF ink = n.InkRect();
    const double middle = n.HeadRect().center().x();
    for (QObject* child : frame->children()) {
        auto* bar = dynamic_cast<BarLine*>(child);
        if (!bar || !bar->Visible || bar->isHidden() || !AtHeightOf(*bar, ink)) continue;
        const QRectF r = BarLineInk(*bar);
        if (r.right() <= middle) {
            if (!bars.before || r.right() > BarLineInk(*bars.before).right()) bars.before = bar;
        } else if (!bars.after || r.left() < BarLineInk(*bars.after).left()) {
            bars.after = bar;
        }
    }
    return bars;
}

// Twips as whole pixels, rounded down or up.
int PixelsDown(double twips) { return static_cast<int>(std::floor(twips / kTwipsPerPixel + 1e-9)); }
int PixelsUp(double twips) { return static_cast<int>(std::ceil(twips / kTwipsPerPixel - 1e-9)); }

// The white from bar line `bar` to the nearest ink of the notes beyond it,
// right (side 1) or left (-1), at the height of its ink, given or written,
// the unison A, B laid out left out; none where no note stands beyond it.
std::optional<double> WhiteBeyondBarLine(const BarLine& bar, int side, const tq::Note& A, const tq::Note& B) {
    const QRectF line = BarLineInk(bar);
    std::optional<double> white;
    for (const tq::Note* n : ShownNotesOf(bar.parentWidget())) {
        if (n == &A || n == &B) continue;
        const QRectF ink = n->InkRect();
        if ((ink.center().x() - line.center().x()) * side <= 0 || !AtHeightOf(bar, ink)) continue;
        const double w = side > 0 ? ink.left() - line.right() : line.left() - ink.right();
        white = std::min(white.value_or(w), w);
    }
    return white;
}

// Where a staff's lines end across the frame.
double StaffLinesEnd(const Staff& s) {
    return s.Left + std::min<double>(s.Width, PixelsToTwips(s.LineLeft + s.LineWidth));
}

// How far past the bar line that closes them a row's staves may run on (the
// interval rows' last segments end 40 twips past it).
constexpr double kStavesPastClosingBarLine = 60;

// The staves a bar line with no notes after it closes: at the height of its
// ink, their lines ending at it or just past it. None for a bar line between
// notes.
std::vector<Staff*> StavesClosedBy(const BarLine& bar, const tq::Note& A, const tq::Note& B) {
    std::vector<Staff*> staves;
    if (!bar.parentWidget() || WhiteBeyondBarLine(bar, 1, A, B)) return staves;
    const QRectF line = BarLineInk(bar);
    for (QObject* child : bar.parentWidget()->children()) {
        if (!ExactlyA<Staff>(child)) continue;
        auto* staff = static_cast<Staff*>(child);
        const double end = StaffLinesEnd(*staff);
        const QRectF lines(staff->Left, staff->Top + PixelsToTwips(staff->LineTop), end - staff->Left,
                           PixelsToTwips((staff->LineCount - 1) * staff->LineSpace));
        if (staff->Visible && !staff->isHidden() && end >= line.left() &&
            end <= line.right() + kStavesPastClosingBarLine && AtHeightOf(bar, lines))
            staves.push_back(staff);
    }
    return staves;
}

// Stands bar line `bar` `aside` twips from its place; the staves it closes
// end as much further on.
void StandBarLineAside(BarLine& bar, double aside, const tq::Note& A, const tq::Note& B) {
    const double by = aside - bar.Aside();
    if (by == 0) return;
    for (Staff* staff : StavesClosedBy(bar, A, B)) staff->Width = staff->Width + by;
    bar.StandAside(aside);
}

// A bar line stands aside for the column on the side it moved away from: the
// line after a column moves right for it, the line before it left. Those
// of the unison A, B's column go back to where the lesson put them.
void BarLinesHome(const BarsBeside& bars, const tq::Note& A, const tq::Note& B) {
    if (bars.after && bars.after->Aside() > 0) StandBarLineAside(*bars.after, 0, A, B);
    if (bars.before && bars.before->Aside() < 0) StandBarLineAside(*bars.before, 0, A, B);
}

// The whole pixels bar line `bar` can move away from the column of the
// unison A, B, right (side 1) or left (-1), keeping `clear` from the ink of
// the notes beyond it at the height of its ink, given or written. A line
// with no notes after it moves right only as it closes staves, as far as
// their lines and the frame reach. None where it stands aside already for
// the column beyond.
int RoomBeyondBarLine(const BarLine& bar, int side, double clear, const tq::Note& A, const tq::Note& B) {
    if (bar.Aside() != 0) return 0;
    if (const std::optional<double> white = WhiteBeyondBarLine(bar, side, A, B))
        return std::max(0, PixelsDown(*white - clear));
    if (side < 0 || !bar.parentWidget()) return 0;
    const std::vector<Staff*> staves = StavesClosedBy(bar, A, B);
    if (staves.empty()) return 0;
    int room = PixelsDown(PixelsToTwips(bar.parentWidget()->width()) - clear - BarLineInk(bar).right());
    for (const Staff* staff : staves)
        room = std::min(room, PixelsDown(PixelsToTwips(staff->LineLeft + staff->LineWidth) - staff->Width));
    return std::max(0, room);
}

// The whole pixels the bar lines beside must stand aside, before and after,
// for ink from `from` to `to` to keep `clear` from them.
struct AsideNeeded {
    int before, after;
};
AsideNeeded AsideNeededFor(const BarsBeside& bars, double from, double to, double clear) {
    return {bars.before ? std::max(0, PixelsUp(BarLineInk(*bars.before).right() + clear - from)) : 0,
            bars.after ? std::max(0, PixelsUp(to + clear - BarLineInk(*bars.after).left())) : 0};
}

// A unison's heads `apart` pixels apart, both moved `shift` pixels along.
void SetUnisonHeads(tq::Note& A, tq::Note& B, int apart, int shift) {
    B.NoteLeft = kIntervalHeadLeft + shift;
    A.NoteLeft = kIntervalHeadLeft + apart + shift;
}

// Where the pair may stand: its ink from B's left to A's right with the heads
// at their plain places, and the boxes that must hold it (B's keeps its
// first pixel white, as a note's signs do).
struct UnisonSpan {
    double from, to, boxFrom, boxTo;
};
UnisonSpan SpanOfUnison(tq::Note& A, tq::Note& B, int apart) {
    SetUnisonHeads(A, B, apart, 0);
    return {B.InkRect().left(), A.InkRect().right(), PixelsToTwips(B.x() + 1), PixelsToTwips(A.x() + A.width())};
}

// The pair `apart` pixels apart between its bar lines where they stand,
// `clear` from each, as far right as that allows (with no bar line after
// it, A no further right than a second's head); false where it does not
// fit. Where the pair does not fit inside B's box, B's signs may reach left
// of it as far as the bar line before allows: the note's widget reaches
// over them (a column that a bar line standing aside for the column before
// has narrowed still holds a pair of naturals side by side).
bool FitUnisonBetween(tq::Note& A, tq::Note& B, const BarsBeside& bars, int apart, double clear) {
    const UnisonSpan s = SpanOfUnison(A, B, apart);
    const double lo = bars.before ? std::max(s.boxFrom, BarLineInk(*bars.before).right() + clear) : s.boxFrom;
    const double hi = bars.after ? std::min(s.boxTo, BarLineInk(*bars.after).left() - clear) : s.boxTo;
    const int most = PixelsDown(hi - s.to);
    int least = PixelsUp(lo - s.from);
    if (least > most && bars.before) least = PixelsUp(BarLineInk(*bars.before).right() + clear - s.from);
    if (least > most) return false;
    const int wanted = bars.after ? most : kUnisonRightHeadLeft - kIntervalHeadLeft - apart;
    SetUnisonHeads(A, B, apart, std::clamp(wanted, least, most));
    return true;
}

// Where the pair cannot stand between its bar lines, the line after it, or
// the one before, or both, stand aside by whole pixels just as far as the
// pair needs to keep `clear` from them, and no nearer than `clear` to the
// notes beyond. The pair stays inside B's box; A's box reaches right as far
// as A's ink then needs, short of the moved line. Of the places that do,
// the one that moves the fewest lines, the line after rather than the one
// before, and the fewest pixels. False, moving nothing, where none does.
bool StandBarLinesAsideForUnison(tq::Note& A, tq::Note& B, const BarsBeside& bars, int apart, double clear) {
    const UnisonSpan s = SpanOfUnison(A, B, apart);
    const int roomAfter = bars.after ? RoomBeyondBarLine(*bars.after, 1, clear, A, B) : 0;
    const int roomBefore = bars.before ? RoomBeyondBarLine(*bars.before, -1, clear, A, B) : 0;
    const double rightmost =
        bars.after ? BarLineInk(*bars.after).left() + PixelsToTwips(roomAfter) - clear : s.boxTo;
    struct Choice {
        int shift, after, before;
        auto Cost() const { return std::tuple((after > 0) + (before > 0), before > 0, after + before, -shift); }
    };
    std::optional<Choice> best;
    // B's box and the room beyond the line after bound the shift.
    for (int shift = PixelsUp(s.boxFrom - s.from); shift <= PixelsDown(rightmost - s.to); ++shift) {
        const double from = s.from + PixelsToTwips(shift), to = s.to + PixelsToTwips(shift);
        const AsideNeeded need = AsideNeededFor(bars, from, to, clear);
        if (need.after > roomAfter || need.before > roomBefore) continue;
        const Choice c{shift, need.after, need.before};
        if (!best || c.Cost() < best->Cost()) best = c;
    }
    if (!best) return false;
    if (best->after > 0) StandBarLineAside(*bars.after, PixelsToTwips(best->after), A, B);
    if (best->before > 0) StandBarLineAside(*bars.before, -PixelsToTwips(best->before), A, B);
    SetUnisonHeads(A, B, apart, best->shift);
    const double inkRight = A.InkRect().right();
    if (inkRight > PixelsToTwips(A.x() + A.width())) A.Width = PixelEdgeAtOrAfter(inkRight) - A.Left;
    return true;
}

// A unison laid out in its box alone: A's head stands out past B's, the
// note with the wider sign further, and the column staggers the signs
// before B's head.
void LayOutUnisonPlainly(tq::Note& A, tq::Note& B) {
    if (A.AccidentalName == accNone) {
        A.NoteLeft = kDisplacedHeadLeft;
        B.NoteLeft = kIntervalHeadLeft;
        return;
    }
    const int acc = A.AccidentalName;
    const bool wide = acc == accDoubleFlat || acc == accNaturalSharp || acc == accNaturalFlat;
    A.NoteLeft = wide ? 48 : 47;
    B.NoteLeft = wide ? 18 : 25;
}

// The bar lines beside stand aside so that ink from `from` to `to` keeps
// `clear` white pixels from them, where the notes beyond leave the room;
// false, and nothing moved, where they do not.
bool StandBarLinesAsideFor(const BarsBeside& bars, double from, double to, double clear, tq::Note& A, tq::Note& B) {
    const AsideNeeded need = AsideNeededFor(bars, from, to, clear);
    if (need.before > 0 && need.before > RoomBeyondBarLine(*bars.before, -1, clear, A, B)) return false;
    if (need.after > 0 && need.after > RoomBeyondBarLine(*bars.after, 1, clear, A, B)) return false;
    if (need.before > 0) StandBarLineAside(*bars.before, -PixelsToTwips(need.before), A, B);
    if (need.after > 0) StandBarLineAside(*bars.after, PixelsToTwips(need.after), A, B);
    return true;
}

// Laid out plainly, a unison on a leger line with a wide pair of signs
// reaches past its column: its signs staggered before B's head toward the
// bar line before, A's head and leger line toward the one after. Those
// lines stand aside as far as keeps them two white pixels (else one) from
// the pair, where the notes beyond leave the room.
void StandBarLinesAsideForPlainUnison(tq::Note& A, tq::Note& B, const BarsBeside& bars) {
    const double from = std::min(A.InkRect().left(), B.InkRect().left());
    const double to = std::max(A.InkRect().right(), B.InkRect().right());
    for (const double clear : {kUnisonNarrowBarClear, kUnisonTightBarClear}) {
        if (StandBarLinesAsideFor(bars, from, to, clear, A, B)) return;
    }
}

// The ink of the notes standing in the column between the bar lines beside
// it, on every row those lines cross: the lines are shared by the rows, so
// a line stands aside as far as the widest of them needs.
std::pair<double, double> ColumnInk(const BarsBeside& bars, const tq::Note& A, const tq::Note& B) {
    double from = std::min(A.InkRect().left(), B.InkRect().left());
    double to = std::max(A.InkRect().right(), B.InkRect().right());
    const double lo = bars.before ? BarLineInk(*bars.before).right() : -std::numeric_limits<double>::infinity();
    const double hi = bars.after ? BarLineInk(*bars.after).left() : std::numeric_limits<double>::infinity();
    for (const tq::Note* n : ShownNotesOf(A.parentWidget())) {
        const double middle = n->HeadRect().center().x();
        if (middle <= lo || middle >= hi) continue;
        const QRectF ink = n->InkRect();
        if ((bars.before && !AtHeightOf(*bars.before, ink)) || (bars.after && !AtHeightOf(*bars.after, ink))) continue;
        from = std::min(from, ink.left());
        to = std::max(to, ink.right());
    }
    return {from, to};
}

// Whether a note's ink ends inside its box: past it, it is cut off.
bool InkEndsInsideBox(const tq::Note& n) { return n.InkRect().right() <= PixelsToTwips(n.x() + n.width()); }

// The interval A, B moved right by the fewest whole pixels (both heads,
// their signs with them) that keeps `clear` between the column's ink and
// the bar lines beside it, its ink ending inside the notes' boxes: the signs of
// a second or third step out left past the column's bar line, while the
// white before the line after is ample. False, the heads back where they
// stood, where no shift does.
bool ShiftIntervalBetweenBarLines(tq::Note& A, tq::Note& B, const BarsBeside& bars, double clear) {
    const int a = A.NoteLeft.v(), b = B.NoteLeft.v();
    for (int shift = 0; shift <= kMostIntervalShift; ++shift) {
        A.NoteLeft = a + shift;
        B.NoteLeft = b + shift;
        if (!InkEndsInsideBox(A) || !InkEndsInsideBox(B)) break;
        const auto [from, to] = ColumnInk(bars, A, B);
        const AsideNeeded need = AsideNeededFor(bars, from, to, clear);
        if (need.after > 0) break;
        if (need.before == 0) return true;
    }
    A.NoteLeft = a;
    B.NoteLeft = b;
    return false;
}

// The column of the interval A, B keeps three white pixels, else two,
// else one, from the bar lines beside it: the pair moves right within its
// boxes where that is enough; otherwise the lines stand aside as far as
// it needs, where the notes beyond leave the room. Lines standing aside for
// the column go back first, so that they stand aside only while the column
// needs it.
void KeepColumnClearOfBarLines(tq::Note& A, tq::Note& B) {
    const BarsBeside bars = BarLinesBeside(B);
    if (!bars.before && !bars.after) return;
    BarLinesHome(bars, A, B);
    for (const double clear : {kUnisonBarClear, kUnisonNarrowBarClear}) {
        if (ShiftIntervalBetweenBarLines(A, B, bars, clear)) return;
        const auto [from, to] = ColumnInk(bars, A, B);
        if (StandBarLinesAsideFor(bars, from, to, clear, A, B)) return;
    }
    ShiftIntervalBetweenBarLines(A, B, bars, kUnisonTightBarClear);
}

// A unison the student writes: the two heads side by side, each with its
// own signs before it, so A's signs stand between the heads and never beside
// B's (two flats side by side read as a double flat). The pair stands as far
// right as keeps it clear of the bar line after the column, its ink whole
// inside the boxes and clear of the bar line before: three white pixels
// from the bar lines, else two, A's signs a pixel nearer B's head if that
// fits. Where the column is too narrow for that (a double flat beside a
// flat), the bar lines beside it stand aside to make room (the row's final
// bar line taking the staves' end along), and go back once the pair no
// longer needs it. Failing that, one pixel from the bar lines;
// where even that does not fit (leger lines), it is laid out plainly, signs
// before B's head, as a given unison stands, the bar lines beside standing
// aside for it where they can.
void LayOutUnison(tq::Note& A, tq::Note& B, double plainWidthOfA) {
    const BarsBeside bars = BarLinesBeside(B);
    BarLinesHome(bars, A, B);
    if (A.Width != plainWidthOfA) A.Width = plainWidthOfA;
    const int widest = B.PixelsToHeadBeside(A);
    for (const int apart : {widest, widest - 1})
        for (const double clear : {kUnisonBarClear, kUnisonNarrowBarClear})
            if (FitUnisonBetween(A, B, bars, apart, clear)) return;
    for (const int apart : {widest, widest - 1})
        for (const double clear : {kUnisonBarClear, kUnisonNarrowBarClear})
            if (StandBarLinesAsideForUnison(A, B, bars, apart, clear)) return;
    for (const int apart : {widest, widest - 1})
        if (FitUnisonBetween(A, B, bars, apart, kUnisonTightBarClear)) return;
    LayOutUnisonPlainly(A, B);
    StandBarLinesAsideForPlainUnison(A, B, bars);
}

bool InUse(const ControlArray<tq::Note>& objNote, int i) {
    return i >= 1 && i < SymbolTable::kRows && objNote.IsLoaded(i) && g.SymbolInUse(i, kNoteColumn);
}

// Fewer than 2 steps apart: a second or a unison.
bool Adjacent(const tq::Note& a, const tq::Note& b) { return StepsBetween(a, b) < 2; }

// The notes of a column in element order: in use, on the staff `tag`, at the
// column's Left (in whole twips).
std::vector<int> ColumnNotes(const ControlArray<tq::Note>& objNote, const QString& tag, int left) {
    std::vector<int> r;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        const tq::Note& n = objNote(i);
        if (n.Tag.v() == tag && RoundHalfEven(n.Left) == left) r.push_back(i);
    }
    return r;
}

// The note whose value and dots a note `added` to a column takes: a given
// note of the column (element up to nGivenNotes), else the pressed one.
int ChordValueNote(const ControlArray<tq::Note>& objNote, const QString& tag, int left, int pressed, int added,
                   int nGivenNotes) {
    for (int i : ColumnNotes(objNote, tag, left))
        if (i != added && i <= nGivenNotes) return i;
    return pressed;
}

// The tools on a note of a given chord that only takes accidentals: an
// accidental tool writes its code, an Eraser takes the accidental away.
void ApplyAccidentalOnly(LessonFrame& frm, ControlArray<tq::Note>& objNote, int Index) {
    if (Index < 1 || !objNote.IsLoaded(Index)) return;
    if (!PaletteShown(frm, P::Notes) && !PaletteShown(frm, P::Accidentals)) return;
    tq::Note& note = objNote(Index);
    if (const int code = PressedAccidentalCode(frm))
        note.AccidentalName = code;
    else if (frm.EraserMode() || ButtonPressed(frm, P::Notes, kNoteEraserButton))
        note.AccidentalName = 0;
}

constexpr int kLastRestButton = 9;  // rest palette: Whole 3 .. SixtyFourth 9
// How far either side of a chord's heads a press still means that chord.
constexpr double kHeadColumnGrip = 30;

bool AnyValueTool(LessonFrame& frm) {
    for (int b = kNoteWholeButton; b <= kNoteDoubleWholeButton; ++b)
        if (ButtonPressed(frm, P::Notes, b)) return true;
    return false;
}

// Stems go down for a column at or above the top line, and for one that
// reaches the first leger line below; a column across the top line goes the
// way of its farther end (down on a tie).
bool StemsDown(const Staff& staff, double lowTop, double highTop) {
    const double M = staff.Top + PixelsToTwips(staff.LineTop) + 45.0 * staff.LineSpace;
    const double D = M - 1170;
    if (highTop < D && D < lowTop) return !(lowTop - D > D - highTop);
    return lowTop <= D || lowTop >= M - 420;
}

// Lays out a chord column, entries lowest first.
void LayOutColumn(ControlArray<tq::Note>& objNote, const std::vector<int>& entries, const Staff& staff,
                  bool fSetStems) {
    const size_t n = entries.size();
    auto note = [&](size_t e) -> tq::Note& { return objNote(entries[e]); };
    const bool down = StemsDown(staff, note(0).Top, note(n - 1).Top);
    bool second = false;
    for (size_t e = 1; e < n; ++e) second = second || Adjacent(note(e), note(e - 1));

    // A column of whole notes has no stem: a second's upper head stands
    // right of the lower, as beside a stem up.
    bool stemless = true;
    for (size_t e = 0; e < n; ++e) stemless = stemless && note(e).Note == 0;
    std::vector<bool> mirrored(n, false);
    const bool topDown = down && second && !stemless;
    if (topDown) {
        // From the top: the highest head to the left of the stem, each head a
        // second below a displaced one back on the stem's side.
        for (size_t e = n; e-- > 0;) {
            if (fSetStems) TurnStem(note(e), 0);
            note(e).HideFlags = e != 0;
            mirrored[e] = e == n - 1 || !(Adjacent(note(e), note(e + 1)) && mirrored[e + 1]);
        }
    } else {
        // From the bottom: the flag on the note at the stem's end, each head a
        // second above a plain one displaced.
        for (size_t e = 0; e < n; ++e) {
            if (fSetStems) TurnStem(note(e), down ? 0 : -1);
            note(e).HideFlags = down ? e != 0 : e != n - 1;
            mirrored[e] = e != 0 && Adjacent(note(e), note(e - 1)) && !mirrored[e - 1];
        }
    }
    for (size_t e = 0; e < n; ++e) note(e).MirroredNoteHead = mirrored[e];

    // A chord stands on one stem: each note's stem reaches a pixel past the
    // head at the stem's end (the note that shows the flag), so that a chord
    // wider than a stem is not drawn as stems with white between them.
    for (size_t e = 0; e < n; ++e) note(e).StemJoin = 0;
    if (fSetStems && !stemless) {
        const size_t end = down ? 0 : n - 1;
        const double toward = down ? 1 : -1;
        const double reach = note(end).HeadRect().center().y() + toward * kTwipsPerPixel;
        for (size_t e = 0; e < n; ++e) {
            const std::optional<double> tip = note(e).StemTipY();
            if (e == end || !tip) continue;
            const double missing = (reach - *tip) * toward;
            if (missing > 0) note(e).StemJoin = PixelsUp(missing);
        }
    }

    // Displaced heads on the left of a stem down push the accidentals out.
    const bool shifted = topDown && !(mirrored[0] && note(0).StemDirection != 0);
    auto place = [&](size_t e, int column) {
        note(e).AccidentalOffset = column + (shifted ? (mirrored[e] ? 10 : 20) : 0);
    };
    auto hasAccidental = [&](size_t e) { return note(e).AccidentalName != 0; };

    // Accidental columns from the top: an accidental a seventh or more below
    // shares a column; otherwise the lowest unplaced one takes the next.
    std::vector<bool> placed(n, false);
    int column = -10;
    size_t pointer = 0;
    for (;;) {
        size_t top = n;
        for (size_t e = n; e-- > 0;)
            if (hasAccidental(e) && !placed[e]) {
                top = e;
                break;
            }
        if (top == n) break;
        column += 10;
        place(top, column);
        placed[top] = true;
        size_t partner = n;
        for (size_t e = top; e-- > 0;)
            if (hasAccidental(e) && !placed[e] && StepsBetween(note(e), note(top)) > 5) {
                partner = e;
                break;
            }
        if (partner != n) {
            place(partner, column);
            placed[partner] = true;
            continue;
        }
        while (pointer < n && pointer != top && (placed[pointer] || !hasAccidental(pointer))) ++pointer;
        if (pointer >= n || pointer == top) break;
        column += 10;
        place(pointer, column);
        placed[pointer] = true;
        ++pointer;
    }
}

}  // namespace

void SnapPlacedNote(LessonFrame& frm, int k, ControlArray<tq::Note>& objNote, const Staff& staff) {
    g.fMouseIsDown = true;
    NoteMouseMove(frm, k, 0, 0, objNote, staff);
    g.fMouseIsDown = false;
}

int ClefLetterShift(const tq::Clef& objClef, const ControlArray<Staff>& objStaff, int reference) {
    if (objClef.Clef == clefBass) return -2;
    if (objClef.Clef == clefTreble) return 0;
    const bool alto = objStaff.IsLoaded(reference) &&
                      objClef.Top.v() == objStaff(reference).Top + PixelsToTwips(objStaff(reference).LineTop) - 420;
    return alto ? -1 : 1;
}

bool AddPitch(LessonFrame& frm, int nStaffIndex, ControlArray<Staff>& objStaff, const tq::Clef& objClef,
              ControlArray<tq::Note>& objNote, int nKey, int nDegree, bool fIsMaj, bool,
              std::optional<int> nSpacing, int nOffset, int nNoteOffset) {
    int s = TonicLetterOfMajor(nKey) - 8 + ClefLetterShift(objClef, objStaff, nStaffIndex) + (fIsMaj ? 0 : -2) +
            (nDegree - 1);
    if (objClef.Clef == clefTreble) {
        if (s > 0) s -= 7;
    } else if (s < -7) {
        s += 7;
    }
    const int target = nStaffIndex + 1;
    const int k = AddNoteSymbol(frm, target, StepTop(objNote(0), s), objStaff, objNote, 10, nOffset, nNoteOffset,
                                {.nSpacing = nSpacing.value_or(0)});
    if (k) SnapPlacedNote(frm, k, objNote, objStaff(target));
    return true;
}

int ExerciseBarTicks(const LessonFrame& frm) {
    if (!frm.tmMeter.IsLoaded(1)) return 0;
    const Metre& time = frm.tmMeter(1);
    return static_cast<int>(BarLengthInQuarters(time.Pulses, time.noteValue) * kTicksPerQuarter);
}

int GivenMelodyNotes(int nMelodyNotes) {
    return CurrentCanvasRules().notePress.keepsGivenMelody ? nMelodyNotes : 0;
}

BarChordTarget BarChordAt(LessonFrame& frm, int S, double frameX) {
    const bool note = AnyValueTool(frm);
    if (!note && PressedTool(frm, P::Rests, kNoteWholeButton, kLastRestButton) == 0) return {};
    if (S < 1 || !frm.StaffLines.IsLoaded(S)) return {};
    const int bar = ExerciseBarTicks(frm);
    const int given = GivenMelodyNotes(g.nMelodyNotes);
    const QString tag = QString::number(S);
    int last = 0;
    int under = 0;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(i) || frm.NoteSymbol(i).Tag.v() != tag) continue;
        const tq::Note& n = frm.NoteSymbol(i);
        if (last == 0 || n.RhythmicOffset > frm.NoteSymbol(last).RhythmicOffset) last = i;
        const QRectF head = n.HeadRect();
        if (i > given && !n.rest && head.left() - kHeadColumnGrip <= frameX && frameX <= head.right() + kHeadColumnGrip)
            under = i;
    }
    if (note && under != 0) return {true, under};
    if (bar <= 0 || last == 0 || frm.NoteSymbol(last).RhythmicOffset < bar) return {};
    return {true, note && !frm.NoteSymbol(last).rest ? last : 0};
}

bool JoinBarChord(LessonFrame& frm, int S, double frameX, double Y, int nMost) {
    const BarChordTarget target = BarChordAt(frm, S, frameX);
    if (target.chord != 0) {
        const tq::Note& column = frm.NoteSymbol(target.chord);
        PlaceChordNote(frm, target.chord, frm.NoteSymbol, PixelsToTwips(column.NoteLeft),
                       frm.StaffLines(S).Top + Y - column.Top, frm.StaffLines, nMost,
                       {.nStaffIndex = S, .nGivenNotes = GivenMelodyNotes(g.nMelodyNotes), .fApplyTool = false});
    }
    return target.taken;
}

void PlaceChordNote(LessonFrame& frm, int Index, ControlArray<tq::Note>& objNote, double X, double Y,
                    ControlArray<Staff>& objStaff, int nNoteLimit, const ChordOptions& o) {
    objNote(0).HideFlags = false;
    objNote(0).NoteLeft = o.nHeadLeft;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    int staff = 0;
    int columnLeft = 0;
    if (InUse(objNote, Index)) {
        staff = HitTestStaves(X, Y, objNote(Index), objStaff);
        columnLeft = RoundHalfEven(objNote(Index).Left);
    }
    if (o.nStaffIndex) staff = *o.nStaffIndex;
    const QString tag = QString::number(staff);

    // The tool goes to the note whose head is nearest the pointer of those
    // it is on: a chord's heads a third apart share a pixel row, and a
    // head's ink reaches past its hit box.
    int J = Index;
    bool hit = false;
    if (objNote.IsLoaded(Index)) {
        const QPointF point(objNote(Index).Left + X, objNote(Index).Top + Y);
        // The Eraser takes what is drawn under it: a written sign as well
        // as a head.
        const Aim aim = frm.EraserMode() ? Aim::HeadOrInk : Aim::Head;
        if (const int aimed = NoteAimedAt(objNote, InUseIndexes(objNote, kNoteColumn), point, aim)) {
            J = aimed;
            hit = true;
        }
    }
    const size_t columnBefore = staff >= 1 ? ColumnNotes(objNote, tag, columnLeft).size() : 0;

    // A press with a value tool adds a note at its height to the column; a
    // note on a step the column holds already is taken away again, unless
    // the caller asks for a unison. A press on no staff adds nothing.
    int added = 0;
    if (AnyValueTool(frm) && staff >= 1 && objStaff.IsLoaded(staff) && objNote.IsLoaded(Index) &&
        columnBefore < static_cast<size_t>(std::max(nNoteLimit, 0))) {
        const tq::Note& pressed = objNote(Index);
        const int k = AddNoteSymbol(frm, staff, pressed.Top - objStaff(staff).Top + Y, objStaff, objNote,
                                    kColumnNoteLimit, kColumnNoteLeft, kChordNoteOffset,
                                    {.objAlign = &pressed, .nRhythmicOff = pressed.RhythmicOffset,
                                     .fNearestStep = o.fNearestStep});
        if (k) {
            // A note written into a chord takes the chord's value and dots,
            // as it takes its stem, whatever value was chosen to write it:
            // a given note's where the column holds one (a melody's note,
            // which the student cannot change), else the pressed note's.
            if (o.fSetStems) {
                const tq::Note& chord = objNote(ChordValueNote(objNote, tag, columnLeft, Index, k, o.nGivenNotes));
                objNote(k).Note = chord.Note;
                objNote(k).DotsNumberOf = chord.DotsNumberOf;
                objNote(k).RhythmicOffset = chord.RhythmicOffset;
            }
            SnapPlacedNote(frm, k, objNote, objStaff(staff));
            added = k;
            for (int i : ColumnNotes(objNote, tag, columnLeft)) {
                if (o.fUnison) break;
                if (i == k || objNote(i).Top.v() != objNote(k).Top.v()) continue;
                objNote.Unload(k);
                g.SymbolInUse(k, kNoteColumn) = false;
                added = 0;
                break;
            }
        }
    }

    // The value that wrote a note goes to no note already there: the chord
    // keeps its value. A value pressed where it writes none (on a step the
    // column holds, or on a full column) goes to the note pressed.
    if (added == 0 && (hit || !frm.EraserMode()) && J > o.nGivenNotes && o.fApplyTool) {
        if (o.fAccidentalsOnly) {
            ApplyAccidentalOnly(frm, objNote, J);
        } else {
            ApplyPaletteToNote(frm, J, 0, 0, objStaff, objNote);
            // The notes of one chord share one value: the Dot on one of them
            // dots the chord (a column whose stems the layout leaves alone
            // holds voices, each with its own value).
            if (o.fSetStems && !frm.EraserMode() && ButtonPressed(frm, P::Notes, kNoteDotButton) &&
                InUse(objNote, J)) {
                for (int i : ColumnNotes(objNote, objNote(J).Tag, RoundHalfEven(objNote(J).Left)))
                    if (i > o.nGivenNotes && objNote(i).DotsNumberOf != objNote(J).DotsNumberOf)
                        ApplyPaletteToNote(frm, i, 0, 0, objStaff, objNote);
            }
        }
    } else if (hit && frm.EraserMode() && o.fApplyTool) {
        // The Eraser pressed on a given note: it stays, and the student is told why.
        frm.ShowStatusMessage(QStringLiteral("Given notes cannot be erased."), kGivenNoteWordsShownMs);
    }

    std::vector<int> entries = ColumnNotes(objNote, tag, columnLeft);
    if (entries.size() > kMostLaidOut) entries.resize(kMostLaidOut);
    // A note left alone by the Eraser stands as a note of its own again:
    // the stem and flag the chord gave it go.
    const bool leftAlone = entries.size() == 1 && columnBefore >= 2;
    if ((entries.size() < 2 && !leftAlone) || !objStaff.IsLoaded(staff)) return;
    std::stable_sort(entries.begin(), entries.end(),
                     [&](int a, int b) { return objNote(a).Top.v() > objNote(b).Top.v(); });
    LayOutColumn(objNote, entries, objStaff(staff), o.fSetStems);
    frm.fraLesson0->update();
}

void PlaceIntervalNote(LessonFrame& frm, int Index, ControlArray<tq::Note>& objNote,
                       ControlArray<tq::Note>& objNote2, double X, double Y, ControlArray<Staff>& objStaff,
                       int nNoteLimit) {
    objNote(0).NoteLeft = kIntervalHeadLeft;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    // A sign goes to the note whose head or sign zone the pointer is in,
    // whichever note's control took the press (a unison's two controls lie
    // one over the other), as a press on that head; a sign meant for a
    // given note, or for no note, is written nowhere (a given note's says
    // why).
    if (PressedAccidentalCode(frm) != 0 && objNote.IsLoaded(Index)) {
        const tq::Note& pressed = objNote(Index);
        bool anyAimed = false;
        const int aimed = NoteTakingSignAt(objNote, &objNote2 != &objNote ? &objNote2 : nullptr,
                                           {pressed.Left + X, pressed.Top + Y}, &anyAimed);
        if (aimed == 0 && anyAimed) RefusePress(frm, GivenNoteTakesNoSign());
        if (aimed == 0) return;
        const QPointF head = objNote(aimed).HeadRect().center();
        Index = aimed;
        X = head.x() - objNote(aimed).Left;
        Y = head.y() - objNote(aimed).Top;
    }
    // A press on a note's signs where they reach back over a staff that
    // takes no notes (the clef segment that opens a row) is a press on the
    // note's own column: the note goes on its staff, never on that segment.
    int staff = InUse(objNote, Index) ? HitTestStaves(X, Y, objNote(Index), objStaff) : 0;
    const StaffPressRow* row = staff >= 1 ? StaffPressRowFor(frm, staff) : nullptr;
    if (bool numbered = false; staff >= 1 && (!row || !(row->mask & kMaskNotes))) {
        const int own = InUse(objNote, Index) ? objNote(Index).Tag.v().toInt(&numbered) : 0;
        if (numbered && own >= 1 && objStaff.IsLoaded(own)) staff = own;
    }
    const QString tag = QString::number(staff);
    bool hit = false;
    const int J = NoteHeadAt(Index, objNote, X, Y, hit);
    ApplyPaletteToNote(frm, J, 0, 0, objStaff, objNote);
    if (!InUse(objNote, Index)) return;  // erased: no column left to lay out

    const tq::Note& pressed = objNote(Index);
    const bool sameArray = &objNote2 == &objNote;
    ControlArray<tq::Note>* partnerArray = &objNote2;
    int partner = 0;
    int steps = 0;
    bool alone = false;
    for (int e = 1; e <= objNote2.UBound(); ++e) {
        if (!InUse(objNote2, e)) continue;
        const tq::Note& n = objNote2(e);
        if (n.Tag.v() != tag || n.Left.v() != pressed.Left.v()) continue;
        if (sameArray && e == Index) {
            alone = true;
            continue;
        }
        partner = e;
        steps = StepsBetween(pressed, n);
        break;
    }
    // A lone note is laid out as its own partner, far enough away to take
    // its plain head and accidental places back.
    if (partner == 0 && sameArray && alone) {
        partner = Index;
        steps = 12;
    }

    int count = 0;
    for (int e : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(e) && objNote(e).Tag.v() == tag && objNote(e).Left.v() == pressed.Left.v()) ++count;
    if (ButtonPressed(frm, P::Notes, kNoteWholeButton) && count < nNoteLimit && staff >= 1 && objStaff.IsLoaded(staff)) {
        const int k = AddNoteSymbol(frm, staff, pressed.Top - objStaff(staff).Top + Y, objStaff, objNote,
                                    kColumnNoteLimit, kColumnNoteLeft, kIntervalNoteOffset,
                                    {.objAlign = &pressed, .fNearestStep = true});
        if (k) {
            SnapPlacedNote(frm, k, objNote, objStaff(staff));
            tq::Note& added = objNote(k);
            partnerArray = &objNote;
            partner = k;
            steps = StepsBetween(pressed, added);
            // A unison stands side by side from the start, the note written
            // right of the one it was written on, as on a given note; its
            // heads would otherwise overlap until a sign is put on one.
            if (steps == 0) {
                OffsetIntervalNotes(k, objNote, Index, objNote, steps);
                return;
            }
            if (steps < 2) {
                tq::Note& higher = added.Top < pressed.Top ? added : objNote(Index);
                higher.NoteLeft = kDisplacedHeadLeft;
                KeepColumnClearOfBarLines(added, objNote(Index));
                return;
            }
        }
    }
    if (!partner) return;
    // The heads of a unison keep their order, whichever of them took the
    // press: the one standing right stays right, its signs between the two.
    if (steps == 0 && partnerArray == &objNote && partner != Index &&
        objNote(partner).NoteLeft > objNote(Index).NoteLeft)
        OffsetIntervalNotes(partner, objNote, Index, objNote, steps);
    else
        OffsetIntervalNotes(Index, objNote, partner, *partnerArray, steps);
}

void OffsetIntervalNotes(int nIndex1, ControlArray<tq::Note>& objNote1, int nIndex2,
                         ControlArray<tq::Note>& objNote2, int nSteps, bool fForce) {
    if (!objNote1.IsLoaded(nIndex1) || !objNote2.IsLoaded(nIndex2)) return;
    tq::Note& A = objNote1(nIndex1);
    tq::Note& B = objNote2(nIndex2);
    const bool active = InUse(objNote1, nIndex1) || fForce;
    if (active) A.AccidentalOffset = 0;
    B.AccidentalOffset = 0;
    if (!active) return;
    A.NoteLeft = kIntervalHeadLeft;
    B.NoteLeft = kIntervalHeadLeft;
    if (nSteps == 0) {
        // A given interval keeps the place its lesson's row was laid out for.
        if (fForce)
            LayOutUnisonPlainly(A, B);
        else
            LayOutUnison(A, B, objNote1(0).Width);
        return;
    }
    tq::Note& U = A.Top <= B.Top ? A : B;
    tq::Note& L = &U == &A ? B : A;
    if (U.AccidentalName == 0) {
        if (nSteps <= 1) U.NoteLeft = kDisplacedHeadLeft;
    } else if (nSteps == 1) {
        U.NoteLeft = kDisplacedHeadLeft;
        L.AccidentalOffset = 15;
        U.AccidentalOffset = 16;
    } else if (nSteps >= 2 && nSteps <= 5) {
        L.AccidentalOffset = 11;
    }
    // A given interval keeps the place its lesson's row was laid out for.
    if (!fForce) KeepColumnClearOfBarLines(A, B);
}

}  // namespace tq
