#pragma once
// The facts of key signatures that the lessons and the key-name and chord
// symbols share: which letters a signature sharpens or flattens, and the
// tonics of its major and minor keys. Keys are signed counts of sharps (+)
// or flats (-), -7..7; letters are indexes 1..7 for C..B.
#include <array>

namespace tq {

// Letters of the sharps (F C G D A E B) and flats (B E A D G C F) in the order
// they are added to a signature.
constexpr std::array<int, 7> kSharpOrder = {4, 1, 5, 2, 6, 3, 7};
constexpr std::array<int, 7> kFlatOrder = {7, 3, 6, 2, 5, 1, 4};

// Where the signs of a key signature stand: the staff step of the n-th sharp
// or flat of the orders above, counted down from the top line (0 the top
// line, 1 the space below it, -1 the space above it), in the treble clef and
// in the tenor clef. The bass clef writes each sign two steps lower than the
// treble clef, the alto clef one step lower. The drawing of whole signatures
// and the check of a signature the student wrote both read these.
constexpr std::array<int, 7> kTrebleSharpSteps = {0, 3, -1, 2, 5, 1, 4};
constexpr std::array<int, 7> kTrebleFlatSteps = {4, 1, 5, 2, 6, 3, 7};
constexpr std::array<int, 7> kTenorSharpSteps = {6, 2, 5, 1, 4, 0, 3};
constexpr std::array<int, 7> kTenorFlatSteps = {3, 0, 4, 1, 5, 2, 6};
constexpr int kBassStepsBelowTreble = 2;
constexpr int kAltoStepsBelowTreble = 1;

// 1 when the signature of `key` sharpens the letter, 2 when it flattens it,
// 0 otherwise (also for keys outside -7..7 beyond their seven signs).
constexpr int KeySignatureAccidental(int letter, int key) {
    for (int i = 0; i < key && i < 7; ++i)
        if (kSharpOrder[static_cast<size_t>(i)] == letter) return 1;
    for (int i = 0; i < -key && i < 7; ++i)
        if (kFlatOrder[static_cast<size_t>(i)] == letter) return 2;
    return 0;
}

// Tonic letter of the major key with the signature `key` (C for 0, G for 1,
// F for -1 ...); 0 outside -7..7.
constexpr int MajorTonicLetter(int key) {
    if (key < -7 || key > 7) return 0;
    return ((4 * key + 28) % 7) + 1;
}

// Tonic letter of the minor key with the signature `key`, two letters below
// the major tonic (A for 0); 0 outside -7..7.
constexpr int MinorTonicLetter(int key) {
    const int major = MajorTonicLetter(key);
    return major == 0 ? 0 : ((major + 4) % 7) + 1;
}

}  // namespace tq
