// What the key-name and numeral control answers about the chord on a degree
// of its key, against scales and chords spelled by hand; and how its text
// is drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/values.h"
#include "platform/basic_controls.h"
#include "symbols/music_key.h"

namespace music_key_test {

namespace {

using tq::MusicKey;

struct Spelled {
    int letter;
    int accidental;
};

// "F#" -> F sharp, "Bb" -> B flat.
Spelled Spell(const QString& name) {
    const int letter = QStringLiteral("CDEFGAB").indexOf(name[0]) + 1;
    const QString acc = name.mid(1);
    return {letter, acc == "#" ? tq::accSharp : acc == "b" ? tq::accFlat : tq::accNone};
}

// The seven degrees of every major and (natural) minor key, key -7 first.
const char* const kMajorScales[] = {
    "Cb Db Eb Fb Gb Ab Bb", "Gb Ab Bb Cb Db Eb F", "Db Eb F Gb Ab Bb C", "Ab Bb C Db Eb F G",
    "Eb F G Ab Bb C D",     "Bb C D Eb F G A",     "F G A Bb C D E",     "C D E F G A B",
    "G A B C D E F#",       "D E F# G A B C#",     "A B C# D E F# G#",   "E F# G# A B C# D#",
    "B C# D# E F# G# A#",   "F# G# A# B C# D# E#", "C# D# E# F# G# A# B#"};
const char* const kMinorScales[] = {
    "Ab Bb Cb Db Eb Fb Gb", "Eb F Gb Ab Bb Cb Db", "Bb C Db Eb F Gb Ab", "F G Ab Bb C Db Eb",
    "C D Eb F G Ab Bb",     "G A Bb C D Eb F",     "D E F G A Bb C",     "A B C D E F G",
    "E F# G A B C D",       "B C# D E F# G A",     "F# G# A B C# D E",   "C# D# E F# G# A B",
    "G# A# B C# D# E F#",   "D# E# F# G# A# B C#", "A# B# C# D# E# F# G#"};

// Every degree of every key in both modes: the root is the degree's letter,
// and the key gives each letter of the scale its accidental.
TEST(MusicKeyTest, RootsAndAccidentalsOfEveryDegreeOfEveryKey) {
    MusicKey k;
    for (int mode = 0; mode <= 1; ++mode) {
        for (int key = -7; key <= 7; ++key) {
            const QStringList scale =
                QString::fromLatin1((mode == 0 ? kMajorScales : kMinorScales)[key + 7]).split(' ');
            k.KeyScale = key;
            k.ScaleMode = mode;
            for (int degree = 1; degree <= 7; ++degree) {
                k.RomanNumber = degree;
                const Spelled s = Spell(scale[degree - 1]);
                SCOPED_TRACE(QStringLiteral("key %1 mode %2 degree %3").arg(key).arg(mode).arg(degree).toStdString());
                EXPECT_EQ(k.GetRootNote(), s.letter);
                EXPECT_EQ(k.GetBassNote(), s.letter);  // root position
                EXPECT_EQ(k.GetNoteAccidental(s.letter), s.accidental);
            }
        }
    }
}

struct ChordCase {
    const char* what;
    int key, mode, degree, chordNotes, raised, lowered;
    int root, bass, inversion;
    std::vector<std::pair<int, int>> accidentals;  // (letter, code)
};

class ChordTest : public testing::TestWithParam<ChordCase> {};

TEST_P(ChordTest, SpellsTheChord) {
    const ChordCase& c = GetParam();
    MusicKey k;
    k.KeyScale = c.key;
    k.ScaleMode = c.mode;
    k.RomanNumber = c.degree;
    k.ChordNotes = c.chordNotes;
    k.ChordRaisedNotes = c.raised;
    k.ChordLoweredNotes = c.lowered;
    EXPECT_EQ(k.GetRootNote(), c.root);
    EXPECT_EQ(k.GetBassNote(), c.bass);
    EXPECT_EQ(k.GetInversion(), c.inversion);
    for (const auto& [letter, code] : c.accidentals) EXPECT_EQ(k.GetNoteAccidental(letter), code) << "letter " << letter;
}

// Letters: 1 C, 2 D, 3 E, 4 F, 5 G, 6 A, 7 B.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, ChordTest,
    testing::Values(
        ChordCase{"V of G major: D F# A", 1, 0, 5, 21, 0, 0, 2, 2, 0, {{2, 0}, {4, 1}, {6, 0}}},
        ChordCase{"V6 of G major: bass F#", 1, 0, 5, 33, 0, 0, 2, 4, 1, {{4, 1}}},
        ChordCase{"V6/4 of G major: bass A", 1, 0, 5, 41, 0, 0, 2, 6, 2, {{6, 0}}},
        ChordCase{"unset degree is the tonic", 0, 0, 0, 21, 0, 0, 1, 1, 0, {{1, 0}}},
        ChordCase{"unknown position reads as root", 0, 0, 4, 0, 0, 0, 4, 4, 0, {}},
        ChordCase{"V of a minor, raised third G#", 0, 1, 5, 21, 4, 0, 3, 3, 0, {{3, 0}, {5, 1}, {7, 0}}},
        // In first inversion the bits count from the bass G: bit 1 is G, bit 4 is B.
        ChordCase{"V6 of a minor, raised bass G#", 0, 1, 5, 33, 1, 0, 3, 5, 1, {{5, 1}, {7, 0}}},
        ChordCase{"V6 of a minor, bit 4 raises B", 0, 1, 5, 33, 4, 0, 3, 5, 1, {{5, 0}, {7, 1}}},
        ChordCase{"VII of c minor, raised B cancels the flat", -3, 1, 7, 21, 1, 0, 7, 7, 0, {{7, 5}, {2, 0}, {4, 0}}},
        ChordCase{"VII6 of c minor, bit 32 is B above the bass D", -3, 1, 7, 33, 32, 0, 7, 2, 1, {{7, 5}, {2, 0}}},
        ChordCase{"C augmented: bit 16 raises G", 0, 0, 1, 21, 16, 0, 1, 1, 0, {{1, 0}, {3, 0}, {5, 1}}},
        ChordCase{"degree bit 2^(7-R) raises the leading note", 0, 1, 1, 21, 64, 0, 6, 6, 0, {{5, 1}}},
        ChordCase{"lowered D in C: D flat", 0, 0, 2, 21, 0, 1, 2, 2, 0, {{2, 2}, {4, 0}}},
        ChordCase{"lowered F# in D major: F natural", 2, 0, 3, 21, 0, 1, 4, 4, 0, {{4, 5}, {6, 0}, {1, 1}}},
        ChordCase{"lowered Bb in F major: B double flat", -1, 0, 4, 21, 0, 1, 7, 7, 0, {{7, 3}}},
        ChordCase{"raised G# in F# major: G double sharp", 6, 0, 2, 21, 1, 0, 5, 5, 0, {{5, 4}, {7, 0}, {2, 1}}},
        ChordCase{"raised and lowered at once: unchanged", 0, 0, 1, 21, 1, 1, 1, 1, 0, {{1, 0}}},
        ChordCase{"G sharp major (8): F double sharp", 8, 0, 1, 21, 0, 0, 5, 5, 0, {{5, 1}, {4, 4}, {1, 1}}},
        ChordCase{"a sharp minor: V is E#", 7, 1, 5, 21, 0, 0, 3, 3, 0, {{3, 1}}},
        ChordCase{"any mode but 0 is minor", 0, 2, 1, 21, 0, 0, 6, 6, 0, {}},
        ChordCase{"letters outside 1..7 have no accidental", 7, 0, 1, 21, 0, 0, 1, 1, 0, {{0, 0}, {8, 0}}}),
    [](const testing::TestParamInfo<ChordCase>& info) { return "case" + std::to_string(info.index); });

// The tile's text: key names with the tonic's accidental, the student's mark
// on a natural tonic, the mode word when shown; numerals with their figures.
TEST(MusicKeyTest, DisplayText) {
    struct Case { int key, mode, forced, style; bool option; int degree, chordNotes; const char* text; };
    const Case cases[] = {
        {0, 0, 0, 0, true, 0, 21, "C major"},   {3, 1, 0, 0, true, 0, 21, "f# minor"},
        {-2, 0, 0, 0, false, 0, 21, "Bb"},      {6, 0, 1, 0, false, 0, 21, "F#"},
        {3, 0, 1, 0, false, 0, 21, "A#"},       {0, 0, 2, 0, false, 0, 21, "Cb"},
        {-7, 1, 0, 0, true, 0, 21, "ab minor"}, {-6, 0, 0, 2, true, 7, 21, "Leading Tone"},
        {0, 0, 0, 1, true, 5, 21, "V"},          {0, 0, 0, 1, true, 2, 33, "II6"},
        {0, 0, 0, 1, true, 0, 41, "I6/4"},      {0, 0, 0, 1, true, 7, 21, "VII"},
    };
    for (const Case& c : cases) {
        MusicKey k;
        k.KeyScale = c.key;
        k.ScaleMode = c.mode;
        k.ForcedAccidental = c.forced;
        k.DisplayStyle = c.style;
        k.KeyOption = c.option;
        k.RomanNumber = c.degree;
        k.ChordNotes = c.chordNotes;
        EXPECT_EQ(k.DisplayText().toStdString(), c.text);
    }
}

// A tile in the wide text form names its degree, whatever key or mode it
// holds; an unset degree is the tonic.
TEST(MusicKeyTest, TheWideTextFormNamesTheDegree) {
    MusicKey k;
    k.DisplayStyle = 2;
    k.KeyScale = -3;
    k.ScaleMode = 1;
    const std::pair<int, const char*> cases[] = {{0, "Tonic"},       {2, "Supertonic"}, {4, "Subdominant"},
                                                 {6, "Submediant"}, {7, "Leading Tone"}};
    for (auto [degree, text] : cases) {
        k.RomanNumber = degree;
        EXPECT_EQ(k.DisplayText().toStdString(), text);
    }
}

// A text as the lessons' words draw it: a label in the serif of the
// sentences, cut to its ink and a pixel of white round it.
QImage Typed(const QString& text, double points, bool bold) {
    tq::Label label;
    label.FontName = "Times New Roman";
    label.FontSize = points;
    label.FontBold = bold;
    label.Caption = text;
    label.Width = 15.0 * 200;
    label.Height = 15.0 * 30;
    QImage img(label.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    label.render(&img);
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 250) ink |= QRect(x, y, 1, 1);
    return img.copy(ink.adjusted(-1, -1, 1, 1));
}

// The largest difference of grey, pixel by pixel, between `piece` and the
// picture at the place within `search` where it matches best.
int Unlike(const QImage& shot, const QImage& piece, const QRect& search) {
    int best = INT_MAX;
    for (int top = search.top(); top <= search.bottom(); ++top)
        for (int left = search.left(); left <= search.right(); ++left) {
            int worst = 0;
            for (int y = 0; y < piece.height() && worst < best; ++y)
                for (int x = 0; x < piece.width(); ++x) {
                    const QPoint at(left + x, top + y);
                    const int there = shot.rect().contains(at) ? qGray(shot.pixel(at)) : 255;
                    worst = std::max(worst, std::abs(there - qGray(piece.pixel(x, y))));
                }
            best = std::min(best, worst);
        }
    return best;
}

}  // namespace

// "IV of G": the key name follows "of" by the white of a space, as typed,
// whatever the degree and the key's letter and sign.
TEST(MusicKeyTest, ADegreeOfAKeyReadsAsTyped) {
    constexpr int kSpace = 4;  // a space of the 12-point bold serif, in pixels
    const std::pair<int, int> keys[] = {{0, 0}, {6, 0}, {-2, 0}, {3, 1}, {-7, 1}};
    for (const auto& [key, mode] : keys)
        for (int degree = 1; degree <= 7; ++degree) {
            QWidget frame;
            frame.resize(200, 40);
            MusicKey k(&frame);
            k.Left = 150;
            k.Width = 1000;  // too narrow for the mode word
            k.Height = 285;
            k.TextTop = -5;
            k.DisplayStyle = 3;
            k.KeyScale = key;
            k.ScaleMode = mode;
            k.RomanNumber = degree;
            QImage shot(frame.size(), QImage::Format_RGB32);
            shot.fill(Qt::white);
            frame.render(&shot);
            // The runs of white between its words: after the numeral and
            // after "of"; a letter and its sign stand closer.
            std::vector<int> gaps;
            int lastInk = -1;
            for (int x = 0; x < shot.width(); ++x) {
                bool ink = false;
                for (int y = 0; y < shot.height() && !ink; ++y) {
                    const QRgb p = shot.pixel(x, y);
                    ink = std::min({qRed(p), qGreen(p), qBlue(p)}) < 230;
                }
                if (!ink) continue;
                if (lastInk >= 0 && x - lastInk - 1 >= kSpace - 1) gaps.push_back(x - lastInk - 1);
                lastInk = x;
            }
            const std::string what = k.DisplayText().toStdString();
            ASSERT_EQ(gaps.size(), 2u) << what;
            for (const int white : gaps) EXPECT_LE(std::abs(white - kSpace), 1) << what << ": " << white << " px of white";
        }
}

// A tile's words and letters are drawn as the sentences beside it draw
// theirs, wherever the tile stands between pixels: the key name's letter,
// its mode word, a degree's name and a numeral look pixel for pixel as
// typed text in the same serif looks, solid black, never a letter smeared
// grey across two rows or columns.
TEST(MusicKeyTest, TextIsDrawnAsTheWordsBesideItAre) {
    struct Case {
        int key, mode, forced, style;
        bool option;
        int degree;
        const char* first;  // the text the tile starts with
        const char* last;   // the word it ends with, if another
        double points;
        bool bold;
    };
    const Case cases[] = {
        {-3, 0, 0, 0, false, 0, "E", nullptr, 12, true},    {6, 0, 0, 0, false, 0, "F", nullptr, 12, true},
        {-4, 0, 0, 0, false, 0, "A", nullptr, 12, true},    {2, 0, 0, 0, false, 0, "D", nullptr, 12, true},
        {0, 0, 2, 0, false, 0, "C", nullptr, 12, true},     {1, 0, 0, 0, false, 0, "G", nullptr, 12, true},
        {5, 0, 0, 0, false, 0, "B", nullptr, 12, true},     {-7, 1, 0, 0, true, 0, "a", "minor", 12, true},
        {4, 1, 0, 0, true, 0, "c", "minor", 12, true},      {-1, 0, 0, 0, true, 0, "F", "major", 12, true},
        {0, 0, 0, 3, true, 4, "IV", "major", 12, true},     {0, 0, 0, 2, true, 7, "Leading Tone", nullptr, 12, true},
        {0, 0, 0, 1, true, 7, "VII", nullptr, 9.75, false},
    };
    // Where the tile stands: its corner 0 to 14 twips past a pixel, each way.
    const double kFractions[] = {0, 4, 7, 8, 11, 14};
    for (const Case& c : cases) {
        const QImage first = Typed(QString::fromLatin1(c.first), c.points, c.bold);
        const QImage last = c.last ? Typed(QString::fromLatin1(c.last), c.points, c.bold) : QImage();
        for (const double fx : kFractions)
            for (const double fy : {0.0, 5.0, 10.0}) {
                SCOPED_TRACE(std::string(c.first) + " at +" + std::to_string(int(fx)) + ", +" + std::to_string(int(fy)));
                QWidget frame;
                frame.resize(420, 40);
                MusicKey k(&frame);
                k.Left = 150 + fx;
                k.Top = fy;
                k.Width = 4200;
                k.Height = 285;
                k.TextTop = -5;
                k.KeyScale = c.key;
                k.ScaleMode = c.mode;
                k.ForcedAccidental = c.forced;
                k.DisplayStyle = c.style;
                k.KeyOption = c.option;
                k.RomanNumber = c.degree;
                k.NumeralInText = false;
                QImage shot(frame.size(), QImage::Format_RGB32);
                shot.fill(Qt::white);
                frame.render(&shot);
                // The text starts at the tile's Left and ends where its drawn
                // width says, on a baseline 14 pixels down the tile.
                const int x0 = static_cast<int>(k.Left / 15), y0 = static_cast<int>(k.Top / 15) + 14;
                EXPECT_LE(Unlike(shot, first, QRect(x0 - 3, y0 - 16, 8, 12)), 40) << "the text's start";
                if (!last.isNull()) {
                    const int x1 = static_cast<int>((k.Left + k.TextWidth()) / 15) - last.width();
                    EXPECT_LE(Unlike(shot, last, QRect(x1 - 3, y0 - 16, 8, 12)), 40) << "its last word";
                }
            }
    }
}

}  // namespace music_key_test
