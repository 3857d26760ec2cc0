#include "lessons/clear_start.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/sign_aware_places.h"
#include "canvas/symbols_in_use.h"
#include "platform/twips.h"

namespace tq {

namespace {

// Whole pixels, so that a moved note draws exactly as before.
double WholePixels(double twips) { return PixelsToTwips(std::ceil(twips / kTwipsPerPixel)); }

std::vector<Note*> StaffNotesInUse(ControlArray<Note>& notes, const QString& tag) {
    std::vector<Note*> staff;
    for (int i : InUseIndexes(notes, kNoteColumn))
        if (notes.IsLoaded(i) && notes(i).Tag.v() == tag) staff.push_back(&notes(i));
    return staff;
}

// Spaces a staff's notes, ordered by Left: the first chord keeps `clear`
// from `inkRight` (when given), an accidental kClearOfNoteBefore from the
// chord before it. Records how far each stem moved, by where it stood.
// Returns how far the last one moved.
double SpaceChords(const std::vector<Note*>& staff, std::optional<double> inkRight, double clear,
                   std::map<int, int>& stemMoves) {
    double moved = 0;
    bool first = true;
    QRectF before;  // the ink of the chord before
    for (size_t k = 0; k < staff.size();) {
        std::vector<Note*> chord;
        const double left = staff[k]->Left;
        for (; k < staff.size() && staff[k]->Left == left; ++k) chord.push_back(staff[k]);
        for (Note* n : chord) n->Left = n->Left + moved;
        ChordInk ink = InkOf(chord);
        if (ink.all.isNull()) continue;
        double shortfall = 0;
        if (first) {
            if (inkRight) shortfall = *inkRight + clear - ink.all.left();
            first = false;
        } else if (SignsFace(ink, before)) {
            shortfall = before.right() + kClearOfNoteBefore - ink.signs.left();
        }
        if (shortfall > 0) {
            const double dx = WholePixels(shortfall);
            moved += dx;
            for (Note* n : chord) n->Left = n->Left + dx;
            ink = InkOf(chord);
        }
        // Moved by whole pixels, a stem moves exactly as its note's Left.
        for (Note* n : chord) stemMoves[n->StemPosition() - static_cast<int>(moved)] = static_cast<int>(moved);
        before = ink.all;
    }
    return moved;
}

// The ink of a note's stem with its flags, where it shows flags; null
// otherwise. The note's pieces of ink come head, leger lines, stem.
QRectF FlagInk(const Note& n) {
    if (n.rest || n.HideFlags || n.Note < 3 || !n.StemTipY()) return {};
    const std::vector<QRectF> ink = n.InkRects();
    const size_t stem = 1 + n.LegerRects().size();
    return stem < ink.size() ? ink[stem] : QRectF();
}

}  // namespace

void MoveBeamsWithStems(ControlArray<BeamMusic>& beams, const QString& tag, std::map<int, int>& stemMoves) {
    for (int b = 1; b <= beams.UBound(); ++b) {
        if (!beams.IsLoaded(b) || beams(b).Tag.v() != tag || beams(b).Count() == 0) continue;
        BeamMusic& beam = beams(b);
        const int firstMove = stemMoves[beam.Item(1).StemX];
        for (int i = 1; i <= beam.Count(); ++i) beam.Item(i).StemX += stemMoves[beam.Item(i).StemX];
        beam.Left = beam.Left + firstMove;  // last: the beam's painted area follows its items
    }
}

double KeepNotesClearOf(ControlArray<Note>& notes, ControlArray<BeamMusic>& beams, const QString& tag,
                        double inkRight, double clear) {
    std::vector<Note*> staff = StaffNotesInUse(notes, tag);
    std::stable_sort(staff.begin(), staff.end(), [](const Note* a, const Note* b) { return a->Left < b->Left; });
    std::map<int, int> stemMoves;
    const double moved = SpaceChords(staff, inkRight, clear, stemMoves);
    MoveBeamsWithStems(beams, tag, stemMoves);
    return moved;
}

double KeepFlagsClearOfTheNextNote(ControlArray<Note>& notes, ControlArray<BeamMusic>& beams,
                                   const std::vector<QString>& tags) {
    constexpr double kSameColumn = 0.5;
    constexpr double kWhite = 2 * kTwipsPerPixel;
    std::vector<Note*> bar;
    for (const QString& tag : tags) {
        const std::vector<Note*> staff = StaffNotesInUse(notes, tag);
        bar.insert(bar.end(), staff.begin(), staff.end());
    }
    std::stable_sort(bar.begin(), bar.end(), [](const Note* a, const Note* b) { return a->Left < b->Left; });
    std::map<const Note*, double> from;
    for (const Note* n : bar) from[n] = n->Left;
    double moved = 0;
    for (const Note* n : bar) {
        const QRectF flag = FlagInk(*n);
        if (flag.isNull() || !n->Visible) continue;
        double next = std::numeric_limits<double>::infinity();
        for (const Note* m : bar)
            if (m->Tag.v() == n->Tag.v() && m->Left > n->Left + kSameColumn) next = std::min(next, m->Left.v());
        double dx = 0;
        for (const Note* m : bar) {
            if (m->Tag.v() != n->Tag.v() || std::abs(m->Left - next) >= kSameColumn || !m->Visible) continue;
            for (const QRectF& piece : m->InkRects())
                if (piece.bottom() > flag.top() - kWhite && piece.top() < flag.bottom() + kWhite)
                    dx = std::max(dx, PixelsToClear(flag.right(), piece.left()));
        }
        if (dx <= 0) continue;
        for (Note* m : bar)
            if (m->Left >= next - kSameColumn) m->Left = m->Left + dx;
        moved += dx;
    }
    // Moved by whole pixels, a stem moves exactly as its note's Left.
    for (const QString& tag : tags) {
        std::map<int, int> stemMoves;
        for (const Note* n : bar) {
            if (n->Tag.v() != tag) continue;
            const int by = static_cast<int>(std::lround(n->Left - from[n]));
            stemMoves[n->StemPosition() - by] = by;
        }
        MoveBeamsWithStems(beams, tag, stemMoves);
    }
    return moved;
}

namespace {

// Whether the note's flag comes nearer than two white pixels to its own
// head. (The note keeps it clear of its own leger lines itself.)
bool FlagNearItsOwnHead(const Note& n) {
    constexpr int kWhite = 2;
    return !n.FlagRect().isNull() && n.Visible && n.WhitePixelsFromFlagToHead() < kWhite;
}

}  // namespace

void LiftFlagsClearOfTheirOwnNotes(ControlArray<Note>& notes, const std::vector<QString>& tags) {
    constexpr int kMostStemPixels = 12;
    for (const QString& tag : tags)
        for (Note* n : StaffNotesInUse(notes, tag))
            for (int k = 0; k < kMostStemPixels && FlagNearItsOwnHead(*n); ++k) n->StemLength = n->StemLength + 1;
}

double KeepSignsApart(Accidental& signature) {
    const QRectF before = signature.InkRect();
    signature.SignsApart = true;
    const QRectF after = signature.InkRect();
    if (before.isNull() || after.isNull()) return 0;
    signature.Width = std::max(signature.Width.v(), PixelEdgeAtOrAfter(after.right() - signature.Left));
    return PixelEdgeAtOrAfter(std::max(0.0, after.right() - before.right()));
}

double KeepSignsClearOfTheNoteBefore(const std::vector<Note*>& notes) {
    std::map<int, int> stemMoves;
    return SpaceChords(notes, std::nullopt, 0, stemMoves);
}

double KeepNotesClearBefore(ControlArray<Note>& notes, const std::vector<QString>& tags, double inkBefore,
                            double inkAfter) {
    std::vector<Note*> column;
    for (const QString& tag : tags) {
        const std::vector<Note*> staff = StaffNotesInUse(notes, tag);
        column.insert(column.end(), staff.begin(), staff.end());
    }
    const QRectF ink = InkOf(column).all;
    if (ink.isNull()) return 0;
    const double shortfall = ink.right() + kClearBeforeBarLine - inkAfter;
    const double room = ink.left() - (inkBefore + kClearBeforeBarLine);
    if (shortfall <= 0 || room <= 0) return 0;
    const double dx = std::min(WholePixels(shortfall), PixelsToTwips(std::floor(room / kTwipsPerPixel)));
    for (Note* n : column) n->Left = n->Left - dx;
    return -dx;
}

}  // namespace tq
