/*
 * Draws the pictures on the palette buttons and keeps the finished pixmaps for reuse. A palette id
 * and a 1-based image number select a Picture from constant lists; Cached looks for it under a
 * text key and, on a miss, has Render paint it through the function that Draw picks for its kind.
 * Music signs are laid out in twips on a MusicCanvas, while words, slurs, lines and the arrow are
 * laid out in pixels. Disabled pictures are made by recolouring the enabled ones and share the
 * same cache. An unknown image number gives a transparent pixmap instead of an error.
 */
#include "palettes/palette_pictures.h"

#include <algorithm>
#include <QFontMetricsF>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <vector>

#include "palettes/palette_windows.h"
#include "symbols/engraving.h"
#include "symbols/glyphs.h"
#include "theory/keys.h"

namespace tq {
namespace {

using symbols::Glyph;
using symbols::HAlign;
constexpr double kSpace = symbols::kSpace;

// Each kind leads to one case in Draw, which also decides how Picture::arg and Picture::text are
// read. A new kind needs a case there, or its button stays blank.
enum class Kind {
    Eraser, Note, DoubleWhole, Rest, Dot, StemUp, StemDown, Sign, SignPair, Clef, Word, Letter,
    UpSlur, DownSlur, Flag, Beam, Tuplet, Barline, Arrow,
};

// The defaults let kinds without a parameter be written as a bare {Kind}. Only the text pointer is
// stored, so the characters must outlive the static lists.
struct Picture {
    Kind kind;
    // For a SignPair this is the glyph drawn after the natural.
    int arg = 0;             // note or rest code, glyph, letter index
    const char* text = "";   // words; a second glyph for pairs
};

Picture Word(const char* text) { return {Kind::Word, 0, text}; }
// The glyph travels as an int in arg, and Draw casts it back for the Sign, SignPair and Clef
// kinds.
Picture GlyphPicture(Kind kind, Glyph g) { return {kind, static_cast<int>(g)}; }

// The picture lists, image 1 first.
const std::vector<Picture>& ListOf(PaletteId id) {
    // The position in a list is the image number that callers pass, so inserting an entry shifts
    // the number of each one after it. The lists are built together on the first call, whatever id
    // is asked for, and last until the program ends, so pointers to their entries stay valid.
    static const std::vector<Picture> kAccidentals = {
        {Kind::Eraser},
        GlyphPicture(Kind::Sign, Glyph::Sharp),
        GlyphPicture(Kind::Sign, Glyph::Flat),
        GlyphPicture(Kind::Sign, Glyph::Natural),
        GlyphPicture(Kind::Sign, Glyph::DoubleSharp),
        GlyphPicture(Kind::Sign, Glyph::DoubleFlat),
        {Kind::SignPair, static_cast<int>(Glyph::Sharp)},
        {Kind::SignPair, static_cast<int>(Glyph::Flat)},
    };
    static const std::vector<Picture> kCadence = {Word("Perfect"), Word("Plagal"), Word("Imperfect"),
                                                   Word("V - I"),   Word("IV - I"), Word("I - V"),
                                                   Word("IV - V")};
    static const std::vector<Picture> kClef = {GlyphPicture(Kind::Clef, Glyph::TrebleClef),
                                               GlyphPicture(Kind::Clef, Glyph::BassClef),
                                               GlyphPicture(Kind::Clef, Glyph::CClef)};
    // Image 1 is the eraser and 2 to 9 are U and the numbers 2 to 8. The first set of quality
    // signs takes 10 to 14, the second 15 to 18 together with the P at 14, and the third 19 to 23.
    static const std::vector<Picture> kIntervals = {
        {Kind::Eraser}, Word("U"),   Word("2"),   Word("3"),   Word("4"),   Word("5"),   Word("6"),   Word("7"),
        Word("8"),
        // Terminology 1: + - ° x P; 2: M m d A (P shared); 3: maj min dim aug per.
        Word("+"),      Word("-"),   Word("\u00B0"), Word("x"), Word("P"),
        Word("M"),      Word("m"),   Word("d"),   Word("A"),
        Word("maj"),    Word("min"), Word("dim"), Word("aug"), Word("per"),
    };
    static const std::vector<Picture> kInversion = {{Kind::Eraser}, Word("Root"), Word("1st"), Word("2nd"),
                                                    Word("3rd")};
    // The numbers 0 to 6 index the colour tables and kLetterNames below, which must keep the same
    // order.
    static const std::vector<Picture> kLetters = {
        {Kind::Eraser},     {Kind::Letter, 0}, {Kind::Letter, 1}, {Kind::Letter, 2}, {Kind::Letter, 3},
        {Kind::Letter, 4}, {Kind::Letter, 5}, {Kind::Letter, 6}, Word("Maj"),       Word("min"),
    };
    static const std::vector<Picture> kMisc = {
        {Kind::Eraser}, Word("WT"),   Word("CS"),    Word("DS"),      {Kind::UpSlur}, {Kind::DownSlur},
        {Kind::Flag},   {Kind::Beam}, {Kind::Tuplet}, {Kind::Barline}, {Kind::Arrow},
    };
    // A note of code n is image n + 2, so code 0 is image 2 and code 7 is image 9; the double
    // whole note follows at 10.
    static const std::vector<Picture> kNotes = {
        {Kind::Eraser},  {Kind::Note, 0}, {Kind::Note, 1},    {Kind::Note, 2}, {Kind::Note, 3},
        {Kind::Note, 4}, {Kind::Note, 5}, {Kind::Note, 6},    {Kind::Note, 7}, {Kind::DoubleWhole},
        {Kind::Dot},     {Kind::StemUp},  {Kind::StemDown},
    };
    // The codes end at 6 because DrawRest indexes a table of seven glyphs with them, without a
    // check.
    static const std::vector<Picture> kRests = {
        {Kind::Eraser},  {Kind::Rest, 0}, {Kind::Rest, 1}, {Kind::Rest, 2}, {Kind::Rest, 3},
        {Kind::Rest, 4}, {Kind::Rest, 5}, {Kind::Rest, 6}, {Kind::Dot},
    };
    static const std::vector<Picture> kRoman = {{Kind::Eraser}, Word("I"),  Word("II"),  Word("III"),
                                                Word("IV"),     Word("V"),  Word("VI"),  Word("VII")};
    static const std::vector<Picture> kTech = {
        Word(TechnicalName(1)), Word(TechnicalName(2)), Word(TechnicalName(3)), Word(TechnicalName(4)),
        Word(TechnicalName(5)), Word(TechnicalName(6)), Word(TechnicalName(7)), Word("Relative Major"),
        Word("Relative Minor"), Word("Tonic Major"),    Word("Tonic Minor"),    Word("Enharmonic Major"),
        Word("Enharmonic Minor"), Word("Enh. of Rel. Major"), Word("Enh. of Rel. Minor"),
    };
    // The time palette has no pictures of this kind, so any image asked of it comes out
    // transparent.
    static const std::vector<Picture> kNone;
    switch (id) {
    case PaletteId::Accidentals: return kAccidentals;
    case PaletteId::Cadence: return kCadence;
    case PaletteId::Clef: return kClef;
    case PaletteId::Intervals: return kIntervals;
    case PaletteId::Inversion: return kInversion;
    case PaletteId::LetterNames: return kLetters;
    case PaletteId::Misc: return kMisc;
    case PaletteId::Notes: return kNotes;
    case PaletteId::Rests: return kRests;
    case PaletteId::Roman: return kRoman;
    case PaletteId::Tech: return kTech;
    case PaletteId::Time: return kNone;
    }
    return kNone;
}

// The letter tiles' colours (back, fore) as the letter palette's models show
// them, C to B.
const QColor kLetterBack[] = {QColor(255, 255, 0), QColor(0, 0, 255),   QColor(255, 128, 255), QColor(0, 0, 128),
                              QColor(192, 0, 0),   QColor(128, 0, 128), QColor(255, 128, 0)};
// The entry at an index belongs to the same index in kLetterBack and kLetterNames; the three must
// change together.
const QColor kLetterFore[] = {QColor(0, 0, 255),   QColor(255, 0, 0), QColor(255, 0, 0),     QColor(255, 255, 0),
                              QColor(255, 128, 255), QColor(255, 255, 255), QColor(0, 0, 255)};
const char kLetterNames[] = "CDEFGAB";

const QColor kInk(0, 0, 0);

// A painter in twips, `spaces` staff spaces filling the picture's height.
struct MusicCanvas {
    // Scales the painter so that sizes in twips fit a picture of any size. At 26 pixels high and
    // 5.2 spaces, one staff space becomes 5 pixels; w and h then give the picture's size in twips.
    // The height must not be zero, which Render rules out. The scale, the missing pen and the
    // black brush stay on the painter after the canvas is gone, so pixel drawing that follows has
    // to reset them.
    MusicCanvas(QPainter& p, QSize size, double spaces) : p(p) {
        k = size.height() / (spaces * kSpace);
        w = size.width() / k;
        h = size.height() / k;
        p.scale(k, k);
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
    }
    QPainter& p;
    double k, w, h;
};

// Centred on x, and y1 and y2 may come in either order, so that callers can pass head and tip for
// stems going up or down.
void Stem(QPainter& p, double x, double y1, double y2) {
    p.fillRect(QRectF(x - symbols::kStemWeight / 2, std::min(y1, y2), symbols::kStemWeight, std::abs(y2 - y1)), kInk);
}

Glyph PictureHeadOf(int code) { return code == 0 ? Glyph::HeadWhole : code == 1 ? Glyph::HeadVoid : Glyph::HeadBlack; }

// A note of the value code with its stem up (down when `down`), centred.
void DrawNote(QPainter& p, QSize size, int code, bool down = false) {
    // A whole note has no stem to make room for, so it gets half the spaces and its head is drawn
    // twice as large as those of the other values.
    MusicCanvas c(p, size, code == 0 ? 2.6 : 5.2);
    const Glyph head = PictureHeadOf(code);
    const double headWidth = symbols::Shape(head).box.width();
    const double flagWidth = code >= 3 ? symbols::Shape(Glyph::Flag1).box.width() : 0;
    // The flag stands to the right of an upward stem, so the head moves left by half a flag's
    // width and the two together look centred.
    const double cx = (c.w - flagWidth) / 2;
    // y grows downwards: an upward stem puts the head 0.8 of a space above the bottom edge, a
    // downward one the same distance below the top.
    const double headY = code == 0 ? c.h / 2 : down ? 0.8 * kSpace : c.h - 0.8 * kSpace;
    symbols::DrawGlyph(p, head, {cx, headY}, HAlign::Center);
    if (code < 1) return;
    // More flags need a longer stem: codes 1 to 4 get 3.5 spaces, code 5 gets 4 and code 6 gets
    // 4.5.
    const double length = 3.5 * kSpace + (code >= 5 ? 0.5 * kSpace * (code - 4) : 0);
    // Half a stem's weight is taken off so that the stem's outer edge lines up with the edge of
    // the head, on the right going up and on the left going down.
    const double stemX = down ? cx - headWidth / 2 + symbols::kStemWeight / 2 : cx + headWidth / 2 - symbols::kStemWeight / 2;
    const double tip = down ? headY + length : headY - length;
    Stem(p, stemX, headY, tip);
    if (code >= 3) {
        static const Glyph kFlags[] = {Glyph::Flag1, Glyph::Flag2, Glyph::Flag3, Glyph::Flag4, Glyph::Flag5};
        // Code 3 takes the first flag and code 7 the fifth; std::min keeps higher codes inside the
        // table. The flag begins at the stem's left edge, so it overlaps the stem and leaves no
        // gap.
        symbols::DrawGlyph(p, kFlags[std::min(code - 3, 4)], {stemX - symbols::kStemWeight / 2, tip}, HAlign::Left,
                           down);
    }
}

void DrawDoubleWhole(QPainter& p, QSize size) {
    MusicCanvas c(p, size, 3.0);
    const double cy = c.h / 2;
    symbols::DrawGlyph(p, Glyph::HeadWhole, {c.w / 2, cy}, HAlign::Center);
    // The inner strokes stand 25 twips clear of the head's edges and the outer ones 30 twips
    // beyond those, which gives two strokes on each side.
    const double half = symbols::Shape(Glyph::HeadWhole).box.width() / 2 + 25;
    for (double x : {c.w / 2 - half, c.w / 2 - half - 30, c.w / 2 + half, c.w / 2 + half + 30})
        Stem(p, x, cy - 0.7 * kSpace, cy + 0.7 * kSpace);
}

void DrawRest(QPainter& p, QSize size, int code) {
    static const Glyph kRests[] = {Glyph::RestWhole, Glyph::RestHalf,  Glyph::RestQuarter, Glyph::RestEighth,
                                   Glyph::Rest16th,  Glyph::Rest32nd, Glyph::Rest64th};
    MusicCanvas c(p, size, 3.8);
    const Glyph g = kRests[code];
    // The whole rest hangs from a short line, the half rest stands on one.
    const double y = code == 0 ? c.h / 2 - 0.4 * kSpace : code == 1 ? c.h / 2 + 0.4 * kSpace : c.h / 2;
    // The bar is 16 twips thick and centred on y, the same height at which the glyph is placed, so
    // that rest and line meet. The longer rests need it here because no staff is drawn behind
    // them.
    if (code <= 1) p.fillRect(QRectF(c.w / 2 - 0.9 * kSpace, y - 8, 1.8 * kSpace, 16), kInk);
    symbols::DrawGlyph(p, g, {c.w / 2, y}, HAlign::Center);
}

void DrawDot(QPainter& p, QSize size) {
    MusicCanvas c(p, size, 3.0);
    // With a radius of 0.45 spaces on a canvas of 3, the dot is 30 percent of the picture's height
    // across.
    p.drawEllipse(QPointF(c.w / 2, c.h / 2), 0.45 * kSpace, 0.45 * kSpace);
}

// A note with an arrow beside it pointing the way its stem goes.
void DrawStemTool(QPainter& p, QSize size, bool down) {
    // The note takes the left two thirds of the picture and leaves the rest to the arrow.
    DrawNote(p, QSize(size.width() * 2 / 3, size.height()), 2, down);
    // DrawNote has left the painter scaled to twips; without the reset the pixel coordinates below
    // would be scaled as well.
    p.resetTransform();
    const double x = size.width() * 0.8;
    const double top = size.height() * 0.2, bottom = size.height() * 0.8;
    // The canvas also switched the pen off, so lines need a new one. Its width follows the height
    // but never drops below one pixel: 32 pixels high gives 2.
    p.setPen(QPen(kInk, std::max(1.0, size.height() / 16.0)));
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    // The wings start at the tip and run back along the shaft. At 20 pixels high and pointing
    // down, the tip is at 16 and the wings end at 13.
    const double tip = down ? bottom : top, back = down ? bottom - size.height() * 0.15 : top + size.height() * 0.15;
    const double wing = size.width() * 0.1;
    p.drawLine(QPointF(x, tip), QPointF(x - wing, back));
    p.drawLine(QPointF(x, tip), QPointF(x + wing, back));
}

void DrawSign(QPainter& p, QSize size, Glyph g) {
    MusicCanvas c(p, size, 3.4);
    const QRectF box = symbols::Shape(g).box;
    // A glyph is placed by its origin, which need not be the middle of its box, so the box's
    // centre is taken off. A box centred at -10 puts the origin 10 twips below the picture's
    // middle.
    symbols::DrawGlyph(p, g, {c.w / 2, c.h / 2 - box.center().y()}, HAlign::Center);
}

// A natural followed by a sharp or flat.
void DrawSignPair(QPainter& p, QSize size, Glyph second) {
    MusicCanvas c(p, size, 3.4);
    const QRectF a = symbols::Shape(Glyph::Natural).box;
    const QRectF b = symbols::Shape(second).box;
    const double gap = 20;
    // Centres the two signs and their gap as one group. With a width of 400 and signs of 80 and
    // 100, left is 100, the second sign starts at 200 and ends at 300, leaving 100 on either side.
    const double left = (c.w - a.width() - gap - b.width()) / 2;
    symbols::DrawGlyph(p, Glyph::Natural, {left, c.h / 2 - a.center().y()}, HAlign::Left);
    symbols::DrawGlyph(p, second, {left + a.width() + gap, c.h / 2 - b.center().y()}, HAlign::Left);
}

void DrawClef(QPainter& p, QSize size, Glyph g) {
    // One scale serves the three clefs, so their sizes relative to each other are kept; 7.5 spaces
    // leave room for signs much taller than an accidental.
    MusicCanvas c(p, size, 7.5);
    const QRectF box = symbols::Shape(g).box;
    symbols::DrawGlyph(p, g, {c.w / 2, c.h / 2 - box.center().y()}, HAlign::Center);
}

// Signs and short names fill the picture; longer words share one size, so a
// palette of words reads evenly, and go on two lines when they must.
void DrawWord(QPainter& p, QSize size, const QString& text, QColor ink = kInk) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    const QRectF area(0, 0, size.width(), size.height());
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // On a low button two fifths of its height is too small to read: such
    // words may grow to 9 pixels, or three fifths of the height.
    const int largest =
        text.size() > 4 ? std::max({5, size.height() * 2 / 5, std::min(9, size.height() * 3 / 5)}) : size.height();
    // Steps down a pixel at a time to the first size that fits, and stays at 5 when none does.
    // "Perfect" starts at 9 on a button 20 high, since two fifths is only 8, and at 12 on one 30
    // high. Texts of up to four characters start at the full height.
    for (int px = largest; px >= 5; --px) {
        font.setPixelSize(px);
        // Measured with the same flags as the drawing below, so wrapped lines count towards the
        // height, while a single word that cannot wrap shows up as too wide.
        const QRectF need = QFontMetricsF(font).boundingRect(area, flags, text);
        if (need.width() <= area.width() && need.height() <= area.height()) break;
    }
    p.setFont(font);
    p.setPen(ink);
    p.drawText(area, flags, text);
}

void DrawLetter(QPainter& p, QSize size, int letter) {
    // Fills the whole tile, unlike the other pictures, whose background stays transparent.
    p.fillRect(QRect(QPoint(0, 0), size), kLetterBack[letter]);
    p.setPen(kInk);
    // A rectangle's outline reaches one pixel past its width and height, hence the minus 1: on a
    // tile 20 pixels wide the right line is at 19, still inside the pixmap.
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    DrawWord(p, size, QString(QChar(kLetterNames[letter])), kLetterFore[letter]);
}

void DrawSlur(QPainter& p, QSize size, bool up) {
    const double w = size.width(), h = size.height();
    QPainterPath arc;
    // y0 is the height of both ends, y1 pulls the outer curve and y2 the inner one; the difference
    // between y1 and y2 gives the slur its thick middle. For an upward slur 20 pixels high they
    // are 14, 3 and 6.
    const double y0 = up ? h * 0.7 : h * 0.3, y1 = up ? h * 0.15 : h * 0.85, y2 = up ? h * 0.3 : h * 0.7;
    arc.moveTo(w * 0.08, y0);
    arc.cubicTo(w * 0.3, y1, w * 0.7, y1, w * 0.92, y0);
    // Returns from right to left along the inner curve, closing a crescent that the brush can
    // fill.
    arc.cubicTo(w * 0.7, y2, w * 0.3, y2, w * 0.08, y0);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kInk);
    p.drawPath(arc);
}

// Two eighths joined by a beam.
void DrawBeam(QPainter& p, QSize size) {
    MusicCanvas c(p, size, 5.0);
    const double headY = c.h - 0.8 * kSpace;
    const double headWidth = symbols::Shape(Glyph::HeadBlack).box.width();
    const double left = c.w * 0.3, right = c.w * 0.7;
    const double tip = headY - 3.5 * kSpace;
    for (double x : {left, right}) {
        symbols::DrawGlyph(p, Glyph::HeadBlack, {x, headY}, HAlign::Center);
        Stem(p, x + headWidth / 2 - symbols::kStemWeight / 2, headY, tip);
    }
    // Runs from the outer edge of the left stem to the outer edge of the right one, and grows
    // downwards from the tips so that the stems do not stick out above it.
    p.fillRect(QRectF(left + headWidth / 2 - symbols::kStemWeight, tip, right - left + symbols::kStemWeight,
                      symbols::kBeamThickness),
               kInk);
}

// A bracket with the figure 3 over it.
void DrawTuplet(QPainter& p, QSize size) {
    const double w = size.width(), h = size.height();
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(w * 0.1, h * 0.75), QPointF(w * 0.1, h * 0.55));
    // The bracket stays open between 35 and 65 percent of the width, under the figure.
    p.drawLine(QPointF(w * 0.1, h * 0.55), QPointF(w * 0.35, h * 0.55));
    p.drawLine(QPointF(w * 0.65, h * 0.55), QPointF(w * 0.9, h * 0.55));
    p.drawLine(QPointF(w * 0.9, h * 0.55), QPointF(w * 0.9, h * 0.75));
    // Only the upper three quarters are given to the figure, so it is centred above the middle of
    // the picture and not on it.
    DrawWord(p, QSize(size.width(), size.height() * 3 / 4), QStringLiteral("3"));
}

void DrawBarline(QPainter& p, QSize size) {
    const double w = size.width(), h = size.height();
    // Six steps leave a margin of one step above and below the five lines: a height of 24 puts
    // them at 4, 8, 12, 16 and 20.
    const double step = h / 6;
    p.setPen(QPen(kInk, 1));
    for (int k = 1; k <= 5; ++k) p.drawLine(QPointF(w * 0.1, k * step), QPointF(w * 0.9, k * step));
    // Two pixels wide about the middle, and four steps high to reach exactly from the first line
    // to the fifth.
    p.fillRect(QRectF(w / 2 - 1, step, 2, 4 * step), kInk);
}

void DrawArrow(QPainter& p, QSize size) {
    const double w = size.width(), h = size.height();
    QPainterPath arrow;
    arrow.moveTo(w * 0.3, h * 0.1);
    arrow.lineTo(w * 0.3, h * 0.8);
    arrow.lineTo(w * 0.45, h * 0.65);
    arrow.lineTo(w * 0.58, h * 0.92);
    arrow.lineTo(w * 0.68, h * 0.87);
    arrow.lineTo(w * 0.55, h * 0.6);
    arrow.lineTo(w * 0.75, h * 0.6);
    arrow.closeSubpath();
    p.setPen(QPen(kInk, 1));
    // The white filling keeps the arrow solid, as the pixmap around it is transparent.
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

void DrawEraser(QPainter& p, QSize size) {
    // Loaded and parsed anew at each call, which the cache limits to once per palette and size.
    QSvgRenderer renderer(QStringLiteral(":/images/eraser.svg"));
    renderer.render(&p, QRectF(0, 0, size.width(), size.height()));
}

void Draw(QPainter& p, const Picture& pic, QSize size) {
    switch (pic.kind) {
    case Kind::Eraser: DrawEraser(p, size); break;
    case Kind::Note: DrawNote(p, size, pic.arg); break;
    case Kind::DoubleWhole: DrawDoubleWhole(p, size); break;
    case Kind::Rest: DrawRest(p, size, pic.arg); break;
    case Kind::Dot: DrawDot(p, size); break;
    case Kind::StemUp: DrawStemTool(p, size, false); break;
    case Kind::StemDown: DrawStemTool(p, size, true); break;
    case Kind::Sign: DrawSign(p, size, static_cast<Glyph>(pic.arg)); break;
    case Kind::SignPair: DrawSignPair(p, size, static_cast<Glyph>(pic.arg)); break;
    case Kind::Clef: DrawClef(p, size, static_cast<Glyph>(pic.arg)); break;
    case Kind::Word: DrawWord(p, size, QString::fromUtf8(pic.text)); break;
    case Kind::Letter: DrawLetter(p, size, pic.arg); break;
    case Kind::UpSlur: DrawSlur(p, size, true); break;
    case Kind::DownSlur: DrawSlur(p, size, false); break;
    // The Flag tool shows a single eighth note, code 3, drawn like the one in the notes palette.
    case Kind::Flag: DrawNote(p, size, 3); break;
    case Kind::Beam: DrawBeam(p, size); break;
    case Kind::Tuplet: DrawTuplet(p, size); break;
    case Kind::Barline: DrawBarline(p, size); break;
    case Kind::Arrow: DrawArrow(p, size); break;
    }
}

QPixmap Render(const Picture* pic, QSize size) {
    QPixmap pm(size);
    // A new pixmap's contents are undefined, so it is cleared before anything can return it.
    pm.fill(Qt::transparent);
    // Leaves before a painter is opened: a pixmap without area cannot be painted on, and a null
    // picture means there is nothing to draw.
    if (!pic || size.isEmpty()) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Draw(p, *pic, size);
    return pm;
}

// Made on first use. The clean-up is registered once, through the initialiser of `cleared`, and by
// the time it runs that initialiser has long finished, so its own call of Cache() simply returns
// the hash.
QHash<QString, QPixmap>& Cache() {
    static QHash<QString, QPixmap> cache;
    static const bool cleared = [] {
        // The pixmaps go before the application that made them.
        qAddPostRoutine([] { Cache().clear(); });
        return true;
    }();
    (void)cleared;
    return cache;
}

// Pictures are drawn once per palette, picture and size.
QPixmap Cached(int list, int image, QSize size, const Picture* pic) {
    QHash<QString, QPixmap>& cache = Cache();
    // Palette 3, image 2 at 24 by 20 pixels gives "3/2/24x20". The picture itself is not in the
    // key, so one list and image number must always mean the same drawing.
    const QString key = QStringLiteral("%1/%2/%3x%4").arg(list).arg(image).arg(size.width()).arg(size.height());
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QPixmap pm = Render(pic, size);
    // Transparent results for unknown images are stored too. QPixmap shares its data until one
    // copy is changed, so a caller that paints on the result does not alter the cached one.
    cache.insert(key, pm);
    return pm;
}

// The greys of a disabled picture: the shape, and the etch under it.
const QColor kDisabledInk(176, 176, 176);
const QColor kDisabledEtch(255, 255, 255);

// `picture`'s shape filled with one colour.
QImage Silhouette(const QPixmap& picture, const QColor& colour) {
    QImage shape(picture.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter p(&shape);
    p.drawPixmap(0, 0, picture);
    // SourceIn keeps the new colour only where the picture has already painted, in proportion to
    // its opacity, so that smoothed edges stay smooth.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shape.rect(), colour);
    return shape;
}

QPixmap Greyed(const QPixmap& picture) {
    QPixmap pm(picture.size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The white copy goes first and one pixel down and to the right; the grey one then covers it
    // except for a thin rim at the lower right, which looks etched. In the other order the white
    // would hide the grey.
    p.drawImage(1, 1, Silhouette(picture, kDisabledEtch));
    p.drawImage(0, 0, Silhouette(picture, kDisabledInk));
    return pm;
}

}  // namespace

QPixmap DisabledPalettePicture(PaletteId palette, int image, QSize size) {
    // Cached beside the enabled pictures, under a key of their own.
    const QString key = QStringLiteral("disabled/%1/%2/%3x%4")
                            .arg(static_cast<int>(palette))
                            .arg(image)
                            .arg(size.width())
                            .arg(size.height());
    QHash<QString, QPixmap>& cache = Cache();
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    // PalettePicture may insert into this same hash, so `it` must not be used after this call; the
    // reference to the hash stays good.
    QPixmap pm = Greyed(PalettePicture(palette, image, size));
    cache.insert(key, pm);
    return pm;
}

QPixmap PalettePicture(PaletteId palette, int image, QSize size) {
    const std::vector<Picture>& list = ListOf(palette);
    // Image 1 is the first entry. For a list of 8, both 0 and 9 give a null picture, which Render
    // turns into a transparent pixmap.
    const Picture* pic = image >= 1 && image <= static_cast<int>(list.size()) ? &list[static_cast<size_t>(image - 1)]
                                                                               : nullptr;
    return Cached(static_cast<int>(palette), image, size, pic);
}

QPixmap NoteValuePicture(int code, QSize size) {
    // Uses list number -1 in the cache key to stay apart from the palettes, so no PaletteId may
    // take that value. Codes outside 1 to 5, the whole note's 0 among them, give a transparent
    // picture.
    if (code < 1 || code > 5) return Cached(-1, code, size, nullptr);
    static const Picture kValues[] = {{Kind::Note, 1}, {Kind::Note, 2}, {Kind::Note, 3}, {Kind::Note, 4},
                                      {Kind::Note, 5}};
    return Cached(-1, code, size, &kValues[code - 1]);
}

}  // namespace tq
