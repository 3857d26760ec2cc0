#include "symbols/engraving.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "platform/colors.h"
#include "platform/twips.h"

namespace tq::symbols {

namespace {
const QString kSerif = QStringLiteral("Liberation Serif");

// The text font of key names and numerals at a whole pixel size, as drawn.
QFont TextFont(double pixelSize, bool bold) {
    QFont font(kSerif);
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setBold(bold);
    return font;
}
}  // namespace

TwipPainter::TwipPainter(Control& c) : p_(&c), color_(ToQColor(c.ForeColor)) {
    dx_ = c.Left - c.geometry().x() * kTwipsPerPixel;
    dy_ = c.Top - c.geometry().y() * kTwipsPerPixel;
    p_.setRenderHint(QPainter::Antialiasing);
    p_.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    p_.translate(dx_, dy_);
    p_.setPen(Qt::NoPen);
    p_.setBrush(color_);
}

double PixelLeftOf(double x, double frameLeft) {
    return std::floor((x + frameLeft) / kTwipsPerPixel) * kTwipsPerPixel - frameLeft;
}

int WhitePixelsApart(const QRectF& a, const QRectF& b) {
    const auto gap = [](double firstEnd, double secondStart) {
        return static_cast<int>(std::floor(secondStart / kTwipsPerPixel + 1e-9) -
                                std::ceil(firstEnd / kTwipsPerPixel - 1e-9));
    };
    const int across = std::max(gap(a.right(), b.left()), gap(b.right(), a.left()));
    const int down = std::max(gap(a.bottom(), b.top()), gap(b.bottom(), a.top()));
    return std::max(across, down);
}

double TwipPainter::CrispX(double x) const { return PixelLeftOf(x, dx_) + kTwipsPerPixel / 2; }

double TwipPainter::EdgeX(double x) const {
    return std::floor((x + dx_) / kTwipsPerPixel + 0.5) * kTwipsPerPixel - dx_;
}

double TwipPainter::CrispY(double y) const {
    return (std::floor((y + dy_) / kTwipsPerPixel) + 0.5) * kTwipsPerPixel - dy_;
}

void TwipPainter::HLine(double x1, double x2, double y, double weight) {
    const double cy = weight <= kLineWeight ? CrispY(y) : y;
    p_.fillRect(QRectF(x1, cy - weight / 2, x2 - x1, weight), color_);
}

void TwipPainter::VLine(double x, double y1, double y2, double weight) {
    const double cx = weight <= kLineWeight ? CrispX(x) : x;
    p_.fillRect(QRectF(cx - weight / 2, y1, weight, y2 - y1), color_);
}

void TwipPainter::Fill(const QRectF& r) { p_.fillRect(r, color_); }

void TwipPainter::Fill(const QPainterPath& path) { p_.fillPath(path, color_); }

void TwipPainter::Text(const QString& text, double pixelSize, bool bold, QPointF at) {
    const QFont font = TextFont(pixelSize, bold);
    const QPoint origin(static_cast<int>(std::lround((at.x() + dx_) / kTwipsPerPixel)),
                        static_cast<int>(std::lround((at.y() + dy_) / kTwipsPerPixel)));
    p_.save();
    p_.resetTransform();
    p_.setFont(font);
    p_.setPen(color_);
    p_.drawText(origin, text);
    p_.restore();
}

namespace {

QPainterPath OutlineFigures(const QString& text, double height, bool bold) {
    QFont font(kSerif);
    font.setPixelSize(100);
    font.setBold(bold);
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    QPainterPath digit;
    digit.addText(0, 0, font, QStringLiteral("0"));
    const double digitHeight = -digit.boundingRect().top();  // the figure stands on the baseline
    const double scale = digitHeight > 0 ? height / digitHeight : 1.0;
    QPainterPath scaled = QTransform::fromScale(scale, scale).map(raw);
    return scaled.translated(-scaled.boundingRect().left(), 0);
}

}  // namespace

QPainterPath FigurePath(const QString& text, double height, bool bold) {
    // Outlining text through the font costs far more than the rest of a
    // layout, and a time signature's ink is measured each time it is kept
    // clear of a key signature: each text is outlined once (the symbols are
    // drawn and measured on the GUI thread only).
    static std::map<std::tuple<QString, double, bool>, QPainterPath> outlined;
    const auto key = std::make_tuple(text, height, bold);
    auto it = outlined.find(key);
    if (it == outlined.end()) it = outlined.emplace(key, OutlineFigures(text, height, bold)).first;
    return it->second;
}

QRectF TextInk(const QString& text, double pixelSize, bool bold) {
    const QRect ink = QFontMetrics(TextFont(pixelSize, bold)).boundingRect(text);
    return QRectF(ink.x() * kTwipsPerPixel, ink.y() * kTwipsPerPixel, ink.width() * kTwipsPerPixel,
                  ink.height() * kTwipsPerPixel);
}

QRectF TextOutlineInk(const QString& text, double pixelSize, bool bold) {
    // Outlined once per text, as the figures are: a sentence measures its
    // key names over and over while it is laid out.
    static std::map<std::tuple<QString, double, bool>, QRectF> outlined;
    const auto key = std::make_tuple(text, pixelSize, bold);
    auto it = outlined.find(key);
    if (it == outlined.end()) {
        QPainterPath path;
        path.addText(0, 0, TextFont(pixelSize, bold), text);
        const QRectF r = path.boundingRect();
        it = outlined.emplace(key, QRectF(r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
                                          r.height() * kTwipsPerPixel)).first;
    }
    return it->second;
}

double TextAdvance(const QString& text, double pixelSize, bool bold) {
    return QFontMetricsF(TextFont(pixelSize, bold)).horizontalAdvance(text) * kTwipsPerPixel;
}

namespace {

QPainterPath OutlineTextAccidental(Glyph g, double pixelSize) {
    // A sharp or natural drawn as small as a flat beside the letters thins its
    // uprights to a blur, and at sentence size a sharp then reads as a natural:
    // the two thin-stroked signs stand larger than the flats, and the sharp,
    // narrowed on the staff to fit key signatures, takes back some width so
    // its two uprights stand apart.
    // A flat as small as the letters has a stem thinner than a pixel, which
    // shows as a grey smear or two pale columns where it falls between
    // pixels: flats stand a little taller, a little wider, and are
    // thickened by an outline of about a pixel so the stem and bowl read as
    // solid as the sharp's uprights.
    const bool thin = g == Glyph::Sharp || g == Glyph::Natural;
    const bool stands = g == Glyph::Flat || g == Glyph::DoubleFlat;
    const double scale = pixelSize / (thin ? 22.0 : stands ? 26.0 : 30.0);
    const double widen = g == Glyph::Sharp ? 1.5 : stands ? 1.15 : 1.0;
    QPainterPath path = QTransform::fromScale(scale * widen, scale).map(Shape(g).path);
    if (stands) {
        QPainterPathStroker outline;
        outline.setWidth(0.75 * pixelSize);
        outline.setJoinStyle(Qt::RoundJoin);
        path = path.united(outline.createStroke(path)).simplified();
    }
    const QRectF b = path.boundingRect();
    const double y = stands ? -b.bottom() : -0.33 * pixelSize * kTwipsPerPixel - b.center().y();
    return path.translated(-b.left(), y);
}

}  // namespace

QPainterPath TextAccidentalPath(Glyph g, double pixelSize) {
    // Outlined once per sign and size, as the figures are: key names are
    // measured over and over while a sentence is laid out.
    static std::map<std::pair<Glyph, double>, QPainterPath> outlined;
    const auto key = std::make_pair(g, pixelSize);
    auto it = outlined.find(key);
    if (it == outlined.end()) it = outlined.emplace(key, OutlineTextAccidental(g, pixelSize)).first;
    return it->second;
}

}  // namespace tq::symbols
