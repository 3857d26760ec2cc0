// The router of a staff press and the signs it adds: clefs, key-signature
// signs and time signatures.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "canvas/adding_symbols.h"
#include "canvas/canvas_rules.h"
#include "canvas/drag_drop.h"
#include "canvas/head_zones.h"
#include "canvas/press_words.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "canvas/value_spacing.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/frm_time.h"
#include "palettes/palette_toolbar.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/accidental.h"
#include "symbols/clef.h"

namespace tq {

namespace {

constexpr int kOneClef = 1;
constexpr double kClefStaffStep = 75;  // one line or space
constexpr int kOneTimeSignature = 1;

// Clef palette buttons.
constexpr int kTrebleButton = 1;
constexpr int kBassButton = 2;
constexpr int kCClefButton = 3;

// What a tool group adds.
enum class Adds { KeySign, Clef, Note, Rest };

// The tool groups of the router in the order they are asked: the first
// group with a pressed button decides.
struct ToolGroup {
    PaletteId palette;
    int first, last;  // the group's buttons
    int bit;          // the tool-mask bit that admits it
    Adds adds;
};
constexpr std::array<ToolGroup, 4> kToolGroups = {{
    {PaletteId::Accidentals, kSharpButton, kFlatButton, kMaskKeySignature, Adds::KeySign},
    {PaletteId::Clef, kTrebleButton, kCClefButton, kMaskClefs, Adds::Clef},
    {PaletteId::Notes, 3, 8, kMaskNotes, Adds::Note},
    {PaletteId::Rests, 3, 8, kMaskRests, Adds::Rest},
}};

// Loads the next element of a sign's array on a staff, within the staff's
// limit: flagged, in front, not yet shown.
template <class T>
bool RoomOnStaff(const ControlArray<T>& arr, int column, const QString& tag, int perStaff) {
    return static_cast<int>(OnStaff(arr, column, tag).size()) < perStaff && FreeSymbolIndex(arr, column) != 0;
}
template <class T>
T* LoadOnStaff(ControlArray<T>& arr, int column, const QString& tag, int perStaff) {
    if (!RoomOnStaff(arr, column, tag, perStaff)) return nullptr;
    const int i = FreeSymbolIndex(arr, column);
    g.SymbolInUse(i, column) = true;
    T& e = arr.Load(i);
    e.ZOrder(0);
    return &e;
}

void ShowOnStaff(Control& c, const QString& tag) {
    c.Visible = true;
    c.Tag = tag;
}

// Whether one of buttons first..last is pressed, shown or not.
bool ButtonPressedIn(LessonFrame& frm, PaletteId palette, int first, int last) {
    for (int n = first; n <= last; ++n)
        if (ButtonPressed(frm, palette, n)) return true;
    return false;
}

// The first tool group with a pressed button; null when none has one.
const ToolGroup* ChosenGroup(LessonFrame& frm, const NoteOptions& options) {
    for (const ToolGroup& group : kToolGroups) {
        const bool pressed = options.fAnyPalette && group.adds == Adds::Note
                                 ? ButtonPressedIn(frm, group.palette, group.first, group.last)
                                 : PressedTool(frm, group.palette, group.first, group.last) != 0;
        if (pressed) return &group;
    }
    return nullptr;
}

// Whether a press now would write what `adds` names: the tool chosen writes
// it and the staff's row takes it, outside the erase mode. What the router
// would write is what a preview shows and where a written clef moves.
bool ChosenToolWrites(LessonFrame& frm, Adds adds, int nToolMask, const NoteOptions& options) {
    if (frm.EraserMode()) return false;
    const ToolGroup* group = ChosenGroup(frm, options);
    return group && group->adds == adds && (nToolMask & group->bit);
}

// The ink a key signature starts after: the right end of the clefs' and
// bar lines' ink that stands across the lines of a staff before a place
// (-infinity where none does), and whether that end is a bar line's.
struct StartInk {
    double right = -std::numeric_limits<double>::infinity();
    bool barLine = false;
};

StartInk StartInkBefore(LessonFrame& frm, const Staff& staff, double left) {
    const double top = staff.Top + kTwipsPerPixel * staff.LineTop;
    const double bottom = top + 4 * kTwipsPerPixel * staff.LineSpace;
    StartInk start;
    const auto take = [&](const QRectF& ink, bool barLine) {
        if (ink.left() < left && ink.top() < bottom && ink.bottom() > top && ink.right() > start.right)
            start = {ink.right(), barLine};
    };
    for (int c = 1; c <= frm.ClefSymbol.UBound(); ++c)
        if (frm.ClefSymbol.IsLoaded(c) && frm.ClefSymbol(c).Visible) take(frm.ClefSymbol(c).InkRect(), false);
    for (int b = 1; b <= frm.Bar.UBound(); ++b)
        if (frm.Bar.IsLoaded(b) && frm.Bar(b).Visible)
            for (const QRectF& ink : frm.Bar(b).InkRects()) take(ink, true);
    return start;
}

// The white pixels a key signature keeps after the clef before it, and
// after a bar line: a bar line's thin stroke beside the first sign would
// read as part of it, so the sign stands as far from it as a bar's first
// note does.
constexpr int kSignatureWhiteAfterClef = 2;
constexpr int kSignatureWhiteAfterBarLine = 5;

// A pressed sign or clef goes onto the line or space nearest the press.
double SignPressHeight(LessonFrame& frm, int nStaffIndex, double nY, const NoteOptions& options) {
    const Staff* staff = TargetStaff(frm.StaffLines, nStaffIndex);
    return options.fNearestStep && staff ? NearestStepHeight(*staff, nY) : nY;
}

// Where AddClef puts a clef pressed at `nY` on `staff`; with `onItsLine`
// on the nearest line its kind stands on.
void PutClefAtPress(tq::Clef& clef, const Staff& staff, double nY, bool onItsLine) {
    clef.Left = staff.Left + kClefPressLeft;
    if (onItsLine) nY = ClefLineHeight(staff, clef.Clef, nY);
    // Where a C clef stands decides whether it reads as alto or tenor.
    clef.Top = staff.Top + SnapPressHeight(nY) - kClefReferenceY;
}

// Whether a clef pressed at `nY` (twips inside `staff`) stands on the staff:
// one placed where pressed whose line lies above the top line or below the
// bottom one would stand over the words or the staff beside it.
bool ClefStandsOnTheStaff(const Staff& staff, double nY, bool onItsLine) {
    if (onItsLine) return true;
    const double line = SnapPressHeight(nY);
    return line >= staff.TopLineY() - 1 && line <= staff.BottomLineY() + 1;
}

const QString kClefOffTheStaff =
    QStringLiteral("A clef is written on the staff: press between its top and bottom lines.");

// A key signature's sign stands on the staff: on its lines and spaces,
// from the space under the bottom line to the one over the top line. One
// written further out would read as no key at all, and the signature's
// places would not hold it.
const QString kKeySignOffTheStaff =
    QStringLiteral("A key signature's sign is written on the staff: press on its lines or the spaces next to them.");

bool KeySignStandsOnTheStaff(const Staff& staff, double snapped) {
    // Half a step of slack: a staff's lines need not lie on the step grid.
    const double reach = 1.5 * kClefStaffStep;
    return snapped > staff.TopLineY() - reach && snapped < staff.BottomLineY() + reach;
}

// Where AddClef puts a clef pressed at `nY` on `staff`, and of what kind.
void PlaceClef(LessonFrame& frm, tq::Clef& clef, const Staff& staff, double nY, bool onItsLine) {
    if (PaletteShown(frm, PaletteId::Clef)) {
        if (ButtonPressed(frm, PaletteId::Clef, kTrebleButton))
            clef.Clef = 0;
        else if (ButtonPressed(frm, PaletteId::Clef, kBassButton))
            clef.Clef = 1;
        else
            clef.Clef = 2;
    }
    PutClefAtPress(clef, staff, nY, onItsLine);
}

// The height a clef is pressed at: where it stands on its line, the press
// itself (the line is chosen from where the pointer was, not from the step
// it rounds to, which may lie halfway between two lines); else the step.
double ClefPressHeight(LessonFrame& frm, int nStaffIndex, double nY, const NoteOptions& options) {
    return options.fClefOnItsLine ? nY : SignPressHeight(frm, nStaffIndex, nY, options);
}

// A key signature stands between the clef and the first note. Right of
// where the staff's first written note's sign would stand, a Sharp or Flat
// that reached no note missed one (a head's zone is small beside a chord's
// signs): a sign added to the signature there would spoil the key for a slip
// of the hand. The place the next sign takes is the signature's, however
// near the notes it has come.
//
// This holds in the lessons whose notes take the sign pressed on them, where
// the signature is the sign tools' only other target. Where a sign beside
// the notes means the signature by design (the triads), or where the notes
// make way for the signature as it grows (the cadences, the
// transpositions), the press keeps its meaning.
bool SignsMeantForNotes() {
    const NotePressKind press = CurrentCanvasRules().notePress.press;
    return press == NotePressKind::Tool || press == NotePressKind::ChordNote;
}

bool PastSignatureRoom(LessonFrame& frm, const QString& tag, const Accidental& placed, double pressX) {
    if (!SignsMeantForNotes()) return false;
    const std::vector<tq::Note*> written = OnStaff(frm.NoteSymbol, kNoteColumn, tag);
    const double room = ZonesLeft(std::vector<const tq::Note*>(written.begin(), written.end()));
    const QRectF ink = placed.InkRect();
    const double place = ink.isNull() ? placed.Left + kKeySignatureStep : ink.right() + kHeadZoneGrip;
    return pressX >= room && pressX > place;
}

const QString kSignPastTheSignature = QStringLiteral(
    "Key-signature signs go between the clef and the first note; a note's sign goes on the note's head.");

}  // namespace

double PixelsToClear(double right, double left, int white) {
    const double lastInked = std::floor((right - 1e-6) / kTwipsPerPixel);
    const double firstFree = (lastInked + 1 + white) * kTwipsPerPixel;
    return firstFree > left ? kTwipsPerPixel * std::ceil((firstFree - left) / kTwipsPerPixel) : 0;
}

double KeySignLeft(LessonFrame& frm, const Staff& staff, Accidental& sign, int nKeyOffset, int k) {
    // Where the first sign would stand decides how far the whole signature
    // moves.
    sign.Left = staff.Left + 510 + nKeyOffset;
    const QRectF first = sign.InkRect();
    double shift = 0;
    if (!first.isNull()) {
        const StartInk start = StartInkBefore(frm, staff, first.left());
        shift = PixelsToClear(start.right, first.left(),
                              start.barLine ? kSignatureWhiteAfterBarLine : kSignatureWhiteAfterClef);
    }
    return staff.Left + 510 + nKeyOffset + shift + kKeySignatureStep * k;
}

double SignsInkRight(const std::vector<Accidental*>& signs) {
    double right = -std::numeric_limits<double>::infinity();
    for (const Accidental* sign : signs)
        if (sign->Visible && !sign->InkRect().isNull()) right = std::max(right, sign->InkRect().right());
    return right;
}

double InkBeforeTimeSignature(LessonFrame& frm, const Staff& staff, double x, double signsRight) {
    const double start = StartInkBefore(frm, staff, x).right;
    const double right = std::max(start, signsRight);
    return std::isfinite(right) ? right : staff.Left + PixelsToTwips(staff.LineLeft);
}

void PlaceTimeSignatureOn(LessonFrame& frm, Metre& metre, const Staff& staff,
                          const std::vector<Accidental*>& signs) {
    metre.Left = staff.Left + kMetreStaffLeft + kKeySignatureStep * static_cast<double>(signs.size());
    PlaceFiguresAfter(metre, InkBeforeTimeSignature(frm, staff, metre.Left, SignsInkRight(signs)));
}

int SnapPressHeight(double nY) { return 75 * Int((nY + 15) / 75); }

int ClefLineHeight(const Staff& staff, int kind, double nY) {
    // Lines counted in steps down from the top line: a treble clef curls
    // round the G line, a bass clef's dots stand round the F line, and a C
    // clef centres on the middle line (alto) or the fourth line (tenor).
    static constexpr int kTrebleLine[] = {6};
    static constexpr int kBassLine[] = {2};
    static constexpr int kCLines[] = {4, 2};
    const std::span<const int> lines = kind == clefTreble ? std::span<const int>(kTrebleLine)
                                       : kind == clefBass ? std::span<const int>(kBassLine)
                                                          : std::span<const int>(kCLines);
    const double topLine = PixelsToTwips(staff.LineTop);
    double best = topLine + kClefStaffStep * lines.front();
    for (int k : lines)
        if (std::abs(topLine + kClefStaffStep * k - nY) < std::abs(best - nY)) best = topLine + kClefStaffStep * k;
    return RoundHalfEven(best);
}

const Staff* TargetStaff(const ControlArray<Staff>& objStaff, int nStaffIndex) {
    return nStaffIndex >= 1 && objStaff.IsLoaded(nStaffIndex) ? &objStaff(nStaffIndex) : nullptr;
}

void AddSelectedSymbol(LessonFrame& frm, int nStaffIndex, double nY, int nNoteLimit, int nNoteOffset,
                       int nNoteLeft, int nToolMask, int nKeyOffset, const NoteOptions& options) {
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    if (frm.EraserMode()) return;
    const double signY = SignPressHeight(frm, nStaffIndex, nY, options);
    if (const ToolGroup* chosen = ChosenGroup(frm, options)) {
        const ToolGroup& group = *chosen;
        if (!(nToolMask & group.bit)) return;
        switch (group.adds) {
            case Adds::KeySign:
                AddKeySignatureAccidental(frm, nStaffIndex, signY, frm.StaffLines, frm.KeySign, nKeyOffset,
                                          options.nPressX);
                if (nToolMask & kMaskTimeSignature)
                    PlaceTimeSignature(frm, nStaffIndex, frm.StaffLines, frm.tmMeter, frm.KeySign);
                return;
            case Adds::Clef:
                AddClef(frm, nStaffIndex, ClefPressHeight(frm, nStaffIndex, nY, options), frm.StaffLines,
                        frm.ClefSymbol, options.fClefOnItsLine);
                return;
            case Adds::Note:
                if (const int k = AddNoteSymbol(frm, nStaffIndex, nY, frm.StaffLines, frm.NoteSymbol, nNoteLimit,
                                                nNoteLeft, nNoteOffset, options)) {
                    // Settled on the step grid with its stem and leger lines,
                    // as a drag that does not move would settle it.
                    g.fMouseIsDown = true;
                    const int step = NoteMouseMove(frm, k, 0, 0, frm.NoteSymbol, frm.StaffLines(nStaffIndex));
                    g.fMouseIsDown = false;
                    if (options.fStemAwayFromMiddleLine)
                        frm.NoteSymbol(k).StemDirection = StemAwayFromMiddleLine(step);
                    // Spaced once its stem, and so its flags' side, is known.
                    if (options.fValueSpacing) SpaceStaffByValue(frm, nStaffIndex, nNoteLeft, &frm.NoteSymbol(k));
                    // A row spaced by its signs is spaced once the note's leger
                    // lines are known: the bar line among its places may move
                    // between its neighbours, and the row close up so that a
                    // leger line on its last note still ends on the lines.
                    if (options.fEvenSpacing && options.nSignClearance > 0)
                        PlaceRowAgain(frm, frm.NoteSymbol, frm.StaffLines, nStaffIndex);
                }
                return;
            case Adds::Rest:
                AddRestSymbol(frm, nStaffIndex, frm.StaffLines, frm.NoteSymbol, nNoteLimit, nNoteLeft, nNoteOffset,
                              options);
                return;
        }
        return;
    }
    if (TimeToolPressed(frm) && (nToolMask & kMaskTimeSignature))
        AddTimeSignature(frm, nStaffIndex, nY, frm.StaffLines, frm.tmMeter, frm.KeySign);
}

bool MoveClefAsPressed(LessonFrame& frm, tq::Clef& clef, int nStaffIndex, double nY, int nToolMask,
                       const NoteOptions& options) {
    if (!ChosenToolWrites(frm, Adds::Clef, nToolMask, options)) return false;
    const Staff* staff = TargetStaff(frm.StaffLines, nStaffIndex);
    if (!staff) return false;
    const double height = ClefPressHeight(frm, nStaffIndex, nY, options);
    if (!ClefStandsOnTheStaff(*staff, height, options.fClefOnItsLine)) return false;
    PlaceClef(frm, clef, *staff, height, options.fClefOnItsLine);
    return true;
}

void AddKeySignatureAccidental(LessonFrame& frm, int nStaffIndex, double nY, ControlArray<Staff>& objStaff,
                               ControlArray<Accidental>& objKeySign, int nKeyOffset, std::optional<double> pressX) {
    const Staff* staff = TargetStaff(objStaff, nStaffIndex);
    if (!staff) return;
    if (!KeySignStandsOnTheStaff(*staff, SnapPressHeight(nY))) {
        RefusePress(frm, kKeySignOffTheStaff);
        return;
    }
    const QString tag = QString::number(nStaffIndex);
    const auto k = static_cast<int>(OnStaff(objKeySign, kKeySignColumn, tag).size());
    const int index = FreeSymbolIndex(objKeySign, kKeySignColumn);
    Accidental* sign = LoadOnStaff(objKeySign, kKeySignColumn, tag, kMostKeySigns);
    if (!sign) return;
    sign->RhythmicOffset = k;
    sign->Top = staff->Top + SnapPressHeight(nY) - 290;
    if (PaletteShown(frm, PaletteId::Accidentals) &&
        Palette(frm, PaletteId::Accidentals).Toolbar()->Button(kSharpButton).Enabled) {
        if (ButtonPressed(frm, PaletteId::Accidentals, kSharpButton))
            sign->AccidentalSign = 1;
        else if (ButtonPressed(frm, PaletteId::Accidentals, kFlatButton))
            sign->AccidentalSign = 2;
    }
    sign->Left = KeySignLeft(frm, *staff, *sign, nKeyOffset, k);
    if (pressX && PastSignatureRoom(frm, tag, *sign, *pressX)) {
        objKeySign.Unload(index);
        g.SymbolInUse(index, kKeySignColumn) = false;
        RefusePress(frm, kSignPastTheSignature);
        return;
    }
    ShowOnStaff(*sign, tag);
    KeepBarClearOfSignatures(frm, nStaffIndex);
}

void AddClef(LessonFrame& frm, int nStaffIndex, double nY, ControlArray<Staff>& objStaff,
             ControlArray<tq::Clef>& objClef, bool onItsLine) {
    const Staff* staff = TargetStaff(objStaff, nStaffIndex);
    if (!staff) return;
    if (!ClefStandsOnTheStaff(*staff, nY, onItsLine)) {
        RefusePress(frm, kClefOffTheStaff);
        return;
    }
    const QString tag = QString::number(nStaffIndex);
    tq::Clef* clef = LoadOnStaff(objClef, kClefColumn, tag, kOneClef);
    if (!clef) return;
    PlaceClef(frm, *clef, *staff, nY, onItsLine);
    ShowOnStaff(*clef, tag);
}

void AddTimeSignature(LessonFrame& frm, int nStaffIndex, double, ControlArray<Staff>& objStaff,
                      ControlArray<Metre>& objMeter, ControlArray<Accidental>& objKeySign) {
    const Staff* staff = TargetStaff(objStaff, nStaffIndex);
    if (!staff) return;
    const QString tag = QString::number(nStaffIndex);
    Metre* metre = LoadOnStaff(objMeter, kMetreColumn, tag, kOneTimeSignature);
    if (!metre) return;
    metre->Top = staff->Top + 350;
    if (TimeToolPressed(frm)) {
        frmTime& builder = TimePalette(frm);
        metre->Pulses = builder.GetPulses();
        metre->noteValue = builder.GetNoteValue();
    }
    PlaceTimeSignatureOn(frm, *metre, *staff, OnStaff(objKeySign, kKeySignColumn, tag));
    ShowOnStaff(*metre, tag);
    KeepBarClearOfSignatures(frm, nStaffIndex);
}

}  // namespace tq
