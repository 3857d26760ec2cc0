#include "symbols/clef.h"

#include "common/values.h"
#include "symbols/engraving.h"
#include "symbols/glyphs.h"

namespace tq {

namespace {
constexpr double kReferenceY = 720.0;
constexpr double kBassReferenceY = 705.0;
constexpr double kClefX = 30.0;
}  // namespace

void Clef::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    if (const auto* o = dynamic_cast<const tq::Clef*>(&other)) Clef = o->Clef.v();
}

void Clef::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    tp.p().setBrush(tp.color());
    using symbols::Glyph;
    switch (Clef.v()) {
    case clefBass: symbols::DrawGlyph(tp.p(), Glyph::BassClef, {kClefX, kBassReferenceY}); break;
    case clefC: symbols::DrawGlyph(tp.p(), Glyph::CClef, {kClefX, kReferenceY}); break;
    default: symbols::DrawGlyph(tp.p(), Glyph::TrebleClef, {kClefX, kReferenceY}); break;
    }
}

}  // namespace tq
