// The check of a key signature written sign by sign, on one staff laid out
// as the key-signature lessons lay out theirs.
#include <gtest/gtest.h>

#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/scales/key_signature_check.h"
#include "support/lesson_fixture.h"
#include "symbols/accidental.h"

namespace key_signature_check_test {

using namespace tq;

namespace {

constexpr double kStaffLeft = 540, kStaffTop = 165;  // LineTop 25: the top line at Top + 375
// With the top staff line at 165 + 375 = 540, this gives 120 for the alto clef and -30 for the
// tenor. The 150 twips between them are two steps of 75, one line space.
constexpr double kAltoClefTop = kStaffTop + 375 - 420;
constexpr double kTenorClefTop = kStaffTop + 375 - 570;

// An aggregate, so the tables can write a sign as {2, 5, 2, 2}: a flat five steps down, in column
// 2, on staff 2. Leaving out the last number puts it on staff 1.
struct Sign {
    int kind;             // 1 sharp, 2 flat
    int step;             // down from the top line
    double column;        // 0, 1, ... (fractions stand between columns)
    int staff = 1;
};

// Holds two staves, one clef and one key name. A test writes its signs with Write, then calls
// Check as often as it likes, since Check sets the key and clef anew and leaves placing the signs
// to Write.
struct KeySignatureCheckTest : tqtest::LessonTest {
    KeySignatureCheckTest() {
        for (int s : {1, 2}) {
            Staff& staff = frm.StaffLines.Load(s);
            // Staff 2 starts at 540 + 1715 = 2255, at the same height as staff 1. It is there to
            // hold signs that must not count for staff 1.
            staff.Left = kStaffLeft + 1715 * (s - 1);
            staff.Top = kStaffTop;
        }
        frm.ClefSymbol.Load(1);
        frm.ChordSymbol.Load(1);
    }
    // Signs in element order, each where a press on its step puts it (Top =
    // staff Top + the press height - 290) and in its column.
    void Write(const std::vector<Sign>& signs, int nOffsetX = 0) {
        // UBound is read again on each pass. Going upwards keeps the highest index loaded until
        // last, so the loop does not end early.
        for (int i = 1; i <= frm.KeySign.UBound(); ++i) frm.KeySign.Unload(i);
        // The flags live apart from the controls, so they are cleared over the whole range.
        // Otherwise a row of two signs after one of seven would leave five flags set for signs
        // that are gone.
        for (int i = 1; i <= kMaxSymbolIndex; ++i) g.SymbolInUse(i, kKeySignColumn) = false;
        int i = 0;
        for (const Sign& s : signs) {
            Accidental& a = frm.KeySign.Load(++i);
            g.SymbolInUse(i, kKeySignColumn) = true;
            const Staff& staff = frm.StaffLines(s.staff);
            a.Tag = QString::number(s.staff);
            a.AccidentalSign = s.kind;
            // Column 0 of staff 1 stands at 540 + 510 = 1050 when nOffsetX is 0. A fractional
            // column puts the sign that part of the way to the next one.
            a.Left = staff.Left + 510 + nOffsetX + kKeySignatureStep * s.column;
            // Step 0 on staff 1 gives 165 + 375 - 290 = 250, and step 3 gives 475. Step -1, the
            // space over the top line, gives 175.
            a.Top = staff.Top + 375 + 75 * s.step - 290;
        }
    }
    // Runs the check for staff 1. The default clefTop is neither C clef place, so tests that use
    // clefC pass their own.
    bool Check(int key, int clef, double clefTop = 255, int nOffsetX = 0, int nOffsetY = 0) {
        frm.ChordSymbol(1).KeyScale = key;
        frm.ClefSymbol(1).Clef = clef;
        frm.ClefSymbol(1).Top = clefTop;
        return CheckKeySignature(frm, 1, frm.ChordSymbol(1), frm.StaffLines, frm.KeySign, frm.ClefSymbol(1), nOffsetX,
                                 nOffsetY);
    }
    void Instruction(const QString& text) { (*frm.lblLessonName)->setPlainText(text); }
};

// Signs of one kind on the given steps, in columns 0, 1, 2, ...
std::vector<Sign> Row(int kind, std::initializer_list<int> steps) {
    std::vector<Sign> signs;
    double column = 0;
    // The column is counted in a double because braces do not accept an int variable for a double
    // member.
    for (int s : steps) signs.push_back({kind, s, column++});
    return signs;
}

}  // namespace

// The same key needs other steps in another clef: every bass step is the treble one plus two, so
// flats on 4, 1, 5 become 6, 3, 7. The wrong rows each break one thing: the number of signs, their
// kind, their order or their clef.
TEST_F(KeySignatureCheckTest, SignsMustBeTheKeysInItsOrderOnTheStepsOfTheClef) {
    struct Case {
        const char* what;
        int key, clef;
        std::vector<Sign> signs;
        bool right;
    } cases[] = {
        {"three flats in the bass clef", -3, clefBass, Row(2, {6, 3, 7}), true},
        {"the same signs under a treble clef", -3, clefTreble, Row(2, {6, 3, 7}), false},
        {"three flats in the treble clef", -3, clefTreble, Row(2, {4, 1, 5}), true},
        {"two sharps in the treble clef", 2, clefTreble, Row(1, {0, 3}), true},
        {"two sharps in the bass clef", 2, clefBass, Row(1, {2, 5}), true},
        {"seven sharps in the bass clef", 7, clefBass, Row(1, {2, 5, 1, 4, 7, 3, 6}), true},
        {"C major with no signs", 0, clefTreble, {}, true},
        {"C major with one sign", 0, clefTreble, Row(1, {0}), false},
        {"D major with no signs", 2, clefTreble, {}, false},
        {"the first two sharps of A major", 3, clefTreble, Row(1, {0, 3}), false},
        {"A major and one sharp more on the next step of the order", 3, clefTreble, Row(1, {0, 3, -1, 2}), false},
        {"a sharp and a flat", 2, clefTreble, {{1, 0, 0}, {2, 3, 1}}, false},
        {"flats in a sharp key", 2, clefTreble, Row(2, {4, 1}), false},
        {"the two sharps swapped", 2, clefTreble, Row(1, {3, 0}), false},
        {"eight sharps", 7, clefTreble, Row(1, {0, 3, -1, 2, 5, 1, 4, 0}), false},
        {"eight flats", -7, clefTreble, Row(2, {4, 1, 5, 2, 6, 3, 7, 4}), false},
        // A key number past seven (a key name moved by a sharp twice) has
        // no signature to write.
        {"eight sharps for a key of eight", 8, clefTreble, Row(1, {0, 3, -1, 2, 5, 1, 4, 0}), false},
    };
    for (const Case& c : cases) {
        Write(c.signs);
        EXPECT_EQ(Check(c.key, c.clef), c.right) << c.what;
    }
}

TEST_F(KeySignatureCheckTest, ACClefIsAltoAtTheAltoPlaceUnlessTheInstructionNamesOnlyTheTenor) {
    // The tenor steps are the alto ones less two, except where that would rise above the top line.
    // F sharp would go from 1 to -1 and G sharp from 0 to -2, so both are written an octave, seven
    // steps, lower, at 6 and 5.
    const auto altoSharps = Row(1, {1, 4, 0, 3});
    const auto tenorSharps = Row(1, {6, 2, 5, 1});
    const auto altoFlats = Row(2, {5, 2, 6, 3});
    const auto tenorFlats = Row(2, {3, 0, 4, 1});
    struct Case {
        const char* what;
        const char* instruction;
        // Matters for flats at the alto place: lesson 34 reads them as alto even when the text
        // names the tenor, while lesson 33 follows the text. Sharps in lesson 34 follow the text
        // too.
        int lesson;
        double clefTop;
        int key;
        std::vector<Sign> signs;
        bool right;
    } cases[] = {
        {"alto named, alto place, alto sharps", "Write in the alto clef.", 20, kAltoClefTop, 4, altoSharps, true},
        {"alto named, alto place, tenor sharps", "Write in the alto clef.", 20, kAltoClefTop, 4, tenorSharps, false},
        {"tenor named, alto place: the tenor table", "Write in the tenor clef.", 20, kAltoClefTop, 4, tenorSharps,
         true},
        {"tenor named, alto place, alto sharps", "Write in the TENOR clef.", 20, kAltoClefTop, 4, altoSharps, false},
        {"both named, alto place", "The alto or the tenor clef.", 20, kAltoClefTop, 4, altoSharps, true},
        {"neither named, alto place", "Add the key signature.", 20, kAltoClefTop, 4, altoSharps, true},
        {"neither named, tenor place", "Add the key signature.", 20, kTenorClefTop, 4, tenorSharps, true},
        {"alto named, tenor place", "Write in the alto clef.", 20, kTenorClefTop, 4, altoSharps, false},
        {"tenor named, flats at the alto place", "Write in the tenor clef.", 33, kAltoClefTop, -4, tenorFlats, true},
        {"lesson 34: flats at the alto place read as alto", "Write in the tenor clef.", 34, kAltoClefTop, -4,
         altoFlats, true},
        {"lesson 34: not the tenor table then", "Write in the tenor clef.", 34, kAltoClefTop, -4, tenorFlats, false},
        {"lesson 34: sharps keep the text rule", "Write in the tenor clef.", 34, kAltoClefTop, 4, tenorSharps, true},
        {"lesson 34: flats away from the alto place", "Write in the tenor clef.", 34, kTenorClefTop, -4, tenorFlats,
         true},
    };
    for (const Case& c : cases) {
        // The check takes no text or lesson number as an argument, so both are set in the shared
        // form and state before it runs.
        Instruction(c.instruction);
        g.nLesson = c.lesson;
        Write(c.signs);
        EXPECT_EQ(Check(c.key, clefC, c.clefTop), c.right) << c.what;
    }
}

// What counts is the order from left to right, not the column numbers themselves. Signs at columns
// 1.5, 1, 3 and 4 are read as 2, 1, 3 and 4, which puts F sharp first and passes although column 0
// is empty. At 0.5 the C sharp falls into column 0 beside F sharp and, having the lower index, is
// read first.
TEST_F(KeySignatureCheckTest, SignsAreTakenByTheirColumnsWhateverTheirIndexes) {
    struct Case {
        const char* what;
        std::vector<Sign> signs;  // E major: F C G D
        bool right;
    } cases[] = {
        {"written again in reverse order", {{1, 2, 3}, {1, -1, 2}, {1, 3, 1}, {1, 0, 0}}, true},
        {"the second sign 74 twips left of its column", {{1, 0, 0}, {1, 3, 1 - 74 / kKeySignatureStep}, {1, -1, 2}, {1, 2, 3}},
         true},
        {"the first sign 74 twips right of its column", {{1, 0, 74 / kKeySignatureStep}, {1, 3, 1}, {1, -1, 2}, {1, 2, 3}}, true},
        // Halfway between two columns a sign goes to the even one; signs of
        // one column are taken by index.
        {"C sharp halfway to column 1 shares column 0 and comes first", {{1, 3, 0.5}, {1, 0, 0}, {1, -1, 2}, {1, 2, 3}},
         false},
        {"C sharp halfway to column 2 stands after F sharp", {{1, 3, 1.5}, {1, 0, 1}, {1, -1, 3}, {1, 2, 4}}, true},
        {"a sign beyond the halfway point belongs to the next column",
         {{1, 3, 76 / kKeySignatureStep}, {1, 0, 0}, {1, -1, 2}, {1, 2, 3}}, true},
        {"two signs exchanged in their columns", {{1, 3, 0}, {1, 0, 1}, {1, -1, 2}, {1, 2, 3}}, false},
    };
    for (const Case& c : cases) {
        Write(c.signs);
        // E major in the treble clef needs steps 0, 3, -1, 2 once the signs are sorted by column.
        EXPECT_EQ(Check(4, clefTreble), c.right) << c.what;
    }
}

TEST_F(KeySignatureCheckTest, OnlyTheStaffsSignsInUseCountAndOnlyTheyAreReset) {
    // B flat major on staff 1; a stray flat on staff 2 and an unflagged one
    // on staff 1.
    Write({{2, 4, 0}, {2, 1, 1}, {2, 5, 2, 2}, {2, 5, 2}});
    // The control stays loaded and in place; just its flag goes. Signs 3 and 4 are each an A flat
    // in column 2, so counting either would make three flats where B flat major has two.
    g.SymbolInUse(4, kKeySignColumn) = false;
    // All four signs start out marked as wrong, so that the colours and tips afterwards show which
    // ones the check has reset.
    for (int i = 1; i <= 4; ++i) {
        frm.KeySign(i).ForeColor = ErrorColor;
        frm.KeySign(i).ToolTipText = "Incorrect Key Signature.";
    }
    EXPECT_TRUE(Check(-2, clefTreble));
    for (int i : {1, 2}) {
        EXPECT_EQ(frm.KeySign(i).ForeColor.v(), vbBlack);
        EXPECT_EQ(frm.KeySign(i).ToolTipText.v(), "");
    }
    // Signs the check passes over keep the marks they had, so checking one staff does not wipe the
    // marks of another.
    for (int i : {3, 4}) {
        EXPECT_EQ(frm.KeySign(i).ForeColor.v(), ErrorColor) << i;
        EXPECT_EQ(frm.KeySign(i).ToolTipText.v(), "Incorrect Key Signature.") << i;
    }
    // A staff that is not loaded holds no signature.
    EXPECT_FALSE(CheckKeySignature(frm, 5, frm.ChordSymbol(1), frm.StaffLines, frm.KeySign, frm.ClefSymbol(1)));
}

// nOffsetX is in twips and nOffsetY in staff steps. D major in the treble clef needs steps 0 and
// 3; the signs here stand on 1 and 4, which an nOffsetY of 1 makes right.
TEST_F(KeySignatureCheckTest, OffsetsMoveTheColumnsAndTheRows) {
    // Signs written 400 twips further left and one step lower than the check
    // reads them without offsets.
    std::vector<Sign> signs = Row(1, {1, 4});
    Write(signs, -400);
    EXPECT_FALSE(Check(2, clefTreble));
    EXPECT_TRUE(Check(2, clefTreble, 255, -400, 1));
    // The columns now agree, but without the row offset steps 1 and 4 are not those of F sharp and
    // C sharp.
    EXPECT_FALSE(Check(2, clefTreble, 255, -400, 0));
    // The same two signs with their indexes exchanged: sorting by column must still work when the
    // columns are shifted.
    Write({{1, 4, 1}, {1, 1, 0}}, -400);
    EXPECT_TRUE(Check(2, clefTreble, 255, -400, 1));
}

}  // namespace key_signature_check_test
