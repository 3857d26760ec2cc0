// What the mouse does in the transposition lessons beyond the clef rules of
// their rows: note drags, key tiles, staff and note presses, the pointer,
// signs and time signatures.
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/beam_selection.h"
#include "canvas/chord_placement.h"
#include "canvas/drag_drop.h"
#include "canvas/note_handlers.h"
#include "canvas/note_press.h"
#include "canvas/note_tools.h"
#include "canvas/press_words.h"
#include "canvas/staff_geometry.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/clear_start.h"
#include "lessons/lessons.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "lessons/transposition/transpose_score.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/twips.h"
#include "symbols/engraving.h"
#include "symbols/metre.h"
#include "symbols/staff.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

// 95: the given score fills staves 1 .. 5 nGivenStaves and is never
// changed; on the answer staves two voices share a staff, and the two notes
// of a column keep one flag between them.
constexpr double kScoreThroughNoteLeft = 660;
// The note palette's tools: the Eraser .. the Dot.
constexpr int kLastNoteTool = 14;
constexpr int kScoreNotesAColumn = 2;
constexpr int kStemUp = -1;
constexpr int kStemDown = 0;
// The pixels a head of the answer stands right of its note's Left.
constexpr int kScoreHeadLeft = 40;
// How far from where its rhythm puts it a pressed note may stand and still
// be read as starting there.
constexpr double kColumnSlack = 100;

// Whether the student's answer is an open score, each voice on a staff of
// its own (else a short score: two voices a staff).
bool OpenScoreAnswer(LessonFrame& frm) {
    return frm.nGivenStaves == 2 && frm.StaffLines.UBound() > 4 * kLastMelodyStaff;
}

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
    const bool up = ButtonPressed(frm, PaletteId::Notes, kNoteUpStemButton) || (p.StemDirection == kStemUp && e);
    const bool down =
        !up && (ButtonPressed(frm, PaletteId::Notes, kNoteDownStemButton) || (p.StemDirection == kStemDown && e));
    if (!up && !down) return;
    TurnStem(j, up ? kStemUp : kStemDown);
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

// The note value code of the Notes palette's pressed value tool (whole to
// thirty-second); -1 with none.
int PressedValueCode(LessonFrame& frm) {
    for (int b = kNoteWholeButton; b <= kNoteThirtySecondthButton; ++b)
        if (ButtonPressed(frm, PaletteId::Notes, b)) return b - kNoteWholeButton;
    return -1;
}

// A press with a note's own value on its head, the note alone in its column,
// writes the staff's other voice there in unison: two voices of a short
// score can sing one note. With any other value the press changes the
// note's value, as on every note.
bool WritesUnison(LessonFrame& frm, int K, double y, bool hit) {
    if (!hit || K < 1 || !NoteInUse(frm, K) || ColumnPartner(frm, K) > 0) return false;
    const Note& k = frm.NoteSymbol(K);
    if (k.rest || PressedValueCode(frm) != k.Note.v()) return false;
    // The press must mean the head's own step (within half a step, a
    // quarter of a staff space, of its centre), not the one above or below.
    return std::abs(k.Top + y - k.HeadRect().center().y()) < symbols::kSpace / 4;
}

// The left head's dots of a unison stand where the right head's would, past
// both heads, as engravers set them; a dot between the heads would run into
// the right one.
void DotsPastTheRightHead(Note& left, const Note& right) {
    const double by = right.HeadRect().right() - left.HeadRect().right();
    const int shift = left.DotsNumberOf > 0 ? std::max(0, static_cast<int>(std::lround(by / kTwipsPerPixel))) : 0;
    if (left.DotsShift != shift) left.DotsShift = shift;
}

// Two voices of a staff in unison stand side by side, each head on its own
// for the presses, signs and dots that are its voice's: the lower voice's
// head (stem down) a head's breadth to the left of the upper voice's (stem
// up), which stays in line with the notes around it; both stems outside.
// Two notes a step or more apart are laid out by the column rules; a note
// left alone in its column (its partner erased or dragged away) goes back
// into line. A beamed note stays where its beam joins it: the other head
// moves round it.
void LayOutVoicesInUnison(LessonFrame& frm, const std::vector<int>& column) {
    const auto inLine = [&](int i) {
        if (frm.NoteSymbol(i).DotsShift != 0) frm.NoteSymbol(i).DotsShift = 0;
        if (ScoreBeamed(frm, i)) return;
        frm.NoteSymbol(i).MirroredNoteHead = false;
        frm.NoteSymbol(i).NoteLeft = kScoreHeadLeft;
    };
    if (column.size() == 1) {
        inLine(column.front());
        return;
    }
    if (column.size() != 2) return;
    if (frm.NoteSymbol(column[0]).Top.v() != frm.NoteSymbol(column[1]).Top.v()) {
        for (int i : column) {
            if (frm.NoteSymbol(i).DotsShift != 0) frm.NoteSymbol(i).DotsShift = 0;
            if (!ScoreBeamed(frm, i)) frm.NoteSymbol(i).NoteLeft = kScoreHeadLeft;
        }
        return;
    }
    const bool firstUp = frm.NoteSymbol(column[0]).StemDirection == kStemUp;
    const int left = firstUp ? column[1] : column[0];
    const int right = firstUp ? column[0] : column[1];
    constexpr int kBreadth = static_cast<int>(symbols::kMirrorShift / kTwipsPerPixel);
    const bool leftHeld = ScoreBeamed(frm, left), rightHeld = ScoreBeamed(frm, right);
    if (leftHeld && rightHeld) return;
    frm.NoteSymbol(left).MirroredNoteHead = false;
    frm.NoteSymbol(right).MirroredNoteHead = false;
    if (leftHeld) {
        frm.NoteSymbol(right).NoteLeft = frm.NoteSymbol(left).NoteLeft + kBreadth;
    } else {
        if (!rightHeld) frm.NoteSymbol(right).NoteLeft = kScoreHeadLeft;
        frm.NoteSymbol(left).NoteLeft = frm.NoteSymbol(right).NoteLeft - kBreadth;
    }
    DotsPastTheRightHead(frm.NoteSymbol(left), frm.NoteSymbol(right));
    if (frm.NoteSymbol(right).DotsShift != 0) frm.NoteSymbol(right).DotsShift = 0;
}

// The notes of the student's answer (the given music stands rows away).
std::vector<int> AnswerNotes(LessonFrame& frm) {
    const int lastGiven = kLastMelodyStaff * frm.nGivenStaves;
    std::vector<int> notes;
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v().toInt() > lastGiven) notes.push_back(i);
    return notes;
}

// The staves of the student's answer that hold notes.
std::vector<QString> AnswerTags(LessonFrame& frm) {
    std::vector<QString> tags;
    for (int i : AnswerNotes(frm)) {
        const QString tag = frm.NoteSymbol(i).Tag.v();
        if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    }
    return tags;
}

// A flagged note the student writes with its stem down hangs its flags up
// beside its head: its stem grows until they keep two white pixels from it,
// as the generators grow the given music's stems.
void LiftAnswerFlags(LessonFrame& frm) { LiftFlagsClearOfTheirOwnNotes(frm.NoteSymbol, AnswerTags(frm)); }

// The melody lessons' answer row: its clef on the segment after the given
// row, the key and time signatures and the first notes on the next, the
// other notes on the segments after it.
constexpr int kMelodyClefSegment = 6;
constexpr int kMelodySignatureSegment = 7;
constexpr int kMelodyNoteSegment = 8;

// The right end of the key and time signatures' ink on a segment (for the
// figures, the pixel edge their ink ends on); -infinity with none.
double SignaturesInkRight(LessonFrame& frm, const QString& tag) {
    double right = SignsInkRight(OnStaff(frm.KeySign, kKeySignColumn, tag));
    for (const Metre* m : OnStaff(frm.tmMeter, kMetreColumn, tag))
        if (m->Visible && !m->InkRect().isNull()) right = std::max(right, FiguresPixelRight(*m));
    return right;
}

// The right edge of the ink of the bar line that opens the bar of segment
// `tag`: of the shown bar lines across the segment's middle line, the last
// one standing left of the segment's middle; -infinity with none (the first
// bar opens after the clef segment, which has none).
double OpeningBarLineInkRight(LessonFrame& frm, const QString& tag) {
    double right = -std::numeric_limits<double>::infinity();
    const int s = tag.toInt();
    if (!frm.StaffLines.IsLoaded(s)) return right;
    const Staff& staff = frm.StaffLines(s);
    const double middleLine = staff.Top + (staff.TopLineY() + staff.BottomLineY()) / 2;
    const double middle = staff.Left + staff.Width / 2;
    for (int b = 1; b <= frm.Bar.UBound(); ++b) {
        if (!frm.Bar.IsLoaded(b) || !frm.Bar(b).Visible) continue;
        for (const QRectF& span : frm.Bar(b).InkRects())
            if (span.top() <= middleLine && middleLine <= span.bottom() && span.right() < middle)
                right = std::max(right, span.right());
    }
    return right;
}

// Where the ink of the first note of segment `tag` may begin: clear of the
// key and time signatures, and of the bar line that opens its bar as far as
// the given music's first notes stand after theirs.
double FirstNoteInkLeft(LessonFrame& frm, const QString& tag) {
    return std::max(SignaturesInkRight(frm, tag) + kClearBeforeNotes,
                    OpeningBarLineInkRight(frm, tag) + kClearAfterBarLine);
}

// After every press on the melody's answer row: the flags lifted; then,
// since notes stand where they are pressed, however close, a note that
// comes near the signatures or the bar line before it, a note whose sign
// comes near the note before it, and a note a flag reaches, move right by
// whole pixels with the notes after them in their bar and their beams, so
// that the row keeps its order.
void SettleAnswerRow(LessonFrame& frm) {
    LiftAnswerFlags(frm);
    for (const QString& tag : AnswerTags(frm)) {
        KeepNotesClearOf(frm.NoteSymbol, frm.BeamFlag, tag, FirstNoteInkLeft(frm, tag), 0);
        KeepFlagsClearOfTheNextNote(frm.NoteSymbol, frm.BeamFlag, {tag});
    }
}

void ShortScoreColumn(LessonFrame& frm, int Index, double X, double Y, int J, int S, bool hit) {
    const bool eraser = ButtonPressed(frm, PaletteId::Notes, kNoteEraserButton);
    const bool accidental =
        AnyButtonPressed(frm, PaletteId::Accidentals, kAccidentalEraseButton, kLastAccidentalButton);
    const bool e = AnyButtonPressed(frm, PaletteId::Notes, kNoteEraserButton, kLastNoteTool) || accidental;
    const bool f = eraser || accidental;
    int K = 0;
    bool BK = false;
    // The Eraser and a sign pressed on a head are that note's, also where
    // the head stands over the staff before its own (a unison's left head
    // at the very start of a bar, over the clef segment).
    if (StaffOfNote(frm, Index) == S || (f && hit)) {
        K = NoteAt(Index, frm.NoteSymbol, X, Y, hit);
        BK = ScoreBeamed(frm, K);
    }
    if (e) {
        // A press on a head is that note's, also where the box of a note of
        // another staff lies over it; elsewhere it reaches the staff under it.
        if (K < 1 && !f && !hit) {
            ScorePassThrough(frm, Index, X, Y, S);
        } else if (!BK) {
            bool added = false;
            if (K >= 1) {
                const Note& pressed = frm.NoteSymbol(Index);
                const double x = pressed.Left + X - frm.NoteSymbol(K).Left;
                const double y = pressed.Top + Y - frm.NoteSymbol(K).Top;
                const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
                const bool unison = !f && WritesUnison(frm, K, y, hit);
                PlaceChordNote(frm, K, frm.NoteSymbol, x, y, frm.StaffLines, kScoreNotesAColumn,
                               {.fApplyTool = f, .fSetStems = false, .fUnison = unison});
                const std::vector<int> after = InUseIndexes(frm.NoteSymbol, kNoteColumn);
                added = after.size() > before.size();
                if (unison && added) {
                    // The other voice: its stem the other way.
                    for (int n : after)
                        if (std::find(before.begin(), before.end(), n) == before.end())
                            TurnStem(frm.NoteSymbol(n), frm.NoteSymbol(K).StemDirection == kStemUp ? kStemDown : kStemUp);
                }
                if (NoteInUse(frm, K)) {
                    // Beamed only counts a note whose flag is hidden.
                    frm.NoteSymbol(K).HideFlags = true;
                    frm.NoteSymbol(K).HideFlags = ScoreBeamed(frm, K);
                }
            }
            // A press that wrote the other voice's note into the column
            // leaves the note already there as it is: two voices in a
            // column keep their own values.
            if (!eraser && !added && NoteInUse(frm, J))
                ApplyPaletteToNote(frm, J, Index == J ? X : frm.NoteSymbol(Index).Left + X - frm.NoteSymbol(J).Left,
                                   Index == J ? Y : frm.NoteSymbol(Index).Top + Y - frm.NoteSymbol(J).Top,
                                   frm.StaffLines, frm.NoteSymbol, NoteToolOptionsFor(frm, g.nLesson));
        }
    } else if (NoteInUse(frm, J)) {
        Note& j = frm.NoteSymbol(J);
        const bool stemTool = ButtonPressed(frm, PaletteId::Notes, kNoteUpStemButton) ||
                              ButtonPressed(frm, PaletteId::Notes, kNoteDownStemButton);
        if (stemTool && !j.StemTipY()) {
            RefusePress(frm, QStringLiteral("This note has no stem to turn."));
            return;
        }
        const bool turnUp = ButtonPressed(frm, PaletteId::Notes, kNoteUpStemButton) && j.StemDirection == kStemDown;
        const bool turnDown =
            !turnUp && ButtonPressed(frm, PaletteId::Notes, kNoteDownStemButton) && j.StemDirection == kStemUp;
        if (turnUp || turnDown) {
            TurnStem(j, turnUp ? kStemUp : kStemDown);
            // The voice chosen stays, whatever stands around the note.
            j.StemChosen = true;
        } else if (ButtonPressed(frm, PaletteId::Notes, kNoteUpStemButton)) {
            RefusePress(frm, QStringLiteral("This stem already points up."));
        } else if (ButtonPressed(frm, PaletteId::Notes, kNoteDownStemButton)) {
            RefusePress(frm, QStringLiteral("This stem already points down."));
        }
    }
    if (eraser || !NoteInUse(frm, J)) return;
    const int P = ColumnPartner(frm, J);
    if (P > 0 && BK)
        BeamedPartnerFlags(frm, J, P, e, BK);
    else if (hit)
        PartnerFlags(frm, J, P);
}

// The student's answer on its staves: a stem that comes within two white
// pixels of the head of a note of the other staff in its column (a voice of
// the other staff of a short score standing close) shortens a pixel at a time, as the
// given music's stems do, until it keeps clear of it, but no further than
// the given music's shortest stem, nor so far that its flag comes onto its
// own head (a stem down first grows until its flags keep clear of it). The
// stems of a beam shorten together, so that the beam moves
// with them and keeps its slant. Each stem starts again from its plain
// length (a beam's, the lengths its beam gave), so that one turned away, or
// whose neighbour was erased, grows back.
void KeepAnswerStemsClearOfTheirColumn(LessonFrame& frm) {
    constexpr int kWhite = 2;
    struct Head {
        int note;
        QRectF rect;
    };
    std::vector<Head> heads;
    for (int i : AnswerNotes(frm))
        if (frm.NoteSymbol(i).Visible && !frm.NoteSymbol(i).rest) heads.push_back({i, frm.NoteSymbol(i).HeadRect()});
    // The heads a note's stem may come near: those of the other staff across
    // its column, on the side the stem points to (a unison's other head
    // stands at the stem's foot, where no shortening reaches; voices of one
    // staff that cross keep their stems whole, which no length would clear).
    const auto nearStem = [&](const Head& h) {
        const Note& n = frm.NoteSymbol(h.note);
        const double stemX = n.StemPosition();
        const bool up = n.StemDirection == kStemUp;
        std::vector<QRectF> near;
        for (const Head& other : heads)
            if (other.note != h.note && frm.NoteSymbol(other.note).Tag.v() != n.Tag.v() &&
                other.rect.left() - 4 * kTwipsPerPixel < stemX &&
                stemX < other.rect.right() + 4 * kTwipsPerPixel &&
                (up ? other.rect.center().y() < h.rect.center().y() : other.rect.center().y() > h.rect.center().y()))
                near.push_back(other.rect);
        return near;
    };
    const auto crowded = [&](const Note& n, const std::vector<QRectF>& near) {
        if (!n.StemTipY()) return false;
        const QRectF stem = n.InkRects().at(n.LegerRects().size() + 1);
        return std::any_of(near.begin(), near.end(),
                           [&](const QRectF& r) { return symbols::WhitePixelsApart(stem, r) < kWhite; });
    };

    for (const Head& h : heads)
        if (!ScoreBeamed(frm, h.note) && frm.NoteSymbol(h.note).StemLength.v() != symbols::kPlainStemLength)
            frm.NoteSymbol(h.note).StemLength = symbols::kPlainStemLength;
    LiftAnswerFlags(frm);
    for (const Head& h : heads) {
        Note& n = frm.NoteSymbol(h.note);
        if (ScoreBeamed(frm, h.note)) continue;
        if (!n.StemTipY()) continue;
        const std::vector<QRectF> near = nearStem(h);
        if (near.empty()) continue;
        while (n.StemLength > kShortestVoiceStemLength && crowded(n, near)) {
            n.StemLength = n.StemLength - 1;
            if (n.WhitePixelsFromFlagToHead() < kWhite) {
                n.StemLength = n.StemLength + 1;
                break;
            }
        }
    }

    // The beams: their notes are the beamed heads of their staff whose stems
    // they join. The beam made its shortest stem plain.
    const int lastGiven = kLastMelodyStaff * frm.nGivenStaves;
    for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn)) {
        if (!frm.BeamFlag.IsLoaded(b) || frm.BeamFlag(b).Tag.v().toInt() <= lastGiven) continue;
        const BeamMusic& beam = frm.BeamFlag(b);
        std::vector<const Head*> members;
        for (int k = 1; k <= beam.Count(); ++k)
            for (const Head& h : heads) {
                const Note& n = frm.NoteSymbol(h.note);
                if (n.Tag.v() == beam.Tag.v() && n.HideFlags.v() && n.StemPosition() == beam.Item(k).StemX &&
                    (n.StemDirection == kStemUp) == beam.Item(k).StemUp)
                    members.push_back(&h);
            }
        if (members.empty()) continue;
        int shortest = frm.NoteSymbol(members.front()->note).StemLength;
        for (const Head* h : members) shortest = std::min(shortest, frm.NoteSymbol(h->note).StemLength.v());
        const auto shift = [&](int by) {
            for (const Head* h : members) frm.NoteSymbol(h->note).StemLength = frm.NoteSymbol(h->note).StemLength + by;
        };
        if (shortest != symbols::kPlainStemLength) shift(symbols::kPlainStemLength - shortest);
        shortest = symbols::kPlainStemLength;
        std::vector<std::vector<QRectF>> near;
        for (const Head* h : members) near.push_back(nearStem(*h));
        const auto anyCrowded = [&] {
            for (size_t k = 0; k < members.size(); ++k)
                if (crowded(frm.NoteSymbol(members[k]->note), near[k])) return true;
            return false;
        };
        while (shortest > kShortestVoiceStemLength && anyCrowded()) {
            shift(-1);
            --shortest;
        }
    }
}

// On a short score two voices share a staff, told apart by their stems:
// the upper voice's point up, the lower voice's down, and that is how the
// answer is graded. So that the stems drawn always show the voices, in
// whatever order the notes are written and whatever their values, every
// note of the student's gets its voice's stem from what stands around it:
// of two notes in a column, the upper stems up and the lower down, never
// one stem for both; a note alone in its column, where a note of the other
// voice still sounds over it, the other way from that note. A stem turned
// with a stem tool stays as chosen (voices that cross), the other note of
// its column taking the other stem unless it too was chosen; a beamed stem
// stays with its beam; a unison's two stems were set as its second voice
// was written. A note with nothing around it keeps the stem its height
// gave it.
void StemVoicesApart(LessonFrame& frm) {
    if (OpenScoreAnswer(frm)) return;
    // The columns of each staff, left to right.
    std::map<std::pair<QString, double>, std::vector<int>> columns;
    for (int i : AnswerNotes(frm)) {
        const Note& n = frm.NoteSymbol(i);
        if (!n.rest && n.Visible) columns[{n.Tag.v(), n.Left.v()}].push_back(i);
    }
    const auto fixed = [&](int i) { return frm.NoteSymbol(i).StemChosen.v() || ScoreBeamed(frm, i); };
    const auto stem = [&](int i) { return frm.NoteSymbol(i).StemDirection.v(); };
    const auto other = [](int direction) { return direction == kStemUp ? kStemDown : kStemUp; };
    const auto turn = [&](int i, int direction) {
        if (!fixed(i) && stem(i) != direction) TurnStem(frm.NoteSymbol(i), direction);
    };
    for (const auto& [place, column] : columns) {
        if (column.size() != 2) continue;
        const double a = frm.NoteSymbol(column[0]).HeadRect().center().y();
        const double b = frm.NoteSymbol(column[1]).HeadRect().center().y();
        if (std::abs(a - b) < symbols::kSpace / 4) continue;  // a unison
        const int upper = a < b ? column[0] : column[1];
        const int lower = upper == column[0] ? column[1] : column[0];
        if (fixed(upper) && fixed(lower)) continue;
        if (fixed(upper)) {
            turn(lower, other(stem(upper)));
        } else if (fixed(lower)) {
            turn(upper, other(stem(lower)));
        } else {
            turn(upper, kStemUp);
            turn(lower, kStemDown);
        }
        // Stems apart, each note shows its own flag.
        if (stem(upper) != stem(lower))
            for (int i : {upper, lower})
                if (!ScoreBeamed(frm, i)) frm.NoteSymbol(i).HideFlags = false;
    }
    for (const auto& [place, column] : columns) {
        if (column.size() != 1 || fixed(column.front())) continue;
        const Note& n = frm.NoteSymbol(column.front());
        int over = 0, sounding = 0;
        for (const auto& [before, notes] : columns) {
            if (before.first != place.first || before.second >= n.Left - kColumnSlack) continue;
            for (int i : notes) {
                const Note& o = frm.NoteSymbol(i);
                const double end = o.Left + static_cast<double>(o.noteValue()) * kScoreQuarterSpacing / kTicksPerQuarter;
                if (n.Left < end - kColumnSlack) {
                    over = i;
                    ++sounding;
                }
            }
        }
        if (sounding == 1) turn(column.front(), other(stem(over)));
    }
}

// After every press on a staff or a note: the voices' stems, each answer
// column's unison laid out (also one a drag has since parted or made); the
// notes of each staff clear of the signatures and bar line before them and
// their signs clear of the note before, as on the melody's answer row; then
// the stems' lengths.
void SettleAnswerColumns(LessonFrame& frm) {
    StemVoicesApart(frm);
    std::map<std::pair<double, QString>, std::vector<int>> columns;
    for (int i : AnswerNotes(frm)) columns[{frm.NoteSymbol(i).Left.v(), frm.NoteSymbol(i).Tag.v()}].push_back(i);
    for (const auto& [place, column] : columns) LayOutVoicesInUnison(frm, column);
    for (const QString& tag : AnswerTags(frm))
        KeepNotesClearOf(frm.NoteSymbol, frm.BeamFlag, tag, FirstNoteInkLeft(frm, tag), 0);
    KeepAnswerStemsClearOfTheirColumn(frm);
}

void PressShortScoreNote(LessonFrame& frm, int Index, double X, double Y) {
    bool hit = false;
    const int J = NoteHeadAt(Index, frm.NoteSymbol, X, Y, hit);
    const int lastGiven = kLastMelodyStaff * frm.nGivenStaves;
    const int S = StaffUnder(frm, Index, X, Y);
    // The given score never changes; only where its note reaches over the
    // answer staves does a press write there.
    if (StaffOfNote(frm, J) <= lastGiven) {
        ScorePassThrough(frm, Index, X, Y, S);
        return;
    }
    if (OpenScoreAnswer(frm)) {
        // An open score is written out: each voice on its own staff.
        if (StaffOfNote(frm, Index) > lastGiven) {
            if (ButtonPressed(frm, PaletteId::Notes, kNoteEraserButton)) {
                if (!frm.NoteSymbol(J).HideFlags) EraseSymbol(frm, J, frm.NoteSymbol, kNoteColumn);
            } else if (AnyButtonPressed(frm, PaletteId::Notes, kNoteEraserButton, kNoteDoubleWholeButton)) {
                ScorePassThrough(frm, Index, X, Y, S);
            } else if (hit && NoteInUse(frm, J)) {
                // The Dot, the stem tools and the signs go to the pressed head.
                ApplyPaletteToNote(frm, J, Index == J ? X : frm.NoteSymbol(Index).Left + X - frm.NoteSymbol(J).Left,
                                   Index == J ? Y : frm.NoteSymbol(Index).Top + Y - frm.NoteSymbol(J).Top,
                                   frm.StaffLines, frm.NoteSymbol, NoteToolOptionsFor(frm, g.nLesson));
            }
        }
    } else {
        ShortScoreColumn(frm, Index, X, Y, J, S, hit);
    }
    if (NoteInUse(frm, J)) SelectWithArrow(frm, J, kCopyBeamColumn);
}

}  // namespace

void FillTranspositionCanvas(LessonDispatch& lessons) {
    // Moving a note only hides the leger-line previews.
    lessons.Extend({90, 91, 92, 93, 94, 95},
                   [](LessonRow& r) { r.canvas.noteDrag = {.kind = NoteDragKind::HidePreviews}; });
    // 90-92: the key name stays where the palette puts it.
    lessons.Extend({90, 91, 92}, [](LessonRow& r) {
        r.canvas.keyNameTiles = {.tool = KeyTileTool::Unguarded, .press = KeyTilePress::Pick,
                                 .column = kTranspositionKeyNameColumn, .drop = KeyTileDrop::ClearFlag};
    });

    // The given score takes nothing; on the student's copy one staff takes
    // the clef, the next notes and the key and time signatures, the others
    // notes, each standing where it was pressed.
    constexpr int kSignatures = kMaskNotes | kMaskKeySignature | kMaskTimeSignature;
    // Every copy staff writes up to 50 notes, spaced 980 twips a quarter note
    // from the first note 160 twips left of the staff's Left; a press on a
    // given note that reaches over a copy staff writes there the same way.
    // The first bar of a row also takes the clef of the segment before it,
    // which nothing marks out. A clef stands on a line of its own kind.
    constexpr auto copyStaff = [](StaffSet staves, int mask, bool align, int templateShift, bool firstBar = false) {
        return StaffPressRow{.staves = staves, .mask = mask, .noteLimit = 50, .noteOffset = 0, .noteLeft = -160,
                             .keyOffset = -495, .spacing = 980, .valueAdjust = true, .align = align,
                             .templateShift = templateShift,
                             .clefOnSegmentBefore = firstBar, .clefOnItsLine = true};
    };
    lessons.Extend({90, 91, 92, 93, 94}, [copyStaff](LessonRow& r) {
        r.canvas.staffPresses = {
            copyStaff(staves::Only(kMelodyClefSegment), kMaskClefs, false, -330),
            copyStaff(staves::Only(kMelodySignatureSegment), kSignatures, true, -330, true),
            copyStaff(staves::From(kMelodyNoteSegment), kMaskNotes, true, -330),
        };
        r.canvas.notePress = {.press = NotePressKind::Transposition, .valueOffHeadsToStaff = true};
        r.canvas.settleNotes = SettleAnswerRow;
    });
    lessons.Extend({95}, [copyStaff](LessonRow& r) {
        r.canvas.staffPresses = {
            copyStaff(staves::PastGivenScore({1}), kMaskClefs, false, -660),
            copyStaff(staves::PastGivenScore({2}), kSignatures, true, -660, true),
            copyStaff(staves::PastGivenScore({0, 3, 4}), kMaskNotes, true, -660),
        };
        r.canvas.notePress = {.own = PressShortScoreNote};
        r.canvas.settleNotes = SettleAnswerColumns;
    });
    lessons.Extend({90, 91, 92, 93, 94, 95}, [](LessonRow& r) {
        r.canvas.pointer = {.staves = StaffHover::AnswerStaves, .frame = FrameHover::HidePreviews};
    });

    // The copy's signs and time signatures are dragged and erased; the given
    // score's stay.
    lessons.Extend({90, 91, 92, 93, 94}, [](LessonRow& r) {
        r.canvas.keySigns = {.movable = true, .given = GivenSigns::First, .dropOffset = -500};
        r.canvas.metres = {.erasable = true, .given = GivenSigns::First};
    });
    lessons.Extend({95}, [](LessonRow& r) {
        r.canvas.keySigns = {.movable = true, .given = GivenSigns::GivenStaves, .dropOffset = -500};
        r.canvas.metres = {.erasable = true, .given = GivenSigns::GivenStaves};
    });
}

}  // namespace tq
