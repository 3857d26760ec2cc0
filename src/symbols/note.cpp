#include "symbols/note.h"

#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "common/values.h"
#include "platform/preview_mark.h"
#include "platform/twips.h"
#include "symbols/chord_accidentals.h"
#include "symbols/engraving.h"
#include "symbols/glyphs.h"
#include "symbols/staff.h"

namespace tq {

namespace {

using symbols::Glyph;

constexpr int kMaxCode = 7;
constexpr double kDotGap = 50.0;       // head to first dot
constexpr double kDotStep = 75.0;      // dot to dot
constexpr double kDotDiameter = 45.0;
// The white a rest's dots keep from the rest, and a flag from its own
// leger lines.
constexpr int kWhitePixels = 2;
// The most a stem grows to lift its flag clear of its leger lines: past the
// farthest of twelve, whatever the flag.
constexpr int kMostFlagLiftPixels = 200;
constexpr double kAccidentalPairGap = 20.0;  // between the two signs of a natural-sharp or natural-flat
// An accidental keeps this room from the leger lines of its column.
constexpr double kLegerClearance = 30.0;

int Code(int note) { return std::clamp(note, 0, kMaxCode); }

// Glyphs written before the head for each accidental code, left to right.
std::vector<Glyph> AccidentalGlyphs(int code) {
    switch (code) {
    case accSharp: return {Glyph::Sharp};
    case accFlat: return {Glyph::Flat};
    case accDoubleFlat: return {Glyph::DoubleFlat};
    case accDoubleSharp: return {Glyph::DoubleSharp};
    case accNatural: return {Glyph::Natural};
    case accNaturalSharp: return {Glyph::Natural, Glyph::Sharp};
    case accNaturalFlat: return {Glyph::Natural, Glyph::Flat};
    default: return {};
    }
}

constexpr std::array<Glyph, kMaxCode + 1> kRests = {Glyph::RestWhole, Glyph::RestHalf, Glyph::RestQuarter,
                                                    Glyph::RestEighth, Glyph::Rest16th, Glyph::Rest32nd,
                                                    Glyph::Rest64th, Glyph::Rest128th};
constexpr std::array<Glyph, 5> kFlags = {Glyph::Flag1, Glyph::Flag2, Glyph::Flag3, Glyph::Flag4, Glyph::Flag5};

Glyph HeadOf(int code) {
    if (code == 0) return Glyph::HeadWhole;
    if (code == 1) return Glyph::HeadVoid;
    return Glyph::HeadBlack;
}

constexpr int kMostDots = 4;

void DrawDots(symbols::TwipPainter& tp, int dots, QPointF first) {
    for (int k = 0; k < std::min(dots, kMostDots); ++k)
        tp.p().drawEllipse(first + QPointF(k * kDotStep, 0), kDotDiameter / 2, kDotDiameter / 2);
}

}  // namespace

std::vector<const Note*> ShownNotesOf(const QWidget* frame) {
    std::vector<const Note*> notes;
    if (!frame) return notes;
    for (const QObject* child : frame->children()) {
        const auto* n = ExactlyA<tq::Note>(child);
        if (n && n->Visible && !n->isHidden()) notes.push_back(n);
    }
    return notes;
}

namespace {

void WidenBoxLeftTo(Note& n, double inkLeft) {
    // Left moves by whole pixels, so the ink keeps its pixels too.
    const double past = n.Left - inkLeft;
    if (past <= 0) return;
    const int pixels = static_cast<int>(std::ceil(past / 15.0 - 1e-9));
    n.Left = n.Left - 15.0 * pixels;
    n.Width = n.Width + 15.0 * pixels;
    n.NoteLeft = n.NoteLeft + pixels;
}

}  // namespace

void HoldSignsInBox(Note& n) {
    const std::vector<QRectF> signs = n.AccidentalRects();
    if (!signs.empty()) WidenBoxLeftTo(n, signs.front().left());
}

void HoldInkInBox(Note& n) {
    WidenBoxLeftTo(n, n.InkRect().left());
    const double past = n.InkRect().right() - (n.Left + n.Width);
    if (past > 0) n.Width = n.Width + 15.0 * std::ceil(past / 15.0 - 1e-9);
}

int Note::noteValue() const {
    const int base = 8192 >> Code(Note);
    const int dots = std::clamp(DotsNumberOf.v(), 0, 13);
    return 2 * base - (base >> dots);
}

int Note::MirrorSide() const { return StemDirection == -1 || Code(Note) == 0 ? 1 : -1; }

int Note::StemPosition() const {
    const double h = Left + 15.0 * NoteLeft;
    const double edge = StemDirection == -1 ? symbols::kHeadBoxRight : symbols::kHeadBoxLeft;
    // Floor keeps the position an exact translate of Left for whole-twip moves;
    // the tiny allowance absorbs a Left computed as 1234.9999999.
    return static_cast<int>(std::floor(h + edge + 1e-6));
}

void Note::CopyFrom(const Control& other) {
    holdFit_ = true;
    Control::CopyFrom(other);
    const auto* o = dynamic_cast<const tq::Note*>(&other);
    if (!o) {
        holdFit_ = false;
        RefitColumns();
        return;
    }
    Note = o->Note.v();
    rest = o->rest.v();
    DotsNumberOf = o->DotsNumberOf.v();
    AccidentalName = o->AccidentalName.v();
    AccidentalOffset = o->AccidentalOffset.v();
    RhythmicOffset = o->RhythmicOffset.v();
    StemDirection = o->StemDirection.v();
    StemLength = o->StemLength.v();
    StemJoin = o->StemJoin.v();
    HideFlags = o->HideFlags.v();
    MirroredNoteHead = o->MirroredNoteHead.v();
    NoteTop = o->NoteTop.v();
    NoteLeft = o->NoteLeft.v();
    LegerLines = o->LegerLines.v();
    LineNote = o->LineNote.v();
    ReverseLeger = o->ReverseLeger.v();
    NoteStyle = o->NoteStyle.v();
    StemChosen = o->StemChosen.v();
    DotsShift = o->DotsShift.v();
    holdFit_ = false;
    RefitColumns();
}

struct Note::Drawn {
    bool rest = false;
    symbols::Glyph glyph = symbols::Glyph::HeadBlack;  // the head, or the rest
    QPointF at;                                       // the glyph's reference point
    QRectF head;                                      // the head's ink
    std::vector<double> legerYs;
    double legerLeft = 0, legerRight = 0;
    bool stem = false;
    double stemX = 0, stemFrom = 0, stemTip = 0;
    bool flag = false;
    bool flagLifted = false;  // the stem grown to keep its flag clear of its leger lines
    symbols::Glyph flagGlyph = symbols::Glyph::Flag1;
    QPointF flagAt;  // where the flag glyph is drawn from (mirrored for a stem down)
    bool up = true;
    // The accidental signs left to right, each at its nearest place.
    std::vector<std::pair<symbols::Glyph, QRectF>> accidentals;
    // The centre of the first dot (when there are dots).
    QPointF firstDot;
};

Note::Drawn Note::Layout() const {
    using namespace symbols;
    Drawn d;
    const int code = Code(Note);
    const double h = 15.0 * NoteLeft;
    const double cy = kHeadCentreY + 15.0 * NoteTop;
    const double boxCentre = h + (kHeadBoxLeft + kHeadBoxRight) / 2;
    if (rest) {
        d.rest = true;
        d.glyph = kRests[static_cast<size_t>(code)];
        // A whole rest hangs from the fourth line, the others stand on the
        // middle line (with the standard staff offsets of the rest lessons).
        d.at = {boxCentre, code == 0 ? cy - 60.0 : cy - 5.0};
        const QRectF box = Shape(d.glyph).box;
        d.head = box.translated(d.at.x() - box.width() / 2, d.at.y());
        if (DotsNumberOf > 0) d.firstDot = RestDotAt(d);
        return d;
    }

    d.up = StemDirection == -1;
    const bool belowStaff = d.up != ReverseLeger.v();
    // A space note beyond the staff stands 15 twips toward the staff (the
    // canvas nudges it); draw its head back in its space.
    double headY = cy;
    if (LegerLines > 0 && !LineNote) headY += belowStaff ? 15.0 : -15.0;

    d.glyph = HeadOf(code);
    const QRectF box = Shape(d.glyph).box;
    double headX = boxCentre;
    if (MirroredNoteHead) headX += MirrorSide() * (box.width() - kStemWeight / 2);
    d.at = {headX, headY};
    d.head = box.translated(headX - box.width() / 2, headY);

    // Leger lines, from the head toward the staff, whole pixels reaching as
    // far past the pixels the head inks on either side: two notes side by
    // side show leger lines of one length wherever in a pixel each stands.
    const int legers = std::min(LegerLines.v(), 12);
    const QRectF inked = InkColumns(d.glyph, d.head.topLeft(), QPointF(Left, Top));
    d.legerLeft = inked.left() - kLegerOverhang;
    d.legerRight = inked.right() + kLegerOverhang;
    for (int k = 0; k < legers; ++k) {
        const double off = (LineNote ? 0.0 : kSpace / 2) + k * kSpace;
        d.legerYs.push_back(belowStaff ? headY - off : headY + off);
    }

    if (code >= 1) {
        double length = kPlainStemTwips + 15.0 * (StemLength - kPlainStemLength + std::max(StemJoin.v(), 0));
        if (!HideFlags && code >= 5) length += 75.0 * (code - 4);  // room for the flags
        length = std::max(length, 0.0);
        d.stem = true;
        d.stemX = d.up ? h + kHeadBoxRight + kStemDxUp : h + kHeadBoxLeft + kStemDxDown;
        d.stemFrom = d.up ? headY - 10.0 : headY + 10.0;
        d.flag = code >= 3 && !HideFlags;
        if (d.flag) d.flagGlyph = kFlags[static_cast<size_t>(std::min(code - 3, 4))];
        const auto reach = [&](double twips) {
            d.stemTip = d.up ? cy - twips : cy + twips;
            // Hung from the stem's tip with its left edge on the left edge
            // of the pixel the stem is drawn on, so that the two join in one
            // column of ink, not a grey one beside the stem.
            if (d.flag) d.flagAt = {PixelLeftOf(d.stemX, Left) - Shape(d.flagGlyph).box.left(), d.stemTip};
        };
        reach(length);
        // A flag hangs from the tip back toward the head: on a note far
        // beyond the staff, whose stem points through its leger lines, it
        // would hang among them. The stem grows by whole pixels until the
        // flag keeps clear of every one.
        for (int k = 0; k < kMostFlagLiftPixels && d.flag && FlagNearItsLegerLines(d); ++k) {
            reach(length += kTwipsPerPixel);
            d.flagLifted = true;
        }
    }

    // The signs stand before the head, where the plain head of the column
    // would stand if this one is displaced to the right.
    const auto glyphs = AccidentalGlyphs(AccidentalName);
    double right = std::min(d.head.left(), boxCentre - box.width() / 2) - kAccidentalGap;
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it) {
        const QRectF g = Shape(*it).box;
        d.accidentals.insert(d.accidentals.begin(), {*it, QRectF(right - g.width(), headY + g.top(), g.width(), g.height())});
        right -= g.width() + kAccidentalPairGap;
    }

    if (DotsNumberOf > 0) {
        const double dotY = HeadOnStaffLine(d.at.y()) ? d.at.y() - kSpace / 2 : d.at.y();
        const double dotX = std::max(d.head.right(), h + 95.0 + d.head.width() / 2) + kDotGap + 15.0 * DotsShift;
        d.firstDot = {dotX + kDotDiameter / 2, dotY};
    }
    return d;
}

QPointF Note::RestDotAt(const Drawn& d) const {
    using namespace symbols;
    // The dots stand in the space the rest's body fills: below the line a
    // whole rest hangs from, above the middle line the others stand on. The
    // staff draws a line across the pixel row its height falls in, so the
    // dots centre on the middle one of the nine white rows between the two
    // lines, three rows clear of either.
    const double lineAbove = Code(Note) == 0 ? d.at.y() : d.at.y() - kSpace;
    const double y = PixelLeftOf(lineAbove, Top) + kSpace / 2 + kTwipsPerPixel / 2;
    // The first dot starts on a whole pixel, two white pixels past the
    // rest's ink at the dots' height (two more rows above and below, for
    // the corners): beside a whole or half rest's body, not past the line
    // it draws along the staff line.
    const double band = kDotDiameter / 2 + kWhitePixels * kTwipsPerPixel;
    const QPointF origin(d.at.x() - Shape(d.glyph).box.width() / 2, d.at.y());
    const double inkRight = RestInkRightOf(d.glyph, y - band - origin.y(), y + band - origin.y()) + origin.x();
    const double left = PixelEdgeAtOrAfter(inkRight + Left) - Left + kWhitePixels * kTwipsPerPixel;
    return {left + kDotDiameter / 2, y};
}

double Note::RestInkRightOf(symbols::Glyph g, double top, double bottom) {
    using namespace symbols;
    // Measured on the outline once for each band the pixel grid can give
    // (the symbols are drawn and measured on the GUI thread only).
    static std::map<std::tuple<Glyph, long, long>, double> measured;
    const auto key = std::make_tuple(g, std::lround(top), std::lround(bottom));
    auto it = measured.find(key);
    if (it == measured.end()) {
        const GlyphShape& shape = Shape(g);
        QPainterPath band;
        band.addRect(QRectF(shape.box.left() - kSpace, top, shape.box.width() + 2 * kSpace, bottom - top));
        const QRectF ink = shape.path.intersected(band).boundingRect();
        it = measured.emplace(key, ink.isEmpty() ? shape.box.left() : ink.right()).first;
    }
    return it->second;
}

bool Note::FlagNearItsLegerLines(const Drawn& d) const {
    const QRectF flag = FlagBox(d).translated(Left, Top);
    return std::any_of(d.legerYs.begin(), d.legerYs.end(), [&](double y) {
        const QRectF leger(Left + d.legerLeft, Top + y - symbols::kLineWeight / 2, d.legerRight - d.legerLeft,
                           symbols::kLineWeight);
        return symbols::WhitePixelsApart(flag, leger) < kWhitePixels;
    });
}

QRectF Note::StemInk(const Drawn& d) {
    using namespace symbols;
    QRectF stem(d.stemX - kStemWeight / 2, std::min(d.stemFrom, d.stemTip), kStemWeight,
                std::abs(d.stemTip - d.stemFrom));
    if (d.flag) stem |= FlagBox(d);
    return stem;
}

QRectF Note::DotsInk(const Drawn& d) const {
    const int dots = std::min(DotsNumberOf.v(), kMostDots);
    if (dots <= 0) return {};
    return QRectF(d.firstDot.x() - kDotDiameter / 2, d.firstDot.y() - kDotDiameter / 2,
                  kDotDiameter + (dots - 1) * kDotStep, kDotDiameter);
}

double Note::AccidentalShift(const Drawn& own, bool alone) const {
    using namespace symbols;
    if (own.accidentals.empty()) return 0.0;
    // A note's signs as the column staggers them, `dy` brought to this
    // note's twips.
    auto signsOf = [](const Drawn& d, double dy) {
        ColumnAccidental signs{d.accidentals.front().second, d.at.y() + dy, {}};
        for (const auto& [g, r] : d.accidentals) {
            signs.ink |= r;
            signs.glyphs.push_back({g, r.topLeft() + QPointF(0, dy)});
        }
        signs.ink.translate(0, dy);
        return signs;
    };
    // The heads, stems and leger lines an accidental keeps clear of, widened
    // by the room it keeps from them. A stem down stands at the head's left
    // edge, on the whole pixel it is drawn on, which may lie left of the head.
    auto addObstacles = [this](const Drawn& d, QPointF origin, std::vector<QRectF>& out) {
        out.push_back(d.head.translated(origin).adjusted(-kAccidentalGap, 0, kAccidentalGap, 0));
        if (d.stem)
            out.push_back(QRectF(PixelLeftOf(d.stemX, Left), std::min(d.stemFrom, d.stemTip), kStemWeight,
                                 std::abs(d.stemTip - d.stemFrom))
                              .translated(origin)
                              .adjusted(-kAccidentalGap, 0, kAccidentalGap, 0));
        for (double y : d.legerYs)
            out.push_back(QRectF(d.legerLeft - kLegerClearance, y - kLineWeight / 2,
                                 d.legerRight - d.legerLeft + 2 * kLegerClearance, kLineWeight)
                              .translated(origin));
    };

    // The column: the shown notes of this frame standing at this note's
    // Left, and this note, shown or not (a preview's copy is measured
    // before it shows). A preview's copy stands where the press leaves it,
    // among copies in place of the notes they veil; the notes that stay
    // keep the column as it stands, veiled notes and all.
    const bool asThePressLeavesIt = IsPreview(*this);
    std::vector<const tq::Note*> column;
    if (!alone) {
        for (const tq::Note* n : ShownNotesOf(parentWidget()))
            if (!n->rest && std::abs(n->Left - Left) < 0.5 && !(asThePressLeavesIt && n->Veiled()))
                column.push_back(n);
        if (!column.empty() && std::find(column.begin(), column.end(), this) == column.end()) column.push_back(this);
    }
    if (column.size() <= 1) {
        // A note on its own: an AccidentalOffset above the plain place moves
        // its signs that many pixels further out; its leger lines stay clear.
        std::vector<QRectF> obstacles;
        addObstacles(own, {}, obstacles);
        const double extra = AccidentalOffset > 2 ? -15.0 * AccidentalOffset : 0.0;
        ColumnAccidental signs = signsOf(own, 0.0);
        signs.ink.translate(extra, 0);
        for (auto& glyph : signs.glyphs) glyph.second.rx() += extra;
        return extra + StaggerAccidentals({signs}, obstacles, {Left, Top})[0];
    }

    std::vector<ColumnAccidental> signs;
    std::vector<QRectF> obstacles;
    size_t mine = 0;
    for (const tq::Note* n : column) {
        const Drawn d = n == this ? own : n->Layout();
        // Each note's own twips, brought to this note's (the Tops differ).
        const QPointF origin(0.0, n->Top - Top);
        addObstacles(d, origin, obstacles);
        if (d.accidentals.empty()) continue;
        if (n == this) mine = signs.size();
        signs.push_back(signsOf(d, origin.y()));
    }
    return StaggerAccidentals(signs, obstacles, {Left, Top})[mine];
}

void Note::PropertyChanged(const void* member) {
    Control::PropertyChanged(member);
    // The members that move ink of this note or of its column's signs
    // (Visible comes through setVisible).
    const void* const drawn[] = {&Left, &Top, &Width, &Height, &Note, &rest, &DotsNumberOf, &AccidentalName,
                                 &AccidentalOffset, &StemDirection, &StemLength, &StemJoin, &HideFlags, &NoteTop, &NoteLeft,
                                 &LegerLines, &LineNote, &ReverseLeger, &MirroredNoteHead, &DotsShift};
    if (std::find(std::begin(drawn), std::end(drawn), member) != std::end(drawn)) RefitColumns();
}

void Note::setVisible(bool visible) {
    Control::setVisible(visible);
    RefitColumns();
}

void Note::FitBoxToInk() {
    // What may reach past the box: its signs, to the left; a stem grown to
    // lift its flag clear of its leger lines, above or below; dots, to the
    // right (a rest's, or a note's standing past another head).
    const Drawn d = Layout();
    const auto pixelBefore = [](double twips) {
        return static_cast<int>(PixelEdgeAtOrBefore(twips) / kTwipsPerPixel);
    };
    const auto pixelAfter = [](double twips) { return static_cast<int>(PixelEdgeAtOrAfter(twips) / kTwipsPerPixel); };
    QMargins reach;
    // Measured once: each measure looks up the note's column among the
    // frame's children.
    std::vector<QRectF> ink;
    if (!d.accidentals.empty()) {
        ink = InkRects();
        double left = ink.front().left();
        for (const QRectF& piece : ink) left = std::min(left, piece.left());
        reach.setLeft(TwipsToPixels(Left) - pixelBefore(left));
    }
    if (d.flagLifted) {
        const QRectF stem = StemInk(d).translated(Left, Top);
        reach.setTop(TwipsToPixels(Top) - pixelBefore(stem.top()));
        reach.setBottom(pixelAfter(stem.bottom()) - TwipsToPixels(Top + Height));
    }
    if (const QRectF dots = DotsInk(d); !dots.isNull())
        reach.setRight(pixelAfter(dots.right() + Left) - TwipsToPixels(Left + Width));
    reach = QMargins(std::max(0, reach.left()), std::max(0, reach.top()), std::max(0, reach.right()),
                     std::max(0, reach.bottom()));
    SetOverhang(reach);
    if (reach.isNull()) {
        clearMask();
        return;
    }
    const QSize boxSize(TwipsToPixels(Left + Width) - TwipsToPixels(Left),
                        TwipsToPixels(Top + Height) - TwipsToPixels(Top));
    const QRect box(QPoint(reach.left(), reach.top()), boxSize);
    // Outside its box the widget shows, and takes presses on, its own ink
    // alone (a pixel round each piece for its edges): the rest belongs to
    // the notes beside it, whose flags or leger lines may stand there.
    if (ink.empty()) ink = InkRects();
    QRegion area(box);
    const QPoint corner = geometry().topLeft();
    for (const QRectF& piece : ink) {
        const QPoint from(static_cast<int>(std::floor(piece.left() / kTwipsPerPixel)) - 1,
                          static_cast<int>(std::floor(piece.top() / kTwipsPerPixel)) - 1);
        const QPoint to(static_cast<int>(std::ceil(piece.right() / kTwipsPerPixel)) + 1,
                        static_cast<int>(std::ceil(piece.bottom() / kTwipsPerPixel)) + 1);
        area += QRect(from - corner, to - corner);
    }
    setMask(area);
}

void Note::RefitColumns() {
    if (holdFit_) return;
    const std::optional<double> column = Shown() ? std::optional<double>(Left.v()) : std::nullopt;
    // Hidden before and after: it neither draws nor moves another's signs.
    if (!column && !fittedColumn_) return;
    const auto in = [](const tq::Note& n, const std::optional<double>& left) {
        return left && std::abs(n.Left - *left) < 0.5;
    };
    // The shown notes of the column it stands in, and of the one it left.
    std::vector<tq::Note*> now, before;
    if (QWidget* frame = parentWidget()) {
        for (QObject* child : frame->children()) {
            tq::Note* n = ExactlyA<tq::Note>(child);
            if (!n || !n->Shown()) continue;
            if (in(*n, column))
                now.push_back(n);
            else if (in(*n, fittedColumn_))
                before.push_back(n);
        }
    } else if (column) {
        now.push_back(this);
    }
    for (const std::vector<tq::Note*>* notes : {&now, &before})
        for (tq::Note* n : *notes) n->FitBoxToInk();
    fittedColumn_ = column;
}

QRectF Note::HeadRect() const {
    const Drawn d = Layout();
    return d.head.translated(Left, Top);
}

std::vector<QRectF> Note::AccidentalRects() const {
    const Drawn d = Layout();
    const double shift = AccidentalShift(d);
    std::vector<QRectF> r;
    for (const auto& a : d.accidentals) r.push_back(a.second.translated(Left + shift, Top));
    return r;
}

std::vector<QRectF> Note::LegerRects() const {
    const Drawn d = Layout();
    std::vector<QRectF> r;
    for (double y : d.legerYs)
        r.push_back(QRectF(Left + d.legerLeft, Top + y - symbols::kLineWeight / 2, d.legerRight - d.legerLeft,
                           symbols::kLineWeight));
    return r;
}

std::vector<QRectF> Note::InkRects() const {
    using namespace symbols;
    const Drawn d = Layout();
    std::vector<QRectF> ink{d.head};
    for (double y : d.legerYs)
        ink.push_back(QRectF(d.legerLeft, y - kLineWeight / 2, d.legerRight - d.legerLeft, kLineWeight));
    if (d.stem) ink.push_back(StemInk(d));
    const double shift = d.accidentals.empty() ? 0.0 : AccidentalShift(d);
    for (const auto& a : d.accidentals) ink.push_back(a.second.translated(shift, 0));
    if (const QRectF dots = DotsInk(d); !dots.isNull()) ink.push_back(dots);
    for (QRectF& r : ink) r.translate(Left, Top);
    return ink;
}

QRectF Note::InkRect() const {
    QRectF ink;
    for (const QRectF& r : InkRects()) ink = ink.isNull() ? r : ink | r;
    return ink;
}

int Note::PixelsToHeadBeside(const tq::Note& beside) const {
    using namespace symbols;
    const Drawn mine = Layout();
    const Drawn theirs = beside.Layout();
    double room = mine.head.width();
    if (!theirs.accidentals.empty()) {
        // Where a sign after this head may begin: past the head, and past
        // its leger lines where it has some.
        double from = mine.head.width() + kAccidentalGap;
        if (!mine.legerYs.empty()) from = std::max(from, mine.legerRight + kLegerClearance - mine.head.left());
        // Where the other's signs end: before its head, and before its own
        // leger lines.
        double before = kAccidentalGap;
        if (!theirs.legerYs.empty()) before = std::max(before, theirs.head.left() - theirs.legerLeft + kLegerClearance);
        const double signs = theirs.accidentals.back().second.right() - theirs.accidentals.front().second.left();
        // A sign kept clear of its own head ends on a whole pixel, up to one
        // pixel left of its plain place, and the head before it may end a
        // fraction into a pixel that is then not white: room for both.
        room = from + signs + before + 30.0;
    }
    return static_cast<int>(std::ceil(room / 15.0 - 1e-9));
}

QRectF Note::FlagBox(const Drawn& d) {
    // Mirrored upward about the stem's tip for a stem down.
    const QRectF box = Shape(d.flagGlyph).box;
    return QRectF(d.flagAt.x() + box.left(), d.up ? d.flagAt.y() + box.top() : d.flagAt.y() - box.bottom(),
                  box.width(), box.height());
}

QRectF Note::FlagRect() const {
    const Drawn d = Layout();
    return d.flag ? FlagBox(d).translated(Left, Top) : QRectF();
}

int Note::WhitePixelsFromFlagToHead() const {
    constexpr int kFar = 4;
    constexpr int kInkAlpha = 25;  // less than a tenth of the ink counts as white
    const Drawn d = Layout();
    if (!d.flag) return kFar;
    // Each drawn alone on the pixel grid the note paints on, with room
    // around for the search.
    const QRect box = geometry();
    const auto drawn = [&](auto paint) {
        QImage img(box.size() + QSize(2 * kFar, 2 * kFar), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(kFar, kFar);
        p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
        p.translate(Left - box.x() * kTwipsPerPixel, Top - box.y() * kTwipsPerPixel);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        paint(p);
        return img;
    };
    using namespace symbols;
    const QImage head = drawn([&](QPainter& p) { DrawGlyph(p, d.glyph, d.at, HAlign::Center); });
    const QImage flag = drawn([&](QPainter& p) { DrawGlyph(p, d.flagGlyph, d.flagAt, HAlign::Left, !d.up); });
    const auto ink = [](const QImage& img, int x, int y) {
        return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qAlpha(img.pixel(x, y)) >= kInkAlpha;
    };
    int fewest = kFar;
    for (int y = 0; y < flag.height(); ++y)
        for (int x = 0; x < flag.width(); ++x) {
            if (!ink(flag, x, y)) continue;
            for (int dy = -kFar; dy <= kFar; ++dy)
                for (int dx = -kFar; dx <= kFar; ++dx)
                    if (ink(head, x + dx, y + dy))
                        fewest = std::min(fewest, std::max(std::abs(dx), std::abs(dy)) - 1);
        }
    return fewest;
}

std::optional<double> Note::StemTipY() const {
    const Drawn d = Layout();
    if (!d.stem) return std::nullopt;
    return Top + d.stemTip;
}

// Whether a head at local height y stands on a line of the staff under it.
// Inside a staff only the staff knows its lines, so look for the sibling
// staff that contains the head.
bool Note::HeadOnStaffLine(double localY) const {
    if (LegerLines > 0) return LineNote;
    const QWidget* frame = parentWidget();
    if (!frame) return false;
    const double x = Left + 15.0 * NoteLeft + 95.0;
    const double y = Top + localY;
    for (const QObject* child : frame->children()) {
        const auto* s = ExactlyA<Staff>(child);
        if (!s || !s->Visible || s->LineSpace <= 0) continue;
        if (x < s->Left || x >= s->Left + s->Width || y < s->Top || y >= s->Top + s->Height) continue;
        const double steps = (y - (s->Top + 15.0 * s->LineTop)) / (7.5 * s->LineSpace);
        const double nearest = std::round(steps);
        return std::abs(steps - nearest) < 0.25 && std::fmod(std::abs(nearest), 2.0) == 0.0;
    }
    return false;
}

void Note::paintEvent(QPaintEvent*) {
    using namespace symbols;
    TwipPainter tp(*this);
    QPainter& p = tp.p();
    const Drawn d = Layout();

    if (d.rest) {
        DrawGlyph(p, d.glyph, d.at, HAlign::Center);
        if (DotsNumberOf > 0) DrawDots(tp, DotsNumberOf, d.firstDot);
        return;
    }

    for (double y : d.legerYs) tp.HLine(d.legerLeft, d.legerRight, y);
    DrawGlyph(p, d.glyph, d.at, HAlign::Center);

    if (d.stem) {
        tp.VLine(d.stemX, std::min(d.stemFrom, d.stemTip), std::max(d.stemFrom, d.stemTip), kStemWeight);
        if (d.flag) DrawGlyph(p, d.flagGlyph, d.flagAt, HAlign::Left, !d.up);
    }

    const double shift = AccidentalShift(d);
    for (const auto& [g, ink] : d.accidentals)
        DrawGlyph(p, g, {ink.left() - Shape(g).box.left() + shift, d.at.y()}, HAlign::Left);

    if (DotsNumberOf > 0) DrawDots(tp, DotsNumberOf, d.firstDot);
}

}  // namespace tq
