// What the mouse does in the time and rhythm lessons beyond the rules of their
// rows: grouping boxes, staff and note presses, time signatures.
#include <algorithm>
#include <map>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/beam_selection.h"
#include "canvas/chord_placement.h"
#include "canvas/drag_drop.h"
#include "canvas/note_handlers.h"
#include "canvas/note_tools.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "canvas/value_spacing.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/clear_start.h"
#include "lessons/lessons.h"
#include "lessons/rhythm/add_rest.h"
#include "lessons/rhythm/random_rhythm.h"
#include "lessons/rhythm/write_rhythm.h"
#include "palettes/beams.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/metre.h"

namespace tq {

namespace {

// The most notes a written bar of 79 and 87 takes: a bar of thirty-seconds
// in 4/4, a bar of sixteenths in 4/2 or 12/8.
constexpr int kWrittenBarNoteLimit = 32;

// 80: how far right of the staff's end a press with the bar-line tool still
// writes the closing bar line: thirty pixels, a little over two heads.
constexpr int kPressPastTheStaffsEnd = 450;

// 80: with the bar-line tool a press on a note puts a bar line at the
// pointer, as a press on the staff beside it does.
void PressBarLineOnNote(LessonFrame& frm, int Index, double X, double) {
    if (!frm.EraserMode() && ButtonPressed(frm, PaletteId::Misc, kBarLineButton))
        AddBarLine(frm, frm.Bar, frm.StaffLines, RoundHalfEven(frm.NoteSymbol(Index).Left + X));
}

// 88: the notes of the regrouped staff take the Dot and the Eraser (a
// beamed note leaves its beam); any note then takes the Arrow.
const QString kRegroupedStaff = QStringLiteral("2");

void PressRegroupedNote(LessonFrame& frm, int Index, double X, double Y) {
    Note& note = frm.NoteSymbol(Index);
    if (note.Tag.v() == kRegroupedStaff) {
        if (ButtonPressed(frm, PaletteId::Notes, kNoteEraserButton)) {
            if (frm.EraserMode()) TakeFromBeam(frm.BeamFlag, frm.NoteSymbol, frm.lblAs, note, kBeamColumn);
            EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
        }
        else if (ButtonPressed(frm, PaletteId::Notes, kNoteDotButton))
            ApplyPaletteToNote(frm, Index, X, Y, frm.StaffLines, frm.NoteSymbol, NoteToolOptionsFor(frm, g.nLesson));
    }
    SelectWithArrow(frm, Index, kBeamColumn);
}

// 88: the copy keeps to the bars the given bar lines make. A press writes
// a new note where it is pressed among the copy's notes and spaces the copy
// again, but a dot added later, or a note erased, changes the values before
// the notes that follow. So once any press is over the copy's notes, left
// to right, stand again where a press would put each after the notes
// before it, each inside the bar its time falls in (LeftsInTimedBars);
// beams follow their stems.
void SpaceRegroupedCopy(LessonFrame& frm) {
    const int staffIndex = kRegroupedStaff.toInt();
    const StaffPressRow* row = StaffPressRowFor(frm, staffIndex);
    const int barTicks = ExerciseBarTicks(frm);
    if (!row || !frm.StaffLines.IsLoaded(staffIndex) || barTicks <= 0) return;
    const NoteOptions options{.nSpacing = row->spacing,
                              .fValueAdjust = row->valueAdjust,
                              .nBarLineRoom = row->barLineRoom,
                              .nBarLineTicks = barTicks,
                              .nCopiedTicks = RhythmOnStaff(frm, row->copiesStaff)};
    std::vector<tq::Note*> copy = OnStaff(frm.NoteSymbol, kNoteColumn, kRegroupedStaff);
    OrderByLeft(copy);
    const std::vector<double> lefts =
        LeftsInTimedBars(frm.StaffLines(staffIndex), copy, row->noteLeft, options, frm.Bar);
    std::map<int, int> stemMoves;
    int end = 0;
    for (size_t k = 0; k < copy.size(); ++k) {
        tq::Note& n = *copy[k];
        n.RhythmicOffset = end += n.noteValue();
        // Moved by whole twips, a stem moves exactly as its note's Left.
        const int move = RoundHalfEven(lefts[k] - n.Left);
        if (move == 0) continue;
        stemMoves[n.StemPosition()] = move;
        n.Left = n.Left + move;
    }
    if (!stemMoves.empty()) MoveBeamsWithStems(frm.BeamFlag, kRegroupedStaff, stemMoves);
}

// 82, 84: with a rest value chosen, a press on a rest the student wrote is
// a press on the staff under it, so that a bracket takes a rest wherever it
// is pressed, between or beside its rests too; the Eraser erases the rest
// and the Dot dots it. After any press a bracket too narrow for its rests
// widens, and the rests of every bracket are spread over it again, a dot or
// an erased rest included.
constexpr double kDottedBracketRestWidth = 350;

void PressRestUnderBracket(LessonFrame& frm, int Index, double X, double Y) {
    Note& rest = frm.NoteSymbol(Index);
    if (!rest.rest) return;
    if (PressedTool(frm, PaletteId::Rests, kNoteWholeButton, kRestSixtyFourthButton)) {
        PressStaffUnder(frm, rest, X, Y);
    } else if (KeyPressed(frm, PaletteId::Rests, QStringLiteral("Erase"))) {
        EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
    } else if (KeyPressed(frm, PaletteId::Rests, QStringLiteral("Dot"))) {
        rest.DotsNumberOf = 1;
        rest.Width = kDottedBracketRestWidth;
    }
}

void SpreadRestsUnderBrackets(LessonFrame& frm) {
    if (frm.StaffLines.IsLoaded(kRhythmStaff))
        WidenBracketsForTheirRests(frm.NoteSymbol, frm.LineBase, frm.Bar, frm.StaffLines(kRhythmStaff));
    SpreadBracketRests(frm.NoteSymbol, frm.LineBase);
}

// 89: a rest stands where it is pressed, but inside its bar: its ink and
// dots keep two white pixels before the bar line (a rest pressed at the
// bar's end would stand across it) and from the bar's given note, and stay
// within the bar's staff segment, a head's width of white after the time
// signature before it (wide figures reach into the segment). A rest pressed
// on or after the note, or before it where no room is left there, finds
// room after it, or, where the note ends the bar, stands before it.
constexpr double kRestClearance = 30;

// Where the ink of a rest on `staff` may start: the staff segment's left
// end, or kClearBeforeNotes after the figures of the time signature that
// stands before it.
double RestsStartAfter(LessonFrame& frm, const Staff& staff) {
    double from = staff.Left;
    const double top = staff.Top + PixelsToTwips(staff.LineTop);
    const double bottom = top + 4 * PixelsToTwips(staff.LineSpace);
    for (int m = 1; m <= frm.tmMeter.UBound(); ++m) {
        if (!frm.tmMeter.IsLoaded(m) || !frm.tmMeter(m).Visible) continue;
        const QRectF figures = frm.tmMeter(m).InkRect();
        if (figures.isNull() || figures.left() >= staff.Left || figures.bottom() <= top || figures.top() >= bottom)
            continue;
        from = std::max(from, FiguresPixelRight(frm.tmMeter(m)) + kClearBeforeNotes);
    }
    return from;
}

void KeepRestsInsideTheirBars(LessonFrame& frm) {
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(i) || !frm.NoteSymbol(i).rest) continue;
        Note& rest = frm.NoteSymbol(i);
        const QString tag = rest.Tag;
        if (!frm.StaffLines.IsLoaded(tag.toInt())) continue;
        const Staff& staff = frm.StaffLines(tag.toInt());
        double limit = staff.Left + staff.Width;
        for (int b = 1; b <= frm.Bar.UBound(); ++b) {
            if (!frm.Bar.IsLoaded(b) || frm.Bar(b).Left < staff.Left || frm.Bar(b).Left > staff.Left + staff.Width)
                continue;
            for (const QRectF& line : frm.Bar(b).InkRects())
                limit = std::min(limit, PixelEdgeAtOrBefore(line.left()) - kRestClearance);
        }
        const auto moveBy = [&](double dx) { rest.Left = rest.Left + dx; };
        const double start = RestsStartAfter(frm, staff);
        QRectF ink = rest.InkRect();
        if (const double over = PixelEdgeAtOrAfter(ink.right() - limit); over > 0)
            moveBy(-std::min(over, std::max(0.0, PixelEdgeAtOrBefore(ink.left() - start))));
        ink = rest.InkRect();
        if (ink.left() < start) moveBy(PixelEdgeAtOrAfter(start - ink.left()));
        for (int j : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const Note& note = frm.NoteSymbol(j);
            if (j == i || !frm.NoteSymbol.IsLoaded(j) || note.rest || note.Tag.v() != tag) continue;
            const QRectF drawn = note.InkRect();
            // The note's ink on whole pixels, and the white kept round it.
            const double from = PixelEdgeAtOrBefore(drawn.left()) - kRestClearance;
            const double to = PixelEdgeAtOrAfter(drawn.right()) + kRestClearance;
            ink = rest.InkRect();
            if (ink.left() >= to || ink.right() <= from) continue;
            const double after = PixelEdgeAtOrAfter(to - ink.left());
            const double back = PixelEdgeAtOrAfter(ink.right() - from);
            const bool roomBefore = ink.left() - back >= start;
            if ((ink.center().x() >= drawn.center().x() || !roomBefore) && ink.right() + after <= limit)
                moveBy(after);
            else
                moveBy(-back);
        }
    }
}

}  // namespace

void FillRhythmCanvas(LessonDispatch& lessons) {
    // 83, 86: the notes are grouped by ticking the boxes under them.
    lessons.Extend({83, 86}, [](LessonRow& r) { r.canvas.groupingBoxes = true; });

    // What a press on a staff adds: notes at one height, whatever was
    // pressed (79, 87, 88), in 79 and 87 standing by their values in the bar
    // the staff segment holds; a bar line (80); a time signature (81, 85);
    // rests (82, 84, 89).
    const auto presses = [&lessons](std::initializer_list<int> which, const StaffPressRow& row) {
        lessons.Extend(which, [row](LessonRow& r) { r.canvas.staffPresses = {row}; });
    };
    // A bar takes as many notes as a textbook writes in it, sixteenths
    // through a 4/4 bar and more: where its room runs short it widens, and
    // where the frame has no more room they close up.
    presses({79, 87}, {.staves = staves::AllBut(1, 4), .mask = kMaskNotes, .noteLimit = kWrittenBarNoteLimit, .noteOffset = 0,
                       .noteLeft = 150, .keyOffset = -400, .valueSpacing = true, .valueBarWidth = kWrittenBarWidth,
                       .guard = StaffGuard::NoteTool, .height = 825});
    // 88: the copy stands under the given rhythm, its bar lines' room
    // included: a note passes one bar line for each full bar before it.
    presses({88}, {.staves = staves::AllBut(1), .mask = kMaskNotes, .noteLimit = 50, .noteOffset = 0,
                   .noteLeft = kRegroupNoteLeft,
                   .keyOffset = -400, .spacing = 800, .barLineRoom = 2 * kBarLineRoom, .barLinesByTime = true,
                   .copiesStaff = kRhythmStaff,
                   .valueAdjust = true, .guard = StaffGuard::NoteTool, .height = 825});
    // 80: a press just past the staff's end writes the closing bar line too.
    presses({80}, {.staves = staves::Any(), .call = StaffCall::BarLine, .guard = StaffGuard::BarLineTool,
                   .reachPastEnd = kPressPastTheStaffsEnd});
    presses({81, 85}, {.staves = staves::Any(), .mask = kMaskTimeSignature, .noteLimit = 1, .noteOffset = 150,
                       .noteLeft = 650, .keyOffset = -400, .spacing = 500});
    presses({82, 84}, {.staves = staves::Any(), .call = StaffCall::RestsUnderBrackets, .noteLimit = 60,
                       .noteOffset = 150, .noteLeft = 150, .guard = StaffGuard::RestTool, .templateShift = 0});
    presses({89}, {.staves = staves::Even(2), .call = StaffCall::RestAtPress, .noteLimit = 60, .noteOffset = 50,
                   .noteLeft = 150, .guard = StaffGuard::RestTool, .templateShift = 0});

    // What a press on a note does, and the tools' options: in 79 and 87 an
    // erased note's gap closes and the beams follow.
    const auto press = [&lessons](std::initializer_list<int> which, NotePressKind kind) {
        lessons.Extend(which, [kind](LessonRow& r) { r.canvas.notePress = {.press = kind}; });
    };
    // In 79, 87 and 88 a value pressed beside the written heads and stems
    // writes the next note.
    lessons.Extend({79, 87}, [](LessonRow& r) {
        r.canvas.notePress = {.press = NotePressKind::RhythmTool, .valueOffHeadsToStaff = true};
    });
    lessons.Extend({80}, [](LessonRow& r) { r.canvas.notePress = {.own = PressBarLineOnNote}; });
    lessons.Extend({82, 84}, [](LessonRow& r) {
        r.canvas.notePress = {.own = PressRestUnderBracket};
        r.canvas.settleNotes = SpreadRestsUnderBrackets;
    });
    press({89}, NotePressKind::RestTools);
    lessons.Extend({89}, [](LessonRow& r) { r.canvas.settleNotes = KeepRestsInsideTheirBars; });
    lessons.Extend({88}, [](LessonRow& r) {
        r.canvas.notePress = {.own = PressRegroupedNote, .valueOffHeadsToStaff = true};
        r.canvas.settleNotes = SpaceRegroupedCopy;
    });
    lessons.Extend({79, 87}, [](LessonRow& r) { r.canvas.noteTools = {.closeGap = true, .beams = true}; });

    // 81, 85: a time signature is erased in the erase mode.
    lessons.Extend({81, 85}, [](LessonRow& r) { r.canvas.metres = {.erasable = true}; });
}

}  // namespace tq
