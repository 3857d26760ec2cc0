#include "canvas/note_tools.h"

#include <QFontMetrics>
#include <QRectF>

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/drag_drop.h"
#include "canvas/phrase_arches.h"
#include "canvas/press_words.h"
#include "canvas/staff_geometry.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/beams.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/twips.h"

namespace tq {

namespace {

using P = PaletteId;

// Accidental palette buttons and the codes they write, in the order tested.
constexpr std::array<std::pair<int, int>, 7> kAccidentalTools = {{
    {3, 1},  // Sharp
    {4, 2},  // Flat
    {6, 4},  // Double Sharp
    {7, 3},  // Double Flat
    {8, 6},  // Natural Sharp
    {9, 7},  // Natural Flat
    {5, 5},  // Natural
}};

// Note palette.
constexpr int kUpNoteButton = 15;
constexpr int kDownNoteButton = 16;
// Rest palette.
constexpr int kRestDotButton = 11;
// Numeral palette: I .. VII; the note tools react to I and V.
constexpr int kLastNumeralButton = 9;
constexpr int kNumeralI = 3;
constexpr int kNumeralV = 7;

// The white, in twips, between a numeral and the lowest ink of its note.
constexpr double kNumeralClearance = 30;
// The white, in twips, a turned stem keeps from a caption.
constexpr double kStemCaptionClearance = 30;
// A note whose end lies past this tick is not closed up (a guard against
// ends that no staff can reach).
constexpr int kFarthestEnd = 3270000;

QString StaffTag(int nStaffIndex) { return QString::number(nStaffIndex); }

// The index a new slur, numeral or phrase mark of a staff takes: none when
// the staff array holds only its template or the staff has its limit.
template <class T>
bool StaffFull(const ControlArrayBase& objStaff, const ControlArray<T>& arr, int column, int nStaffIndex, int nLimit) {
    return objStaff.UBound() < 1 || static_cast<int>(OnStaff(arr, column, StaffTag(nStaffIndex)).size()) >= nLimit;
}
template <class T>
int SlotOnStaff(const ControlArrayBase& objStaff, const ControlArray<T>& arr, int column, int nStaffIndex,
                int nLimit) {
    return StaffFull(objStaff, arr, column, nStaffIndex, nLimit) ? 0 : FreeSymbolIndex(arr, column);
}

// The gap up to a later note, rounded up to whole pixels.
double GapTo(const tq::Note& note, double L0) {
    return PixelsToTwips(Int((note.Left - L0 + kTwipsPerPixel - 1) / kTwipsPerPixel));
}

// After a note that ended at R0, lasted D0 and stood at L0 was erased from
// the staff `tag`: every later note of the staff moves left by the gap and
// ends D0 earlier; the beams over moved notes follow their stems, and their
// tuplet numbers their beams. Every note of the staff takes part, however
// many there are.
void CloseGap(ControlArray<tq::Note>& objNote, const QString& tag, int R0, int D0, double L0,
              ControlArray<BeamMusic>* objBeam, ControlArray<Label>* objLabel) {
    std::vector<tq::Note*> order = OnStaff(objNote, kNoteColumn, tag);
    OrderByLeft(order);
    double gap = 0;
    for (const tq::Note* note : order) {
        const tq::Note& n = *note;
        if (n.RhythmicOffset > R0 && n.RhythmicOffset < kFarthestEnd) {
            gap = GapTo(n, L0);
            break;
        }
    }
    std::map<int, int> stems;
    for (tq::Note* note : order) {
        tq::Note& n = *note;
        if (!(n.RhythmicOffset > R0)) continue;
        if (gap == 0) gap = GapTo(n, L0);
        n.RhythmicOffset -= D0;
        const int before = n.StemPosition();
        n.Left -= gap;
        stems[before] = n.StemPosition();
    }
    if (objBeam) FollowMovedStems(*objBeam, objLabel, tag, stems);
}

}  // namespace

int PressedAccidentalCode(LessonFrame& frm) {
    for (const auto& [button, code] : kAccidentalTools)
        if (ButtonPressed(frm, P::Accidentals, button)) return code;
    return 0;
}

namespace {

// The text of every caption shown on the lesson frame, in frame twips,
// two white pixels wider all round.
std::vector<QRectF> CaptionZones(LessonFrame& frm) {
    std::vector<QRectF> zones;
    QWidget* frame = frm.fraLesson0;
    if (!frame) return zones;
    for (const Label* label : frame->findChildren<Label*>()) {
        if (!label->isVisibleTo(frame) || label->ShownCaption().isEmpty()) continue;
        const QRect text = QFontMetrics(label->CaptionFont())
                               .boundingRect(label->CaptionRect(), label->CaptionFlags(), label->ShownCaption())
                               .translated(label->mapTo(frame, QPoint(0, 0)));
        zones.push_back(QRectF(PixelsToTwips(text.left()), PixelsToTwips(text.top()), PixelsToTwips(text.width()),
                               PixelsToTwips(text.height()))
                            .adjusted(-kStemCaptionClearance, -kStemCaptionClearance, kStemCaptionClearance,
                                      kStemCaptionClearance));
    }
    return zones;
}

// How many captions the note's ink reaches into, and whether it leaves the
// frame's top or bottom.
std::pair<int, bool> InkOutsideItsRow(const Note& note, const std::vector<QRectF>& captions, double frameHeight) {
    int touched = 0;
    bool outside = false;
    for (const QRectF& ink : note.InkRects()) {
        outside = outside || ink.top() < 0 || ink.bottom() > frameHeight;
        for (const QRectF& zone : captions) touched += ink.intersects(zone) ? 1 : 0;
    }
    return {touched, outside};
}

// A stem turned by the stem tools. A stem turned away from the staff runs a
// long way past a note standing on the leger lines; where it would run into
// a caption beside its row or out of the frame, the note keeps the stem it
// has (toward the staff, as such a note is written) rather than draw across
// the words or be cut off.
void TurnStemWithinItsRow(LessonFrame& frm, Note& note, int direction) {
    if (note.StemDirection == direction) {
        RefusePress(frm, direction == -1 ? QStringLiteral("This stem already points up.")
                                         : QStringLiteral("This stem already points down."));
        return;
    }
    const std::vector<QRectF> captions = CaptionZones(frm);
    const double frameHeight = frm.fraLesson0 ? PixelsToTwips(frm.fraLesson0->height()) : 0;
    const auto before = InkOutsideItsRow(note, captions, frameHeight);
    const int was = note.StemDirection;
    TurnStem(note, direction);
    const auto after = InkOutsideItsRow(note, captions, frameHeight);
    if (frameHeight > 0 && (after.first > before.first || (after.second && !before.second))) {
        TurnStem(note, was);
        RefusePress(frm, QStringLiteral("This stem stays as it is: turned, it would run into the words or off the page."));
    }
}

void ApplyToolToNote(LessonFrame& frm, int Index, double X, double Y, ControlArray<Staff>& objStaff,
                     ControlArray<tq::Note>& objNote, const NoteToolOptions& o) {
    tq::Note& note = objNote(Index);
    const QString tag = note.Tag;
    if (!o.fAnyPalette && !PaletteShown(frm, P::Notes) && !PaletteShown(frm, P::Accidentals)) return;

    if (const int code = PressedAccidentalCode(frm)) {
        note.AccidentalName = code;
        return;
    }
    if (ButtonPressed(frm, P::Notes, kNoteEraserButton) && note.AccidentalName != 0) {
        note.AccidentalName = 0;
        return;
    }
    // A stem tool leaves a beamed note's stem to its beam, and says so on a
    // note drawn without a stem.
    const bool stemTool = ButtonPressed(frm, P::Notes, kUpNoteButton) || ButtonPressed(frm, P::Notes, kDownNoteButton);
    if (stemTool && !note.rest && !note.StemTipY()) {
        RefusePress(frm, QStringLiteral("This note has no stem to turn."));
        return;
    }
    if (ButtonPressed(frm, P::Notes, kUpNoteButton) && !note.HideFlags) {
        TurnStemWithinItsRow(frm, note, -1);
        return;
    }
    if (ButtonPressed(frm, P::Notes, kDownNoteButton) && !note.HideFlags) {
        TurnStemWithinItsRow(frm, note, 0);
        return;
    }
    if (ButtonPressed(frm, P::Roman, kNumeralI) || ButtonPressed(frm, P::Roman, kNumeralV)) {
        if (o.objRoman) AddRomanLabel(frm, tag.toInt(), objStaff, note, *o.objRoman, o.nRomanLimit, o.nRomanRowStaves);
        return;
    }
    const bool upSlur = ButtonPressed(frm, P::Misc, kUpSlurButton);
    if (upSlur || ButtonPressed(frm, P::Misc, kDownSlurButton)) {
        if (o.objSlur) AddSlur(frm, upSlur, tag.toInt(), objStaff, note, *o.objSlur, o.nSlurLimit);
        return;
    }
    if (ButtonPressed(frm, P::Notes, kNoteDotButton) || ButtonPressed(frm, P::Rests, kRestDotButton)) {
        // One dot at most: a second dot changes nothing.
        if (o.fDotShift && note.DotsNumberOf != 1) note.RhythmicOffset += note.noteValue() / 2;
        note.DotsNumberOf = 1;
        return;
    }

    // The note's end moves by the change of its duration.
    note.RhythmicOffset -= note.noteValue();
    for (int b = kNoteWholeButton; b <= kNoteThirtySecondthButton; ++b) {
        if (!ButtonPressed(frm, P::Notes, b)) continue;
        note.Note = b - kNoteWholeButton;
        break;
    }
    note.RhythmicOffset += note.noteValue();
    const int R0 = note.RhythmicOffset;
    const int D0 = note.noteValue();
    const double L0 = note.Left;
    SymbolMouseDown(frm, Index, X, Y, objNote, kNoteColumn);
    frm.SetFramePointer(frm.MousePointer());
    if (frm.EraserMode() && o.fCloseGap) CloseGap(objNote, tag, R0, D0, L0, o.objBeam, o.objLabel);
}

}  // namespace

void ApplyPaletteToNote(LessonFrame& frm, int Index, double X, double Y, ControlArray<Staff>& objStaff,
                        ControlArray<tq::Note>& objNote, const NoteToolOptions& o) {
    if (Index < 1 || !objNote.IsLoaded(Index)) return;
    const int staff = objNote(Index).Tag.v().toInt();
    const std::vector<double> before = NotePlaces(OnStaff(objNote, kNoteColumn, objNote(Index).Tag.v()));
    ApplyToolToNote(frm, Index, X, Y, objStaff, objNote, o);
    // A sign, a dot or a value changes the room the note needs; notes that
    // close up over a bar line lose or keep its room as their places say.
    PlaceRowAgain(frm, objNote, objStaff, staff, before);
}

namespace {

void PlaceNumeralUnderHead(MusicKey& numeral, const tq::Note& objNote) {
    // The numeral's ink stands centred under the head, on a whole pixel,
    // where the sign before the head leaves it room.
    numeral.TextLeft = 0;
    const QRectF text = numeral.InkBox();
    if (text.isNull()) return;
    const double centre = objNote.HeadRect().center().x() - numeral.Left - text.center().x();
    numeral.TextLeft = std::max(0, static_cast<int>(std::lround(centre / kTwipsPerPixel)));
    // A note far below the staff (its head on the leger lines, its stem
    // turned down) reaches into the numerals' row: the numeral goes down
    // until two white pixels part its ink from the note's ink above it, so
    // that a press on the head still finds the note.
    const QRectF placed = numeral.InkBox().translated(numeral.Left, 0);
    std::vector<QRectF> ink = objNote.InkRects();
    if (const QRectF flag = objNote.FlagRect(); !flag.isNull()) ink.push_back(flag);
    double lowest = -1;
    for (const QRectF& r : ink)
        if (r.right() + kNumeralClearance > placed.left() && r.left() - kNumeralClearance < placed.right())
            lowest = std::max(lowest, r.bottom());
    if (lowest < 0) return;
    const double clear = std::ceil((lowest + kNumeralClearance) / kTwipsPerPixel) * kTwipsPerPixel;
    if (numeral.Top + text.top() >= clear) return;
    numeral.Top = std::ceil((clear - text.top()) / kTwipsPerPixel) * kTwipsPerPixel;
    // The text stands on the frame's whole pixels wherever the tile does: a
    // pixel more where that set it higher.
    if (numeral.Top + numeral.InkBox().top() < clear) numeral.Top = numeral.Top + kTwipsPerPixel;
}

}  // namespace

int AddRomanLabel(LessonFrame& frm, int nStaffIndex, const ControlArray<Staff>& objStaff, const tq::Note& objNote,
                  ControlArray<MusicKey>& objRoman, int nLimit, int nRowStaves) {
    const int k = SlotOnStaff(objStaff, objRoman, kRomanColumn, nStaffIndex, nLimit);
    if (k == 0) return 0;
    g.SymbolInUse(k, kRomanColumn) = true;
    MusicKey& numeral = objRoman.Load(k);
    numeral.ZOrder(0);
    // The numeral palette's own clicks place numerals elsewhere; beside the
    // note palette its buttons choose the numeral written here.
    if (PaletteShown(frm, P::Notes)) {
        for (int b = kFirstNumeralButton; b <= kLastNumeralButton; ++b) {
            if (!ButtonPressed(frm, P::Roman, b)) continue;
            numeral.RomanNumber = b - kFirstNumeralButton + 1;
            break;
        }
    }
    numeral.Left = objNote.Left + 140;
    // Each row's numerals stand as far below the first row's as the row's
    // first staff stands below the first staff.
    if (nRowStaves > 0) {
        const int rowStart = (nStaffIndex - 1) / nRowStaves * nRowStaves + 1;
        if (objStaff.IsLoaded(1) && objStaff.IsLoaded(rowStart))
            numeral.Top = objRoman(0).Top + (objStaff(rowStart).Top - objStaff(1).Top);
    }
    PlaceNumeralUnderHead(numeral, objNote);
    numeral.Visible = true;
    numeral.Tag = StaffTag(nStaffIndex);
    return k;
}

namespace {

// How far above the top line or below the bottom line of `staff` a height
// lies; 0 within the lines.
double DistanceFromLines(const Staff& staff, double y) {
    const double top = staff.Top + PixelsToTwips(staff.LineTop);
    const double bottom = top + 4 * PixelsToTwips(staff.LineSpace);
    return y < top ? top - y : y > bottom ? y - bottom : 0;
}

}  // namespace

bool LabelNoteNearPress(LessonFrame& frm, double x, double y, ControlArray<Staff>& objStaff,
                        const ControlArray<tq::Note>& objNote, const NoteToolOptions& o) {
    if (!o.objRoman || !(ButtonPressed(frm, P::Roman, kNumeralI) || ButtonPressed(frm, P::Roman, kNumeralV)))
        return false;
    int nearest = 0;
    for (int s = 1; s <= objStaff.UBound(); ++s) {
        if (!objStaff.IsLoaded(s) || !objStaff(s).Visible) continue;
        if (nearest == 0 || DistanceFromLines(objStaff(s), y) < DistanceFromLines(objStaff(nearest), y)) nearest = s;
    }
    if (nearest == 0) return true;
    const double reach = (*o.objRoman)(0).Width / 2;
    const tq::Note* labelled = nullptr;
    for (const tq::Note* n : OnStaff(objNote, kNoteColumn, StaffTag(nearest))) {
        const double off = std::abs(n->HeadRect().center().x() - x);
        if (off <= reach && (!labelled || off < std::abs(labelled->HeadRect().center().x() - x))) labelled = n;
    }
    if (labelled) AddRomanLabel(frm, nearest, objStaff, *labelled, *o.objRoman, o.nRomanLimit, o.nRomanRowStaves);
    return true;
}

int AddSlur(LessonFrame& frm, bool fAbove, int nStaffIndex, const ControlArray<Staff>& objStaff, const tq::Note& objNote,
            ControlArray<Phrase>& objSlur, int nLimit) {
    const int k = SlotOnStaff(objStaff, objSlur, kPhraseColumn, nStaffIndex, nLimit);
    if (k == 0) return 0;
    g.SymbolInUse(k, kPhraseColumn) = true;
    Phrase& slur = objSlur.Load(k);
    slur.ZOrder(0);
    slur.Left = objNote.Left + PixelsToTwips(objNote.NoteLeft) + 55;
    // The note's end against its own duration: its place among equal notes.
    const bool late = static_cast<double>(objNote.RhythmicOffset) / objNote.noteValue() > 7;
    const double T0 = slur.Top;
    if (fAbove) {
        slur.CurveDirection = -1;
        slur.Top = T0 + objNote.Top - 495 - (late ? 285 : 360);
    } else {
        slur.CurveDirection = 0;
        slur.Top = T0 + objNote.Top - 495 + (late ? 75 : 0);
    }
    slur.HomeTop = slur.Top.v();
    slur.Visible = true;
    slur.Tag = StaffTag(nStaffIndex);
    ArchPhraseMarks(objSlur, &frm.ChordRoman);
    return k;
}

int AddPhraseMark(LessonFrame&, bool fAbove, int nStaffIndex, const ControlArray<Staff>& objStaff,
                  const tq::Note& objNote, ControlArray<Phrase>& objPhrase, int nLimit) {
    if (StaffFull(objStaff, objPhrase, kPhraseColumn, nStaffIndex, nLimit)) return 0;
    const int k = FreeSymbolIndex(objPhrase, kPhraseColumn);
    g.nCurrentCtl = k;
    if (k == 0) return 0;
    g.SymbolInUse(k, kPhraseColumn) = true;
    Phrase& mark = objPhrase.Load(k);
    mark.ZOrder(0);
    mark.Left = objNote.Left + PixelsToTwips(objNote.NoteLeft) + 150;
    mark.CurveDirection = fAbove ? -1 : 0;
    mark.Top = objNote.Top + PixelsToTwips(objNote.NoteTop) + (fAbove ? 400 : 850);
    mark.HomeTop = mark.Top.v();
    mark.Visible = true;
    mark.Tag = StaffTag(nStaffIndex);
    ArchPhraseMarks(objPhrase);
    return k;
}

}  // namespace tq
