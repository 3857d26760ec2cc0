#include "theory/keys.h"

#include <array>

#include "platform/numeric.h"
#include "theory/key_signature.h"
#include "theory/pitch.h"

namespace tq {

namespace {

// The spelled tonics of the fifteen keys of each mode: a letter at a pitch.
struct SpelledTonic {
    int letter;
    int pitch;
    int key;
};

constexpr std::array<SpelledTonic, 14> kMajorTonics = {{
    {1, 2, 7},  {1, 12, -7},  // C sharp, C flat
    {2, 2, -5}, {2, 3, 2},    // D flat, D
    {3, 4, -3}, {3, 5, 4},    // E flat, E
    {4, 6, -1}, {4, 7, 6},    // F, F sharp
    {5, 7, -6}, {5, 8, 1},    // G flat, G
    {6, 9, -4}, {6, 10, 3},   // A flat, A
    {7, 11, -2}, {7, 12, 5},  // B flat, B
}};

constexpr std::array<SpelledTonic, 14> kMinorTonics = {{
    {1, 1, -3}, {1, 2, 4},    // C, C sharp
    {2, 3, -1}, {2, 4, 6},    // D, D sharp
    {3, 4, -6}, {3, 5, 1},    // E flat, E
    {4, 6, -4}, {4, 7, 3},    // F, F sharp
    {5, 8, -2}, {5, 9, 5},    // G, G sharp
    {6, 9, -7}, {6, 11, 7},   // A flat, A sharp
    {7, 11, -5}, {7, 12, 2},  // B flat, B
}};

int KeyOfTonic(const std::array<SpelledTonic, 14>& table, int pitch, const QString& letterName) {
    const int letter = LetterIndex(letterName);
    for (const SpelledTonic& t : table)
        if (t.letter == letter && t.pitch == pitch) return t.key;
    return 0;
}

}  // namespace

int KeySignatureOfMajor(int pitch, const QString& letterName) { return KeyOfTonic(kMajorTonics, pitch, letterName); }

int KeySignatureOfMinor(int pitch, const QString& letterName) { return KeyOfTonic(kMinorTonics, pitch, letterName); }

int TonicLetterOfMajor(int key) { return MajorTonicLetter(key); }

int TonicLetterOfKey(int keyScale, int scaleMode) {
    return scaleMode == 0 ? MajorTonicLetter(keyScale) : MinorTonicLetter(keyScale);
}

int DegreeLetter(int key, bool major, int degree) {
    const int tonic = major ? MajorTonicLetter(key) : MinorTonicLetter(key);
    return Mod(degree + tonic - 2, 7) + 1;
}

const char* TechnicalName(int degree) {
    static constexpr std::array<const char*, 7> kNames = {"Tonic",    "Supertonic", "Mediant",     "Subdominant",
                                                          "Dominant", "Submediant", "Leading Tone"};
    return kNames[static_cast<size_t>(degree >= 1 && degree <= 7 ? degree - 1 : 0)];
}

}  // namespace tq
