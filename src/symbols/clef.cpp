/*
 * Draws a clef and measures its ink from one shared choice of glyph and reference point, so the
 * two agree.
 */
#include "symbols/clef.h"

#include "common/values.h"
#include "symbols/engraving.h"
#include "symbols/glyphs.h"

namespace tq {

namespace {
constexpr double kBassReferenceY = 705.0;
// One pixel of white before the clef; its ink ends inside the control's box.
constexpr double kClefX = 15.0;

symbols::Glyph GlyphOf(int kind) {
    switch (kind) {
    case clefBass: return symbols::Glyph::BassClef;
    case clefC: return symbols::Glyph::CClef;
    default: return symbols::Glyph::TrebleClef;
    }
}

QPointF ReferenceOf(int kind) { return {kClefX, kind == clefBass ? kBassReferenceY : kClefReferenceY}; }
}  // namespace

// The box is relative to the reference point: a bass clef's top lies 0.88 * 150 = 132 twips above
// it, so its ink starts at 705 - 132 = 573.
QRectF ClefInkFrom(int kind) { return symbols::Shape(GlyphOf(kind)).box.translated(ReferenceOf(kind)); }

QRectF Clef::InkRect() const { return ClefInkFrom(Clef.v()).translated(Left, Top); }

void Clef::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    // When `other` is no clef, this one keeps its kind.
    if (const auto* o = dynamic_cast<const tq::Clef*>(&other)) Clef = o->Clef.v();
}

void Clef::paintEvent(QPaintEvent*) {
    symbols::TwipPainter tp(*this);
    tp.p().setBrush(tp.color());
    symbols::DrawGlyph(tp.p(), GlyphOf(Clef.v()), ReferenceOf(Clef.v()));
}

}  // namespace tq
