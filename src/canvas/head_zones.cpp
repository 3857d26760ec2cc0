#include "canvas/head_zones.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "canvas/symbols_in_use.h"
#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/engraving.h"

namespace tq {

namespace {

// The hit box of a head (h + 20 .. h + 170 across, 160 twips high round the
// head's centre), a mirrored head 225 twips aside.
QRectF HeadBox(const Note& n) {
    double h = n.Left + PixelsToTwips(n.NoteLeft);
    if (n.MirroredNoteHead) h += 225 * n.MirrorSide();
    const double top = n.Top + PixelsToTwips(n.NoteTop) + symbols::kHeadCentreY - 80;
    return QRectF(h + symbols::kHeadBoxLeft, top, symbols::kHeadBoxRight - symbols::kHeadBoxLeft, 160);
}

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

bool AimableNote(const Note* n) { return n && n->Visible && !n->rest; }

QRectF Gripped(const QRectF& r) { return r.adjusted(-kHeadZoneGrip, -kHeadZoneGrip, kHeadZoneGrip, kHeadZoneGrip); }

// Heads whose centres stand closer than this in height stand at one height.
constexpr double kOneHeight = 1;

// A note whose zone holds the pointer: whether its head zone does (else its
// sign zone), how far its head's centre stands from the pointer in height,
// and how far across the pointer is from the head (its centre, on the head;
// its left edge, in the sign zone).
struct AimCandidate {
    int at = -1;
    bool onHead = false;
    double height = std::numeric_limits<double>::max();
    double across = std::numeric_limits<double>::max();
};

// A head under the pointer goes first: a second's heads stand a step apart
// side by side, and a press on one, off its centre, may be nearer the
// other's height. Among heads, or else among sign zones, the nearest in
// height; at one height the nearest across: in the sign zones, the head
// next right of the pointer (a unison is parted by UnisonHeadAimedAt).
bool AimsCloser(const AimCandidate& a, const AimCandidate& b) {
    if (a.onHead != b.onHead) return a.onHead;
    if (std::abs(a.height - b.height) >= kOneHeight) return a.height < b.height;
    return a.across < b.across;
}

// Whether two notes stand in one column: one staff, one Left.
bool OneColumn(const Note& a, const Note& b) {
    return a.Tag.v() == b.Tag.v() && RoundHalfEven(a.Left) == RoundHalfEven(b.Left);
}

// The left edge of the sign zones of note n's column: the room before its
// heads, or its leftmost written sign where that stands further out.
double SignZoneLeft(const std::vector<const Note*>& notes, const Note& n) {
    double left = HeadZone(n).left() - kSignZoneRoom;
    for (const Note* m : notes) {
        if (!AimableNote(m) || !OneColumn(*m, n)) continue;
        left = std::min(left, HeadZone(*m).left() - kSignZoneRoom);
        for (const QRectF& sign : m->AccidentalRects()) left = std::min(left, Gripped(sign).left());
    }
    return left;
}

// A unison's two heads: a press on a drawn head is that head's note, the
// whole of the left head too. Between the heads, where the right head's
// signs stand, the right head takes it; before the left head, where its
// signs stand, the left head (a unison laid out tight draws both heads'
// signs before the left one). Of the notes of `aimed`'s column at its
// head's height whose zones hold the point: the one whose drawn head holds
// it, else the first head whose centre is not left of the pointer, else
// the rightmost.
int UnisonHeadAimedAt(const std::vector<const Note*>& notes, const std::vector<bool>& holds, int aimed,
                      QPointF point) {
    const Note& a = *notes[static_cast<size_t>(aimed)];
    const double height = a.HeadRect().center().y();
    int chosen = -1;
    double chosenX = 0;
    int rightmost = aimed;
    for (size_t k = 0; k < notes.size(); ++k) {
        if (!holds[k] || !OneColumn(*notes[k], a)) continue;
        const QPointF centre = notes[k]->HeadRect().center();
        if (std::abs(centre.y() - height) >= kOneHeight) continue;
        if (notes[k]->HeadRect().contains(point)) return static_cast<int>(k);
        if (centre.x() > notes[static_cast<size_t>(rightmost)]->HeadRect().center().x())
            rightmost = static_cast<int>(k);
        if (centre.x() >= point.x() && (chosen < 0 || centre.x() < chosenX)) {
            chosen = static_cast<int>(k);
            chosenX = centre.x();
        }
    }
    return chosen >= 0 ? chosen : rightmost;
}

int NearestHeadAt(const std::vector<const Note*>& notes, QPointF point) {
    int found = -1;
    double nearest = std::numeric_limits<double>::max();
    for (size_t k = 0; k < notes.size(); ++k) {
        const Note* n = notes[k];
        if (!AimableNote(n) || !HeadZone(*n).contains(point)) continue;
        const double d = Distance(point, n->HeadRect().center());
        if (d < nearest) {
            found = static_cast<int>(k);
            nearest = d;
        }
    }
    return found;
}

}  // namespace

QRectF HeadZone(const Note& note) {
    if (note.rest) return {};
    return Gripped(HeadBox(note) | note.HeadRect());
}

int NoteAimedAt(const std::vector<const Note*>& notes, QPointF point, Aim aim) {
    if (aim == Aim::Head) return NearestHeadAt(notes, point);
    AimCandidate best;
    std::vector<bool> holds(notes.size(), false);
    for (size_t k = 0; k < notes.size(); ++k) {
        const Note* n = notes[k];
        if (!AimableNote(n)) continue;
        const QRectF head = HeadZone(*n);
        const QPointF centre = n->HeadRect().center();
        AimCandidate c{.at = static_cast<int>(k), .height = std::abs(point.y() - centre.y())};
        if (head.contains(point)) {
            c.onHead = true;
            c.across = std::abs(point.x() - centre.x());
        } else {
            const double left = SignZoneLeft(notes, *n);
            const QRectF room(left, head.top(), head.right() - left, head.height());
            const std::vector<QRectF> signs = n->AccidentalRects();
            if ((aim == Aim::HeadOrInk || !room.contains(point)) &&
                std::none_of(signs.begin(), signs.end(), [&](const QRectF& s) { return Gripped(s).contains(point); }))
                continue;
            c.across = head.left() - point.x();
        }
        holds[k] = true;
        if (best.at < 0 || AimsCloser(c, best)) best = c;
    }
    return best.at < 0 ? -1 : UnisonHeadAimedAt(notes, holds, best.at, point);
}

double ZonesLeft(const std::vector<const Note*>& notes) {
    double left = std::numeric_limits<double>::infinity();
    for (const Note* n : notes)
        if (AimableNote(n)) left = std::min(left, SignZoneLeft(notes, *n));
    return left;
}

int NoteAimedAt(const ControlArray<Note>& objNote, const std::vector<int>& candidates, QPointF point, Aim aim) {
    std::vector<const Note*> notes;
    std::vector<int> elements;
    for (int i : candidates) {
        if (i < 1 || !objNote.IsLoaded(i)) continue;
        notes.push_back(&objNote(i));
        elements.push_back(i);
    }
    const int k = NoteAimedAt(notes, point, aim);
    return k < 0 ? 0 : elements[static_cast<size_t>(k)];
}

int NoteTakingSignAt(const ControlArray<Note>& objNote, const ControlArray<Note>* objGiven, QPointF point,
                     bool* aimed) {
    std::vector<const Note*> notes;
    std::vector<int> elements;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        notes.push_back(&objNote(i));
        elements.push_back(i);
    }
    const size_t written = notes.size();
    if (objGiven)
        for (int j = 1; j <= objGiven->UBound(); ++j)
            if (objGiven->IsLoaded(j)) notes.push_back(&(*objGiven)(j));
    int k = NoteAimedAt(notes, point, Aim::HeadOrSign);
    if (aimed) *aimed = k >= 0;
    // A given note takes no sign. Its head zone reaches a step up and down,
    // over the place before a second's shifted upper head: where the
    // pointer stands nearer the height of a written head whose zone holds it
    // too, that head is meant.
    if (k >= 0 && static_cast<size_t>(k) >= written) {
        const std::vector<const Note*> own(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(written));
        const int w = NoteAimedAt(own, point, Aim::HeadOrSign);
        const auto height = [&point](const Note* n) { return std::abs(point.y() - n->HeadRect().center().y()); };
        if (w >= 0 && height(own[static_cast<size_t>(w)]) + kOneHeight <= height(notes[static_cast<size_t>(k)])) k = w;
    }
    return k >= 0 && static_cast<size_t>(k) < elements.size() ? elements[static_cast<size_t>(k)] : 0;
}

}  // namespace tq
