#include "lessons/follow_on.h"
#include "platform/colors.h"
#include "platform/twips.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace tq {

namespace {

// A label draws its caption one pixel in from its left edge.
constexpr double kWordsInset = 15;

bool StartsWithPunctuation(const QString& caption) {
    const QString text = caption.trimmed();
    return !text.isEmpty() && QStringLiteral(",.?;:").contains(text.front());
}

// Where a label's caption starts: on the whole pixel its box stands on, a
// pixel in.
double CaptionOrigin(const Label& label) { return NearestPixelEdge(label.Left) + kWordsInset; }

// The line a label's words stand on, in twips down the frame.
double BaselineOf(const Label& label) {
    return NearestPixelEdge(label.Top) + PixelsToTwips(QFontMetrics(label.CaptionFont()).ascent());
}

// The line a key name tile sets its text on, in twips down the frame.
double BaselineOf(const MusicKey& key) { return NearestPixelEdge(key.Top + key.Height + PixelsToTwips(key.TextTop)); }

// Ink that covers less than a tenth of a pixel shows nothing there: the
// pixel stays all but white, lighter than this shade in every channel.
constexpr double kFaintInk = 0.1 * kTwipsPerPixel;
constexpr int kShowingShade = 230;

bool Shows(QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) < kShowingShade; }

// The first and last pixel columns a drawing shows ink on; -1 for none.
struct ShownSpan {
    int first = -1;
    int last = -1;
};

ShownSpan ShownColumns(const QImage& drawn) {
    ShownSpan span;
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (Shows(drawn.pixel(x, y))) {
                if (span.first < 0) span.first = x;
                span.last = x;
                break;
            }
    return span;
}

// The columns a text shows ink on, drawn as a label draws it with its
// origin `shift` pixels (0 <= shift < 1) right of column 0. A letter's curve
// may end a fraction into a pixel it hardly covers, so the drawing is read,
// not the letters' outlines.
ShownSpan ShownColumnsOfText(const QString& text, const QFont& font, const QColor& color, double shift) {
    const QFontMetrics m(font);
    QImage drawn(std::max(1, m.horizontalAdvance(text) + m.height()), m.height(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter p(&drawn);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QPointF(shift, m.ascent()), text);
    }
    return ShownColumns(drawn);
}

// The frame pixel columns a control shows ink on, drawn alone.
ShownSpan ShownColumnsOf(Control& c) {
    QImage drawn(c.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    c.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    ShownSpan span = ShownColumns(drawn);
    if (span.first >= 0) {
        span.first += c.x();
        span.last += c.x();
    }
    return span;
}

// The pixel edge past the last pixel the ink that ends at `inkRight` shows
// on.
double PastInk(double inkRight) { return PixelEdgeAtOrAfter(inkRight - kFaintInk); }

}  // namespace

void FollowOn(Control& piece, double place, double previousRight) { piece.Left = std::max(place, previousRight); }

double RightOf(const Label& label) { return label.Left + label.Width; }

double RightOf(const MusicKey& key) { return key.Left + key.TextWidth(); }

double RightOfWords(const Label& label) {
    const QFontMetricsF m(label.CaptionFont());
    return CaptionOrigin(label) + PixelsToTwips(m.horizontalAdvance(label.Caption.v().trimmed()));
}

double InkRightOfWords(const Label& label) {
    const ShownSpan shown =
        ShownColumnsOfText(label.Caption.v().trimmed(), label.CaptionFont(), ToQColor(label.ForeColor), 0);
    if (shown.last < 0) return CaptionOrigin(label);
    // The label shows nothing past its caption's room.
    const double room = NearestPixelEdge(label.Left + label.Width) - kWordsInset;
    return std::min(room, CaptionOrigin(label) + PixelsToTwips(shown.last + 1));
}

KeyNameSentence::KeyNameSentence(const MusicKey& key, double sentenceLeft)
    : sentenceLeft_(sentenceLeft), right_(RightOf(key)), inkRight_(right_), baseline_(BaselineOf(key)) {}

KeyNameSentence::KeyNameSentence(const Label& words)
    : sentenceLeft_(words.Left), right_(RightOfWords(words)), inkRight_(InkRightOfWords(words)),
      baseline_(BaselineOf(words)) {}

KeyNameSentence::KeyNameSentence(const Label& words, MusicKey& key) : KeyNameSentence(words) { Then(key); }

void KeyNameSentence::Place(Control& piece, double left) const {
    if (left >= sentenceLeft_) piece.Left = left;
}

void KeyNameSentence::Then(Label& words) {
    // Punctuation shows its ink on the pixel past the name's, as a typed
    // comma stands against the letter before it; its label draws no white
    // ground, which would cover the name's last pixels. A word's label
    // starts where the word space begins.
    double left = right_ + kWordSpace - kWordsInset;
    if (StartsWithPunctuation(words.Caption)) {
        const ShownSpan mark = ShownColumnsOfText(words.Caption, words.CaptionFont(), ToQColor(words.ForeColor), 0);
        left = PastInk(inkRight_) - kWordsInset - PixelsToTwips(std::max(0, mark.first));
        words.BackStyle = 0;
    }
    Place(words, left);
    right_ = RightOfWords(words);
    inkRight_ = InkRightOfWords(words);
}

void KeyNameSentence::Then(MusicKey& key) {
    // A word space from the advance of the words before, as a typed blank
    // would leave, or from the ink of a key name before.
    Place(key, right_ + kWordSpace - key.TextStart());
    // The tile keeps its box, which lessons pair and grade names by; its
    // text moves onto the words' line.
    key.TextTop = static_cast<int>(std::lround((baseline_ - key.Top - key.Height) / kTwipsPerPixel));
    right_ = inkRight_ = RightOf(key);
}

void KeyNameSentence::Then(Accidental& sign) {
    // A sign draws a pixel in from its tile's edge: from the pixel past the
    // letter's ink, it stands as close to the letter as on a key name tile,
    // where a letter's sign follows its ink a pixel on.
    Place(sign, PastInk(inkRight_));
    sign.Top = baseline_ - Accidental::kTextBaselineY;
    if (sign.TextWidth() > 0) right_ = inkRight_ = sign.Left + sign.TextWidth();
}

void SetKeyNameInBlanks(Label& label, MusicKey& key, const QString& before, const QString& after) {
    label.Caption = before;
    KeyNameSentence(label, key);
    const QFont font = label.CaptionFont();
    const QFontMetricsF m(font);
    const int space = static_cast<int>(std::lround(m.horizontalAdvance(QLatin1Char(' '))));
    const ShownSpan name = ShownColumnsOf(key);
    const int whiteBefore = name.first - static_cast<int>(std::lround(InkRightOfWords(label) / kTwipsPerPixel));
    // The first column the words after the blanks show ink on.
    const auto wordsAfter = [&](int blanks) {
        const double at = CaptionOrigin(label) / kTwipsPerPixel + m.horizontalAdvance(before + QString(blanks, ' '));
        const double column = std::floor(at);
        return static_cast<int>(column) +
               ShownColumnsOfText(after, font, ToQColor(label.ForeColor), at - column).first;
    };
    constexpr int kMostBlanks = 60;
    int blanks = 0;
    while (blanks < kMostBlanks && wordsAfter(blanks) - name.last - 1 < space - 1) ++blanks;
    // A blank is a space wide: where the white after the key name comes out
    // two pixels over a space, the key name moves a pixel, toward the words
    // after it or, a blank fewer, back toward the words before it,
    // whichever keeps the white before it within a pixel of a space too.
    if (wordsAfter(blanks) - name.last - 1 > space + 1) {
        if (whiteBefore <= space) {
            key.Left = key.Left + kTwipsPerPixel;
        } else {
            --blanks;
            key.Left = key.Left - kTwipsPerPixel;
        }
    }
    label.Caption = before + QString(blanks, ' ') + after;
}

}  // namespace tq
