#include <gtest/gtest.h>

#include "theory/key_signature.h"

namespace key_signature_test {

using namespace tq;

TEST(KeySignature, TonicsOfAllKeys) {
    // C G D A E B F C for -7..7 read from the circle of fifths, flats first.
    const int major[] = {1, 5, 2, 6, 3, 7, 4, 1, 5, 2, 6, 3, 7, 4, 1};
    const int minor[] = {6, 3, 7, 4, 1, 5, 2, 6, 3, 7, 4, 1, 5, 2, 6};
    for (int k = -7; k <= 7; ++k) {
        EXPECT_EQ(MajorTonicLetter(k), major[k + 7]) << k;
        EXPECT_EQ(MinorTonicLetter(k), minor[k + 7]) << k;
    }
    EXPECT_EQ(MajorTonicLetter(8), 0);
    EXPECT_EQ(MinorTonicLetter(-8), 0);
}

TEST(KeySignature, SignsOfSomeKeys) {
    EXPECT_EQ(KeySignatureAccidental(4, 1), 1);   // F sharp in G major
    EXPECT_EQ(KeySignatureAccidental(1, 1), 0);   // C natural in G major
    EXPECT_EQ(KeySignatureAccidental(7, 7), 1);   // B sharp in C sharp major
    EXPECT_EQ(KeySignatureAccidental(7, -1), 2);  // B flat in F major
    EXPECT_EQ(KeySignatureAccidental(3, -1), 0);  // E natural in F major
    EXPECT_EQ(KeySignatureAccidental(4, -7), 2);  // F flat in C flat major
    for (int letter = 1; letter <= 7; ++letter) EXPECT_EQ(KeySignatureAccidental(letter, 0), 0);
}

}  // namespace key_signature_test
