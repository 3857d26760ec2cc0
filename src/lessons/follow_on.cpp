#include "lessons/follow_on.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <algorithm>

namespace tq {

namespace {

// A label draws its caption one pixel in from its left edge.
constexpr double kWordsInset = 15;
constexpr double kHalfPixel = 7.5;

bool StartsWithPunctuation(const QString& caption) {
    const QString text = caption.trimmed();
    return !text.isEmpty() && QStringLiteral(",.?;:").contains(text.front());
}

}  // namespace

void FollowOn(Control& piece, double place, double previousRight) { piece.Left = std::max(place, previousRight); }

double RightOf(const Label& label) { return label.Left + label.Width; }

double RightOf(const MusicKey& key) { return key.Left + key.TextWidth(); }

double RightOfWords(const Label& label) {
    const QFontMetricsF m(label.font());
    return label.Left + kWordsInset + PixelsToTwips(m.horizontalAdvance(label.Caption.v().trimmed()));
}

KeyNameSentence::KeyNameSentence(const MusicKey& key, double sentenceLeft)
    : sentenceLeft_(sentenceLeft), right_(RightOf(key)), groundRight_(right_) {}

KeyNameSentence::KeyNameSentence(const Label& words)
    : sentenceLeft_(words.Left), right_(RightOfWords(words)), groundRight_(RightOf(words)) {}

KeyNameSentence::KeyNameSentence(const Label& words, MusicKey& key) : KeyNameSentence(words) { Then(key); }

void KeyNameSentence::Place(Control& piece, double left) const {
    if (left >= sentenceLeft_) piece.Left = left;
}

void KeyNameSentence::Then(Label& words) {
    // Punctuation stands half a pixel on from the ink before it: a label's
    // white ground starts on a whole pixel, so it then starts in the pixel
    // after that ink's last and never covers it, whichever of the two is
    // drawn in front. A word's label starts where the word space begins.
    const double left =
        StartsWithPunctuation(words.Caption) ? right_ + kHalfPixel : right_ + kWordSpace - kWordsInset;
    Place(words, left);
    right_ = RightOfWords(words);
    groundRight_ = RightOf(words);
}

void KeyNameSentence::Then(MusicKey& key) {
    // A word space from the advance of the words before, as a typed blank
    // would leave, or from the ink of a key name before.
    Place(key, right_ + kWordSpace - key.TextStart());
    right_ = RightOf(key);
    groundRight_ = right_;
}

void KeyNameSentence::Then(Accidental& sign) {
    // A sign draws a pixel in from its tile's edge: a pixel on from the
    // letter's advance, it stands as close to the letter as on a key name
    // tile, where a letter's sign follows its ink a pixel on.
    Place(sign, std::max(right_ + kWordsInset, groundRight_));
    if (sign.TextWidth() > 0) right_ = groundRight_ = sign.Left + sign.TextWidth();
}

}  // namespace tq
