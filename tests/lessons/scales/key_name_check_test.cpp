#include <gtest/gtest.h>

#include "lessons/scales/key_name_check.h"
#include "support/lesson_fixture.h"

namespace key_name_check_test {

using namespace tq;

namespace {

struct KeyName {
    const char* what;
    int keyScale, scaleMode, forced;
    double dx = 0, dy = 0;  // twips beside the snap place of line 1
    bool right;
};

struct KeyNameCheckTest : tqtest::LessonTest {
    // Line 1 under a signature of `signature`, line 2 under one of `other`.
    void Lines(int signature, int other = 0) {
        int sign = 1;
        for (int key : {signature, other}) {
            frm.KeySign.Load(sign).KeyNewMajor = key;
            frm.LineBase.Load(sign).SetEnds(765 + 1715 * (sign - 1), 1800, 1925 + 1715 * (sign - 1), 1800);
            ++sign;
        }
    }
    // A key name at the snap place of `line`, moved by (dx, dy).
    MusicKey& Name(int index, int line, int keyScale, int scaleMode, int forced, double dx = 0, double dy = 0) {
        MusicKey& k = frm.ChordSymbol.Load(index);
        k.KeyScale = keyScale;
        k.ScaleMode = scaleMode;
        k.ForcedAccidental = forced;
        k.Left = frm.LineBase(line).X1 + dx;
        k.Top = frm.LineBase(line).Y1 - frm.ChordSymbol(0).Height - 15 + dy;
        return k;
    }
    bool Check(int index) { return CheckKeyName(index, frm.ChordSymbol, frm.KeySign, frm.LineBase); }
};

}  // namespace

TEST_F(KeyNameCheckTest, ANameMustHaveTheSignaturesKeyInEitherModeAndOnlyTheMarkItsTonicTakes) {
    const KeyName cases[] = {
        {"E flat major", -3, 0, 2, 0, 0, true},
        {"C minor", -3, 1, 0, 0, 0, true},
        {"A major", 3, 0, 0, 0, 0, false},
        {"C minor with a forced mark", -3, 1, 2, 0, 0, false},
        {"F minor, a flat too few", -4, 1, 0, 0, 0, false},
        {"E flat in a mode of neither kind", -3, 2, 0, 0, 0, false},
        {"A major a twip left of the line: on no line", 3, 0, 0, -1, 0, true},
        {"A major a few twips below the line: on no line", 3, 0, 0, 0, 15, true},
    };
    for (const KeyName& c : cases) {
        Lines(-3);
        Name(1, 1, c.keyScale, c.scaleMode, c.forced, c.dx, c.dy);
        EXPECT_EQ(Check(1), c.right) << c.what;
        frm.ChordSymbol.Unload(1);
        frm.KeySign.Unload(1);
        frm.KeySign.Unload(2);
        frm.LineBase.Unload(1);
        frm.LineBase.Unload(2);
    }
}

TEST_F(KeyNameCheckTest, AMarkIsRightOnlyWhereTheKeyAltersTheTonic) {
    struct Mark {
        const char* what;
        int keyScale, scaleMode;
        bool right;
    } cases[] = {
        {"G sharp minor", 5, 1, true},  {"B flat minor", -5, 1, true}, {"F sharp major", 6, 0, true},
        {"C sharp major", 7, 0, true},  {"B major", 5, 0, false},      {"C major", 0, 0, false},
        {"D minor", -1, 1, false},      {"F major", -1, 0, false},     {"C flat major", -7, 0, true},
    };
    for (const Mark& c : cases) {
        Lines(c.keyScale);
        Name(1, 1, c.keyScale, c.scaleMode, c.keyScale > 0 ? 1 : 2);
        EXPECT_EQ(Check(1), c.right) << c.what;
        frm.ChordSymbol.Unload(1);
        for (int i : {1, 2}) {
            frm.KeySign.Unload(i);
            frm.LineBase.Unload(i);
        }
    }
}

TEST_F(KeyNameCheckTest, ThePlaceIsMeasuredWithTheTemplatesHeightOnTheLineItStandsOn) {
    Lines(-3, 2);
    MusicKey& k = Name(1, 2, 2, 0, 0);  // D major on the two-sharp line
    k.Height = 600;                     // its own height is not what counts
    EXPECT_TRUE(Check(1));
    k.KeyScale = -3;  // E flat major: right for line 1, not for line 2
    EXPECT_FALSE(Check(1));
    EXPECT_EQ(frm.ChordSymbol(1).ForeColor, vbBlack);  // the check marks nothing
    // A name on a line whose signature is not there cannot be right.
    frm.KeySign.Unload(2);
    EXPECT_FALSE(Check(1));
    // An index that holds no name is on no line.
    EXPECT_TRUE(Check(5));
}

}  // namespace key_name_check_test
