// What the key-name and numeral control answers about the chord on a degree
// of its key, against scales and chords spelled by hand.
#include <gtest/gtest.h>

#include <QStringList>
#include <utility>

#include "common/values.h"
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

}  // namespace

}  // namespace music_key_test
