// The press on a note of NoteSymbol: what a press does and the options with
// which the palette tools apply are the lesson's (CanvasRules::notePress,
// noteTools).
#include <QStatusBar>

#include "canvas/adding_symbols.h"
#include "canvas/beam_selection.h"
#include "canvas/canvas_rules.h"
#include "canvas/chord_placement.h"
#include "canvas/drag_drop.h"
#include "canvas/head_zones.h"
#include "canvas/hit_tests.h"
#include "canvas/note_handlers.h"
#include "canvas/note_pitch.h"
#include "canvas/note_tools.h"
#include "canvas/phrase_arches.h"
#include "canvas/sign_handlers.h"
#include "canvas/staff_geometry.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

using P = PaletteId;

// Note palette.
constexpr int kNoteEraser = 1;
constexpr int kNoteDot = 13;
constexpr int kLastValueButton = 11;
constexpr int kLastNoteTool = 14;
constexpr int kUpNote = 15;
constexpr int kDownNote = 16;
constexpr int kLastNoteButton = 16;
// Accidental palette.
constexpr int kAccidentalErase = 1;
constexpr int kFirstAccidental = 3;
constexpr int kLastAccidental = 9;
// Rest palette.
constexpr int kRestErase = 1;
constexpr int kRestDot = 11;
// Miscellaneous palette.
constexpr int kUpSlur = 7;

// The interval lessons' answer staves start here; the staves above hold the
// given notes with the inversion staves.
constexpr int kLastGivenStaff = 15;
constexpr int kPhraseLimit = 5;
constexpr double kDottedRestWidth = 350;
// The staff whose notes the regrouping lesson lets the student change.
const QString kRegroupedStaff = QStringLiteral("2");
// The transposition lessons: the given melody fills staves 1-5, the student's
// copy the staves after them; the copy's beams are flagged in their own
// column.
constexpr int kLastMelodyStaff = 5;
constexpr int kCopyBeamColumn = 6;
// A note placed through a given note stands this far left of the pointer,
// under the same rules as a press on the staff.
constexpr double kThroughNoteLeft = 260;
constexpr int kCopyNoteLimit = 50;
constexpr int kCopyNoteLeft = -160;
constexpr int kCopyKeyOffset = -495;
constexpr int kCopySpacing = 980;

bool AnyPressed(LessonFrame& frm, PaletteId palette, int first, int last) {
    for (int b = first; b <= last; ++b)
        if (ButtonPressed(frm, palette, b)) return true;
    return false;
}

bool NoteInUse(LessonFrame& frm, int Index) {
    return Index >= 1 && Index < SymbolTable::kRows && frm.NoteSymbol.IsLoaded(Index) &&
           g.SymbolInUse(Index, kNoteColumn);
}

// The staff under the pointer (X, Y inside note Index); 0 when none.
int StaffUnder(LessonFrame& frm, int Index, double X, double Y) {
    return HitTestStaves(X, Y, frm.NoteSymbol(Index), frm.StaffLines);
}

// How far round a head and either side of a stem a press still takes the
// note, in twips.
constexpr double kHeadGrip = 15;
constexpr double kStemGrip = 30;

// Whether the pointer (X, Y inside note Index) is on the head or the stem of a
// written note. Only these take the press: the rest of a note's control, the
// column above or below its head, is where a scale's next note is aimed.
bool OnAHeadOrStem(LessonFrame& frm, int Index, double X, double Y) {
    const Note& under = frm.NoteSymbol(Index);
    const QPointF p(under.Left + X, under.Top + Y);
    for (int e : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(e)) continue;
        const Note& n = frm.NoteSymbol(e);
        const QRectF head = n.HeadRect();
        if (head.adjusted(-kHeadGrip, -kHeadGrip, kHeadGrip, kHeadGrip).contains(p)) return true;
        if (const std::optional<double> tip = n.StemTipY()) {
            const double from = head.center().y();
            const QRectF stem(n.StemPosition() - kStemGrip, std::min(from, *tip), 2 * kStemGrip, std::abs(*tip - from));
            if (stem.contains(p)) return true;
        }
    }
    return false;
}

// The lessons whose press on a note's head writes the pressed sign into that
// note, and whose other presses with a sign go to the staff.
bool SignsGoOnNotes(NotePressKind kind) {
    return kind == NotePressKind::Tool || kind == NotePressKind::ChordOrKeySign || kind == NotePressKind::ChordNote;
}

bool AccidentalToolPressed(LessonFrame& frm) {
    return PressedTool(frm, P::Accidentals, kFirstAccidental, kLastAccidental) != 0;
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

// Letter tiles stay in front of the interval notes.
void LetterTilesToFront(LessonFrame& frm) {
    for (int i : InUseIndexes(frm.lblLetter, 1))
        if (frm.lblLetter.IsLoaded(i)) frm.lblLetter(i).ZOrder(0);
}

// The student's note over given note J of NoteSymbol2 (J 0: no given note):
// the tool applies, the two heads are laid apart; once the student's note is
// erased the given note takes its plain places back.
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

void IntervalOnGiven(LessonFrame& frm, int Index, double X, double Y) {
    const int J = NoteInUse(frm, Index) ? FindSameColumn(frm.NoteSymbol(Index), frm.NoteSymbol2) : 0;
    WriteOnGiven(frm, Index, X, Y, J);
}

void IntervalInversion(LessonFrame& frm, int Index, double X, double Y) {
    const int S = StaffUnder(frm, Index, X, Y);
    if (S == 0) return;
    if (S > kLastGivenStaff) {
        PlaceIntervalNote(frm, Index, frm.NoteSymbol, frm.NoteSymbol, X, Y, frm.StaffLines, 2);
    } else if (!ButtonPressed(frm, P::Notes, kNoteWholeButton)) {
        // Staff s holds the given note s - 1 of NoteSymbol2.
        WriteOnGiven(frm, Index, X, Y, frm.NoteSymbol(Index).Tag.v().toInt() - 1);
    }
    LetterTilesToFront(frm);
}

// A phrase mark from note J, framed as the current one. The marks stretch
// over the notes after J, so each takes presses only on its curve: the heads
// it passes stay free to start marks of their own.
void StartPhraseMark(LessonFrame& frm, int J) {
    AddPhraseMark(frm, ButtonPressed(frm, P::Misc, kUpSlur), 1, frm.StaffLines, frm.NoteSymbol(J), frm.PhraseMark,
                  kPhraseLimit);
    if (g.nCurrentCtl < 1 || !frm.PhraseMark.IsLoaded(g.nCurrentCtl)) return;
    Phrase& mark = frm.PhraseMark(g.nCurrentCtl);
    mark.SetPressedOnInkOnly(true);
    FrameControl(frm, mark);
}

void PhraseMarkAt(LessonFrame& frm, int Index, double X, double Y) {
    if (frm.EraserMode()) return;
    const Note& pressed = frm.NoteSymbol(Index);
    if (PressPhraseMarkEndNear(frm, {pressed.Left + X, pressed.Top + Y})) return;
    bool hit = false;
    StartPhraseMark(frm, NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit, true));
}

void ChordOrKeySign(LessonFrame& frm, const NotePressRule& row, int Index, double X, double Y) {
    bool hit = false;
    NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit);
    const int S = StaffUnder(frm, Index, X, Y);
    if (AnyPressed(frm, P::Accidentals, kFirstAccidental, kLastAccidental) && !hit) {
        // Beside the notes an accidental tool means the staff's key signature.
        if (row.keySignStaves.Holds(S, frm.nGivenStaves) && frm.StaffLines.IsLoaded(S))
            AddSelectedSymbol(frm, S, RoundHalfEven(frm.NoteSymbol(Index).Top + Y - frm.StaffLines(S).Top), 1, 150,
                              600, kMaskKeySignature, -400, {.fNearestStep = true});
        return;
    }
    PlaceChordNote(frm, Index, frm.NoteSymbol, X, Y, frm.StaffLines, 3);
}

// How long the status line says why a press added nothing.
constexpr int kRefusalShownMs = 6000;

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

void ChordNote(LessonFrame& frm, const ChordPress& c, int Index, double X, double Y) {
    ChordOptions o{.nGivenNotes = c.givenNotes, .nHeadLeft = c.headLeft, .fAccidentalsOnly = c.accidentalsOnly};
    if (c.triadStaff)
        o.nStaffIndex = Int((Index - 1) / 3.0) + 2;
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
        frm.ShowStatusMessage(
            QStringLiteral("This chord already has %1 notes: erase one to write another.").arg(c.most),
            kRefusalShownMs);
}

// The cadence lessons' notes stand tall over the staves around them: a
// press on a note away from its own column is a press on the staff under
// the pointer, which takes a note of the pressed value placed by its rhythm.
struct PassThrough {
    int noteLimit;
    int noteOffset;
    int mask;
    int keyOffset;
    int spacing;
};
constexpr PassThrough kCadenceChordPassThrough{3, 150, kMaskNotes, -400, 500};
// Lesson 72: beside the melody, and on the answer staves from staff 6.
constexpr PassThrough kMelodyPassThrough{3, 150, kMaskNotes | kMaskKeySignature | kMaskTimeSignature | kMaskRests,
                                         -400, 500};
constexpr PassThrough kMelodyAnswerPassThrough{8, 150, kMelodyPassThrough.mask, -400, 600};
constexpr int kMelodyFirstNoteOffset = -60;
constexpr int kMelodyAnswerFirstNoteOffset = -150;
constexpr int kFirstMelodyAnswerStaff = 6;

// Where the first note of a cadence bar stands: the first bar of a cadence
// (even staves of the upper row, odd ones of the lower row) leaves room for
// the signatures.
int CadenceFirstNoteOffset(int S) {
    const bool upperRow = S <= 8;
    const bool odd = S % 2 != 0;
    return odd == upperRow ? -50 : 650;
}

// A note of the pressed value on staff S at the pointer; no staff, no note.
// A bar whose chords take presses keeps the note inside it.
NoteOptions PassThroughOptions(LessonFrame& frm, int S, const PassThrough& p) {
    const StaffPressRow* row = StaffPressRowFor(frm, S);
    return {.nSpacing = p.spacing,
            .fNearestStep = true,
            .nBarTicks = row && row->chordFillsBar ? ExerciseBarTicks(frm) : 0};
}

void PassThroughTo(LessonFrame& frm, int Index, double Y, int S, int firstNoteOffset, const PassThrough& p) {
    if (S < 1 || !frm.StaffLines.IsLoaded(S)) return;
    AddSelectedSymbol(frm, S, RoundHalfEven(frm.NoteSymbol(Index).Top + Y - frm.StaffLines(S).Top), p.noteLimit,
                      p.noteOffset, firstNoteOffset, p.mask, p.keyOffset, PassThroughOptions(frm, S, p));
}

// The note PassThroughTo would add, made in the preview; false for none.
bool PreviewPassThrough(LessonFrame& frm, int Index, double Y, int S, int firstNoteOffset, const PassThrough& p) {
    if (S < 1 || !frm.StaffLines.IsLoaded(S) || !frm.NotePreview) return false;
    return PreviewSelectedNote(frm, *frm.NotePreview, S,
                               RoundHalfEven(frm.NoteSymbol(Index).Top + Y - frm.StaffLines(S).Top), p.noteLimit,
                               p.noteOffset, firstNoteOffset, p.mask, PassThroughOptions(frm, S, p));
}

// The pointer's height (Y inside note Index) inside staff S.
double HeightIn(LessonFrame& frm, int Index, double Y, int S) {
    return RoundHalfEven(frm.NoteSymbol(Index).Top + Y - frm.StaffLines(S).Top);
}

int StaffOfNote(const LessonFrame& frm, int i) {
    return i >= 1 && frm.NoteSymbol.IsLoaded(i) ? frm.NoteSymbol(i).Tag.v().toInt() : 0;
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
    } else if (ButtonPressed(frm, P::Notes, kNoteEraser)) {
        EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
    } else if (S == 0 || !frm.StaffLines.IsLoaded(S) ||
               !JoinBarChord(frm, S, frm.NoteSymbol(Index).Left + X, HeightIn(frm, Index, Y, S), kCadenceColumnNotes)) {
        PassThroughTo(frm, Index, Y, S, CadenceFirstNoteOffset(S), kCadenceChordPassThrough);
    }
}

// The note a value press on note Index would add in the chord lessons'
// rules above, shown where it would stand.
bool PreviewCadenceChord(LessonFrame& frm, int Index, double X, double Y) {
    if (!frm.NotePreview || TimeToolPressed(frm) || frm.EraserMode() ||
        PressedTool(frm, P::Notes, kNoteWholeButton, kNoteThirtySecondthButton) == 0)
        return false;
    Note& preview = *frm.NotePreview;
    bool hit = false;
    const int J = NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit);
    const int S = StaffUnder(frm, Index, X, Y);
    if (S == 0 || !frm.StaffLines.IsLoaded(S)) return false;
    if (StaffOfNote(frm, J) == S || StaffOfNote(frm, Index) == S)
        return PreviewChordNote(frm, preview, Index, frm.NoteSymbol, X, Y, frm.StaffLines, 3);
    const double frameX = frm.NoteSymbol(Index).Left + X;
    if (BarChordAt(frm, S, frameX).taken)
        return PreviewBarChordNote(frm, preview, S, frameX, HeightIn(frm, Index, Y, S), kCadenceColumnNotes);
    return PreviewPassThrough(frm, Index, Y, S, CadenceFirstNoteOffset(S), kCadenceChordPassThrough);
}

// The note of staff S, other than note Index, whose control holds the
// pointer (X, Y inside note Index); of several, the one whose head is
// nearest across. 0 when none.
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

// Beside a given melody (notes 1..nMelodyNotes) the student writes the
// cadence's chords under its last notes: a press reaches the melody's last
// three notes' staves only at the closing chords of its last bars.
// Whether a press over melody staff S reaches note Index's column: any
// tool that erases or dots does; another only over the staves of the
// melody's last three notes, and there, but for the last note's staff, only
// on a note that closes its bar.
bool MelodyColumnReached(LessonFrame& frm, int Index, int S, bool freeTool) {
    if (freeTool) return true;
    const int n = g.nMelodyNotes;
    const int lastStaff = StaffOfNote(frm, n);
    const bool nearEnd = S != 0 && (S == lastStaff || S == StaffOfNote(frm, n - 1) || S == StaffOfNote(frm, n - 2));
    if (!nearEnd) return false;
    const Note& pressed = frm.NoteSymbol(Index);
    const double barTicks = ExerciseBarTicks(frm);
    const bool closesBar =
        pressed.RhythmicOffset == barTicks || pressed.RhythmicOffset + pressed.noteValue() / 2.0 == barTicks;
    return S == lastStaff || closesBar;
}

void CadenceMelody(LessonFrame& frm, int Index, double X, double Y) {
    bool hit = false;
    const int J = NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit);
    const int S = StaffUnder(frm, Index, X, Y);
    const bool eraser = frm.EraserMode();
    const bool dot = ButtonPressed(frm, P::Notes, kNoteDot);
    const Note& pressed = frm.NoteSymbol(Index);
    if (S >= kFirstMelodyAnswerStaff && !eraser && !dot) {
        // A sign pressed on the head of a note the student wrote there goes
        // onto that note (the raised leading note of a chord on the lower
        // staff); beside the heads it is a sign of the staff's signature.
        if (hit && J > g.nMelodyNotes && StaffOfNote(frm, J) == S && PressedAccidentalCode(frm) != 0) {
            const Note& head = frm.NoteSymbol(J);
            PlaceChordNote(frm, J, frm.NoteSymbol, pressed.Left + X - head.Left, pressed.Top + Y - head.Top,
                           frm.StaffLines, kCadenceColumnNotes, {.nStaffIndex = S, .nGivenNotes = g.nMelodyNotes});
            return;
        }
        if (frm.StaffLines.IsLoaded(S) &&
            JoinBarChord(frm, S, pressed.Left + X, HeightIn(frm, Index, Y, S), kCadenceColumnNotes))
            return;
        PassThroughTo(frm, Index, Y, S, kMelodyAnswerFirstNoteOffset, kMelodyAnswerPassThrough);
        return;
    }
    // The lower row's notes reach up over the melody: a value pressed there
    // over the melody's bar means the melody note whose column the pointer
    // is in, as a press on that note itself does.
    if (S != 0 && !eraser && !dot && StaffOfNote(frm, Index) != S && StaffOfNote(frm, J) != S) {
        if (const int under = NoteOfStaffUnder(frm, Index, X, Y, S)) {
            const Note& melody = frm.NoteSymbol(under);
            CadenceMelody(frm, under, pressed.Left + X - melody.Left, pressed.Top + Y - melody.Top);
            return;
        }
    }
    if (!MelodyColumnReached(frm, Index, S, eraser || dot)) return;
    if (StaffOfNote(frm, J) != S && StaffOfNote(frm, Index) != S) {
        if (ButtonPressed(frm, P::Notes, kNoteEraser)) {
            // The given melody is never erased.
            if (Index > g.nMelodyNotes) EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
        } else {
            PassThroughTo(frm, Index, Y, S, kMelodyFirstNoteOffset, kMelodyPassThrough);
        }
        return;
    }
    PlaceChordNote(frm, Index, frm.NoteSymbol, X, Y, frm.StaffLines, 3, {.nGivenNotes = g.nMelodyNotes});
}

// The note a value press on note Index would add beside the melody, by the
// rules above, shown where it would stand.
bool PreviewCadenceMelody(LessonFrame& frm, int Index, double X, double Y) {
    if (!frm.NotePreview || frm.EraserMode() || ButtonPressed(frm, P::Notes, kNoteDot) ||
        PressedTool(frm, P::Notes, kNoteWholeButton, kNoteThirtySecondthButton) == 0)
        return false;
    Note& preview = *frm.NotePreview;
    bool hit = false;
    const int J = NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit);
    const int S = StaffUnder(frm, Index, X, Y);
    if (S == 0 || !frm.StaffLines.IsLoaded(S)) return false;
    const Note& pressed = frm.NoteSymbol(Index);
    if (S >= kFirstMelodyAnswerStaff) {
        if (BarChordAt(frm, S, pressed.Left + X).taken)
            return PreviewBarChordNote(frm, preview, S, pressed.Left + X, HeightIn(frm, Index, Y, S),
                                       kCadenceColumnNotes);
        return PreviewPassThrough(frm, Index, Y, S, kMelodyAnswerFirstNoteOffset, kMelodyAnswerPassThrough);
    }
    if (StaffOfNote(frm, Index) != S && StaffOfNote(frm, J) != S) {
        if (const int under = NoteOfStaffUnder(frm, Index, X, Y, S)) {
            const Note& melody = frm.NoteSymbol(under);
            return PreviewCadenceMelody(frm, under, pressed.Left + X - melody.Left, pressed.Top + Y - melody.Top);
        }
    }
    if (!MelodyColumnReached(frm, Index, S, false)) return false;
    if (StaffOfNote(frm, J) != S && StaffOfNote(frm, Index) != S)
        return PreviewPassThrough(frm, Index, Y, S, kMelodyFirstNoteOffset, kMelodyPassThrough);
    return PreviewChordNote(frm, preview, Index, frm.NoteSymbol, X, Y, frm.StaffLines, 3);
}

void WriteAccidentalCode(LessonFrame& frm, int Index) {
    Note& note = frm.NoteSymbol(Index);
    if (const int code = PressedAccidentalCode(frm))
        note.AccidentalName = code;
    else if (note.AccidentalName != 0 && ButtonPressed(frm, P::Accidentals, kAccidentalErase))
        note.AccidentalName = 0;
}

void RestTools(LessonFrame& frm, int Index) {
    Note& note = frm.NoteSymbol(Index);
    if (!note.rest) return;
    if (ButtonPressed(frm, P::Rests, kRestErase)) {
        EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
    } else if (ButtonPressed(frm, P::Rests, kRestDot)) {
        note.DotsNumberOf = 1;
        note.Width = kDottedRestWidth;
    }
}

void Regroup(LessonFrame& frm, int Index, double X, double Y) {
    const Note& note = frm.NoteSymbol(Index);
    if (!note.HideFlags && note.Tag.v() == kRegroupedStaff) {
        if (ButtonPressed(frm, P::Notes, kNoteEraser))
            EraseSymbol(frm, Index, frm.NoteSymbol, kNoteColumn);
        else if (ButtonPressed(frm, P::Notes, kNoteDot))
            ApplyPaletteToNote(frm, Index, X, Y, frm.StaffLines, frm.NoteSymbol, NoteToolOptionsFor(frm, g.nLesson));
    }
    SelectWithArrow(frm, Index, kBeamColumn);
}

// A note of the pressed value on copy staff S (past lastGiven) at the
// pointer's height, `left` twips left of the pointer: a press on a note that
// reaches over another staff writes there.
void CopyPassThrough(LessonFrame& frm, int Index, double X, double Y, int S, int lastGiven, double left) {
    if (S <= lastGiven || !frm.StaffLines.IsLoaded(S)) return;
    const Note& pressed = frm.NoteSymbol(Index);
    Note& model = frm.NoteSymbol(0);
    model.Left = pressed.Left + X - left;
    AddSelectedSymbol(frm, S, RoundHalfEven(pressed.Top + Y - frm.StaffLines(S).Top), kCopyNoteLimit, 0, kCopyNoteLeft,
                      kMaskNotes, kCopyKeyOffset,
                      {.objAlign = &model, .nSpacing = kCopySpacing, .fValueAdjust = true, .fNearestStep = true});
}

void Transposition(LessonFrame& frm, int Index, double X, double Y) {
    Note& note = frm.NoteSymbol(Index);
    const int own = note.Tag.v().toInt();
    if (own > kLastMelodyStaff) {
        const bool eraser = ButtonPressed(frm, P::Notes, kNoteEraser);
        // A beamed note is never erased whole; the Eraser only takes its sign.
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

// The score lesson: the given score fills staves 1 .. 5 nGivenStaves and is
// never changed; on the answer staves two voices share a staff, and the two
// notes of a column keep one flag between them.
constexpr double kScoreThroughNoteLeft = 660;
constexpr int kScoreNotesAColumn = 2;
constexpr int kStemUp = -1;
constexpr int kStemDown = 0;

bool ScoreBeamed(LessonFrame& frm, int i) {
    return NoteInUse(frm, i) && IsBeamed(i, frm.NoteSymbol(i), frm.BeamFlag, kCopyBeamColumn);
}

void ScorePassThrough(LessonFrame& frm, int Index, double X, double Y, int S) {
    CopyPassThrough(frm, Index, X, Y, S, kLastMelodyStaff * frm.nGivenStaves, kScoreThroughNoteLeft);
}

// The first other note in use in J's column (same Left and staff); 0 if none.
int ColumnPartner(LessonFrame& frm, int J) {
    const Note& n = frm.NoteSymbol(J);
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (i != J && frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Left.v() == n.Left.v() &&
            frm.NoteSymbol(i).Tag.v() == n.Tag.v())
            return i;
    return 0;
}

// Two notes sharing a column under a beam: the pressed stem direction goes to
// J and the flag hangs from the note at the stem's end.
void BeamedPartnerFlags(LessonFrame& frm, int J, int P, bool e, bool BK) {
    Note& j = frm.NoteSymbol(J);
    Note& p = frm.NoteSymbol(P);
    const bool BP = ScoreBeamed(frm, P);
    const bool up = ButtonPressed(frm, P::Notes, kUpNote) || (p.StemDirection == kStemUp && e);
    const bool down = !up && (ButtonPressed(frm, P::Notes, kDownNote) || (p.StemDirection == kStemDown && e));
    if (!up && !down) return;
    j.StemDirection = up ? kStemUp : kStemDown;
    if (p.StemDirection.v() != j.StemDirection.v()) {
        p.HideFlags = BP;
        j.HideFlags = ScoreBeamed(frm, J);
    } else if (up ? j.Top.v() >= p.Top.v() : j.Top.v() <= p.Top.v()) {
        j.HideFlags = true;
        p.HideFlags = BP;
    } else {
        p.HideFlags = true;
        j.HideFlags = BK;
    }
}

// Two unbeamed notes in a column with their stems one way show one flag: the
// lower note's for stems down, the upper note's for stems up.
void PartnerFlags(LessonFrame& frm, int J, int P) {
    Note& j = frm.NoteSymbol(J);
    if (P > 0 && frm.NoteSymbol(P).StemDirection.v() == j.StemDirection.v()) {
        Note& p = frm.NoteSymbol(P);
        const bool jLower = j.Top.v() > p.Top.v();
        const bool jShows = (j.StemDirection == kStemDown) == jLower;
        p.HideFlags = jShows;
        j.HideFlags = !jShows;
    } else {
        if (P > 0) frm.NoteSymbol(P).HideFlags = ScoreBeamed(frm, P);
        j.HideFlags = ScoreBeamed(frm, J);
    }
}

void ShortScoreColumn(LessonFrame& frm, int Index, double X, double Y, int J, int S, bool hit) {
    const bool eraser = ButtonPressed(frm, P::Notes, kNoteEraser);
    const bool accidental = AnyPressed(frm, P::Accidentals, kAccidentalErase, kLastAccidental);
    const bool e = AnyPressed(frm, P::Notes, kNoteEraser, kLastNoteTool) || accidental;
    const bool f = eraser || accidental;
    int K = 0;
    bool BK = false;
    if (StaffOfNote(frm, Index) == S) {
        K = NoteAt(Index, frm.NoteSymbol, X, Y, hit);
        BK = ScoreBeamed(frm, K);
    }
    if (e) {
        if (K < 1 && !f) {
            ScorePassThrough(frm, Index, X, Y, S);
        } else if (!BK) {
            if (K >= 1) {
                const Note& pressed = frm.NoteSymbol(Index);
                const double x = pressed.Left + X - frm.NoteSymbol(K).Left;
                const double y = pressed.Top + Y - frm.NoteSymbol(K).Top;
                PlaceChordNote(frm, K, frm.NoteSymbol, x, y, frm.StaffLines, kScoreNotesAColumn,
                               {.fApplyTool = f, .fSetStems = false});
                if (NoteInUse(frm, K)) {
                    // Beamed only counts a note whose flag is hidden.
                    frm.NoteSymbol(K).HideFlags = true;
                    frm.NoteSymbol(K).HideFlags = ScoreBeamed(frm, K);
                }
            }
            if (!eraser && NoteInUse(frm, J))
                ApplyPaletteToNote(frm, J, Index == J ? X : frm.NoteSymbol(Index).Left + X - frm.NoteSymbol(J).Left,
                                   Index == J ? Y : frm.NoteSymbol(Index).Top + Y - frm.NoteSymbol(J).Top,
                                   frm.StaffLines, frm.NoteSymbol, NoteToolOptionsFor(frm, g.nLesson));
        }
    } else if (NoteInUse(frm, J)) {
        Note& j = frm.NoteSymbol(J);
        const bool turnUp = ButtonPressed(frm, P::Notes, kUpNote) && j.StemDirection == kStemDown;
        const bool turnDown = !turnUp && ButtonPressed(frm, P::Notes, kDownNote) && j.StemDirection == kStemUp;
        if (turnUp || turnDown) {
            j.StemDirection = turnUp ? kStemUp : kStemDown;
            j.ReverseLeger = !j.ReverseLeger.v();
        }
    }
    if (eraser || !NoteInUse(frm, J)) return;
    const int P = ColumnPartner(frm, J);
    if (P > 0 && BK)
        BeamedPartnerFlags(frm, J, P, e, BK);
    else if (hit)
        PartnerFlags(frm, J, P);
}

void ShortScore(LessonFrame& frm, int Index, double X, double Y) {
    bool hit = false;
    const int J = NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit);
    const int lastGiven = kLastMelodyStaff * frm.nGivenStaves;
    if (StaffOfNote(frm, J) <= lastGiven) return;
    const int S = StaffUnder(frm, Index, X, Y);
    if (frm.nGivenStaves == 2 && frm.StaffLines.UBound() > 4 * kLastMelodyStaff) {
        // An open score is written out: each voice on its own staff.
        if (StaffOfNote(frm, Index) > lastGiven) {
            if (ButtonPressed(frm, P::Notes, kNoteEraser)) {
                if (!frm.NoteSymbol(J).HideFlags) EraseSymbol(frm, J, frm.NoteSymbol, kNoteColumn);
            } else if (AnyPressed(frm, P::Notes, kNoteEraser, kLastValueButton)) {
                ScorePassThrough(frm, Index, X, Y, S);
            }
        }
    } else {
        ShortScoreColumn(frm, Index, X, Y, J, S, hit);
    }
    if (NoteInUse(frm, J)) SelectWithArrow(frm, J, kCopyBeamColumn);
}

void RhythmTool(LessonFrame& frm, int Index, double X, double Y) {
    // A beamed note takes no tool; only the Arrow reaches it.
    if (!frm.NoteSymbol(Index).HideFlags && AnyPressed(frm, P::Notes, 1, kLastNoteButton))
        ApplyPaletteToNote(frm, Index, X, Y, frm.StaffLines, frm.NoteSymbol, NoteToolOptionsFor(frm, g.nLesson));
    SelectWithArrow(frm, Index, kBeamColumn);
}

}  // namespace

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

void ShowNotePressPreview(LessonFrame& frm, int Index, double X, double Y) {
    if (Index < 1 || !frm.NoteSymbol.IsLoaded(Index)) {
        HideNotePreview(frm);
        return;
    }
    switch (CurrentCanvasRules().notePress.press) {
        case NotePressKind::Tool:
            if (NewNoteBesideHeads(frm, Index, X, Y))
                MoveOverStaffUnder(frm, frm.NoteSymbol(Index), X, Y);
            else
                HideNotePreview(frm);
            return;
        case NotePressKind::CadenceChord:
            ShowNotePreviewAs(frm, PreviewCadenceChord(frm, Index, X, Y));
            return;
        case NotePressKind::CadenceMelody:
            ShowNotePreviewAs(frm, PreviewCadenceMelody(frm, Index, X, Y));
            return;
        default:
            HideNotePreview(frm);
            return;
    }
}

bool PhraseMarkFromHeadUnder(LessonFrame& frm, const Control& pressed, double X, double Y) {
    if (CurrentCanvasRules().notePress.press != NotePressKind::PhraseMark || frm.EraserMode()) return false;
    const QPointF p(pressed.Left + X, pressed.Top + Y);
    for (int e = 1; e <= frm.NoteSymbol.UBound(); ++e) {
        if (!frm.NoteSymbol.IsLoaded(e) || !frm.NoteSymbol(e).Visible) continue;
        const QRectF head = frm.NoteSymbol(e).HeadRect();
        if (!head.adjusted(-kHeadGrip, -kHeadGrip, kHeadGrip, kHeadGrip).contains(p)) continue;
        StartPhraseMark(frm, e);
        return true;
    }
    return false;
}

bool PressSignOntoNote(LessonFrame& frm, double frameX, double frameY) {
    const int J = NoteTakingSign(frm, {frameX, frameY});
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
bool EraseItemDrawnUnder(LessonFrame& frm, int Index, double X, double Y) {
    const Note& note = frm.NoteSymbol(Index);
    Control* drawn = ControlDrawnAt(note, X, Y, kEraserReach);
    if (!drawn || drawn == &note || ExactlyA<Staff>(drawn) || !drawn->onMouseDown) return false;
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
    // A template raises no events; a note unloaded under the pointer is gone.
    if ((row.press == NotePressKind::None && !row.own) || Index < 1 || !frm.NoteSymbol.IsLoaded(Index)) return;
    if (frm.EraserMode() && EraseItemDrawnUnder(frm, Index, X, Y)) return;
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
        case NotePressKind::IntervalInversion:
            IntervalInversion(frm, Index, X, Y);
            return;
        case NotePressKind::PhraseMark:
            PhraseMarkAt(frm, Index, X, Y);
            return;
        case NotePressKind::ChordOrKeySign:
            ChordOrKeySign(frm, row, Index, X, Y);
            return;
        case NotePressKind::ChordNote:
            ChordNote(frm, row.chord, Index, X, Y);
            return;
        case NotePressKind::RhythmTool:
            RhythmTool(frm, Index, X, Y);
            return;
        case NotePressKind::RestTools:
            RestTools(frm, Index);
            return;
        case NotePressKind::Regroup:
            Regroup(frm, Index, X, Y);
            return;
        case NotePressKind::Transposition:
            Transposition(frm, Index, X, Y);
            return;
        case NotePressKind::CadenceChord:
            CadenceChord(frm, Index, X, Y);
            return;
        case NotePressKind::CadenceMelody:
            CadenceMelody(frm, Index, X, Y);
            return;
        case NotePressKind::ShortScore:
            ShortScore(frm, Index, X, Y);
            return;
    }
}

void WireNoteHandlers(LessonFrame& frm) {
    // A sign, a value or a note written, moved or erased under a slur moves
    // the slurs of its staff.
    frm.NoteSymbol.MouseDown = [&frm](int i, int, int, double x, double y) {
        NoteSymbol_MouseDown(frm, i, x, y);
        ArchPhraseMarks(frm.PhraseMark);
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
        ArchPhraseMarks(frm.PhraseMark);
    };
    frm.NoteSymbol2.MouseDown = [&frm](int i, int, int, double x, double y) { NoteSymbol2_MouseDown(frm, i, x, y); };
    frm.NoteSymbol2.MouseMove = [&frm](int i, int, int, double x, double y) { NoteSymbol2_MouseMove(frm, i, x, y); };
    frm.NoteSymbol2.MouseUp = [&frm](int i, int, int, double x, double y) { NoteSymbol2_MouseUp(frm, i, x, y); };
    WireBeamSelection(frm);
}

}  // namespace tq
