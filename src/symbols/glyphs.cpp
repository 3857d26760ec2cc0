#include "symbols/glyphs.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <optional>

#include "platform/twips.h"
#include "symbols/engraving.h"

namespace tq::symbols {
namespace {

// Where the reference point of a glyph lies, vertically.
enum class Anchor { Baseline, Top, Middle, Bottom };

struct GlyphEntry {
    Glyph glyph;
    char32_t codePoint;
    Anchor anchor;
    double dy;      // twips added to the anchor (down is positive)
    double scaleX;  // scales for glyphs the font draws larger than a staff symbol allows
    double scaleY = 1.0;
    double embolden = 0.0;  // twips of outline added to strokes that scaling made thin
};

// The font's em is four staff spaces (kSpace).
constexpr int kPixelSize = 40;       // em in pixels at one space = 10 px
constexpr double kBassClefScale = 0.88;
constexpr double kCClefScale = 0.9;
// The font's flags reach more than a space right of the stem, past the
// box a note leaves there (its head 255 twips in, 585 wide), which would
// cut off the tail: narrowed, each reaches less than a space.
constexpr double kFlagScale = 0.8;

constexpr std::array<GlyphEntry, 24> kGlyphs = {{
    // Clefs: the line the clef names. The font sets the treble clef's G line
    // one space above its baseline and the bass clef's F line one space below
    // the top of the glyph. A clef's control is 390 twips wide: the font's
    // bass and C clefs, wider than that, stand a little smaller so that the
    // bass clef's dots are not cut off.
    {Glyph::TrebleClef, U'\U0001D11E', Anchor::Baseline, -kSpace, 1.0},
    {Glyph::BassClef, U'\U0001D122', Anchor::Top, kBassClefScale * kSpace, kBassClefScale, kBassClefScale},
    {Glyph::CClef, U'\U0001D121', Anchor::Middle, 0.0, kCClefScale, kCClefScale},
    // Note heads: their centre.
    {Glyph::HeadBlack, U'\U0001D158', Anchor::Middle, 0.0, 1.0},
    {Glyph::HeadVoid, U'\U0001D157', Anchor::Middle, 0.0, 1.0},
    {Glyph::HeadWhole, U'\U0001D15D', Anchor::Middle, 0.0, 1.0},
    // Rests: the whole rest hangs from its line, the half rest sits on its
    // line, the others are centred on the middle line.
    {Glyph::RestWhole, U'\U0001D13B', Anchor::Top, 0.0, 1.0},
    {Glyph::RestHalf, U'\U0001D13C', Anchor::Bottom, 0.0, 1.0},
    {Glyph::RestQuarter, U'\U0001D13D', Anchor::Middle, 0.0, 1.0},
    {Glyph::RestEighth, U'\U0001D13E', Anchor::Middle, 0.0, 1.0},
    {Glyph::Rest16th, U'\U0001D13F', Anchor::Middle, 0.0, 1.0},
    {Glyph::Rest32nd, U'\U0001D140', Anchor::Middle, 0.0, 1.0},
    {Glyph::Rest64th, U'\U0001D141', Anchor::Middle, 0.0, 1.0},
    {Glyph::Rest128th, U'\U0001D142', Anchor::Middle, 0.0, 1.0},
    // Flags: the end of the stem they hang from (top left of the glyph).
    {Glyph::Flag1, U'\U0001D16E', Anchor::Top, 0.0, kFlagScale},
    {Glyph::Flag2, U'\U0001D16F', Anchor::Top, 0.0, kFlagScale},
    {Glyph::Flag3, U'\U0001D170', Anchor::Top, 0.0, kFlagScale},
    {Glyph::Flag4, U'\U0001D171', Anchor::Top, 0.0, kFlagScale},
    {Glyph::Flag5, U'\U0001D172', Anchor::Top, 0.0, kFlagScale},
    // Accidentals: the line or space they alter. The font's sharp is almost
    // two spaces wide and over three tall; key signatures, whose signs stand
    // 150 twips apart, need it under one space wide and under three tall.
    // Its flat and natural are a space wide: narrowed, a sign fits between
    // two notes of a scale written 450 twips apart.
    {Glyph::Sharp, U'\u266F', Anchor::Middle, 0.0, 0.39, 0.78, 8.0},
    {Glyph::Flat, U'\u266D', Anchor::Bottom, -0.55 * kSpace, 0.85},
    {Glyph::Natural, U'\u266E', Anchor::Middle, 0.0, 0.72, 1.0, 5.0},
    {Glyph::DoubleSharp, U'\U0001D12A', Anchor::Middle, 0.0, 1.0},
    {Glyph::DoubleFlat, U'\U0001D12B', Anchor::Bottom, -0.55 * kSpace, 1.0},
}};

constexpr bool InEnumOrder() {
    for (size_t i = 0; i < kGlyphs.size(); ++i)
        if (static_cast<size_t>(kGlyphs[i].glyph) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "kGlyphs must list the glyphs in the order of the Glyph enum");

const GlyphEntry& GlyphEntryOf(Glyph g) { return kGlyphs[static_cast<size_t>(g)]; }

QString TextOf(char32_t cp) { return QString::fromUcs4(&cp, 1); }

GlyphShape Build(const GlyphEntry& e) {
    QFont font(QString::fromLatin1(kMusicFontFamily));
    font.setPixelSize(kPixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath raw;
    raw.addText(0, 0, font, TextOf(e.codePoint));
    QPainterPath twips = QTransform::fromScale(kTwipsPerPixel * e.scaleX, kTwipsPerPixel * e.scaleY).map(raw);
    const QRectF b = twips.boundingRect();
    double y = 0;
    switch (e.anchor) {
    case Anchor::Baseline: y = 0; break;
    case Anchor::Top: y = b.top(); break;
    case Anchor::Middle: y = b.center().y(); break;
    case Anchor::Bottom: y = b.bottom(); break;
    }
    y += e.dy;
    GlyphShape s;
    s.path = twips.translated(-b.left(), -y);
    if (e.embolden > 0) {
        QPainterPathStroker stroker;
        stroker.setWidth(e.embolden);
        stroker.setJoinStyle(Qt::MiterJoin);
        s.path = (s.path + stroker.createStroke(s.path)).simplified();
    }
    s.box = s.path.boundingRect();
    return s;
}

// A glyph drawn at 1x with the corner of its box x twips right of and y
// twips below a pixel's corner, for x, y = 0 .. 14.
constexpr int kPhases = static_cast<int>(kTwipsPerPixel);
using Phases = std::array<bool, kPhases>;

// The glyph drawn as a control draws it, its box's corner x twips right of
// and y twips below the corner of the image's second pixel (a pixel of
// room round the box, and one more for its last part pixel).
QImage GlyphAtPhase(Glyph g, int x, int y) {
    const QRectF box = Shape(g).box;
    const int w = static_cast<int>(std::ceil(box.width() / kTwipsPerPixel)) + 3;
    const int h = static_cast<int>(std::ceil(box.height() / kTwipsPerPixel)) + 3;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::black);
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    DrawGlyph(p, g, {kTwipsPerPixel + x - box.left(), kTwipsPerPixel + y - box.top()}, HAlign::Left);
    p.end();
    return img;
}

// At which x the glyph, drawn as a control draws it with its box's top y
// twips into a pixel, shows no grey pixel (two fifths dark or more) without
// a dark one (four fifths) beside it. Measured on the drawing itself, so
// that it holds for the font the machine has.
Phases SolidPhases(Glyph g, int y) {
    constexpr int kGrey = 102, kDark = 204;
    Phases solid{};
    for (int x = 0; x < kPhases; ++x) {
        const QImage img = GlyphAtPhase(g, x, y);
        const int w = img.width(), h = img.height();
        auto alpha = [&img, w, h](int i, int j) {
            return i < 0 || j < 0 || i >= w || j >= h ? 0 : qAlpha(img.pixel(i, j));
        };
        bool faint = false;
        for (int j = 0; j < h && !faint; ++j)
            for (int i = 0; i < w && !faint; ++i) {
                if (alpha(i, j) < kGrey) continue;
                bool dark = false;
                for (int dj = -1; dj <= 1 && !dark; ++dj)
                    for (int di = -1; di <= 1 && !dark; ++di) dark = alpha(i + di, j + dj) >= kDark;
                faint = !dark;
            }
        solid[static_cast<size_t>(x)] = !faint;
    }
    return solid;
}

// The twips from the pixel's edge before `at` to `at`.
double PhaseOf(double at) { return at - std::floor(at / kTwipsPerPixel) * kTwipsPerPixel; }

// Whether the glyph is drawn solid with its box's corner at `corner`, in
// twips from a pixel's corner: between two measured places, when it is at
// both (its top rounded to the nearest measured row).
bool SolidAt(Glyph g, QPointF corner) {
    static std::array<std::array<std::optional<Phases>, kPhases>, kGlyphs.size()> cache;
    const int y = static_cast<int>(std::lround(PhaseOf(corner.y()))) % kPhases;
    auto& slot = cache[static_cast<size_t>(g)][static_cast<size_t>(y)];
    if (!slot) slot = SolidPhases(g, y);
    constexpr double kExact = 1e-6;
    const double x = PhaseOf(corner.x());
    const int below = static_cast<int>(std::floor(x + kExact)) % kPhases;
    const int above = (below + 1) % kPhases;
    const bool onMeasured = std::abs(x - std::round(x)) < kExact;
    return (*slot)[static_cast<size_t>(below)] && (onMeasured || (*slot)[static_cast<size_t>(above)]);
}

// The first and the last pixel column a glyph inks (a quarter of a pixel's
// ink or more) with its box's corner x twips right of and y twips below a
// pixel's corner, counted from that pixel; drawn as a control draws it.
std::pair<int, int> InkColumnsOf(Glyph g, int x, int y) {
    constexpr int kInk = 64;
    const QImage img = GlyphAtPhase(g, x, y);
    const int w = img.width(), h = img.height();
    int first = w, last = -1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (qAlpha(img.pixel(i, j)) >= kInk) {
                first = std::min(first, i);
                last = std::max(last, i);
            }
    // The image starts a pixel before the box's pixel.
    return last < 0 ? std::pair<int, int>{0, 0} : std::pair<int, int>{first - 1, last - 1};
}

}  // namespace

QRectF InkColumns(Glyph g, QPointF boxCorner, QPointF frameCorner) {
    using Columns = std::optional<std::pair<int, int>>;
    static std::array<std::array<std::array<Columns, kPhases>, kPhases>, kGlyphs.size()> cache;
    // The pixel edge at or before v, and v's whole twips past it.
    const auto split = [](double v, double& edge) {
        edge = std::floor(v / kTwipsPerPixel) * kTwipsPerPixel;
        int phase = static_cast<int>(std::lround(v - edge));
        if (phase >= kPhases) {
            edge += kTwipsPerPixel;
            phase = 0;
        }
        return phase;
    };
    double edge = 0, unusedTop = 0;
    const int x = split(boxCorner.x() + frameCorner.x(), edge);
    const int y = split(boxCorner.y() + frameCorner.y(), unusedTop);
    auto& slot = cache[static_cast<size_t>(g)][static_cast<size_t>(x)][static_cast<size_t>(y)];
    if (!slot) slot = InkColumnsOf(g, x, y);
    const double left = edge + kTwipsPerPixel * slot->first - frameCorner.x();
    return {left, 0, kTwipsPerPixel * (slot->second - slot->first + 1), 0};
}

const GlyphShape& Shape(Glyph g) {
    static std::array<std::optional<GlyphShape>, kGlyphs.size()> cache;
    auto& slot = cache[static_cast<size_t>(g)];
    if (!slot) slot = Build(GlyphEntryOf(g));
    return *slot;
}

void DrawGlyph(QPainter& p, Glyph g, QPointF at, HAlign align, bool mirrored) {
    const GlyphShape& s = Shape(g);
    double x = at.x();
    if (align == HAlign::Center) x -= s.box.width() / 2;
    if (align == HAlign::Right) x -= s.box.width();
    p.save();
    p.translate(x, at.y());
    if (mirrored) p.scale(1, -1);
    p.setPen(Qt::NoPen);
    p.drawPath(s.path);
    p.restore();
}

double SolidShift(const std::vector<std::pair<Glyph, QPointF>>& glyphs, QPointF frameCorner) {
    // A quarter twip at a time: at most 60 tries, and the sign moves no
    // more than a sixtieth of a pixel past where it is solid.
    constexpr double kStep = 0.25;
    for (double d = 0; d < kTwipsPerPixel; d += kStep) {
        const bool solid = std::all_of(glyphs.begin(), glyphs.end(), [&](const std::pair<Glyph, QPointF>& glyph) {
            return SolidAt(glyph.first, glyph.second + frameCorner - QPointF(d, 0));
        });
        if (solid) return -d;
    }
    // No place suits every glyph: the first starts on a pixel's edge.
    return glyphs.empty() ? 0.0 : -PhaseOf(glyphs.front().second.x() + frameCorner.x());
}

// Asks fontconfig, where Qt finds its fonts, for the fonts of that one
// family: listing every family through Qt would cost several milliseconds
// more on the way to the first window.
bool FontFamilyAvailable(const QString& family, QString* why) {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
    bool found = false;
    if (pattern && fields &&
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()))) {
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, fields)) {
            found = fonts->nfont > 0;
            FcFontSetDestroy(fonts);
        }
    }
    if (fields) FcObjectSetDestroy(fields);
    if (pattern) FcPatternDestroy(pattern);
    if (found) return true;
    if (why)
        *why = QStringLiteral("The font \"%1\" is not installed.").arg(family);
    return false;
}

bool MusicFontAvailable(QString* why) {
    if (FontFamilyAvailable(QString::fromLatin1(kMusicFontFamily), why)) return true;
    if (why)
        *why += QStringLiteral(" Music symbols cannot be drawn without it. "
                               "Install the package fonts-noto-core and start the program again.");
    return false;
}

}  // namespace tq::symbols
