#include "symbols/beam_music.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/dry_run.h"
#include "platform/twips.h"
#include "symbols/engraving.h"
#include "symbols/note.h"

namespace tq {

namespace {
// Room painted beyond the box, in pixels: up to six beam lines above a
// stems-up Top and the same below it, and a margin beside the lines.
constexpr int kBandAbove = 60;
constexpr int kBandBelow = 60;
constexpr int kBandSide = 4;
}  // namespace

BeamMusic::BeamMusic(QWidget* parent) : Control(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SyncPaintArea();
}

void BeamMusic::KeepForDryRun() {
    if (DryRun::Active())
        DryRun::Record(
            this, &items_,
            [this, items = items_] {
                items_ = items;
                SyncPaintArea();
                update();
            },
            [this, items = items_] { return !(items_ == items); });
}

void BeamMusic::Add(const BeamItem& item) {
    KeepForDryRun();
    items_.push_back(item);
    SyncPaintArea();
    update();
}

void BeamMusic::RemoveItem(int k) {
    if (k < 1 || k > Count()) throw std::out_of_range("beam item out of range");
    KeepForDryRun();
    items_.erase(items_.begin() + (k - 1));
    SyncPaintArea();
    update();
}

BeamItem& BeamMusic::Item(int k) {
    if (k < 1 || k > Count()) throw std::out_of_range("beam item out of range");
    KeepForDryRun();
    update();  // the caller may write through the reference
    return items_[static_cast<size_t>(k - 1)];
}

const BeamItem& BeamMusic::Item(int k) const {
    if (k < 1 || k > Count()) throw std::out_of_range("beam item out of range");
    return items_[static_cast<size_t>(k - 1)];
}

void BeamMusic::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    if (const auto* o = dynamic_cast<const BeamMusic*>(&other)) {
        KeepForDryRun();
        items_ = o->items_;
        NoteTop = o->NoteTop.v();
    }
    SyncPaintArea();
    update();
}

void BeamMusic::PropertyChanged(const void* member) {
    Control::PropertyChanged(member);
    // Shown once its notes' stems are set: its lines stand where they end.
    if (member == &Left || member == &Top || member == &Width || member == &Height || member == &Visible)
        SyncPaintArea();
}

void BeamMusic::SyncPaintArea() {
    // A hidden beam paints nothing: its area is worked out once it is shown,
    // not on every item added and every move while a layout builds it.
    if (!Visible) return;
    // A beam whose Width was left as its template's still shows every item.
    double right = Left + Width;
    for (const BeamItem& it : items_) right = std::max(right, it.StemX + symbols::kBeamStub);
    const int x = TwipsToPixels(Left);
    const int y = TwipsToPixels(Top);
    const int w = std::max(0, TwipsToPixels(right) - x);
    const int h = std::max(0, TwipsToPixels(Top + Height) - y);
    QRect area(x - kBandSide, y - kBandAbove, w + 2 * kBandSide, h + kBandAbove + kBandBelow);
    // Stems far from where the beaming put the beam carry its lines along.
    for (const QRectF& line : LineRects())
        area |= QRect(TwipsToPixels(line.left()), TwipsToPixels(line.top()), TwipsToPixels(line.width()) + 2,
                      TwipsToPixels(line.height()) + 2)
                    .adjusted(-kBandSide, -kBandSide, kBandSide, kBandSide);
    setGeometry(area);
}

std::vector<const tq::Note*> BeamMusic::StemmedNotesOnStaff() const {
    std::vector<const tq::Note*> notes;
    for (const tq::Note* n : ShownNotesOf(parentWidget()))
        if (!n->rest && n->Tag.v() == Tag.v()) notes.push_back(n);
    return notes;
}

double BeamMusic::TipOf(const BeamItem& it, const std::vector<const tq::Note*>& staffNotes) const {
    // The note of an item stands on the beam's staff with that stem; of a
    // chord's notes, which share the stem, the one whose stem reaches
    // farthest.
    std::optional<double> tip;
    for (const tq::Note* n : staffNotes) {
        if (n->StemPosition() != it.StemX || (n->StemDirection == -1) != it.StemUp) continue;
        const std::optional<double> y = n->StemTipY();
        if (y && (!tip || (it.StemUp ? *y < *tip : *y > *tip))) tip = y;
    }
    if (tip) return *tip - Top;
    return (it.StemUp ? symbols::kBeamTipUp : symbols::kBeamTipDown) + 15.0 * NoteTop;
}

std::vector<QPolygonF> BeamMusic::Lines(const std::function<double(const BeamItem&)>& stemX) const {
    using namespace symbols;
    std::vector<QPolygonF> lines;
    if (items_.empty()) return lines;
    // The frame is searched once for all items: the lines are recomputed on
    // every item added and every move, and a frame holds hundreds of controls.
    const std::vector<const tq::Note*> staffNotes = StemmedNotesOnStaff();
    std::vector<double> tips;
    for (const BeamItem& it : items_) tips.push_back(TipOf(it, staffNotes));
    // Beam line j (0 = at the tip) of item k, as its top edge.
    auto lineTop = [&](size_t k, int j) {
        return items_[k].StemUp ? tips[k] + j * kBeamStep : tips[k] - kBeamThickness - j * kBeamStep;
    };
    auto band = [&](double x1, double y1, double x2, double y2) {
        lines.push_back(QPolygonF({{x1, y1}, {x2, y2}, {x2, y2 + kBeamThickness}, {x1, y1 + kBeamThickness}}));
    };
    const double half = kStemWeight / 2;
    for (size_t k = 0; k < items_.size(); ++k) {
        const BeamItem& it = items_[k];
        const double x = stemX(it);
        const int toNext = k + 1 < items_.size() ? std::min(it.RightBeams, items_[k + 1].LeftBeams) : 0;
        const int fromPrev = k > 0 ? std::min(it.LeftBeams, items_[k - 1].RightBeams) : 0;
        if (k + 1 < items_.size()) {
            const double xNext = stemX(items_[k + 1]);
            for (int j = 0; j < toNext; ++j) band(x - half, lineTop(k, j), xNext + half, lineTop(k + 1, j));
        }
        // Lines that join no neighbour are partial beams toward their side.
        for (int j = toNext; j < it.RightBeams && k + 1 < items_.size(); ++j)
            band(x - half, lineTop(k, j), x + kBeamStub, lineTop(k, j));
        for (int j = fromPrev; j < it.LeftBeams && k > 0; ++j)
            band(x - kBeamStub, lineTop(k, j), x + half, lineTop(k, j));
    }
    return lines;
}

std::vector<QRectF> BeamMusic::LineRects() const {
    using namespace symbols;
    std::vector<QRectF> rects;
    const auto stemX = [&](const BeamItem& it) { return it.StemX - Left + (it.StemUp ? kStemDxUp : kStemDxDown); };
    for (const QPolygonF& line : Lines(stemX)) rects.push_back(line.boundingRect().translated(Left, Top));
    return rects;
}

void BeamMusic::paintEvent(QPaintEvent*) {
    using namespace symbols;
    if (items_.empty()) return;
    TwipPainter tp(*this);
    // The same pixel column as the note's stem, which is kept on whole pixels.
    const auto stemX = [&](const BeamItem& it) {
        return tp.CrispX(it.StemX - Left + (it.StemUp ? kStemDxUp : kStemDxDown));
    };
    for (const QPolygonF& line : Lines(stemX)) {
        QPainterPath path;
        path.addPolygon(line);
        path.closeSubpath();
        tp.Fill(path);
    }
}

size_t StemReference(const std::vector<const Note*>& group, bool up) {
    size_t reference = 0;
    for (size_t k = 1; k < group.size(); ++k)
        if (up ? group[k]->Top < group[reference]->Top : group[k]->Top > group[reference]->Top) reference = k;
    return reference;
}

}  // namespace tq
