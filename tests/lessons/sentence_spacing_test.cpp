// A sentence that sets a key name or a degree name among its words reads
// as one line of typed text, measured on the pixels the lesson frame draws:
// its words and names stand on one baseline and its signs on the same line,
// a word follows the piece before it by the white of one space of the
// words' font, and a comma, full stop or question mark, or a letter's sign,
// follows with next to no white at all. Each lesson is opened over several
// seeds and played on through its exercises, so that plain letters, sharps,
// flats and double signs, and every degree's name, come before commas, full
// stops and words.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRegion>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/values.h"
#include "lesson_table/lesson_catalogue.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/follow_on.h"
#include "platform/basic_controls.h"
#include "support/lesson_fixture.h"
#include "symbols/accidental.h"
#include "symbols/engraving.h"
#include "symbols/glyphs.h"
#include "symbols/music_key.h"

namespace tqtest {
namespace sentence_spacing_test {

namespace {

using namespace tq;

// A comma, full stop or question mark after a key name, and a letter's
// sign after its letter: none, or the one pixel a typed text leaves there
// (a letter's own side bearing, a label's caption set a pixel in).
constexpr int kMostBeforePunctuation = 1;
// A word's first letter and the last letter before it bring their own side
// bearings, as in a typed text: the white is a space within a pixel.
constexpr int kSpaceTolerance = 1;
// A sign lies between pixels where a letter's foot stands on one.
constexpr int kSignBaselineTolerance = 1;
// Pieces further apart than this belong to another item of the row.
constexpr int kSentenceReach = 40;
// The rows of a line of 12-point words around its baseline: capitals and
// signs above, descenders below.
constexpr int kAboveBaseline = 16;
constexpr int kBelowBaseline = 5;
// A baseline this far from the key name's is another line's.
constexpr int kOtherLine = 8;

bool Shown(const Control& c) { return c.Visible && !c.isHidden(); }

// Any ink that shows on the white ground, black or red, down to the faint
// edge a letter's stroke leaves on a pixel it only touches: white between
// two words is what shows no ink at all.
bool Ink(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) < 230; }

std::string Describe(const Control& c) {
    std::string what = c.objectName().toStdString();
    if (const auto* l = dynamic_cast<const Label*>(&c)) what += " \"" + l->Caption.v().toStdString() + "\"";
    if (const auto* k = dynamic_cast<const MusicKey*>(&c)) what += " [" + k->DisplayText().toStdString() + "]";
    if (const auto* a = dynamic_cast<const Accidental*>(&c)) what += " sign " + std::to_string(a->AccidentalSign);
    return what;
}

// A key name, a degree name or a numeral set among words.
bool NamesAKeyOrDegree(const Control& c) {
    const auto* k = dynamic_cast<const MusicKey*>(&c);
    return k && (k->DisplayStyle != 1 || k->NumeralInText);
}

// Words that end with a key's letter ("The major scale having E"), the
// letter's sign a piece of its own after them.
bool EndsWithAKeyLetter(const Control& c) {
    static const QRegularExpression endsWithLetter(QStringLiteral("\\s[A-Ga-g]$"));
    const auto* l = dynamic_cast<const Label*>(&c);
    return l && endsWithLetter.match(l->Caption.v()).hasMatch();
}

// What a piece of a sentence can be: words, a key or degree name, or a sign
// set after a letter in the words. An item's mark alone ("a)") heads a row
// of names rather than starting a sentence.
bool SentencePiece(const Control& c) {
    static const QRegularExpression itemMark(QStringLiteral("^\\s*[a-z]\\)\\s*$"));
    if (!Shown(c)) return false;
    if (const auto* l = dynamic_cast<const Label*>(&c)) return !itemMark.match(l->Caption.v()).hasMatch();
    if (const auto* a = dynamic_cast<const Accidental*>(&c)) return a->InText && a->KeySignatureMode == 0;
    return NamesAKeyOrDegree(c);
}

// A control as it draws itself alone, in frame pixels.
class Drawn {
public:
    explicit Drawn(const Control& c) : at_(c.pos()), img_(c.size(), QImage::Format_RGB32) {
        img_.fill(Qt::white);
        const_cast<Control&>(c).render(&img_, QPoint(), QRegion(), QWidget::DrawChildren);  // drawing is not const
    }
    bool InkAt(int x, int y) const {
        const QPoint p = QPoint(x, y) - at_;
        return img_.rect().contains(p) && Ink(img_.pixel(p));
    }
    QRect Frame() const { return img_.rect().translated(at_); }

private:
    QPoint at_;
    QImage img_;
};

QFont WordsFont() {
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPixelSize(static_cast<int>(symbols::kTextPixels));
    serif.setBold(true);
    return serif;
}

// The text a piece sets in its words' font, that font, and where the text's
// origin stands (frame pixels) given where its ink starts.
struct SetText {
    QString text;
    QFont font;
    double origin = 0;
};

SetText TextOf(const Control& c, int inkLeft) {
    if (const auto* l = dynamic_cast<const Label*>(&c))
        return {l->Caption.v(), l->CaptionFont(), static_cast<double>(l->x() + l->CaptionRect().left())};
    const auto& k = dynamic_cast<const MusicKey&>(c);
    // A key name's letter leads; its sign and mode word are left out.
    const QString text = k.DisplayStyle == 0 ? k.DisplayText().left(1) : k.DisplayText();
    QPainterPath path;
    path.addText(0, 0, WordsFont(), text);
    return {text, WordsFont(), inkLeft - path.boundingRect().left()};
}

// The baseline of a piece's words, read off the ink of one of them: the
// row below that word's ink less how far the word reaches below the
// baseline in its font. A word without descenders ends on the baseline
// itself, so one is taken where the piece has one; punctuation alone ("?")
// is read whole.
int BaselineOf(const Drawn& drawn, const SetText& set) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    static const QRegularExpression descends(QStringLiteral("[gjpqy]"));
    QRegularExpressionMatch chosen;
    for (auto it = word.globalMatch(set.text); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        if (!chosen.hasMatch()) chosen = w;
        if (!descends.match(w.captured()).hasMatch()) {
            chosen = w;
            break;
        }
    }
    const QString read = chosen.hasMatch() ? chosen.captured() : set.text.trimmed();
    if (read.isEmpty()) return -1;
    const qsizetype at = chosen.hasMatch() ? chosen.capturedStart() : set.text.indexOf(read);
    const QRect wordInk = QFontMetrics(set.font).tightBoundingRect(read);
    const double from = set.origin + QFontMetricsF(set.font).horizontalAdvance(set.text.left(at)) + wordInk.left();
    // A column in from either side: the letters beside it may reach lower.
    const int inset = wordInk.width() > 4 ? 1 : 0;
    const QRect box = drawn.Frame();
    int lowest = -1;
    for (int x = static_cast<int>(std::lround(from)) + inset; x < std::lround(from) + wordInk.width() - inset; ++x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (drawn.InkAt(x, y)) lowest = std::max(lowest, y);
    return lowest < 0 ? -1 : lowest - wordInk.bottom();
}

// The line a sign in a sentence stands on, as the key name tiles set it: a
// flat stands on it, a sharp about the middle of a capital above it.
int SignBaselineOf(const Accidental& sign, int inkBottom) {
    static const std::map<int, symbols::Glyph> kSigns = {{accSharp, symbols::Glyph::Sharp},
                                                         {accFlat, symbols::Glyph::Flat},
                                                         {accDoubleFlat, symbols::Glyph::DoubleFlat},
                                                         {accDoubleSharp, symbols::Glyph::DoubleSharp}};
    const auto it = kSigns.find(sign.AccidentalSign);
    if (it == kSigns.end()) return -1;
    const double below = symbols::TextAccidentalPath(it->second, symbols::kTextPixels).boundingRect().bottom();
    return inkBottom + 1 - static_cast<int>(std::lround(below / 15));
}

// A piece as it draws itself alone: the columns its ink covers within a
// line's rows, and the line it stands on.
struct PieceInk {
    const Control* control = nullptr;
    std::vector<int> columns;
    int baseline = -1;      // words and names
    int signBaseline = -1;  // a sign
    int middle = -1;        // the middle row of its ink
    int Left() const { return columns.front(); }
    int Right() const { return columns.back(); }
};

PieceInk InkWithin(const Control& c, int top, int bottom) {
    const Drawn drawn(c);
    const QRect box = drawn.Frame();
    PieceInk ink;
    ink.control = &c;
    int inkTop = -1, inkBottom = -1;
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (!drawn.InkAt(x, y)) continue;
            inkTop = inkTop < 0 ? y : std::min(inkTop, y);
            inkBottom = std::max(inkBottom, y);
            if (y >= top && y <= bottom && (ink.columns.empty() || ink.columns.back() != x)) ink.columns.push_back(x);
        }
    if (ink.columns.empty()) return ink;
    ink.middle = (inkTop + inkBottom) / 2;
    if (const auto* a = dynamic_cast<const Accidental*>(&c))
        ink.signBaseline = SignBaselineOf(*a, inkBottom);
    else
        ink.baseline = BaselineOf(drawn, TextOf(c, ink.Left()));
    return ink;
}

// Whether a piece stands on the line of a key name whose baseline is given:
// words and names by their baselines, a sign by the middle of its ink.
bool OnTheLine(const PieceInk& ink, int baseline) {
    if (ink.baseline >= 0) return std::abs(ink.baseline - baseline) <= kOtherLine;
    return ink.middle >= baseline - kAboveBaseline && ink.middle <= baseline;
}

bool Words(const PieceInk& p) { return dynamic_cast<const Label*>(p.control) != nullptr; }

// The sentence of a key or degree name: the pieces on its line, one after
// another, as long as each follows the one before within the reach of a
// sentence. Two names side by side are items of a row, not one sentence.
std::vector<PieceInk> SentenceOf(const QWidget& frame, const Control& name) {
    const PieceInk own = InkWithin(name, 0, frame.height());
    if (own.columns.empty() || own.baseline < 0) return {};
    const int top = own.baseline - kAboveBaseline, bottom = own.baseline + kBelowBaseline;
    std::vector<PieceInk> pieces;
    for (const QObject* child : frame.children()) {
        const auto* c = dynamic_cast<const Control*>(child);
        if (!c || !SentencePiece(*c) || !c->geometry().intersects(QRect(0, top, frame.width(), bottom - top + 1)))
            continue;
        PieceInk ink = InkWithin(*c, top, bottom);
        if (!ink.columns.empty() && OnTheLine(ink, own.baseline)) pieces.push_back(std::move(ink));
    }
    std::sort(pieces.begin(), pieces.end(), [](const PieceInk& a, const PieceInk& b) { return a.Left() < b.Left(); });
    const auto at = std::find_if(pieces.begin(), pieces.end(), [&](const PieceInk& p) { return p.control == &name; });
    if (at == pieces.end()) return {};
    const auto follows = [](const PieceInk& a, const PieceInk& b) {
        return b.Left() - a.Right() <= kSentenceReach && (Words(a) || Words(b));
    };
    auto first = at, last = at;
    while (first != pieces.begin() && follows(*std::prev(first), *first)) --first;
    while (std::next(last) != pieces.end() && follows(*last, *std::next(last))) ++last;
    return {first, std::next(last)};
}

enum class Follows { Word, Punctuation, Sign };

// One stretch of a sentence's ink that one piece draws: a label's words
// may go on after a key name set among their blanks.
struct Stretch {
    const PieceInk* piece;
    int left, right;
    bool continued;  // the piece's words went on before another piece
};

std::vector<Stretch> StretchesOf(const std::vector<PieceInk>& pieces) {
    std::map<int, const PieceInk*> owner;
    for (const PieceInk& p : pieces)
        for (int x : p.columns) owner.emplace(x, &p);  // a column two pieces ink stays the first's
    std::vector<Stretch> stretches;
    std::set<const PieceInk*> started;
    for (const auto& [x, p] : owner) {
        if (!stretches.empty() && stretches.back().piece == p) {
            stretches.back().right = x;
            continue;
        }
        stretches.push_back({p, x, x, started.count(p) > 0});
        started.insert(p);
    }
    return stretches;
}

Follows WhatFollows(const Stretch& next) {
    if (dynamic_cast<const Accidental*>(next.piece->control)) return Follows::Sign;
    const auto* l = dynamic_cast<const Label*>(next.piece->control);
    if (l && !next.continued && QStringLiteral(",.?;:").contains(l->Caption.v().trimmed().left(1)))
        return Follows::Punctuation;
    return Follows::Word;
}

// The width of a space of the words' font, in whole pixels.
int SpaceOf(const Control& a, const Control& b) {
    for (const Control* c : {&b, &a})
        if (const auto* l = dynamic_cast<const Label*>(c))
            return static_cast<int>(std::lround(QFontMetricsF(l->CaptionFont()).horizontalAdvance(' ')));
    return static_cast<int>(std::lround(QFontMetricsF(WordsFont()).horizontalAdvance(' ')));
}

// What a sentence shows between two of its stretches, on the frame as drawn.
struct Seam {
    std::string before, after;
    Follows follows;
    int white;
    int space;
    bool drawn;  // both stretches' facing ink shows on the frame, nothing between
};

struct Line {
    std::vector<Seam> seams;
    std::vector<std::pair<std::string, int>> baselines;  // words and names
    std::vector<std::pair<std::string, int>> signs;
};

Line Measure(const QImage& shot, const std::vector<PieceInk>& pieces, int baseline) {
    Line line;
    const int top = std::max(0, baseline - kAboveBaseline), bottom = std::min(shot.height() - 1, baseline + kBelowBaseline);
    auto shotInk = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (x >= 0 && x < shot.width() && Ink(shot.pixel(x, y))) return true;
        return false;
    };
    for (const PieceInk& p : pieces) {
        if (p.baseline >= 0) line.baselines.push_back({Describe(*p.control), p.baseline});
        if (p.signBaseline >= 0) line.signs.push_back({Describe(*p.control), p.signBaseline});
    }
    const std::vector<Stretch> stretches = StretchesOf(pieces);
    for (size_t i = 1; i < stretches.size(); ++i) {
        const Stretch& prev = stretches[i - 1];
        const Stretch& next = stretches[i];
        bool clear = shotInk(prev.right) && shotInk(next.left);
        for (int x = prev.right + 1; x < next.left; ++x) clear = clear && !shotInk(x);
        // Ink on ink leaves less than no white: it counts as -1.
        const bool overlapping = std::find(prev.piece->columns.begin(), prev.piece->columns.end(), next.left) !=
                                     prev.piece->columns.end() ||
                                 std::find(next.piece->columns.begin(), next.piece->columns.end(), prev.right) !=
                                     next.piece->columns.end();
        line.seams.push_back({Describe(*prev.piece->control), Describe(*next.piece->control), WhatFollows(next),
                              overlapping ? -1 : next.left - prev.right - 1,
                              SpaceOf(*prev.piece->control, *next.piece->control), clear});
    }
    return line;
}

// Every sentence of the frame that sets a key name, a degree name or a
// letter with its sign among its words, each measured once.
std::vector<Line> Sentences(const QWidget& frame, const QImage& shot) {
    std::vector<Line> lines;
    std::set<const Control*> measured;
    for (const QObject* child : frame.children()) {
        const auto* c = dynamic_cast<const Control*>(child);
        if (!c || !Shown(*c) || measured.count(c) || !(NamesAKeyOrDegree(*c) || EndsWithAKeyLetter(*c))) continue;
        const std::vector<PieceInk> pieces = SentenceOf(frame, *c);
        if (pieces.size() < 2) continue;
        for (const PieceInk& p : pieces) measured.insert(p.control);
        const auto name = std::find_if(pieces.begin(), pieces.end(), [&](const PieceInk& p) { return p.control == c; });
        lines.push_back(Measure(shot, pieces, name->baseline));
    }
    return lines;
}

// Expects a sentence to read as typed text, and counts its seams by what
// follows at each in `seen`.
void ExpectTyped(const Line& line, const std::string& where, std::map<Follows, int>& seen) {
    for (const Seam& s : line.seams) {
        ++seen[s.follows];
        const std::string what = where + ": " + s.before + " then " + s.after + ", " + std::to_string(s.white) +
                                 " px of white";
        EXPECT_TRUE(s.drawn) << what << ", not as drawn on the frame";
        EXPECT_GE(s.white, 0) << what;
        if (s.follows == Follows::Word)
            EXPECT_LE(std::abs(s.white - s.space), kSpaceTolerance) << what << ", a space is " << s.space;
        else
            EXPECT_LE(s.white, kMostBeforePunctuation) << what;
    }
    if (line.baselines.empty()) return;
    const auto& [first, baseline] = line.baselines.front();
    for (const auto& [what, row] : line.baselines)
        EXPECT_EQ(row, baseline) << where << ": " << what << " on the baseline of row " << row << ", " << first
                                 << " on row " << baseline;
    for (const auto& [what, row] : line.signs)
        EXPECT_LE(std::abs(row - baseline), kSignBaselineTolerance)
            << where << ": " << what << " on the line of row " << row << ", " << first << " on row " << baseline;
}

// Sentences set on a bare frame as the lessons set theirs, every kind of
// key name and sign and every degree's name before a comma, a full stop, a
// question mark and a word: the words in 12-point bold serif labels on their
// white ground, the names on key name tiles, a letter's sign on a sign tile.
class SentenceOnAFrame : public testing::Test {
protected:
    SentenceOnAFrame() {
        frame_.resize(900, 60);
        frame_.setStyleSheet(QStringLiteral("background: white"));
    }

    Label& Words(const QString& caption, double left = 300) {
        auto* l = new Label(&frame_);
        l->FontName = QStringLiteral("Times New Roman");
        l->FontSize = 12;
        l->FontBold = true;
        l->AutoSize = true;
        l->Caption = caption;
        l->Left = left;
        l->Top = kTop;
        return Show(*l);
    }
    // A key name tile as the sentences' templates have it.
    MusicKey& Name(int keyScale, int mode) {
        auto* k = new MusicKey(&frame_);
        k->Left = 3000;
        k->Top = kTop;
        k->Width = 2235;
        k->Height = 285;
        k->TextTop = -5;
        k->KeyOffset = -3;
        k->KeyOption = false;
        k->KeyScale = keyScale;
        k->ScaleMode = mode;
        return Show(*k);
    }
    // A degree's name on the wide tile of the triads' template, its text
    // set a pixel lower than the words' line.
    MusicKey& Degree(int degree) {
        MusicKey& k = Name(0, 0);
        k.Width = 1500;
        k.Height = 300;
        k.DisplayStyle = 2;
        k.RomanNumber = degree;
        return k;
    }
    Accidental& Sign(int code) {
        auto* a = new Accidental(&frame_);
        a->InText = true;
        a->AccidentalSign = code;
        a->Left = 5000;
        a->Top = kTop - 60;
        a->Width = 400;
        a->Height = 390;
        return Show(*a);
    }

    // The frame's sentences, measured; each is expected to read as typed
    // text and to have `seams` seams.
    void ExpectTypedSentence(const std::string& what, size_t seams) {
        frame_.show();
        const std::vector<Line> lines = Sentences(frame_, frame_.grab().toImage().convertToFormat(QImage::Format_RGB32));
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_EQ(lines.front().seams.size(), seams) << what;
        std::map<Follows, int> seen;
        ExpectTyped(lines.front(), what, seen);
    }

private:
    static constexpr double kTop = 300;
    template <class T>
    T& Show(T& c) {
        c.Visible = true;
        c.ZOrder(0);
        return c;
    }
    QWidget frame_;
};

// Plain letters, sharps and flats, major and minor, after "of" and before
// what follows a key name.
TEST_F(SentenceOnAFrame, KeyNamesOfEverySignBeforePunctuationAndWords) {
    const int keys[] = {0, 1, 5, 6, 7, -1, -2, -6, -7};
    const char* const after[] = {", first inversion.", ". ", "?", "in whole notes."};
    for (const int key : keys)
        for (const int mode : {0, 1})
            for (const char* words : after) {
                SCOPED_TRACE("key " + std::to_string(key) + (mode ? " minor" : " major") + ", then \"" + words + "\"");
                Label& of = Words(QStringLiteral("of"));
                MusicKey& name = Name(key, mode);
                Label& next = Words(QString::fromUtf8(words), 6000);
                KeyNameSentence sentence(of, name);
                sentence.Then(next);
                ExpectTypedSentence(name.DisplayText().toStdString() + words, 2);
                delete &of;
                delete &name;
                delete &next;
            }
}

// A letter's sign of every kind on the letter its words end with, then
// words or punctuation.
TEST_F(SentenceOnAFrame, SignsOfEveryKindOnTheirLetter) {
    const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G"};
    for (const char* letter : letters)
        for (const int code : {accSharp, accFlat, accDoubleSharp, accDoubleFlat})
            for (const char* words : {"as the", ", root position."}) {
                SCOPED_TRACE(std::string(letter) + " sign " + std::to_string(code) + ", then \"" + words + "\"");
                Label& having = Words(QStringLiteral("The harmonic minor scale having ") + letter);
                Accidental& sign = Sign(code);
                Label& next = Words(QString::fromUtf8(words), 6000);
                KeyNameSentence sentence(having);
                sentence.Then(sign);
                sentence.Then(next);
                // The sign is shown in front of the words whose white ground it stands on.
                sign.ZOrder(0);
                ExpectTypedSentence(std::string(letter) + " with its sign", 2);
                delete &having;
                delete &sign;
                delete &next;
            }
}

// Every degree's name between "a) the" and "triad of G".
TEST_F(SentenceOnAFrame, EveryDegreesNameOnTheWordsLine) {
    for (int degree = 1; degree <= 7; ++degree) {
        SCOPED_TRACE("degree " + std::to_string(degree));
        Label& caption = Words(QStringLiteral("a) the"), 200);
        MusicKey& name = Degree(degree);
        Label& words = Words(QStringLiteral("triad of"), 1500);
        MusicKey& key = Name(1, 0);
        KeyNameSentence sentence(caption, name);
        sentence.Then(words);
        sentence.Then(key);
        ExpectTypedSentence(name.DisplayText().toStdString(), 3);
        delete &caption;
        delete &name;
        delete &words;
        delete &key;
    }
}

// A lesson whose exercises set key or degree names among words, and the
// seeds that draw them.
struct Sentenced {
    int lesson;
    std::vector<unsigned> seeds = {11, 12, 13, 14};
};

void PrintTo(const Sentenced& s, std::ostream* os) { *os << "lesson " << s.lesson; }

class SentenceSpacing : public LessonTest, public testing::WithParamInterface<Sentenced> {};

TEST_P(SentenceSpacing, ReadsAsTypedTextOnOneBaseline) {
    const Sentenced s = GetParam();
    std::map<Follows, int> seen;
    for (const unsigned seed : s.seeds) {
        for (int counter = 1; counter <= LessonInfoOf(s.lesson).exercises; ++counter) {
            if (counter == 1) {
                Open(s.lesson, Mode::Practice, seed);
            } else {
                PrepareGenerator(s.lesson, counter, seed);
                Lessons()[s.lesson].generate(frm);
            }
            const std::string where = "seed " + std::to_string(seed) + ", exercise " + std::to_string(counter);
            for (const Line& line : Sentences(*frm.fraLesson0, FrameShot())) ExpectTyped(line, where, seen);
        }
    }
    EXPECT_GT(seen[Follows::Word] + seen[Follows::Punctuation] + seen[Follows::Sign], 0) << "no sentence measured";
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, SentenceSpacing,
    testing::Values(Sentenced{13}, Sentenced{14}, Sentenced{15}, Sentenced{17}, Sentenced{18}, Sentenced{19},
                    Sentenced{20}, Sentenced{22}, Sentenced{24}, Sentenced{25}, Sentenced{26}, Sentenced{28},
                    Sentenced{29}, Sentenced{30}, Sentenced{31}, Sentenced{32}, Sentenced{34}, Sentenced{35},
                    Sentenced{36}, Sentenced{50}, Sentenced{53}, Sentenced{54}, Sentenced{56}, Sentenced{60},
                    Sentenced{61}, Sentenced{62}, Sentenced{64}, Sentenced{75}, Sentenced{93},
                    // "for E♭ saxophone", "for B♭ trumpet", "for B♭ clarinet"
                    Sentenced{94, {11, 12, 13, 14, 48, 111, 170}},
                    Sentenced{95, {4}}),
    [](const testing::TestParamInfo<Sentenced>& info) { return "Lesson" + std::to_string(info.param.lesson); });

}  // namespace

}  // namespace sentence_spacing_test
}  // namespace tqtest
