// The words after a key name read on from it as typed text does: the white
// between the key name's ink and the next piece's ink is a word space, or
// next to none before punctuation or the letter's sign, never the blank that
// the key name tile's width or the next piece's own place would leave. Each
// lesson is opened over several seeds and a later exercise, so that sharps,
// flats, plain letters, commas and words come after the key names.
#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "lessons/follow_on.h"
#include "platform/basic_controls.h"
#include "shell/lesson_dispatch.h"
#include "support/lesson_fixture.h"
#include "symbols/accidental.h"
#include "symbols/music_key.h"

namespace tqtest {
namespace key_name_sentences_test {

namespace {

using namespace tq;

constexpr unsigned kSeeds[] = {11, 12, 13};
constexpr int kLaterExercise = 7;
// The white of a word space between two words of the sentences' 12-point
// bold serif, side bearings included. A letter's sign or a comma after the
// key name stands closer: the pixel or two a typed text leaves there, one
// more where a label keeps its white ground clear of the ink before it, and
// the question mark's own side bearing.
constexpr int kLeastWordSpace = 2;
constexpr int kMostWordSpace = 7;
constexpr int kMostBeforePunctuation = 4;
// Further on, the ink belongs to the next item of the row, not to the
// sentence.
constexpr int kSentenceReach = 120;

bool Shown(const Control& c) { return c.Visible && !c.isHidden(); }

bool Ink(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) < 140 || qRed(p) - std::max(qGreen(p), qBlue(p)) >= 100; }

std::string Describe(const Control& c) {
    std::string what = c.objectName().toStdString();
    if (const auto* l = dynamic_cast<const Label*>(&c)) what += " \"" + l->Caption.v().toStdString() + "\"";
    if (const auto* k = dynamic_cast<const MusicKey*>(&c)) what += " [" + k->DisplayText().toStdString() + "]";
    return what;
}

enum class Follows { Word, Punctuation, Sign };

// A key name and what its sentence draws next.
struct Gap {
    std::string key, next;
    Follows follows;
    int white;  // pixels between the two inks
};

// The key names of the frame: shown key name tiles, and words that end
// with a key's letter ("The major scale having E"), each with the pixel
// row of its baseline and the pixel column where its ink ends.
struct KeyName {
    const Control* control;
    int baseline;
    int right;
};

std::vector<KeyName> KeyNames(const QWidget& frame) {
    static const QRegularExpression endsWithLetter(QStringLiteral("\\s[A-Ga-g]$"));
    std::vector<KeyName> names;
    for (const QObject* child : frame.children()) {
        if (const auto* k = dynamic_cast<const MusicKey*>(child); k && Shown(*k) && k->DisplayStyle == 0)
            names.push_back({k, static_cast<int>((k->Top + k->Height + 15.0 * k->TextTop) / 15.0),
                             static_cast<int>(std::lround((k->Left + k->TextWidth()) / 15.0))});
        if (const auto* l = dynamic_cast<const Label*>(child);
            l && Shown(*l) && endsWithLetter.match(l->Caption.v()).hasMatch()) {
            const QFontMetrics m(l->font());
            names.push_back({l, static_cast<int>(l->Top / 15.0) + m.ascent(),
                             static_cast<int>(std::lround(l->Left / 15.0)) + 1 + m.horizontalAdvance(l->Caption)});
        }
    }
    return names;
}

// What stands at a pixel of the frame, other than the key name.
const Control* PieceAt(const QWidget& frame, const QPoint& at, const Control* key) {
    const Control* piece = nullptr;
    for (const QObject* child : frame.children()) {
        const auto* c = dynamic_cast<const Control*>(child);
        if (c && c != key && Shown(*c) && c->geometry().contains(at)) piece = c;
    }
    return piece;
}

// Every key name of the frame that a sentence goes on from, with the white
// after it, measured on the frame as drawn along the line of its words.
std::vector<Gap> GapsAfterKeyNames(const QWidget& frame, const QImage& shot) {
    std::vector<Gap> gaps;
    for (const KeyName& name : KeyNames(frame)) {
        const int top = std::max(0, name.baseline - 11);
        const int bottom = std::min(shot.height() - 1, name.baseline + 3);
        auto inkAt = [&](int x) {
            if (x < 0 || x >= shot.width()) return false;
            for (int y = top; y <= bottom; ++y)
                if (Ink(shot.pixel(x, y))) return true;
            return false;
        };
        int end = -1;
        for (int x = name.right - 6; x <= name.right + 1; ++x)
            if (inkAt(x)) end = x;
        if (end < 0) continue;
        for (int x = end + 1; x <= end + kSentenceReach; ++x) {
            if (!inkAt(x)) continue;
            const Control* piece = nullptr;
            for (int y = top; y <= bottom && !piece; ++y)
                if (Ink(shot.pixel(x, y))) piece = PieceAt(frame, QPoint(x, y), name.control);
            if (!piece) break;
            Follows follows = Follows::Word;
            if (dynamic_cast<const Accidental*>(piece)) follows = Follows::Sign;
            if (const auto* l = dynamic_cast<const Label*>(piece);
                l && QStringLiteral(",.?").contains(l->Caption.v().trimmed().left(1)))
                follows = Follows::Punctuation;
            gaps.push_back({Describe(*name.control), Describe(*piece), follows, x - end - 1});
            break;
        }
    }
    return gaps;
}

class KeyNameSentences : public LessonTest, public testing::WithParamInterface<int> {};

TEST_P(KeyNameSentences, GoOnFromTheKeyNameAsTypedTextDoes) {
    const int lesson = GetParam();
    std::map<Follows, int> seen;
    for (const unsigned seed : kSeeds) {
        for (const bool later : {false, true}) {
            if (later) {
                PrepareGenerator(lesson, kLaterExercise, seed);
                Lessons()[lesson].generate(frm);
            } else {
                Open(lesson, Mode::Practice, seed);
            }
            const std::string where = "seed " + std::to_string(seed) + (later ? ", a later exercise" : ", exercise 1");
            for (const Gap& gap : GapsAfterKeyNames(*frm.fraLesson0, FrameShot())) {
                ++seen[gap.follows];
                const std::string what = where + ": " + gap.key + " then " + gap.next + ", " +
                                         std::to_string(gap.white) + " px of white";
                if (gap.follows == Follows::Word) {
                    EXPECT_GE(gap.white, kLeastWordSpace) << what;
                    EXPECT_LE(gap.white, kMostWordSpace) << what;
                } else {
                    EXPECT_LE(gap.white, kMostBeforePunctuation) << what;
                }
            }
        }
    }
    // Each lesson's sentences do go on after their key names.
    EXPECT_GT(seen[Follows::Word] + seen[Follows::Punctuation], 0);
}

INSTANTIATE_TEST_SUITE_P(Lessons, KeyNameSentences,
                         testing::Values(17, 18, 20, 22, 24, 26, 28, 29, 30, 34, 35, 36, 56, 60, 62),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

// The place a layout gives a piece stays only where closing up would put
// the piece left of where its sentence starts.
TEST(KeyNameSentence, KeepsAPiecesPlaceOnlyWhereClosingUpWouldStandLeftOfTheSentence) {
    MusicKey key;
    key.Left = 1000;
    key.Width = 1200;
    key.Height = 285;
    Label words;
    words.Caption = "in whole notes.";
    words.Left = 3000;
    KeyNameSentence(key).Then(words);
    EXPECT_GT(words.Left, RightOf(key));
    EXPECT_LE(words.Left, RightOf(key) + kWordSpace);

    Label after;
    after.Caption = ", first inversion.";
    after.Left = 5000;
    KeyNameSentence(key, RightOf(key) + 1000).Then(after);
    EXPECT_EQ(after.Left, 5000);
}

}  // namespace

}  // namespace key_name_sentences_test
}  // namespace tqtest
