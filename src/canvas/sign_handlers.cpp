#include "canvas/sign_handlers.h"

#include <cmath>
#include <utility>

#include "canvas/canvas_rules.h"
#include "canvas/drag_drop.h"
#include "canvas/note_handlers.h"
#include "canvas/note_tools.h"
#include "canvas/phrase_arches.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/twips.h"

namespace tq {

namespace {

// Whether element `index` belongs to the given score.
bool IsGiven(const LessonFrame& frm, GivenSigns given, int index) {
    switch (given) {
        case GivenSigns::None:
            return false;
        case GivenSigns::First:
            return index <= 1;
        case GivenSigns::FirstTwo:
            return index <= 2;
        case GivenSigns::GivenStaves:
            return index <= frm.nGivenStaves;
    }
    return false;
}

// The lesson's rule when it lets the student move sign `index`.
const KeySignRule* MovableSign(const LessonFrame& frm, int index) {
    const KeySignRule& rule = CurrentCanvasRules().keySigns;
    return rule.movable && !IsGiven(frm, rule.given, index) ? &rule : nullptr;
}

bool Stretches() { return CurrentCanvasRules().phraseMarks == PhraseMarkPress::Stretch; }

// A stretched mark joins notes among the first eight.
constexpr int kMarkedNotes = 8;
// A mark is never shrunk to 100 twips or less.
constexpr double kShortestMark = 100;

// How near a mark's right end a press takes the mark to stretch it: the end
// is the handle the student drags.
constexpr double kEndHandleReach = 90;

// Where a mark that ends at a note ends: 150 twips right of its head's left edge.
double MarkEndAt(const tq::Note& note) { return note.Left + PixelsToTwips(note.NoteLeft) + 150; }

// The mark whose right end a press at `point` (lesson-frame twips) takes:
// the selected mark where its end lies within reach, since the student
// drags the mark in hand even where an older mark ends at the same note;
// else the mark whose end lies nearest within reach; 0 where none does.
int MarkEndTakenAt(const LessonFrame& frm, QPointF point) {
    int nearest = 0;
    double distance = kEndHandleReach;
    for (int m : InUseIndexes(frm.PhraseMark, kPhraseColumn)) {
        if (!frm.PhraseMark.IsLoaded(m) || !frm.PhraseMark(m).Visible) continue;
        const QPointF d = point - frm.PhraseMark(m).RightEnd();
        const double r = std::hypot(d.x(), d.y());
        if (r > kEndHandleReach) continue;
        if (IsFramed(frm, frm.PhraseMark(m))) return m;
        if (r <= distance) {
            nearest = m;
            distance = r;
        }
    }
    return nearest;
}

// With Sharp or Flat in force a press writes a sign, also where it lands on
// one already written: the signs stand closer than a sign is wide, so a
// signature pressed sign by sign at ordinary spacing hits its own signs.
bool WritesSigns(LessonFrame& frm) {
    return !frm.EraserMode() && PressedTool(frm, PaletteId::Accidentals, kSharpButton, kFlatButton) != 0;
}

}  // namespace

void KeySign_MouseDown(LessonFrame& frm, int Index, double X, double Y) {
    if (WritesSigns(frm)) {
        if (frm.KeySign.IsLoaded(Index)) PressStaffUnder(frm, frm.KeySign(Index), X, Y);
        return;
    }
    if (MovableSign(frm, Index)) KeySignMouseDown(frm, Index, X, Y, frm.StaffLines, frm.KeySign);
}

void KeySign_MouseMove(LessonFrame& frm, int Index, double X, double Y) {
    HideStaffPreviews(frm);
    if (!MovableSign(frm, Index) || WritesSigns(frm) || frm.EraserMode() || !g.fMouseIsDown ||
        !frm.KeySign.IsLoaded(Index))
        return;
    Accidental& sign = frm.KeySign(Index);
    sign.Left = sign.Left + (X - frm.nGrabX);
    sign.Top = sign.Top + (Y - frm.nGrabY);
}

void KeySign_MouseUp(LessonFrame& frm, int Index, double X, double Y) {
    // The press wrote or erased a sign: nothing was picked up to drop, and
    // the signs that stay stand where they stood (the press that erased the
    // last sign ends the erase mode before the button comes up).
    if (WritesSigns(frm) || frm.EraserMode() || !g.fMouseIsDown) return;
    if (const KeySignRule* rule = MovableSign(frm, Index))
        KeySignDrop(frm, Index, X, Y, frm.StaffLines, frm.KeySign, rule->dropOffset);
}

void PhraseMark_MouseDown(LessonFrame& frm, int Index, double X, double Y) {
    const PhraseMarkPress press = CurrentCanvasRules().phraseMarks;
    if (press == PhraseMarkPress::None) return;
    if (press == PhraseMarkPress::Erase || frm.EraserMode()) {
        EraseSymbol(frm, Index, frm.PhraseMark, kPhraseColumn);
        // The marks it kept up come back nearer the notes.
        ArchPhraseMarks(frm);
        return;
    }
    if (!frm.PhraseMark.IsLoaded(Index)) return;
    // A mark's curve ends on the head of the note it reaches, where the next
    // mark of a chain starts: the head wins.
    if (PhraseMarkFromHeadUnder(frm, frm.PhraseMark(Index), X, Y)) return;
    // A press on one mark's curve beside the end of the selected one takes
    // the selected mark: its moves and release come back here by the frame.
    const Phrase& pressed = frm.PhraseMark(Index);
    const QPointF point(pressed.Left + X, pressed.Top + Y);
    if (const int taken = MarkEndTakenAt(frm, point); taken != 0 && taken != Index && Stretches() &&
                                                      IsFramed(frm, frm.PhraseMark(taken))) {
        const Phrase& mark = frm.PhraseMark(taken);
        PhraseMark_MouseDown(frm, taken, point.x() - mark.Left, point.y() - mark.Top);
        if (g.fMouseIsDown) frm.nMarkTakenByItsEnd = taken;
        return;
    }
    // The grab point keeps the pointer's distance from the mark's right end.
    g.fMouseIsDown = true;
    frm.nGrabX = RoundHalfEven(pressed.Width - X);
}

void PhraseMark_MouseMove(LessonFrame& frm, int Index, double X, double) {
    if (!Stretches() || frm.EraserMode() || !g.fMouseIsDown || !frm.PhraseMark.IsLoaded(Index)) return;
    const double w = X + frm.nGrabX;
    if (w <= kShortestMark) return;
    Phrase& mark = frm.PhraseMark(Index);
    mark.Width = w;
    FrameControl(frm, mark);
}

void PhraseMark_MouseUp(LessonFrame& frm, int Index, double, double) {
    // Only a press that took the mark stretches it; one that started a new
    // mark leaves this one, and the frame on the new one.
    const bool stretching = g.fMouseIsDown;
    g.fMouseIsDown = false;
    if (!Stretches() || !stretching || !frm.PhraseMark.IsLoaded(Index)) return;
    Phrase& mark = frm.PhraseMark(Index);
    const double right = mark.Left + mark.Width;
    // The mark ends at the last of the notes that begin left of its end.
    for (int i = 1; i <= kMarkedNotes; ++i) {
        if (!frm.NoteSymbol.IsLoaded(i) || !(frm.NoteSymbol(i).Left > right)) continue;
        mark.Width = MarkEndAt(frm.NoteSymbol(i - 1)) - mark.Left;
        ArchPhraseMarks(frm);
        FrameControl(frm, mark);
        return;
    }
    // Past every note: back to the last one, unless the mark begins there.
    if (!frm.NoteSymbol.IsLoaded(kMarkedNotes)) return;
    const double end = MarkEndAt(frm.NoteSymbol(kMarkedNotes));
    if (mark.Left == end) return;
    mark.Width = end - mark.Left;
    ArchPhraseMarks(frm);
    FrameControl(frm, mark);
}

bool PressPhraseMarkEndNear(LessonFrame& frm, QPointF point) {
    frm.nMarkTakenByItsEnd = 0;
    if (!Stretches() || frm.EraserMode()) return false;
    const int nearest = MarkEndTakenAt(frm, point);
    if (nearest == 0) return false;
    const Phrase& mark = frm.PhraseMark(nearest);
    PhraseMark_MouseDown(frm, nearest, point.x() - mark.Left, point.y() - mark.Top);
    // A head under the pointer started a mark of its own instead.
    if (g.fMouseIsDown) frm.nMarkTakenByItsEnd = nearest;
    return true;
}

bool MoveTakenPhraseMark(LessonFrame& frm, QPointF point) {
    const int m = frm.nMarkTakenByItsEnd;
    if (m == 0 || !Stretches() || !frm.PhraseMark.IsLoaded(m)) return false;
    const Phrase& mark = frm.PhraseMark(m);
    PhraseMark_MouseMove(frm, m, point.x() - mark.Left, point.y() - mark.Top);
    return true;
}

bool ReleaseTakenPhraseMark(LessonFrame& frm, QPointF point) {
    const int m = std::exchange(frm.nMarkTakenByItsEnd, 0);
    if (m == 0 || !Stretches() || !frm.PhraseMark.IsLoaded(m)) return false;
    const Phrase& mark = frm.PhraseMark(m);
    PhraseMark_MouseUp(frm, m, point.x() - mark.Left, point.y() - mark.Top);
    return true;
}

void tmMeter_MouseDown(LessonFrame& frm, int Index, double X, double Y) {
    // A time signature stands right after the key signature's last sign,
    // where the next sign goes: Sharp or Flat pressed on it writes that sign
    // on the staff, as a press on a sign does.
    if (WritesSigns(frm)) {
        if (frm.tmMeter.IsLoaded(Index)) PressStaffUnder(frm, frm.tmMeter(Index), X, Y);
        return;
    }
    const MetreRule& rule = CurrentCanvasRules().metres;
    if (rule.erasable && !IsGiven(frm, rule.given, Index)) EraseSymbol(frm, Index, frm.tmMeter, kMetreColumn);
}

void WireSignHandlers(LessonFrame& frm) {
    frm.KeySign.MouseDown = [&frm](int i, int, int, double x, double y) { KeySign_MouseDown(frm, i, x, y); };
    frm.KeySign.MouseMove = [&frm](int i, int, int, double x, double y) { KeySign_MouseMove(frm, i, x, y); };
    frm.KeySign.MouseUp = [&frm](int i, int, int, double x, double y) { KeySign_MouseUp(frm, i, x, y); };
    frm.PhraseMark.MouseDown = [&frm](int i, int, int, double x, double y) { PhraseMark_MouseDown(frm, i, x, y); };
    // A press on one mark that took the selected mark's end drags that end.
    const auto inFrame = [&frm](int i, double x, double y) {
        return frm.PhraseMark.IsLoaded(i) ? QPointF(frm.PhraseMark(i).Left + x, frm.PhraseMark(i).Top + y)
                                          : QPointF(x, y);
    };
    frm.PhraseMark.MouseMove = [&frm, inFrame](int i, int, int, double x, double y) {
        if (!MoveTakenPhraseMark(frm, inFrame(i, x, y))) PhraseMark_MouseMove(frm, i, x, y);
    };
    frm.PhraseMark.MouseUp = [&frm, inFrame](int i, int, int, double x, double y) {
        if (!ReleaseTakenPhraseMark(frm, inFrame(i, x, y))) PhraseMark_MouseUp(frm, i, x, y);
    };
    frm.tmMeter.MouseDown = [&frm](int i, int, int, double x, double y) { tmMeter_MouseDown(frm, i, x, y); };
}

}  // namespace tq
