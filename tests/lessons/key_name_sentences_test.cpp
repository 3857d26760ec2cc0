// A key name reads in its sentence as typed text does: the white between
// the ink of the words before it and the key name's ink is a word space,
// and so is the white between the key name's ink and the next word's ink,
// or next to none before punctuation or the letter's sign; never the blank
// that the key name tile's width, the words' box or a piece's own place
// would leave, nor words run into the key name. Each lesson is opened over
// several seeds and a later exercise, so that sharps, flats, plain letters,
// commas and words stand beside the key names.
#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "lesson_table/lesson_dispatch.h"
#include "lessons/follow_on.h"
#include "platform/basic_controls.h"
#include "support/lesson_fixture.h"
#include "symbols/accidental.h"
#include "symbols/music_key.h"
#include "symbols/staff.h"

namespace tqtest {
namespace key_name_sentences_test {

namespace {

using namespace tq;

constexpr unsigned kSeeds[] = {11, 12, 13};
constexpr int kLaterExercise = 7;
// The white of a word space between two words of the sentences' 12-point
// bold serif, side bearings included: 4 or 5 pixels as the words' own
// spaces draw, a pixel either way for the letters' shapes and for where a
// label's words fall on the pixel grid. A letter's sign or a comma after the
// key name stands closer: the pixel or two a typed text leaves there, one
// more where a label keeps its white ground clear of the ink before it, and
// the question mark's own side bearing.
constexpr int kLeastWordSpace = 3;
constexpr int kMostWordSpace = 6;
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
// row of its baseline and the pixel columns where its text starts (tiles
// only: the letter in words follows them as typed text does) and where its
// ink ends.
struct KeyName {
    const Control* control;
    int baseline;
    int left;  // -1 for words
    int right;
};

std::vector<KeyName> KeyNames(const QWidget& frame) {
    static const QRegularExpression endsWithLetter(QStringLiteral("\\s[A-Ga-g]$"));
    std::vector<KeyName> names;
    for (const QObject* child : frame.children()) {
        if (const auto* k = dynamic_cast<const MusicKey*>(child); k && Shown(*k) && k->DisplayStyle == 0)
            names.push_back({k, static_cast<int>((k->Top + k->Height + 15.0 * k->TextTop) / 15.0),
                             static_cast<int>(std::lround(k->Left / 15.0)) + std::max(0, k->TextLeft.v()),
                             static_cast<int>(std::lround((k->Left + k->TextWidth()) / 15.0))});
        if (const auto* l = dynamic_cast<const Label*>(child);
            l && Shown(*l) && endsWithLetter.match(l->Caption.v()).hasMatch()) {
            const QFontMetrics m(l->font());
            names.push_back({l, static_cast<int>(l->Top / 15.0) + m.ascent(), -1,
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
        // A staff draws no words: its box may reach over a sentence (the
        // leger lines its presses reach), its ink stays on its lines.
        if (c && c != key && !ExactlyA<Staff>(c) && Shown(*c) && c->geometry().contains(at)) piece = c;
    }
    return piece;
}

// Which side of the key name the sentence is measured on.
enum class Side { After, Before };

// Every key name of the frame that a sentence goes on from (After) or comes
// to (Before), with the white between the key name's ink and the piece next
// to it, measured on the frame as drawn along the line of its words.
std::vector<Gap> GapsBesideKeyNames(const QWidget& frame, const QImage& shot, Side side) {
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
        // The key name's own ink at the side measured: its last column, or
        // its first.
        int edge = -1;
        if (side == Side::After) {
            for (int x = name.right - 6; x <= name.right + 1; ++x)
                if (inkAt(x)) edge = x;
        } else if (name.left >= 0) {
            for (int x = name.left + 4; x >= name.left - 1; --x)
                if (inkAt(x)) edge = x;
            // A key name's letter hidden under the words' white ground, or
            // drawn anywhere but where it is set.
            if (edge < 0) gaps.push_back({Describe(*name.control), "no letter where it is set", Follows::Word, -1});
        }
        if (edge < 0) continue;
        const int step = side == Side::After ? 1 : -1;
        for (int d = 1; d <= kSentenceReach; ++d) {
            const int x = edge + step * d;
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
            gaps.push_back({Describe(*name.control), Describe(*piece), follows, d - 1});
            break;
        }
    }
    return gaps;
}

// A lesson and the sides of its key names that its sentences go on from:
// words after them, words before them, or both; and, where the lesson
// draws such a sentence only now and then, a seed that draws one.
struct Sentences {
    int lesson;
    bool after;
    bool before;
    unsigned drawingSeed = 0;
};

class KeyNameSentences : public LessonTest, public testing::WithParamInterface<Sentences> {};

TEST_P(KeyNameSentences, ReadOnBesideTheKeyNameAsTypedTextDoes) {
    const Sentences sentences = GetParam();
    std::map<Follows, int> after;
    int before = 0;
    std::vector<unsigned> seeds(std::begin(kSeeds), std::end(kSeeds));
    if (sentences.drawingSeed) seeds.push_back(sentences.drawingSeed);
    for (const unsigned seed : seeds) {
        for (const bool later : {false, true}) {
            if (later) {
                PrepareGenerator(sentences.lesson, kLaterExercise, seed);
                Lessons()[sentences.lesson].generate(frm);
            } else {
                Open(sentences.lesson, Mode::Practice, seed);
            }
            const std::string where = "seed " + std::to_string(seed) + (later ? ", a later exercise" : ", exercise 1");
            const QImage shot = FrameShot();
            if (sentences.after) {
                for (const Gap& gap : GapsBesideKeyNames(*frm.fraLesson0, shot, Side::After)) {
                    ++after[gap.follows];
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
            if (sentences.before) {
                for (const Gap& gap : GapsBesideKeyNames(*frm.fraLesson0, shot, Side::Before)) {
                    ++before;
                    const std::string what = where + ": " + gap.next + " then " + gap.key + ", " +
                                             std::to_string(gap.white) + " px of white";
                    EXPECT_GE(gap.white, kLeastWordSpace) << what;
                    EXPECT_LE(gap.white, kMostWordSpace) << what;
                }
            }
        }
    }
    // Each lesson's sentences do go on beside their key names.
    if (sentences.after) {
        EXPECT_GT(after[Follows::Word] + after[Follows::Punctuation], 0);
    }
    if (sentences.before) {
        EXPECT_GT(before, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, KeyNameSentences,
    testing::Values(Sentences{13, false, true}, Sentences{14, false, true}, Sentences{15, false, true},
                    Sentences{17, true, false}, Sentences{18, true, false}, Sentences{20, true, false},
                    Sentences{22, true, false}, Sentences{24, true, false}, Sentences{26, true, true},
                    Sentences{28, true, false}, Sentences{29, true, false}, Sentences{30, true, false},
                    Sentences{34, true, false}, Sentences{35, true, true}, Sentences{36, true, false},
                    Sentences{50, false, true}, Sentences{53, false, true}, Sentences{56, true, true},
                    Sentences{60, true, true}, Sentences{62, true, true}, Sentences{64, false, true},
                    Sentences{75, false, true}, Sentences{93, false, true}, Sentences{94, false, true},
                    Sentences{95, false, true, 4}),
    [](const testing::TestParamInfo<Sentences>& info) { return "Lesson" + std::to_string(info.param.lesson); });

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

// A key name set after words lands its letters in one place whatever inset
// its tile gives its text: a tile whose text stands in from its edge starts
// that much further left.
TEST(KeyNameSentence, SetsAKeyNamesTextAfterTheWordsWhateverTheTilesInset) {
    Label words;
    words.Caption = "How is";
    words.Left = 600;
    std::vector<double> textStarts;
    for (const int inset : {0, 3}) {
        MusicKey key;
        key.TextLeft = inset;
        key.Left = 5000;
        KeyNameSentence(words, key);
        EXPECT_LT(key.Left, 5000) << "inset " << inset;
        textStarts.push_back(key.Left + key.TextStart());
    }
    EXPECT_DOUBLE_EQ(textStarts[0], textStarts[1]);
    EXPECT_GT(textStarts[0], RightOfWords(words));
}

}  // namespace

}  // namespace key_name_sentences_test
}  // namespace tqtest
