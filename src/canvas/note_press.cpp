// The press on a note of NoteSymbol: what a press does and the options with
// which the palette tools apply are the lesson's (CanvasRules::notePress,
// noteTools).
#include <QStatusBar>
#include <cmath>
#include <map>

#include "canvas/adding_symbols.h"
#include "canvas/beam_selection.h"
#include "canvas/canvas_rules.h"
#include "canvas/chord_placement.h"
#include "canvas/drag_drop.h"
#include "canvas/head_zones.h"
#include "canvas/hit_tests.h"
#include "canvas/note_handlers.h"
#include "canvas/note_press.h"
#include "canvas/note_pitch.h"
#include "canvas/note_tools.h"
#include "canvas/phrase_arches.h"
#include "canvas/press_routing.h"
#include "canvas/press_words.h"
#include "canvas/sign_handlers.h"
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
#include "theory/rhythm.h"

namespace tq {

namespace {

using P = PaletteId;

// Note palette.
constexpr int kLastNoteButton = 16;
// Accidental palette.
// Rest palette.
constexpr int kRestErase = 1;
constexpr int kRestDot = 11;
constexpr double kDottedRestWidth = 350;
// A note placed through a given note stands this far left of the pointer,
// under the same rules as a press on the staff.
constexpr double kThroughNoteLeft = 260;

// How far round a head and either side of a stem a press still takes the
// note, in twips.
constexpr double kHeadGrip = 15;
constexpr double kStemGrip = 30;

// The written note whose head or stem the pointer (X, Y inside note Index)
// is on, the one whose head's centre is nearest where two are; 0 where it is
// on none. Only these take the press: the rest of a note's control, the
// column above or below its head, is where a scale's next note is aimed.
int HeadOrStemUnder(LessonFrame& frm, int Index, double X, double Y) {
    const Note& under = frm.NoteSymbol(Index);
    const QPointF p(under.Left + X, under.Top + Y);
    int found = 0;
    double nearest = 0;
    for (int e : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(e)) continue;
        const Note& n = frm.NoteSymbol(e);
        const QRectF head = n.HeadRect();
        bool on = head.adjusted(-kHeadGrip, -kHeadGrip, kHeadGrip, kHeadGrip).contains(p);
        if (const std::optional<double> tip = n.StemTipY(); tip && !on) {
            const double from = head.center().y();
            const QRectF stem(n.StemPosition() - kStemGrip, std::min(from, *tip), 2 * kStemGrip, std::abs(*tip - from));
            on = stem.contains(p);
        }
        const QPointF d = head.center() - p;
        const double distance = std::hypot(d.x(), d.y());
        if (on && (found == 0 || distance < nearest)) {
            found = e;
            nearest = distance;
        }
    }
    return found;
}

bool OnAHeadOrStem(LessonFrame& frm, int Index, double X, double Y) { return HeadOrStemUnder(frm, Index, X, Y) != 0; }

// The lessons whose press on a note's head writes the pressed sign into that
// note, and whose other presses with a sign go to the staff.
bool SignsGoOnNotes(NotePressKind kind) {
    return kind == NotePressKind::Tool || kind == NotePressKind::ChordOrKeySign || kind == NotePressKind::ChordNote;
}

// The interval lessons, whose note presses aim a sign themselves (at the
// student's notes, with the given notes an interval is written on beside
// them).
bool IntervalSignsGoOnNotes() {
    const CanvasRules& rules = CurrentCanvasRules();
    return rules.notePress.press == NotePressKind::IntervalPair ||
           rules.notePress.press == NotePressKind::IntervalOnGiven || rules.secondNotes == SecondNoteKind::GivenNotes;
}

bool AccidentalToolPressed(LessonFrame& frm) {
    return PressedTool(frm, P::Accidentals, kFirstAccidentalButton, kLastAccidentalButton) != 0;
}

// With an accidental tool in force, in a lesson whose notes take signs: the
// written note whose head, or the place before it where its sign stands,
// holds the point of the lesson frame; 0 when none does.
int NoteTakingSign(LessonFrame& frm, QPointF point) {
    if (!SignsGoOnNotes(CurrentCanvasRules().notePress.press) || !AccidentalToolPressed(frm)) return 0;
    return NoteAimedAt(frm.NoteSymbol, InUseIndexes(frm.NoteSymbol, kNoteColumn), point, Aim::HeadOrSign);
}

// The middle of a note's head, inside its control.
QPointF HeadCentreIn(const Note& note) { return note.HeadRect().center() - QPointF(note.Left, note.Top); }

// A note control reaches well right of its head and far above and below it:
// with a note value chosen, a press there, clear of every head and stem,
// means a new note on the staff; a sign pressed before a head means that
// note.
bool NewNoteBesideHeads(LessonFrame& frm, int Index, double X, double Y) {
    if (PressedTool(frm, P::Notes, kNoteWholeButton, kNoteThirtySecondthButton) == 0) return false;
    const Note& pressed = frm.NoteSymbol(Index);
    if (NoteTakingSign(frm, {pressed.Left + X, pressed.Top + Y})) return false;
    return !OnAHeadOrStem(frm, Index, X, Y);
}

// In a lesson whose value presses off the heads belong to the staff, with a
// note value chosen: the note whose head or stem the pointer (X, Y inside
// note Index) is on, which takes the press wherever the boxes lie (Index,
// X and Y are moved to it), or 0: the press is the staff's. A note's box
// begins just past the flag of the note before, and reaches over the place
// where the next note is aimed. -1 elsewhere: the press is note Index's.
int ValueTakerUnder(LessonFrame& frm, int& Index, double& X, double& Y) {
    if (!CurrentCanvasRules().notePress.valueOffHeadsToStaff || frm.EraserMode() ||
        PressedTool(frm, P::Notes, kNoteWholeButton, kNoteThirtySecondthButton) == 0)
        return -1;
    const int J = HeadOrStemUnder(frm, Index, X, Y);
    if (J != 0 && J != Index) {
        X += frm.NoteSymbol(Index).Left - frm.NoteSymbol(J).Left;
        Y += frm.NoteSymbol(Index).Top - frm.NoteSymbol(J).Top;
        Index = J;
    }
    return J;
}

void IntervalOnGiven(LessonFrame& frm, int Index, double X, double Y) {
    const int J = NoteInUse(frm, Index) ? FindSameColumn(frm.NoteSymbol(Index), frm.NoteSymbol2) : 0;
    WriteOnGiven(frm, Index, X, Y, J);
}

// A note's box reaches past its own bar, over the clef or the next bar: a
// press there with a note value is a press on the staff under the pointer,
// which writes what that staff takes (nothing on the clef's), never a note
// in the pressed note's column.
bool OffItsOwnStaff(LessonFrame& frm, int Index, double X, double Y) {
    return StaffUnder(frm, Index, X, Y) != StaffOfNote(frm, Index);
}

void ChordOrKeySign(LessonFrame& frm, const NotePressRule& row, int Index, double X, double Y) {
    bool hit = false;
    NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit);
    const int S = StaffUnder(frm, Index, X, Y);
    if (AnyButtonPressed(frm, P::Accidentals, kFirstAccidentalButton, kLastAccidentalButton) && !hit) {
        // Beside the notes an accidental tool means the staff's key signature.
        if (row.keySignStaves.Holds(S, frm.nGivenStaves) && frm.StaffLines.IsLoaded(S))
            AddSelectedSymbol(frm, S, RoundHalfEven(frm.NoteSymbol(Index).Top + Y - frm.StaffLines(S).Top), 1, 150,
                              600, kMaskKeySignature, -400, {.fNearestStep = true});
        return;
    }
    if (!hit && PressedTool(frm, P::Notes, kNoteWholeButton, kNoteDoubleWholeButton) != 0 &&
        OffItsOwnStaff(frm, Index, X, Y)) {
        // The notes of a grand staff reach far over the other staff: there,
        // on a note of the staff under the pointer, the press is that note's,
        // as it is where no note of the other staff lies over it.
        if (const int under = NoteOfStaffUnder(frm, Index, X, Y, S)) {
            const Note& pressed = frm.NoteSymbol(Index);
            const Note& own = frm.NoteSymbol(under);
            ChordOrKeySign(frm, row, under, pressed.Left + X - own.Left, pressed.Top + Y - own.Top);
            return;
        }
        PressStaffUnder(frm, frm.NoteSymbol(Index), X, Y);
        return;
    }
    PlaceChordNote(frm, Index, frm.NoteSymbol, X, Y, frm.StaffLines, 3);
}


// The notes in use in note Index's column (its staff and Left).
int ColumnSize(LessonFrame& frm, int Index) {
    const Note& pressed = frm.NoteSymbol(Index);
    int n = 0;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v() == pressed.Tag.v() &&
            RoundHalfEven(frm.NoteSymbol(i).Left) == RoundHalfEven(pressed.Left))
            ++n;
    return n;
}

// Just above a staff's top line a note of the staff above may reach down
// over the pointer. Where the staff under the pointer is not the pressed
// note's, the press becomes one on that staff's note of the same column, if
// it has one (Index, X and Y are changed to it), so the chord it joins, and
// its refusal once full, are that staff's.
void PressOnNoteOfStaffUnder(LessonFrame& frm, int& Index, double& X, double& Y) {
    const Note& pressed = frm.NoteSymbol(Index);
    const int S = StaffUnder(frm, Index, X, Y);
    if (S == 0) return;
    const QString tag = QString::number(S);
    if (pressed.Tag.v() == tag) return;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(i)) continue;
        const Note& n = frm.NoteSymbol(i);
        if (n.Tag.v() != tag || RoundHalfEven(n.Left) != RoundHalfEven(pressed.Left)) continue;
        X += pressed.Left - n.Left;
        Y += pressed.Top - n.Top;
        Index = i;
        return;
    }
}

// Where rows of chords stand close, three leger lines below one row's chord
// lie as near the next row's staff, and the pointer may be over either
// row's notes. Of the chords of the pressed column whose staff has the
// pointer within three leger lines, a value press goes to the one the
// student is writing (a note written and room for another), else to one
// with room, before the chord of the staff under the pointer: a full chord
// or one not begun never takes a note meant for its neighbour. Index, X and
// Y move to a note of that chord and its staff is returned; 0 where the
// staff under the pointer keeps the press.
int ChordStaffBeingWritten(LessonFrame& frm, const ChordPress& c, int& Index, double& X, double& Y) {
    constexpr int kLegerLinesReached = 3;
    const Note& pressed = frm.NoteSymbol(Index);
    const double y = pressed.Top + Y;
    const int left = RoundHalfEven(pressed.Left);
    struct Chord {
        int note = 0;  // a note of the chord
        int size = 0;
        bool written = false;
    };
    std::map<int, Chord> chords;  // by staff
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(i) || RoundHalfEven(frm.NoteSymbol(i).Left) != left) continue;
        const int s = frm.NoteSymbol(i).Tag.v().toInt();
        if (s < 1 || !frm.StaffLines.IsLoaded(s) || !WithinLegerLinesOf(frm.StaffLines(s), y, kLegerLinesReached))
            continue;
        Chord& chord = chords[s];
        if (chord.note == 0) chord.note = i;
        ++chord.size;
        chord.written = chord.written || i > c.givenNotes;
    }
    const auto rank = [&](const Chord& chord) { return chord.size < c.most ? (chord.written ? 2 : 1) : 0; };
    const int under = StaffUnder(frm, Index, X, Y);
    int best = chords.count(under) ? under : 0;
    for (const auto& [s, chord] : chords)
        if (best == 0 || rank(chord) > rank(chords[best])) best = s;
    if (best == 0 || best == under || rank(chords[best]) == 0) return 0;
    const Note& target = frm.NoteSymbol(chords[best].note);
    X += pressed.Left - target.Left;
    Y += pressed.Top - target.Top;
    Index = chords[best].note;
    return best;
}

void PressChordNote(LessonFrame& frm, const ChordPress& c, int Index, double X, double Y) {
    ChordOptions o{.nGivenNotes = c.givenNotes, .nHeadLeft = c.headLeft, .fAccidentalsOnly = c.accidentalsOnly};
    if (c.triadStaff)
        o.nStaffIndex = Int((Index - 1) / 3.0) + 2;
    else if (const int s = ChordStaffBeingWritten(frm, c, Index, X, Y))
        o.nStaffIndex = s;
    else
        PressOnNoteOfStaffUnder(frm, Index, X, Y);
    // A note value pressed on a chord that has all its notes adds none: the
    // status line says why, where the press would otherwise just do nothing.
    const bool full = !c.accidentalsOnly && !frm.EraserMode() && !AccidentalToolPressed(frm) &&
                      PressedTool(frm, P::Notes, kNoteWholeButton, kNoteDoubleWholeButton) != 0 &&
                      ColumnSize(frm, Index) >= c.most;
    frm.ClearStatusMessage();
    const size_t notes = InUseIndexes(frm.NoteSymbol, kNoteColumn).size();
    PlaceChordNote(frm, Index, frm.NoteSymbol, X, Y, frm.StaffLines, c.most, o);
    if (full && InUseIndexes(frm.NoteSymbol, kNoteColumn).size() == notes)
        RefusePress(frm, ChordIsFull(c.most));
}

// The cadence chords' notes stand tall over the staves around them: a
// press on a note away from its own column is a press on the staff under the
// pointer, which takes a note of the pressed value with the values of the
// staff's press row; a staff without a row takes none.
PassThrough NotesOf(const StaffPressRow& row) {
    return {row.noteLimit, row.noteOffset, kMaskNotes, row.keyOffset, row.spacing};
}

void CadenceChord(LessonFrame& frm, int Index, double X, double Y) {
    // A note or rest at the start of a staff stands where its time signature
    // goes: the signature tool reaches the staff whatever was written first.
    if (TimeToolPressed(frm)) {
        PressStaffUnder(frm, frm.NoteSymbol(Index), X, Y);
        return;
    }
    bool hit = false;
    const int J = NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit);
    const int S = StaffUnder(frm, Index, X, Y);
    if (S != 0 && (StaffOfNote(frm, J) == S || StaffOfNote(frm, Index) == S)) {
        PlaceChordNote(frm, Index, frm.NoteSymbol, X, Y, frm.StaffLines, 3);
    } else if (ButtonPressed(frm, P::Notes, kNoteEraserButton)) {
        EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
    } else if (S == 0 || !frm.StaffLines.IsLoaded(S) ||
               !JoinBarChord(frm, S, frm.NoteSymbol(Index).Left + X, HeightIn(frm, Index, Y, S), kCadenceColumnNotes)) {
        if (const StaffPressRow* row = StaffPressRowFor(frm, S))
            PassThroughTo(frm, Index, Y, S, row->noteLeft, NotesOf(*row));
    }
}

void WriteAccidentalCode(LessonFrame& frm, int Index) {
    Note& note = frm.NoteSymbol(Index);
    if (const int code = PressedAccidentalCode(frm))
        note.AccidentalName = code;
    else if (note.AccidentalName != 0 && ButtonPressed(frm, P::Accidentals, kAccidentalEraseButton))
        note.AccidentalName = 0;
}

void RestTools(LessonFrame& frm, int Index, double X, double Y) {
    Note& note = frm.NoteSymbol(Index);
    if (!note.rest) return;
    // The rest's box reaches well past its ink: a rest value pressed there,
    // beside the rest and not on its ink (a pixel round), is the staff's, so
    // that a rest can be written next to another.
    const QPoint pixel(TwipsToPixels(note.Left + X), TwipsToPixels(note.Top + Y));
    if (PressedTool(frm, P::Rests, kNoteWholeButton, kRestSixtyFourthButton) &&
        !DrawsNear(note, pixel - note.pos(), 1)) {
        PressStaffUnder(frm, note, X, Y);
        return;
    }
    if (ButtonPressed(frm, P::Rests, kRestErase)) {
        EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
    } else if (ButtonPressed(frm, P::Rests, kRestDot)) {
        note.DotsNumberOf = 1;
        note.Width = kDottedRestWidth;
    }
}

void Transposition(LessonFrame& frm, int Index, double X, double Y) {
    Note& note = frm.NoteSymbol(Index);
    const int own = note.Tag.v().toInt();
    if (own > kLastMelodyStaff) {
        const bool eraser = ButtonPressed(frm, P::Notes, kNoteEraserButton);
        // The Eraser takes a beamed note's sign first, then the note out of
        // its beam.
        if (eraser && note.HideFlags && note.AccidentalName == 0 && frm.EraserMode())
            TakeFromBeam(frm.BeamFlag, frm.NoteSymbol, frm.lblAs, note, kCopyBeamColumn);
        if (eraser && !note.HideFlags)
            EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
        else if (!eraser || note.AccidentalName != 0)
            ApplyPaletteToNote(frm, Index, X, Y, frm.StaffLines, frm.NoteSymbol, NoteToolOptionsFor(frm, g.nLesson));
        SelectWithArrow(frm, Index, kCopyBeamColumn);
        return;
    }
    // The given melody is never picked up, changed or erased; only where its
    // note reaches over the copy's staves does a press write there.
    CopyPassThrough(frm, Index, X, Y, StaffUnder(frm, Index, X, Y), kLastMelodyStaff, kThroughNoteLeft);
}

void RhythmTool(LessonFrame& frm, int Index, double X, double Y) {
    // A beamed note takes only the Dot and the Eraser among the tools (its
    // value and stem are its beam's): the Eraser takes it out of its beam
    // and erases it. The Arrow reaches it.
    const bool dot = ButtonPressed(frm, P::Notes, kNoteDotButton);
    if (frm.NoteSymbol(Index).HideFlags && ButtonPressed(frm, P::Notes, kNoteEraserButton) && frm.EraserMode())
        TakeFromBeam(frm.BeamFlag, frm.NoteSymbol, frm.lblAs, frm.NoteSymbol(Index), kBeamColumn);
    if ((!frm.NoteSymbol(Index).HideFlags || dot) && AnyButtonPressed(frm, P::Notes, 1, kLastNoteButton))
        ApplyPaletteToNote(frm, Index, X, Y, frm.StaffLines, frm.NoteSymbol, NoteToolOptionsFor(frm, g.nLesson));
    SelectWithArrow(frm, Index, kBeamColumn);
}

}  // namespace

bool AnyButtonPressed(LessonFrame& frm, PaletteId palette, int first, int last) {
    for (int b = first; b <= last; ++b)
        if (ButtonPressed(frm, palette, b)) return true;
    return false;
}

bool NoteInUse(LessonFrame& frm, int Index) {
    return Index >= 1 && Index < SymbolTable::kRows && frm.NoteSymbol.IsLoaded(Index) &&
           g.SymbolInUse(Index, kNoteColumn);
}

int StaffUnder(LessonFrame& frm, int Index, double X, double Y) {
    return HitTestStaves(X, Y, frm.NoteSymbol(Index), frm.StaffLines);
}

void LetterTilesToFront(LessonFrame& frm) {
    for (int i : InUseIndexes(frm.lblLetter, 1))
        if (frm.lblLetter.IsLoaded(i)) frm.lblLetter(i).ZOrder(0);
}

void WriteOnGiven(LessonFrame& frm, int Index, double X, double Y, int J) {
    if (NoteInUse(frm, Index))
        PlaceIntervalNote(frm, Index, frm.NoteSymbol, frm.NoteSymbol2, X, Y, frm.StaffLines, 1);
    if (J < 1 || !frm.NoteSymbol2.IsLoaded(J)) return;
    Note& given = frm.NoteSymbol2(J);
    if (NoteInUse(frm, Index)) {
        OffsetIntervalNotes(Index, frm.NoteSymbol, J, frm.NoteSymbol2, StepsBetween(given, frm.NoteSymbol(Index)));
    } else {
        given.NoteLeft = 30;
        given.AccidentalOffset = 2;
    }
}

namespace {

NoteOptions PassThroughOptions(LessonFrame& frm, int S, const PassThrough& p) {
    const StaffPressRow* row = StaffPressRowFor(frm, S);
    return {.nSpacing = p.spacing,
            .fNearestStep = true,
            .nBarTicks = row && row->chordFillsBar ? ExerciseBarTicks(frm) : 0};
}

}  // namespace

void PassThroughTo(LessonFrame& frm, int Index, double Y, int S, int firstNoteOffset, const PassThrough& p) {
    if (S < 1 || !frm.StaffLines.IsLoaded(S)) return;
    AddSelectedSymbol(frm, S, RoundHalfEven(frm.NoteSymbol(Index).Top + Y - frm.StaffLines(S).Top), p.noteLimit,
                      p.noteOffset, firstNoteOffset, p.mask, p.keyOffset, PassThroughOptions(frm, S, p));
}

double HeightIn(LessonFrame& frm, int Index, double Y, int S) {
    return RoundHalfEven(frm.NoteSymbol(Index).Top + Y - frm.StaffLines(S).Top);
}

int StaffOfNote(const LessonFrame& frm, int i) {
    return i >= 1 && frm.NoteSymbol.IsLoaded(i) ? frm.NoteSymbol(i).Tag.v().toInt() : 0;
}

int NoteOfStaffUnder(LessonFrame& frm, int Index, double X, double Y, int S) {
    const Note& pressed = frm.NoteSymbol(Index);
    const QPointF p(pressed.Left + X, pressed.Top + Y);
    const QString tag = QString::number(S);
    int found = 0;
    double nearest = 0;
    for (int e : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (e == Index || !frm.NoteSymbol.IsLoaded(e)) continue;
        const Note& n = frm.NoteSymbol(e);
        if (!n.Visible || n.Tag.v() != tag || !QRectF(n.Left, n.Top, n.Width, n.Height).contains(p)) continue;
        const double across = std::abs(n.HeadRect().center().x() - p.x());
        if (found == 0 || across < nearest) {
            found = e;
            nearest = across;
        }
    }
    return found;
}

void CopyPassThrough(LessonFrame& frm, int Index, double X, double Y, int S, int lastGiven, double left) {
    if (S <= lastGiven || !frm.StaffLines.IsLoaded(S)) return;
    const StaffPressRow* row = StaffPressRowFor(frm, S);
    if (!row) return;
    const Note& pressed = frm.NoteSymbol(Index);
    // Any tool but a note value (a key-signature sign, a time signature) is
    // the press of that staff itself, and so is any press on a staff that
    // takes no notes (the clef segment before a row's first bar).
    if (PressedTool(frm, P::Notes, kNoteWholeButton, kNoteThirtySecondthButton) == 0 || !(row->mask & kMaskNotes)) {
        PressStaffUnder(frm, pressed, X, Y);
        return;
    }
    Note& model = frm.NoteSymbol(0);
    model.Left = pressed.Left + X - left;
    AddSelectedSymbol(frm, S, RoundHalfEven(pressed.Top + Y - frm.StaffLines(S).Top), row->noteLimit, row->noteOffset,
                      row->noteLeft, kMaskNotes, row->keyOffset,
                      {.objAlign = &model, .nSpacing = row->spacing, .fValueAdjust = true, .fNearestStep = true});
}

NoteToolOptions NoteToolOptionsFor(LessonFrame& frm, int lesson) {
    const NoteToolRule& rule = CanvasRulesOf(lesson).noteTools;
    NoteToolOptions o;
    if (rule.romanLimit) {
        o.objRoman = &frm.ChordRoman;
        o.nRomanLimit = rule.romanLimit;
        o.nRomanRowStaves = rule.romanRowStaves;
    }
    if (rule.slurLimit) {
        o.objSlur = &frm.PhraseMark;
        o.nSlurLimit = rule.slurLimit;
    }
    o.fCloseGap = rule.closeGap;
    if (rule.beams) {
        o.objBeam = &frm.BeamFlag;
        o.objLabel = &frm.lblAs;
    }
    o.fDotShift = rule.dotShift;
    return o;
}

namespace {

// Whether a press at (X, Y) inside note Index goes through the note to the
// staff under it: a clef tool on a clef's staff, a value off every head and
// stem, a note written beside the heads.
bool PressReachesStaffUnder(LessonFrame& frm, int Index, double X, double Y) {
    if (Index < 1 || !frm.NoteSymbol.IsLoaded(Index)) return false;
    if (ClefPressPassesThrough(frm, frm.NoteSymbol(Index), X, Y)) return true;
    int taker = Index;
    double x = X, y = Y;
    if (ValueTakerUnder(frm, taker, x, y) == 0) return true;
    return CurrentCanvasRules().notePress.press == NotePressKind::Tool && NewNoteBesideHeads(frm, Index, X, Y);
}

}  // namespace

void ShowNotePressPreview(LessonFrame& frm, int Index, double X, double Y) {
    // Where the press goes through to the staff, the leger-line previews
    // follow the pointer as over the staff; on a note's own head or stem
    // they go.
    if (PressReachesStaffUnder(frm, Index, X, Y))
        MoveOverStaffUnder(frm, frm.NoteSymbol(Index), X, Y);
    else
        HideStaffPreviews(frm);
}

bool PhraseMarkFromHeadUnder(LessonFrame& frm, const Control& pressed, double X, double Y) {
    const NoteHeadHandler headPress = CurrentCanvasRules().notePress.headUnderMark;
    if (!headPress || frm.EraserMode()) return false;
    const QPointF p(pressed.Left + X, pressed.Top + Y);
    for (int e = 1; e <= frm.NoteSymbol.UBound(); ++e) {
        if (!frm.NoteSymbol.IsLoaded(e) || !frm.NoteSymbol(e).Visible) continue;
        const QRectF head = frm.NoteSymbol(e).HeadRect();
        if (!head.adjusted(-kHeadGrip, -kHeadGrip, kHeadGrip, kHeadGrip).contains(p)) continue;
        headPress(frm, e);
        return true;
    }
    return false;
}

bool PressSignOntoNote(LessonFrame& frm, double frameX, double frameY) {
    int J = NoteTakingSign(frm, {frameX, frameY});
    if (J == 0 && IntervalSignsGoOnNotes() && AccidentalToolPressed(frm)) {
        // An interval's sign zone reaches left of its notes' controls; one
        // aimed at a given note writes nothing, and says why.
        bool aimed = false;
        const bool given = CurrentCanvasRules().secondNotes == SecondNoteKind::GivenNotes;
        J = NoteTakingSignAt(frm.NoteSymbol, given ? &frm.NoteSymbol2 : nullptr, {frameX, frameY}, &aimed);
        if (aimed && J == 0) {
            RefusePress(frm, GivenNoteTakesNoSign());
            return true;
        }
    }
    if (J == 0) return false;
    const QPointF head = HeadCentreIn(frm.NoteSymbol(J));
    NoteSymbol_MouseDown(frm, J, head.x(), head.y());
    return true;
}

namespace {

// How near the pointer an item's ink must be for the Eraser to take it, in
// pixels (as near as a tool tip answers).
constexpr int kEraserReach = 2;

// A note's control reaches far round its head and stem, over the slurs and
// numerals beside it. The Eraser takes the item drawn under the pointer:
// where the note draws nothing there and another item does, that item takes
// the press. Whether it did.
//
// Another note is never that item: the press came here through the ink
// router, which has already chosen among the notes drawn under the pointer
// (the nearer centre where two draw there). Handing the press to a note
// would send it through the router again, which chooses this note again:
// the two rules disagree where heads, signs and leger lines of a close
// chord crowd one another, and the press went back and forth until the
// stack ran out. For the same reason an item that hands the press back here
// is not asked again.
bool EraseItemDrawnUnder(LessonFrame& frm, int Index, double X, double Y) {
    static bool handing = false;
    if (handing) return false;
    Note& note = frm.NoteSymbol(Index);
    // On the note's own ink the press is the note's, the inside of a hollow
    // head included: there an item behind the note that draws within reach
    // (a bar line, a clef, a tile, an answer line) would take the press and
    // leave the note where it is for good.
    if (NoteCandidate(note).inkAt({note.Left + X, note.Top + Y})) return false;
    Control* drawn = ControlDrawnAt(note, X, Y, kEraserReach);
    if (!drawn || drawn == &note || ExactlyA<Staff>(drawn) || ExactlyA<Note>(drawn) || !drawn->onMouseDown)
        return false;
    struct Handing {
        Handing() { handing = true; }
        ~Handing() { handing = false; }
    } const during;
    drawn->onMouseDown(vbLeftButton, 0, RoundHalfEven(note.Left + X - drawn->Left),
                       RoundHalfEven(note.Top + Y - drawn->Top));
    return true;
}

// With numeral I or V a press off the note's head and stem labels the note
// under which it lands, on the staff the press is nearest.
bool LabelsNoteUnder(LessonFrame& frm, int Index, double X, double Y) {
    if (OnAHeadOrStem(frm, Index, X, Y)) return false;
    const Note& note = frm.NoteSymbol(Index);
    return LabelNoteNearPress(frm, note.Left + X, note.Top + Y, frm.StaffLines, frm.NoteSymbol,
                              NoteToolOptionsFor(frm, g.nLesson));
}

}  // namespace

void NoteSymbol_MouseDown(LessonFrame& frm, int Index, double X, double Y) {
    const NotePressRule& row = CurrentCanvasRules().notePress;
    const AfterNotePress after{frm};
    // A template raises no events; a note unloaded under the pointer is gone.
    if ((row.press == NotePressKind::None && !row.own) || Index < 1 || !frm.NoteSymbol.IsLoaded(Index)) return;
    if (frm.EraserMode() && EraseItemDrawnUnder(frm, Index, X, Y)) return;
    // A note takes no clef: with a clef tool, a bar that writes its row's
    // clef takes the press, on the note's ink too, and so does a written
    // clef the note's box lies over.
    if (ClefPressPassesThrough(frm, frm.NoteSymbol(Index), X, Y)) {
        PressStaffUnder(frm, frm.NoteSymbol(Index), X, Y);
        return;
    }
    // A sign goes to the note whose head, or the place before it, the
    // pointer is at, as a press on that head; clear of every note it is the
    // staff's (a key-signature sign where the lesson takes one).
    const Note& pressed = frm.NoteSymbol(Index);
    if (const int J = NoteTakingSign(frm, {pressed.Left + X, pressed.Top + Y})) {
        const QPointF head = HeadCentreIn(frm.NoteSymbol(J));
        Index = J;
        X = head.x();
        Y = head.y();
    } else if (SignsGoOnNotes(row.press) && row.press != NotePressKind::ChordOrKeySign &&
               AccidentalToolPressed(frm)) {
        PressStaffUnder(frm, pressed, X, Y);
        return;
    }
    // With a note value, only a written note's head or stem takes the press
    // (that note's, wherever the boxes lie); elsewhere it is the staff's.
    if (ValueTakerUnder(frm, Index, X, Y) == 0) {
        PressStaffUnder(frm, frm.NoteSymbol(Index), X, Y);
        return;
    }
    if (row.own) {
        row.own(frm, Index, X, Y);
        return;
    }
    switch (row.press) {
        case NotePressKind::None:
            return;
        case NotePressKind::PickUp:
            SymbolMouseDown(frm, Index, X, Y, frm.NoteSymbol, kNoteColumn);
            return;
        case NotePressKind::Tool:
            if (LabelsNoteUnder(frm, Index, X, Y)) return;
            if (NewNoteBesideHeads(frm, Index, X, Y))
                PressStaffUnder(frm, frm.NoteSymbol(Index), X, Y);
            else
                ApplyPaletteToNote(frm, Index, X, Y, frm.StaffLines, frm.NoteSymbol,
                                   NoteToolOptionsFor(frm, g.nLesson));
            return;
        case NotePressKind::AccidentalCode:
            WriteAccidentalCode(frm, Index);
            return;
        case NotePressKind::IntervalOnGiven:
            IntervalOnGiven(frm, Index, X, Y);
            return;
        case NotePressKind::IntervalPair:
            PlaceIntervalNote(frm, Index, frm.NoteSymbol, frm.NoteSymbol, X, Y, frm.StaffLines, 2);
            LetterTilesToFront(frm);
            return;
        case NotePressKind::ChordOrKeySign:
            ChordOrKeySign(frm, row, Index, X, Y);
            return;
        case NotePressKind::ChordNote:
            PressChordNote(frm, row.chord, Index, X, Y);
            return;
        case NotePressKind::RhythmTool:
            RhythmTool(frm, Index, X, Y);
            return;
        case NotePressKind::RestTools:
            RestTools(frm, Index, X, Y);
            return;
        case NotePressKind::Transposition:
            Transposition(frm, Index, X, Y);
            return;
        case NotePressKind::CadenceChord:
            CadenceChord(frm, Index, X, Y);
            return;
    }
}

void WireNoteHandlers(LessonFrame& frm) {
    // A sign, a value or a note written, moved or erased under a slur moves
    // the slurs of its staff.
    frm.NoteSymbol.MouseDown = [&frm](int i, int, int, double x, double y) {
        NoteSymbol_MouseDown(frm, i, x, y);
        ArchPhraseMarks(frm);
    };
    // A press that took a phrase mark by its end drags that end.
    const auto inFrame = [&frm](int i, double x, double y) {
        return frm.NoteSymbol.IsLoaded(i) ? QPointF(frm.NoteSymbol(i).Left + x, frm.NoteSymbol(i).Top + y)
                                          : QPointF(x, y);
    };
    frm.NoteSymbol.MouseMove = [&frm, inFrame](int i, int, int, double x, double y) {
        if (!MoveTakenPhraseMark(frm, inFrame(i, x, y))) NoteSymbol_MouseMove(frm, i, x, y);
    };
    frm.NoteSymbol.MouseUp = [&frm, inFrame](int i, int, int, double x, double y) {
        if (!ReleaseTakenPhraseMark(frm, inFrame(i, x, y))) NoteSymbol_MouseUp(frm, i, x, y);
        ArchPhraseMarks(frm);
    };
    frm.NoteSymbol2.MouseDown = [&frm](int i, int, int, double x, double y) { NoteSymbol2_MouseDown(frm, i, x, y); };
    frm.NoteSymbol2.MouseMove = [&frm](int i, int, int, double x, double y) { NoteSymbol2_MouseMove(frm, i, x, y); };
    frm.NoteSymbol2.MouseUp = [&frm](int i, int, int, double x, double y) { NoteSymbol2_MouseUp(frm, i, x, y); };
    WireBeamSelection(frm);
    // A bar's notes written close, and a unison's heads, lie in each other's
    // boxes: the mouse goes to the note drawn under the pointer, a given
    // note's too.
    RouteMouseByInk({InkRouted(frm.NoteSymbol, NoteCandidate), InkRouted(frm.NoteSymbol2, NoteCandidate)});
}

}  // namespace tq
