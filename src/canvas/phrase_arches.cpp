#include "canvas/phrase_arches.h"

#include <QPainterPathStroker>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lesson_frame/lesson_frame.h"
#include "platform/twips.h"
#include "symbols/note.h"

namespace tq {

namespace {

constexpr double kArchStep = 15;  // a pixel
// Far enough for a mark over a staircase of crossing marks.
constexpr int kMostArchSteps = 400;

// A mark placed before, widened by the clearance: the band the clearance
// draws around its outline, and its own ink inside the band. A shape touches
// the widened mark where it touches either; kept apart, the two need no
// union of paths, which costs far more than the tests.
struct WidenedMark {
    QPainterPath band;
    QPainterPath ink;
};

// What a mark of a staff keeps clear of: the ink of the staff's notes, piece
// by piece, and the marks placed before it, each widened by the clearance.
struct ArchObstacles {
    std::vector<QRectF> pieces;
    std::vector<WidenedMark> marks;

    bool Touch(const QPainterPath& ink) const {
        if (ink.isEmpty()) return false;
        const QRectF span = ink.boundingRect();
        for (const QRectF& r : pieces)
            if (r.intersects(span) && ink.intersects(r)) return true;
        for (const WidenedMark& m : marks)
            if (m.band.boundingRect().intersects(span) && (ink.intersects(m.band) || ink.intersects(m.ink)))
                return true;
        return false;
    }
};

// The notes of a mark's staff: those tagged with it, or, where no note is
// (a lesson whose one staff's notes carry letter names), every note shown;
// and the numerals written under them.
std::vector<QRectF> NotePiecesOnStaff(const QWidget* frame, const QString& tag,
                                      const ControlArray<MusicKey>* numerals) {
    const std::vector<const Note*> shown = ShownNotesOf(frame);
    const bool tagged = std::any_of(shown.begin(), shown.end(), [&](const Note* n) { return n->Tag.v() == tag; });
    std::vector<QRectF> pieces;
    for (const Note* n : shown) {
        if (tagged && n->Tag.v() != tag) continue;
        for (const QRectF& r : n->InkRects())
            pieces.push_back(r.adjusted(-kArchClearance, -kArchClearance, kArchClearance, kArchClearance));
    }
    if (numerals)
        for (int i : InUseIndexes(*numerals, kRomanColumn)) {
            const MusicKey& numeral = (*numerals)(i);
            if (!numerals->IsLoaded(i) || !numeral.Visible || numeral.Tag.v() != tag) continue;
            const QRectF ink = numeral.InkBox();
            if (ink.isNull()) continue;
            pieces.push_back(ink.translated(numeral.Left, numeral.Top)
                                 .adjusted(-kArchClearance, -kArchClearance, kArchClearance, kArchClearance));
        }
    return pieces;
}

WidenedMark WidenedByArchClearance(const QPainterPath& ink) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * kArchClearance);
    return {stroker.createStroke(ink), ink};
}

void ArchStaff(std::vector<Phrase*> staff, const ControlArray<MusicKey>* numerals) {
    if (staff.empty()) return;
    // Shorter marks lie nearer the notes; a mark spanning them goes over.
    std::stable_sort(staff.begin(), staff.end(), [](const Phrase* a, const Phrase* b) {
        if (a->Width != b->Width) return a->Width < b->Width;
        return a->Left < b->Left;
    });
    const QWidget* frame = staff.front()->parentWidget();
    ArchObstacles obstacles{NotePiecesOnStaff(frame, staff.front()->Tag, numerals), {}};
    const double bottom = frame ? PixelsToTwips(frame->height()) : 0;
    for (Phrase* mark : staff) {
        // The curve is moved as a path and the mark once, at the end.
        const double home = mark->HomeTop;
        const QPainterPath ink = mark->Ink().translated(0, home - mark->Top);
        const double step = mark->CurveDirection == -1 ? -kArchStep : kArchStep;
        double top = home;
        for (int k = 0; k < kMostArchSteps && obstacles.Touch(ink.translated(0, top - home)); ++k) {
            const double next = top + step;
            if (next < 0 || next + mark->Height > bottom) break;
            top = next;
        }
        if (mark->Top != top) mark->Top = top;
        obstacles.marks.push_back(WidenedByArchClearance(ink.translated(0, top - home)));
    }
}

}  // namespace

void ArchPhraseMarks(ControlArray<Phrase>& marks, const ControlArray<MusicKey>* numerals) {
    std::vector<QString> tags;
    std::vector<Phrase*> shown;
    for (int i : InUseIndexes(marks, kPhraseColumn)) {
        if (!marks.IsLoaded(i) || !marks(i).Visible) continue;
        shown.push_back(&marks(i));
        if (std::find(tags.begin(), tags.end(), marks(i).Tag.v()) == tags.end()) tags.push_back(marks(i).Tag);
    }
    for (const QString& tag : tags) {
        std::vector<Phrase*> staff;
        for (Phrase* m : shown)
            if (m->Tag.v() == tag) staff.push_back(m);
        ArchStaff(std::move(staff), numerals);
    }
}

void ArchPhraseMarks(LessonFrame& frm) { ArchPhraseMarks(frm.PhraseMark, &frm.ChordRoman); }

}  // namespace tq
