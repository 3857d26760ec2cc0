#include "canvas/head_zones.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/numeric.h"
#include "platform/twips.h"
#include "symbols/engraving.h"

namespace tq {

namespace {

// The hit box of a head (h + 20 .. h + 170 across, 160 twips high round the
// head's centre), a mirrored head 225 twips aside.
QRectF HeadBox(const Note& n) {
    double h = n.Left + PixelsToTwips(n.NoteLeft);
    if (n.MirroredNoteHead) h += n.StemDirection == -1 ? 225 : -225;
    const double top = n.Top + PixelsToTwips(n.NoteTop) + symbols::kHeadCentreY - 80;
    return QRectF(h + symbols::kHeadBoxLeft, top, symbols::kHeadBoxRight - symbols::kHeadBoxLeft, 160);
}

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

bool Usable(const ControlArray<Note>& objNote, int i) {
    return i >= 1 && objNote.IsLoaded(i) && objNote(i).Visible && !objNote(i).rest;
}

}  // namespace

QRectF HeadZone(const Note& note) {
    if (note.rest) return {};
    const QRectF head = HeadBox(note) | note.HeadRect();
    return head.adjusted(-kHeadZoneGrip, -kHeadZoneGrip, kHeadZoneGrip, kHeadZoneGrip);
}

int NoteAimedAt(const ControlArray<Note>& objNote, const std::vector<int>& candidates, QPointF point, Aim aim) {
    // Rank 0: on a head or a written sign, nearest its centre; rank 1: in
    // the room where a sign would stand, nearest in height.
    int found = 0;
    int rank = 2;
    double nearest = std::numeric_limits<double>::max();
    auto offer = [&](int i, int r, double d) {
        if (r < rank || (r == rank && d < nearest)) {
            found = i;
            rank = r;
            nearest = d;
        }
    };
    for (int i : candidates) {
        if (!Usable(objNote, i)) continue;
        const Note& n = objNote(i);
        const QRectF head = HeadZone(n);
        const QPointF centre = n.HeadRect().center();
        if (head.contains(point)) offer(i, 0, Distance(point, centre));
        if (aim != Aim::HeadOrSign) continue;
        for (const QRectF& sign : n.AccidentalRects()) {
            const QRectF zone = sign.adjusted(-kHeadZoneGrip, -kHeadZoneGrip, kHeadZoneGrip, kHeadZoneGrip);
            if (zone.contains(point)) offer(i, 0, Distance(point, zone.center()));
        }
        double columnLeft = head.left();
        for (int j : candidates) {
            if (!Usable(objNote, j) || objNote(j).Tag.v() != n.Tag.v() ||
                RoundHalfEven(objNote(j).Left) != RoundHalfEven(n.Left))
                continue;
            columnLeft = std::min(columnLeft, HeadZone(objNote(j)).left());
        }
        const QRectF room(columnLeft - kSignZoneRoom, head.top(), head.right() - columnLeft + kSignZoneRoom,
                          head.height());
        if (room.contains(point)) offer(i, 1, std::abs(point.y() - centre.y()));
    }
    return found;
}

}  // namespace tq
