#include "symbols/note.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/values.h"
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
constexpr double kAccidentalGap = 40.0;
constexpr double kAccidentalPairGap = 20.0;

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

void DrawDots(symbols::TwipPainter& tp, int dots, double x, double y) {
    for (int k = 0; k < std::min(dots, 4); ++k) {
        const double cx = x + kDotDiameter / 2 + k * kDotStep;
        tp.p().drawEllipse(QPointF(cx, y), kDotDiameter / 2, kDotDiameter / 2);
    }
}

}  // namespace

int Note::noteValue() const {
    const int base = 8192 >> Code(Note);
    const int dots = std::clamp(DotsNumberOf.v(), 0, 13);
    return 2 * base - (base >> dots);
}

int Note::StemPosition() const {
    const double h = Left + 15.0 * NoteLeft;
    const double edge = StemDirection == -1 ? symbols::kHeadBoxRight : symbols::kHeadBoxLeft;
    // Floor keeps the position an exact translate of Left for whole-twip moves;
    // the tiny allowance absorbs a Left computed as 1234.9999999.
    return static_cast<int>(std::floor(h + edge + 1e-6));
}

void Note::CopyFrom(const Control& other) {
    Control::CopyFrom(other);
    const auto* o = dynamic_cast<const tq::Note*>(&other);
    if (!o) return;
    Note = o->Note.v();
    rest = o->rest.v();
    DotsNumberOf = o->DotsNumberOf.v();
    AccidentalName = o->AccidentalName.v();
    AccidentalOffset = o->AccidentalOffset.v();
    RhythmicOffset = o->RhythmicOffset.v();
    StemDirection = o->StemDirection.v();
    StemLength = o->StemLength.v();
    HideFlags = o->HideFlags.v();
    MirroredNoteHead = o->MirroredNoteHead.v();
    NoteTop = o->NoteTop.v();
    NoteLeft = o->NoteLeft.v();
    LegerLines = o->LegerLines.v();
    LineNote = o->LineNote.v();
    ReverseLeger = o->ReverseLeger.v();
    NoteStyle = o->NoteStyle.v();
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
        const auto* s = dynamic_cast<const Staff*>(child);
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
    const int code = Code(Note);
    const double h = 15.0 * NoteLeft;
    const double cy = kHeadCentreY + 15.0 * NoteTop;
    const double boxCentre = h + (kHeadBoxLeft + kHeadBoxRight) / 2;

    if (rest) {
        const Glyph g = kRests[static_cast<size_t>(code)];
        // A whole rest hangs from the fourth line, the others stand on the
        // middle line (with the standard staff offsets of the rest lessons).
        const double y = code == 0 ? cy - 60.0 : cy - 5.0;
        DrawGlyph(p, g, {boxCentre, y}, HAlign::Center);
        if (DotsNumberOf > 0) {
            const double right = boxCentre + Shape(g).box.width() / 2;
            DrawDots(tp, DotsNumberOf, right + kDotGap, cy - 5.0 - kSpace / 2);
        }
        return;
    }

    const bool up = StemDirection == -1;
    const bool belowStaff = up != ReverseLeger.v();
    // A space note beyond the staff stands 15 twips toward the staff (the
    // canvas nudges it); draw its head back in its space.
    double headY = cy;
    if (LegerLines > 0 && !LineNote) headY += belowStaff ? 15.0 : -15.0;

    const Glyph head = HeadOf(code);
    const double headWidth = Shape(head).box.width();
    double headX = boxCentre;
    if (MirroredNoteHead) headX += (up ? 1 : -1) * (headWidth - kStemWeight / 2);
    const double headLeft = headX - headWidth / 2;
    const double headRight = headX + headWidth / 2;

    // Leger lines, from the head toward the staff.
    const int legers = std::min(LegerLines.v(), 12);
    for (int k = 0; k < legers; ++k) {
        const double first = LineNote ? 0.0 : kSpace / 2;
        const double off = first + k * kSpace;
        const double y = belowStaff ? headY - off : headY + off;
        tp.HLine(headLeft - kLegerOverhang, headRight + kLegerOverhang, y);
    }

    DrawGlyph(p, head, {headX, headY}, HAlign::Center);

    if (code >= 1) {
        double length = kPlainStemTwips + 15.0 * (StemLength - kPlainStemLength);
        if (!HideFlags && code >= 5) length += 75.0 * (code - 4);  // room for the flags
        length = std::max(length, 0.0);
        const double stemX = (up ? h + kHeadBoxRight + kStemDxUp : h + kHeadBoxLeft + kStemDxDown);
        const double tip = up ? cy - length : cy + length;
        const double from = up ? headY - 10.0 : headY + 10.0;
        tp.VLine(stemX, std::min(from, tip), std::max(from, tip), kStemWeight);
        if (code >= 3 && !HideFlags) {
            const Glyph flag = kFlags[static_cast<size_t>(std::min(code - 3, 4))];
            DrawGlyph(p, flag, {stemX - kStemWeight / 2, tip}, HAlign::Left, !up);
        }
    }

    const auto accidentals = AccidentalGlyphs(AccidentalName);
    if (!accidentals.empty()) {
        const double extra = AccidentalOffset > 2 ? 15.0 * AccidentalOffset : 0.0;
        double right = std::min(headLeft, boxCentre - headWidth / 2) - kAccidentalGap - extra;
        for (auto it = accidentals.rbegin(); it != accidentals.rend(); ++it) {
            DrawGlyph(p, *it, {right, headY}, HAlign::Right);
            right -= Shape(*it).box.width() + kAccidentalPairGap;
        }
    }

    if (DotsNumberOf > 0) {
        const double dotY = HeadOnStaffLine(headY) ? headY - kSpace / 2 : headY;
        DrawDots(tp, DotsNumberOf, std::max(headRight, boxCentre + headWidth / 2) + kDotGap, dotY);
    }
}

}  // namespace tq
