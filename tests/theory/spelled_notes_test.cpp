// Notes read off the staff in the four clefs and named in a key, as a theory
// workbook states them; written by hand, not derived from the code.
#include <gtest/gtest.h>

#include "common/values.h"
#include "theory/accidentals.h"
#include "theory/keys.h"
#include "theory/pitch.h"
#include "theory/staff_letters.h"

namespace spelled_notes_test {

using namespace tq;

namespace {

struct WorkbookNote {
    const char* where;  // the clef and the place on the staff
    int clef;
    bool tenor;
    int step;           // 0 the bottom line, one per line or space
    const char* letter;
    const char* tonic;  // the key's tonic as printed: letter, then "#" or "b"
    bool major;
    int signs;          // sharps (+) or flats (-) of the key's signature
    int signature;      // what the signature does to the note: 0, 1 sharp, 2 flat
    int sounding;       // in the harmonic minor: the raised leading note
    int pitch;          // pitch number 1..12 (C 1) of the note as the signature leaves it
};

constexpr WorkbookNote kNotes[] = {
    {"treble, third line", clefTreble, false, 4, "B", "Eb", true, -3, 2, 2, 11},
    {"treble, C below the staff on one leger line", clefTreble, false, -2, "C", "D", true, 2, 1, 1, 2},
    {"treble, first space", clefTreble, false, 1, "F", "G", true, 1, 1, 1, 7},
    {"treble, top line", clefTreble, false, 8, "F", "Bb", true, -2, 0, 0, 6},
    {"treble, third space", clefTreble, false, 5, "C", "A", true, 3, 1, 1, 2},
    {"treble, second line, leading note", clefTreble, false, 2, "G", "A", false, 0, 0, 1, 8},
    {"bass, bottom line", clefBass, false, 0, "G", "Ab", true, -4, 0, 0, 8},
    {"bass, top line", clefBass, false, 8, "A", "Eb", true, -3, 2, 2, 9},
    {"bass, middle line", clefBass, false, 4, "D", "E", true, 4, 1, 1, 4},
    {"bass, middle C on the leger line above", clefBass, false, 10, "C", "Db", true, -5, 0, 0, 1},
    {"bass, second space", clefBass, false, 3, "C", "B", true, 5, 1, 1, 2},
    {"bass, second line, leading note", clefBass, false, 2, "B", "C", false, -3, 2, 0, 11},
    {"alto, middle line (middle C)", clefC, false, 4, "C", "F#", true, 6, 1, 1, 2},
    {"alto, second line", clefC, false, 2, "A", "F", true, -1, 0, 0, 10},
    {"alto, fourth line", clefC, false, 6, "E", "Bb", true, -2, 2, 2, 4},
    {"alto, bottom line", clefC, false, 0, "F", "C#", true, 7, 1, 1, 7},
    {"alto, bottom line, leading note", clefC, false, 0, "F", "G#", false, 5, 1, 4, 7},
    {"tenor, fourth line (middle C)", clefC, true, 6, "C", "Cb", true, -7, 2, 2, 12},
    {"tenor, bottom line", clefC, true, 0, "D", "Ab", true, -4, 2, 2, 2},
    {"tenor, second space", clefC, true, 3, "G", "A", true, 3, 1, 1, 9},
    {"tenor, first space, leading note", clefC, true, 1, "E", "F", false, -4, 2, 0, 4},
    {"tenor, top line", clefC, true, 8, "E", "Gb", true, -6, 2, 2, 4},
};

}  // namespace

TEST(SpelledNotes, WorkbookNotesInFourClefsAndTheirKeys) {
    for (const WorkbookNote& n : kNotes) {
        SCOPED_TRACE(std::string(n.where) + " in " + n.tonic + (n.major ? " major" : " minor"));
        EXPECT_EQ(LetterNameAtStep(n.clef, n.tenor, n.step).toStdString(), n.letter);

        // The key from its printed tonic, then what it does to the note.
        const QString tonic = QString::fromLatin1(n.tonic);
        const int tonicPitch = PitchOfLetter(LetterIndex(tonic.left(1)), tonic.endsWith('#') ? 1 : tonic.endsWith('b') ? 2 : 0);
        const int key = n.major ? KeySignatureOfMajor(tonicPitch, tonic.left(1)) : KeySignatureOfMinor(tonicPitch, tonic.left(1));
        EXPECT_EQ(key, n.signs);
        EXPECT_EQ(TonicLetterOfKey(key, n.major ? 0 : 1), LetterIndex(tonic.left(1)));

        const int letter = LetterIndex(n.letter);
        EXPECT_EQ(KeyAccidental(letter, key, true), n.signature);
        EXPECT_EQ(EffectiveAccidentalInMode(0, letter, key, !n.major), n.sounding);
        EXPECT_EQ(PitchOfLetterOnNote(0, n.letter, key), n.pitch);
    }
}

}  // namespace spelled_notes_test
