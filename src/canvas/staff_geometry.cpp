#include "canvas/staff_geometry.h"

#include <array>
#include <cmath>

#include "canvas/canvas_rules.h"
#include "canvas/hit_tests.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_frame/lesson_frame.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/engraving.h"
#include "theory/staff_letters.h"

namespace tq {

namespace {

constexpr double kStep = 75;        // one line or space
constexpr double kLineToLine = 150; // two steps

// The Top at which a note of the array, with its template's NoteTop, has its
// head centre (Top + 15 * NoteTop + 720) on the staff's bottom line.
int BottomLineTop(const ControlArray<Note>& objNote, const Staff& objStaff) {
    return RoundHalfEven(objStaff.Top + PixelsToTwips(objStaff.LineTop) + 60.0 * objStaff.LineSpace -
                         symbols::kHeadCentreY - PixelsToTwips(objNote(0).NoteTop));
}

bool WholeLines(double distance) { return std::fmod(distance, kLineToLine) == 0; }

// Below the staff the stem points up; a note on the first space below has no
// leger line of its own. The leger lines go on the stem's side, toward the
// staff, whatever a turned stem left before.
void SetBelowStaff(Note& n, int d) {
    n.StemDirection = -1;
    n.ReverseLeger = false;
    n.LegerLines = -Int((d - n.Top) / kLineToLine);
    if (WholeLines(d - n.Top)) {
        n.LineNote = true;
    } else {
        n.LineNote = false;
        n.LegerLines -= 1;
        if (n.LegerLines > 0) n.Top -= 15;
    }
}

// Above the staff the stem points down, the leger lines on its side.
void SetAboveStaff(Note& n, int d) {
    n.StemDirection = 0;
    n.ReverseLeger = false;
    n.LegerLines = Int((d - n.Top) / kLineToLine) - 4;
    if (WholeLines(d - n.Top)) {
        n.LineNote = true;
    } else {
        n.LineNote = false;
        if (n.LegerLines > 0) n.Top += 15;
    }
}

// The step grid's offset from a bottom-line Top d, taken in 0..74 also for a
// staff standing so high that d is negative: with a negative offset the
// floor below would lift a note that already stands on its step by one step.
int GridOffset(int d) {
    int F = Mod(d, 75);
    if (F < 0) F += 75;
    return F;
}

// A note at `top` floored onto the step grid (offset F), with the stem and
// leger lines of its step beyond the staff whose bottom-line Top is d.
void SnapOntoGrid(Note& n, double top, int d, int F) {
    n.Top = kStep * Int(top / kStep) + F;
    if (n.Top > d) {
        SetBelowStaff(n, d);
    } else if (kStep * Int((d - F - n.Top + PixelsToTwips(n.NoteTop)) / kStep) >= 600) {
        SetAboveStaff(n, d);
    } else {
        n.LegerLines = 0;
    }
}

void PlacePreviewLine(Line& l, double y, double left) {
    l.Y1 = y;
    l.Y2 = y;
    l.X1 = left - 100;
    l.X2 = left + 200;
    l.ZOrder(0);
}

// How many preview lines a pointer `beyond` twips outside the staff asks for:
// the leger lines of the step a press there puts the note on (the first
// space outside the staff has none).
int PreviewLinesFor(double beyond) { return RoundHalfEven(beyond / kStep) / 2; }

enum class BoxHeight { Head, Whole };

int NoteUnderPoint(int Index, const ControlArray<Note>& objNote, double X, double Y, bool& fFound, bool fAnyNote,
                   BoxHeight height, int result) {
    fFound = false;
    if (!objNote.IsLoaded(Index)) return result;
    const Note& at = objNote(Index);
    const HitPoint p{RoundHalfEven(RoundHalfEven(X) + at.Left.v()), RoundHalfEven(RoundHalfEven(Y) + at.Top.v())};
    for (int e = 1; e <= objNote.UBound(); ++e) {
        if (!objNote.IsLoaded(e)) continue;
        if (!fAnyNote && (e >= SymbolTable::kRows || !g.SymbolInUse(e, kNoteColumn))) continue;
        const Note& n = objNote(e);
        double h = n.Left + PixelsToTwips(n.NoteLeft);
        if (n.MirroredNoteHead) h += 225 * n.MirrorSide();
        HitRect box{RoundHalfEven(h + 20), 0, RoundHalfEven(h + 170), 0};
        if (height == BoxHeight::Head) {
            const double headTop = n.Top + PixelsToTwips(n.NoteTop);
            box.Top = RoundHalfEven(headTop + 640);
            box.Bottom = RoundHalfEven(headTop + 800);
        } else {
            box.Top = RoundHalfEven(n.Top);
            box.Bottom = RoundHalfEven(n.Top + n.Height);
        }
        if (PointInRect(box, p)) {
            fFound = true;
            result = e;
        }
    }
    return result;
}

}  // namespace

int NoteMouseMove(LessonFrame& frm, int Index, double X, double Y, ControlArray<Note>& objNote,
                  const Staff& objStaff) {
    const int d = BottomLineTop(objNote, objStaff);
    const int F = GridOffset(d);
    Note& n = objNote(Index);
    if (!frm.EraserMode() && g.fMouseIsDown) {
        n.Left = n.Left + X - frm.nGrabX;
        SnapOntoGrid(n, n.Top + Y - frm.nGrabY, d, F);
    }
    // A 15-twip nudge beyond the staff still rounds to the snapped step.
    return RoundHalfEven((d - n.Top) / kStep);
}

int SettleNote(Note& n, const ControlArray<Note>& objNote, const Staff& objStaff) {
    const int d = BottomLineTop(objNote, objStaff);
    SnapOntoGrid(n, n.Top, d, GridOffset(d));
    return RoundHalfEven((d - n.Top) / kStep);
}

void TurnStem(Note& n, int direction) {
    if (n.StemDirection == direction) return;
    n.StemDirection = direction;
    n.ReverseLeger = !n.ReverseLeger.v();
}

int StemAwayFromMiddleLine(int step) { return step >= kMiddleLineStep ? 0 : -1; }

int NearestStepHeight(const Staff& objStaff, double nY) {
    const double topLine = PixelsToTwips(objStaff.LineTop);
    return RoundHalfEven(topLine + kStep * RoundHalfEven((nY - topLine) / kStep));
}

bool StepWithinPressReach(const Staff& objStaff, double nY) {
    if (objStaff.PressReach <= 0) return true;
    const double topLine = PixelsToTwips(objStaff.LineTop);
    const double bottomLine = topLine + PixelsToTwips((objStaff.LineCount - 1) * objStaff.LineSpace);
    // The space past the last leger line of the reach: half a line space on.
    const double lastSpace = PixelsToTwips((objStaff.PressReach + 0.5) * objStaff.LineSpace);
    const int step = NearestStepHeight(objStaff, nY);
    return step >= topLine - lastSpace && step <= bottomLine + lastSpace;
}

int StepTop(const Control& objCtl, int nStep) { return RoundHalfEven(objCtl.Top + (3 - nStep) * kStep); }

QString AdjustNoteToStaff(LessonFrame& frm, const tq::Clef& objClef, int nNote, const Staff& objStaff) {
    const double tenorPlace = objStaff.Top + PixelsToTwips(objStaff.LineTop) - 570;
    const bool atTenorPlace = objClef.Top.v() == tenorPlace;
    if (CurrentCanvasRules().tenorClefNamedInInstruction) {
        const QString text = frm.InstructionText();
        frm.fTenorClef = atTenorPlace && text.contains(QLatin1String("tenor"), Qt::CaseInsensitive);
    } else {
        frm.fTenorClef = atTenorPlace;
    }
    return LetterNameAtStep(objClef.Clef, frm.fTenorClef, nNote);
}

QString LetterFromNote(LessonFrame& frm, int nNoteIndex, ControlArray<Note>& objNote, const tq::Clef& objClef,
                       const Staff& objStaff) {
    g.fMouseIsDown = true;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    const int step = NoteMouseMove(frm, nNoteIndex, 0, 0, objNote, objStaff);
    const QString letter = AdjustNoteToStaff(frm, objClef, step, objStaff);
    g.fMouseIsDown = false;
    return letter;
}

namespace {

// The step grid of the letter-name staff: step 0 (the bottom line) at Top 1125.
constexpr double kLetterStaffBottom = 1125;

}  // namespace

void AdjustNoteToStaff1(LessonFrame& frm, const tq::Clef& objClef, Note& nNote, const ControlArrayBase& objLetter,
                        int nOffset) {
    AlignNoteToLetter(nNote, objLetter, nOffset);
    const int s = Int((kLetterStaffBottom - nNote.Top) / kStep);
    nNote.Top = kLetterStaffBottom - kStep * s;
    if (s >= 10) {
        nNote.StemDirection = 0;
        nNote.LegerLines = Int(s / 2.0) - 4;
        nNote.LineNote = s % 2 == 0;
    } else if (s <= -2) {
        nNote.LegerLines = -Int(s / 2.0);
        if (s % 2 == 0) {
            nNote.LineNote = true;
        } else {
            nNote.LineNote = false;
            nNote.LegerLines -= 1;
        }
    } else {
        nNote.LegerLines = 0;
    }
    QString letter;
    switch (CurrentCanvasRules().placedNoteLetter) {
        case PlacedNoteLetter::None:
            break;
        case PlacedNoteLetter::AltoOrTenor:
            letter = LetterNameAtStep(clefC, frm.fTenorClef, s);
            break;
        case PlacedNoteLetter::TrebleOrBass:
            if (objClef.Clef == clefTreble || objClef.Clef == clefBass) letter = LetterNameAtStep(objClef.Clef, false, s);
            break;
    }
    if (!letter.isEmpty()) nNote.Tag = letter;
}

void AlignNoteToLetter(Note& objNote, const ControlArrayBase& objLetter, int nOffset) {
    for (int i = 1; i <= objLetter.UBound(); ++i) {
        if (!objLetter.IsLoaded(i)) continue;
        const Control& tile = objLetter.Element(i);
        if (tile.Left - 60 < objNote.Left && objNote.Left < tile.Left + tile.Width + 60)
            objNote.Left = tile.Left + nOffset;
    }
}

void ShowLegerLines(double X, double Y, ControlArray<Line>& objLeger, const Staff& objStaff) {
    const double top = PixelsToTwips(objStaff.LineTop);
    const double bottom = top + 60.0 * objStaff.LineSpace;
    const int u = objLeger.UBound();
    const double left = objStaff.Left + X;
    // Past the leger lines a press writes on, the previews show no place.
    if ((Y > bottom || Y < top) && StepWithinPressReach(objStaff, Y)) {
        const bool below = Y > bottom;
        const int n = PreviewLinesFor(below ? Y - bottom : top - Y);
        const int limit = n > u ? 10 : n;
        for (int e = 1; e <= u; ++e) {
            if (!objLeger.IsLoaded(e)) continue;
            Line& l = objLeger(e);
            PlacePreviewLine(l, below ? objStaff.Top + bottom + kLineToLine * e : objStaff.Top + top - kLineToLine * e,
                             left);
            l.Visible = e <= limit;
        }
        return;
    }
    for (int e = 1; e <= u; ++e)
        if (objLeger.IsLoaded(e)) objLeger(e).Visible = false;
}

int NoteHeadAt(int Index, const ControlArray<Note>& objNote, double X, double Y, bool& fFound, bool fAnyNote) {
    return NoteUnderPoint(Index, objNote, X, Y, fFound, fAnyNote, BoxHeight::Head, Index);
}

int NoteAt(int Index, const ControlArray<Note>& objNote, double X, double Y, bool& fFound, bool fAnyNote) {
    return NoteUnderPoint(Index, objNote, X, Y, fFound, fAnyNote, BoxHeight::Whole, 0);
}

int FindSameColumn(const Control& objCtl, const ControlArrayBase& objArray) {
    for (int i = 1; i <= objArray.UBound(); ++i) {
        if (!objArray.IsLoaded(i)) continue;
        const Control& c = objArray.Element(i);
        if (c.Tag.v() == objCtl.Tag.v() && c.Left.v() == objCtl.Left.v()) return i;
    }
    return 0;
}

}  // namespace tq
