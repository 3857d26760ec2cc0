#pragma once
// Scales spelled as a theory textbook prints them, for the tests of the key
// and accidental arithmetic. Nothing here is computed by the code under test.
#include <QString>
#include <QStringList>
#include <array>

namespace tqtest {

// Key numbers -7..7 with their major scale and harmonic minor scale.
struct TextbookKey {
    int key;
    const char* major;
    const char* harmonicMinor;
};

inline const std::array<TextbookKey, 15>& TextbookKeys() {
    static const std::array<TextbookKey, 15> kKeys = {{
        {-7, "Cb Db Eb Fb Gb Ab Bb", "Ab Bb Cb Db Eb Fb G"},
        {-6, "Gb Ab Bb Cb Db Eb F", "Eb F Gb Ab Bb Cb D"},
        {-5, "Db Eb F Gb Ab Bb C", "Bb C Db Eb F Gb A"},
        {-4, "Ab Bb C Db Eb F G", "F G Ab Bb C Db E"},
        {-3, "Eb F G Ab Bb C D", "C D Eb F G Ab B"},
        {-2, "Bb C D Eb F G A", "G A Bb C D Eb F#"},
        {-1, "F G A Bb C D E", "D E F G A Bb C#"},
        {0, "C D E F G A B", "A B C D E F G#"},
        {1, "G A B C D E F#", "E F# G A B C D#"},
        {2, "D E F# G A B C#", "B C# D E F# G A#"},
        {3, "A B C# D E F# G#", "F# G# A B C# D E#"},
        {4, "E F# G# A B C# D#", "C# D# E F# G# A B#"},
        {5, "B C# D# E F# G# A#", "G# A# B C# D# E F##"},
        {6, "F# G# A# B C# D# E#", "D# E# F# G# A# B C##"},
        {7, "C# D# E# F# G# A# B#", "A# B# C# D# E# F# G##"},
    }};
    return kKeys;
}

// A spelled note: letter index 1..7 (C..B) and accidental code (0 none,
// 1 sharp, 2 flat, 3 double flat, 4 double sharp).
struct Spelled {
    int letter = 0;
    int accidental = 0;
};

inline Spelled Spell(const QString& name) {
    Spelled s;
    s.letter = QStringLiteral("CDEFGAB").indexOf(name.left(1)) + 1;
    const QString acc = name.mid(1);
    s.accidental = acc == "#" ? 1 : acc == "b" ? 2 : acc == "bb" ? 3 : acc == "##" ? 4 : 0;
    return s;
}

// Degrees 1..7 of a spelled scale (index 0 is degree 1).
inline std::array<Spelled, 7> Degrees(const char* scale) {
    const QStringList names = QString::fromLatin1(scale).split(' ');
    std::array<Spelled, 7> r{};
    for (int i = 0; i < 7 && i < names.size(); ++i) r[static_cast<size_t>(i)] = Spell(names[i]);
    return r;
}

// Semitones above C of a spelled note, 0..11, counted on the keyboard.
inline int Semitone(const Spelled& s) {
    static const int kNatural[] = {0, 2, 4, 5, 7, 9, 11};
    static const int kShift[] = {0, 1, -1, -2, 2};
    return ((kNatural[s.letter - 1] + kShift[s.accidental]) % 12 + 12) % 12;
}

// Place of a note on the line of fifths: the key number of the major scale
// that starts on it (F -1, C 0, G 1 ... B 5; a sharp adds 7, a flat takes 7).
inline int FifthsOf(const Spelled& s) {
    static const int kNatural[] = {0, 2, 4, -1, 1, 3, 5};
    static const int kShift[] = {0, 7, -7, -14, 14};
    return kNatural[s.letter - 1] + kShift[s.accidental];
}

}  // namespace tqtest
