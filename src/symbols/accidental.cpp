#include "symbols/accidental.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/twips.h"
#include "symbols/engraving.h"
#include "symbols/glyphs.h"
#include "theory/key_signature.h"

namespace tq {

namespace {

using symbols::Glyph;

constexpr double kSingleSignY = 290.0;     // the sign's line or space below Top
constexpr double kSignatureTopLine = 270.0;  // top line of the staff a whole signature is laid out for
constexpr double kSignatureX = 30.0;
// A sign in a sentence stands one pixel in from the left.
constexpr double kTextSignX = 15.0;

// The step at which signs of kind g stand two white pixels apart: each
// starts on a pixel's edge and covers its width, in whole pixels.
double StepKeepingApart(Glyph g) {
    constexpr double kWhitePixels = 2;
    return kTwipsPerPixel * (std::ceil(symbols::Shape(g).box.width() / kTwipsPerPixel) + kWhitePixels);
}

bool SignGlyph(int sign, Glyph* g) {
    switch (sign) {
    case 1: *g = Glyph::Sharp; return true;
    case 2: *g = Glyph::Flat; return true;
    case 3: *g = Glyph::DoubleFlat; return true;
    case 4: *g = Glyph::DoubleSharp; return true;
    default: return false;
    }
}

}  // namespace

Accidental::Accidental(QWidget* parent) : Control(parent) {}

void Accidental::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    const auto* o = dynamic_cast<const Accidental*>(&other);
    if (!o) return;
    AccidentalSign = o->AccidentalSign.v();
    KeySignatureMode = o->KeySignatureMode.v();
    KeyNewMajor = o->KeyNewMajor.v();
    RhythmicOffset = o->RhythmicOffset.v();
    SharpOrder = o->SharpOrder.v();
    KeyTop = o->KeyTop.v();
    SignsApart = o->SignsApart.v();
    InText = o->InText.v();
}

// The staff signs the control draws, each with the point DrawGlyph centres
// it on, in the control's own twips.
std::vector<std::pair<Glyph, QPointF>> Accidental::StaffSigns() const {
    std::vector<std::pair<Glyph, QPointF>> signs;
    // A thin upright standing across two pixels is drawn as two grey
    // columns: each sign moves left to start on a pixel's edge.
    auto onPixel = [this](Glyph g, QPointF centre) {
        const QRectF box = symbols::Shape(g).box;
        const double left = centre.x() - box.width() / 2 + box.left();
        return centre - QPointF(left - symbols::PixelLeftOf(left + 1e-6, Left), 0);
    };
    if (KeySignatureMode == 0) {
        Glyph g;
        if (!InText && SignGlyph(AccidentalSign, &g)) signs.push_back({g, onPixel(g, {Width / 2, kSingleSignY})});
        return signs;
    }
    const int key = std::clamp(KeyNewMajor.v(), -7, 7);
    const bool tenor = SharpOrder == 1;
    const auto& steps = key > 0 ? (tenor ? kTenorSharpSteps : kTrebleSharpSteps)
                                : (tenor ? kTenorFlatSteps : kTrebleFlatSteps);
    const Glyph g = key > 0 ? Glyph::Sharp : Glyph::Flat;
    const double topLine = kSignatureTopLine + 15.0 * KeyTop;
    const double width = symbols::Shape(g).box.width();
    const double step = SignsApart ? std::max(kKeySignatureStep, StepKeepingApart(g)) : kKeySignatureStep;
    for (int n = 0; n < std::abs(key); ++n) {
        const double y = topLine + 75.0 * steps[static_cast<size_t>(n)];
        signs.push_back({g, onPixel(g, {kSignatureX + n * step + width / 2, y})});
    }
    return signs;
}

QRectF Accidental::InkRect() const {
    QRectF ink;
    for (const auto& [g, at] : StaffSigns()) {
        const QRectF box = symbols::Shape(g).box;
        ink |= box.translated(at.x() - box.width() / 2, at.y());
    }
    return ink.isNull() ? ink : ink.translated(Left, Top);
}

double Accidental::TextWidth() const {
    Glyph g;
    if (KeySignatureMode != 0 || !InText || !SignGlyph(AccidentalSign, &g)) return 0.0;
    return kTextSignX + symbols::TextAccidentalPath(g, symbols::kTextPixels).boundingRect().right();
}

void Accidental::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    QPainter& p = tp.p();
    if (KeySignatureMode == 0 && InText) {
        Glyph g;
        if (SignGlyph(AccidentalSign, &g))
            tp.Fill(symbols::TextAccidentalPath(g, symbols::kTextPixels).translated(kTextSignX, kTextBaselineY));
        return;
    }
    for (const auto& [g, at] : StaffSigns()) symbols::DrawGlyph(p, g, at, symbols::HAlign::Center);
}

}  // namespace tq
