/*
 * Checks how letters and accidental codes become pitch numbers 1 to 12, with C as 1. The tests
 * build up from letter indexes to spelled notes, then to notes under a key signature. Hand-picked
 * cases cover the edges, and the textbook scales give an independent answer counted on the
 * keyboard.
 */
#include <gtest/gtest.h>

#include "theory/pitch.h"
#include "textbook_scales.h"

namespace pitch_test {

using namespace tq;

TEST(Pitch, LetterNamesAndIndexes) {
    const char* names[] = {"C", "D", "E", "F", "G", "A", "B"};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(LetterName(i), names[i - 1]);
        EXPECT_EQ(LetterIndex(names[i - 1]), i);
    }
    for (int n : {0, 8, -1, 100}) EXPECT_EQ(LetterName(n), "") << n;
    // Matching is exact: lower case, spaces and added accidentals all give 0, the index for no
    // letter.
    for (const char* t : {"c", "", "H", "CC", " C", "C#", "1"}) EXPECT_EQ(LetterIndex(t), 0) << t;
}

TEST(Pitch, PitchesOfSpelledNotes) {
    struct Case { int letter, accidental, pitch; const char* note; };
    // Results wrap within 1 to 12: B sharp is 12 + 1 = 13, which becomes 1, and C flat is 1 - 1 =
    // 0, which becomes 12. An unknown code changes nothing. Letter 0 also gives 12, so the result
    // alone cannot tell it from B.
    for (const Case& c : {Case{1, 0, 1, "C"}, {7, 1, 1, "B sharp wraps to C"}, {1, 2, 12, "C flat wraps to B"},
                          {1, 3, 11, "C double flat"}, {7, 4, 2, "B double sharp"}, {3, 1, 6, "E sharp"},
                          {4, 2, 5, "F flat"}, {4, 4, 8, "F double sharp"}, {5, 3, 6, "G double flat"},
                          {6, 5, 10, "A natural"}, {4, 6, 7, "F natural-sharp"}, {7, 7, 11, "B natural-flat"},
                          {5, 9, 8, "G with an unknown code"}, {0, 0, 12, "no letter"}}) {
        EXPECT_EQ(PitchOfLetter(c.letter, c.accidental), c.pitch) << c.note;
    }
    // Every note of every textbook scale sounds where the keyboard puts it.
    for (const auto& k : tqtest::TextbookKeys())
        for (const char* scale : {k.major, k.harmonicMinor})
            for (const auto& n : tqtest::Degrees(scale))
                EXPECT_EQ(PitchOfLetter(n.letter, n.accidental), tqtest::Semitone(n) + 1) << scale;
}

TEST(Pitch, PitchOfNoteReadsTheLetterInItsTag) {
    EXPECT_EQ(PitchOfNote("F", 1), 7);
    EXPECT_EQ(PitchOfNote("B", 4), 2);
    EXPECT_EQ(PitchOfNote("E", 0), 5);
}

TEST(Pitch, PitchOfLetterOnNoteInAKey) {
    struct Case { int own; const char* letter; std::optional<int> key; int pitch; const char* note; };
    // The note's own accidental replaces the signature's and is never added to it: a written sharp
    // on F in G major gives 6 + 1 = 7, not 8, and a natural gives 6. Only code 0 lets the key
    // decide.
    for (const Case& c : {Case{0, "F", 1, 7, "F in G major sounds F sharp"},
                          {0, "F", std::nullopt, 6, "without a key F is F"},
                          {5, "F", 1, 6, "a written natural cancels the signature"},
                          {1, "F", 1, 7, "a written sharp is not added to the signature's"},
                          {2, "B", -1, 11, "a written flat on B in F major"},
                          {0, "B", -1, 11, "B in F major"},
                          {0, "G", 0, 8, "G in A minor: the signature, not the raised leading note"},
                          {0, "B", 7, 1, "B sharp in C sharp major"},
                          {0, "F", -7, 5, "F flat in C flat major"},
                          {4, "C", -1, 3, "a double sharp"}}) {
        EXPECT_EQ(PitchOfLetterOnNote(c.own, c.letter, c.key), c.pitch) << c.note;
    }
}

}  // namespace pitch_test
