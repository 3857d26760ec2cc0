#pragma once
// Music theory written out for the tests, independent of the program's own
// theory library: the sweeps that grade every clef, key, metre and task a
// generator can draw compute their right answers here, so that a fault in a
// shared helper of the program cannot make a wrong answer look right to both
// the checker and its test.
#include <array>
#include <cstdlib>
#include <string>

namespace tqref {

// Letters are numbered C 0, D 1, E 2, F 3, G 4, A 5, B 6.
inline constexpr std::array<char, 7> kLetters{'C', 'D', 'E', 'F', 'G', 'A', 'B'};
// Semitones of each natural letter above C.
inline constexpr std::array<int, 7> kNaturalSemitones{0, 2, 4, 5, 7, 9, 11};

inline constexpr int Mod(int a, int n) { return ((a % n) + n) % n; }
inline constexpr int LetterIndex(char letter) {
    for (int i = 0; i < 7; ++i)
        if (kLetters[i] == letter || kLetters[i] + ('a' - 'A') == letter) return i;
    return -1;
}

// A written pitch: letter 0..6, octave in scientific numbering (C4 is middle
// C), alteration in semitones (-2 double flat .. 2 double sharp).
struct Pitch {
    int letter = 0;
    int octave = 4;
    int alter = 0;
    friend constexpr bool operator==(const Pitch&, const Pitch&) = default;
};

// Diatonic steps from C0: a line or space of the staff per step.
inline constexpr int Steps(const Pitch& p) { return 7 * p.octave + p.letter; }
// The key number of the sounding pitch (middle C 60).
inline constexpr int Semitones(const Pitch& p) { return 12 * (p.octave + 1) + kNaturalSemitones[p.letter] + p.alter; }
// The pitch `steps` diatonic steps above p (below when negative), with no
// alteration.
inline constexpr Pitch StepsAbove(const Pitch& p, int steps) {
    const int s = Steps(p) + steps;
    return {Mod(s, 7), (s - Mod(s, 7)) / 7, 0};
}

// Clefs and the pitch of their bottom line.
enum class Clef { Treble, Bass, Alto, Tenor };
inline constexpr Pitch BottomLine(Clef c) {
    switch (c) {
    case Clef::Treble: return {2, 4, 0};  // E4
    case Clef::Bass: return {4, 2, 0};    // G2
    case Clef::Alto: return {3, 3, 0};    // F3
    case Clef::Tenor: return {1, 3, 0};   // D3
    }
    return {};
}
// The staff step of a pitch: 0 the bottom line, 8 the top line, negative
// below the staff.
inline constexpr int StaffStep(Clef c, const Pitch& p) { return Steps(p) - Steps(BottomLine(c)); }
inline constexpr Pitch PitchAtStep(Clef c, int step) { return StepsAbove(BottomLine(c), step); }

// Key signatures as a count of fifths: 1..7 sharps, -1..-7 flats.
// Sharps are added in the order F C G D A E B, flats in B E A D G C F.
inline constexpr std::array<int, 7> kSharpOrder{3, 0, 4, 1, 5, 2, 6};
inline constexpr std::array<int, 7> kFlatOrder{6, 2, 5, 1, 4, 0, 3};
// The alteration a key signature gives a letter.
inline constexpr int SignatureAlter(int fifths, int letter) {
    for (int i = 0; i < std::abs(fifths) && i < 7; ++i)
        if ((fifths > 0 ? kSharpOrder[i] : kFlatOrder[i]) == letter) return fifths > 0 ? 1 : -1;
    return 0;
}

// A key: its tonic's letter and alteration, and its mode.
struct Key {
    int letter = 0;
    int alter = 0;
    bool minor = false;
    friend constexpr bool operator==(const Key&, const Key&) = default;
};
// The tonics of the major keys by their signature, from seven flats to
// seven sharps: C♭ G♭ D♭ A♭ E♭ B♭ F C G D A E B F♯ C♯.
inline constexpr Key MajorKeyOf(int fifths) {
    // Each fifth up is four letters up; the tonic takes the signature's sign.
    const int letter = Mod(4 * fifths, 7);
    return {letter, SignatureAlter(fifths, letter), false};
}
// The minor key of a signature lies a minor third below its major key.
inline constexpr Key MinorKeyOf(int fifths) {
    const int letter = Mod(4 * fifths - 2, 7);
    return {letter, SignatureAlter(fifths, letter), true};
}
inline constexpr Key KeyOf(int fifths, bool minor) { return minor ? MinorKeyOf(fifths) : MajorKeyOf(fifths); }
// The signature of a key, or 99 when the key has no signature within seven
// sharps or flats (G♯ major, F♭ minor).
inline constexpr int FifthsOf(const Key& k) {
    for (int f = -7; f <= 7; ++f)
        if (KeyOf(f, k.minor) == k) return f;
    return 99;
}

// Degree d (1..7) of a key's scale, as a letter and alteration: the major
// scale, the natural minor, or the harmonic minor (the seventh raised).
enum class Scale { Major, NaturalMinor, HarmonicMinor, MelodicMinorUp };
// Semitones of each degree above the tonic.
inline constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
inline constexpr std::array<int, 7> kNaturalMinor{0, 2, 3, 5, 7, 8, 10};
inline constexpr Pitch Degree(const Key& k, int degree, Scale scale, int tonicOctave = 4) {
    const Pitch tonic{k.letter, tonicOctave, k.alter};
    Pitch p = StepsAbove(tonic, degree - 1);
    int want = (scale == Scale::Major ? kMajor : kNaturalMinor)[Mod(degree - 1, 7)];
    if (scale == Scale::HarmonicMinor && Mod(degree - 1, 7) == 6) want = 11;
    if (scale == Scale::MelodicMinorUp && Mod(degree - 1, 7) >= 5) want = kMajor[Mod(degree - 1, 7)];
    want += 12 * ((degree - 1) / 7);
    p.alter = Semitones(tonic) + want - Semitones(p);  // p is still natural here
    return p;
}

// A note without its octave, as letters read it.
struct Tone {
    int letter;  // 0..6, C..B
    int alter;   // -2..2
    bool operator==(const Tone&) const = default;
    bool operator<(const Tone& o) const { return letter != o.letter ? letter < o.letter : alter < o.alter; }
};

// Degree 1..7 of the major key or the harmonic minor key of signature
// `fifths`: the dominant of a minor key has its leading note raised.
inline constexpr Tone ChordDegree(int fifths, bool minor, int degree) {
    const Pitch p = Degree(KeyOf(fifths, minor), degree, minor ? Scale::HarmonicMinor : Scale::Major);
    return {p.letter, p.alter};
}
// Root, third and fifth of the triad on a degree of that key.
inline constexpr std::array<Tone, 3> TriadOn(int fifths, bool minor, int degree) {
    return {ChordDegree(fifths, minor, degree), ChordDegree(fifths, minor, Mod(degree + 1, 7) + 1),
            ChordDegree(fifths, minor, Mod(degree + 3, 7) + 1)};
}

// An interval as letters and semitones: the written size (1 unison, 2
// second, ... 8 octave) and the semitones it spans.
inline constexpr int IntervalNumber(const Pitch& lower, const Pitch& upper) { return Steps(upper) - Steps(lower) + 1; }
inline constexpr int IntervalSemitones(const Pitch& lower, const Pitch& upper) { return Semitones(upper) - Semitones(lower); }
// The semitones of the major or perfect interval of each simple size 1..8.
inline constexpr std::array<int, 9> kMajorOrPerfect{0, 0, 2, 4, 5, 7, 9, 11, 12};
inline constexpr bool IsPerfectKind(int number) {
    const int n = Mod(number - 1, 7) + 1;
    return n == 1 || n == 4 || n == 5;
}
// The pitch `number` letters above (positive) or below (negative) p whose
// distance is `semitones`: an interval spelled from its letters.
inline constexpr Pitch Spell(const Pitch& p, int number, int semitones) {
    const int steps = number > 0 ? number - 1 : number + 1;
    Pitch q = StepsAbove(p, steps);
    q.alter = 0;
    q.alter = Semitones(p) + semitones - Semitones(q);
    return q;
}

// Names, for messages: "C", "F#", "Bb", "Ebb", "Fx".
inline std::string Name(int letter, int alter) {
    std::string s(1, kLetters[Mod(letter, 7)]);
    if (alter == 2) s += "x";
    else if (alter > 0) s += std::string(alter, '#');
    else if (alter < 0) s += std::string(-alter, 'b');
    return s;
}
inline std::string Name(const Pitch& p) { return Name(p.letter, p.alter) + std::to_string(p.octave); }
inline std::string Name(const Key& k) {
    std::string s = Name(k.letter, k.alter);
    if (k.minor) s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s + (k.minor ? " minor" : " major");
}

// Time: note values in quarter-note units of 1/48 (so that triplets and
// thirty-second notes are whole numbers): whole 192, half 96, quarter 48,
// eighth 24, sixteenth 12, thirty-second 6; a dot adds half the value.
inline constexpr int kWhole = 192;
inline constexpr int Value(int denominator, int dots = 0) {
    int v = kWhole / denominator, add = v;
    for (int i = 0; i < dots; ++i) add /= 2, v += add;
    return v;
}
// A metre's bar length and its beat: simple time counts its lower figure's
// value; compound time (6, 9 or 12 over anything) a dotted value, three of
// the lower figure's.
inline constexpr int BarLength(int upper, int lower) { return upper * (kWhole / lower); }
inline constexpr bool IsCompound(int upper) { return upper > 3 && upper % 3 == 0; }
inline constexpr int Beat(int upper, int lower) { return IsCompound(upper) ? 3 * (kWhole / lower) : kWhole / lower; }

}  // namespace tqref
