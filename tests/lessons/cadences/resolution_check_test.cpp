// The voice-leading check of the written cadences: the bass step and the
// upper voices' movement of each degree pair, which notes it takes, and
// what it marks.
#include <gtest/gtest.h>

#include <vector>

#include "cadence_voices.h"
#include "common/colors.h"
#include "lessons/cadences/resolution_check.h"
#include "theory/rhythm.h"

namespace resolution_check_test {

using namespace tqtest;

namespace {

// Each chord closes a bar of two quarter beats.
constexpr int kBarEnd = 4096;

// Every test follows the same path: Chord or Put lays notes on the staves, Check grades them, and
// the result is read both from its return value and from the colour and tooltip it leaves on the
// notes.
struct ResolutionTest : CadenceStaffTest {
    bool Check(int degree, int degree2) {
        // Bars 2 and 3 are fixed here, so a test must put its first chord on staff 2 and its
        // second on staff 3. No key is passed, only the two degrees.
        return tq::CheckResolution(frm, 2, 3, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines, 2, 2, tq::Quarter,
                                   degree, degree2);
    }
    // Both the notes and their in-use records have to go: a chord left behind would share its
    // place with the next case's notes, and additional notes at the closing place fail a chord.
    void Clear() {
        frm.NoteSymbol.UnloadAll();
        tq::g.SymbolInUse.Clear();
    }
};

}  // namespace

TEST_F(ResolutionTest, VoiceLeadingOfEachDegreePair) {
    // The key appears only in the label. Voices are given by letter and octave, so the B flat of F
    // major is plain B here.
    struct Case {
        const char* what;
        int degree, degree2;
        std::vector<Voice> first, second;
        bool right;
    };
    // In the first case the bass goes C3 to G2, E4 falls to D4, G4 is held and C5 falls to B4,
    // which passes; the second keeps that bass but moves the upper voices up to G4, B4 and D5,
    // which fails. The notes that fail as V-I with the bass falling a third pass as the pair 5, 5,
    // so there the degrees alone decide. The last case shows that a pair without rules still needs
    // letters that spell a triad.
    const Case cases[] = {
        {"G major IV-I, bass falling a fourth", 4, 1, {Bass(C, 3), {E, 4}, {G, 4}, {C, 5}},
         {Bass(G, 2), {D, 4}, {G, 4}, {B, 4}}, true},
        {"G major IV-I, the third leaping up to D5", 4, 1, {Bass(C, 3), {E, 4}, {G, 4}, {C, 5}},
         {Bass(G, 2), {G, 4}, {B, 4}, {D, 5}}, false},
        {"F major IV-V, bass rising a step", 4, 5, {Bass(B, 2), {B, 3}, {D, 4}, {F, 4}},
         {Bass(C, 3), {G, 3}, {C, 4}, {E, 4}}, true},
        {"F major IV-V, bass falling to C2", 4, 5, {Bass(B, 2), {B, 3}, {D, 4}, {F, 4}},
         {Bass(C, 2), {G, 3}, {C, 4}, {E, 4}}, false},
        {"C major V-I, bass rising a fourth", 5, 1, {Bass(G, 2), {B, 3}, {D, 4}, {G, 4}},
         {Bass(C, 3), {C, 4}, {E, 4}, {G, 4}}, true},
        {"C major V-I, bass falling a fifth", 5, 1, {Bass(G, 2), {B, 3}, {D, 4}, {G, 4}},
         {Bass(C, 2), {C, 4}, {E, 4}, {G, 4}}, true},
        {"C major V-I, bass falling a third", 5, 1, {Bass(G, 2), {B, 3}, {D, 4}, {G, 4}},
         {Bass(E, 2), {C, 4}, {E, 4}, {G, 4}}, false},
        {"C major V-I, the common tone not held", 5, 1, {Bass(G, 2), {B, 3}, {D, 4}, {G, 4}},
         {Bass(C, 3), {G, 3}, {C, 4}, {E, 4}}, false},
        {"C major V-I, the leading note rising to C4 written on the lower staff", 5, 1,
         {Bass(G, 2), {B, 3}, {D, 4}, {G, 4}}, {Bass(C, 3), Bass(C, 4), {E, 4}, {G, 4}}, true},
        {"E flat major IV-I, the third falling to B flat 3 on the lower staff", 4, 1,
         {Bass(A, 2), {C, 4}, {E, 4}, {A, 4}}, {Bass(E, 3), Bass(B, 3), {E, 4}, {G, 4}}, true},
        {"E flat major IV-I, the top voice leaping down to G3 on the lower staff", 4, 1,
         {Bass(A, 2), {C, 4}, {E, 4}, {A, 4}}, {Bass(E, 3), Bass(G, 3), {B, 3}, {E, 4}}, false},
        {"C major I-V, bass falling a fourth", 1, 5, {Bass(C, 3), {C, 4}, {E, 4}, {G, 4}},
         {Bass(G, 2), {B, 3}, {D, 4}, {G, 4}}, true},
        {"C major I-V, the upper voices rising", 1, 5, {Bass(C, 3), {C, 4}, {E, 4}, {G, 4}},
         {Bass(G, 2), {D, 4}, {G, 4}, {B, 4}}, false},
        {"C major IV-V, upper voices falling to V", 4, 5, {Bass(F, 2), {F, 4}, {A, 4}, {C, 5}},
         {Bass(G, 2), {D, 4}, {G, 4}, {B, 4}}, true},
        {"C major IV-V, bass falling to the G below", 4, 5, {Bass(F, 2), {F, 4}, {A, 4}, {C, 5}},
         {Bass(G, 1), {D, 4}, {G, 4}, {B, 4}}, false},
        {"a pair without rules: any two triads", 5, 5, {Bass(G, 2), {B, 3}, {D, 4}, {G, 4}},
         {Bass(E, 2), {C, 4}, {E, 4}, {G, 4}}, true},
        {"letters that spell no triad", 5, 5, {Bass(G, 2), {A, 3}, {D, 4}, {G, 4}},
         {Bass(C, 3), {C, 4}, {E, 4}, {G, 4}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chord(c.first, 2, kBarEnd);
        Chord(c.second, 3, kBarEnd);
        EXPECT_EQ(Check(c.degree, c.degree2), c.right);
        Clear();
    }
}

TEST_F(ResolutionTest, AWrongResolutionMarksTheFirstChordOnly) {
    const std::vector<int> iv = Chord({Bass(C, 3), {E, 4}, {G, 4}, {C, 5}}, 2, kBarEnd);
    const std::vector<int> i = Chord({Bass(G, 2), {G, 4}, {B, 4}, {D, 5}}, 3, kBarEnd);
    // The second chord starts out red with an old tooltip, so finding it black and empty
    // afterwards proves that the check resets it, not merely that it leaves it alone.
    for (int n : i) {
        frm.NoteSymbol(n).ForeColor = tq::ErrorColor;
        frm.NoteSymbol(n).ToolTipText = QStringLiteral("old");
    }
    EXPECT_FALSE(Check(4, 1));
    for (int n : iv) {
        EXPECT_TRUE(Red(n));
        EXPECT_EQ(frm.NoteSymbol(n).ToolTipText.v(), tq::kIncorrectResolution);
    }
    for (int n : i) {
        EXPECT_FALSE(Red(n));
        EXPECT_TRUE(frm.NoteSymbol(n).ToolTipText.v().isEmpty());
    }
}

TEST_F(ResolutionTest, OnlyTheChordClosingEachBarIsTaken) {
    // A quarter-note chord before the closing one on the first bar (a
    // chord of its own, which the rhythm check judges) is neither read nor
    // reset.
    const int early = Put({A, 4}, 2, 2048);
    // Red beforehand, so that a reset by the check would show.
    frm.NoteSymbol(early).ForeColor = tq::ErrorColor;
    Chord({Bass(G, 2), {B, 3}, {D, 4}, {G, 4}}, 2, kBarEnd);
    Chord({Bass(C, 3), {C, 4}, {E, 4}, {G, 4}}, 3, kBarEnd);
    EXPECT_TRUE(Check(5, 1));
    EXPECT_TRUE(Red(early));

    // A fifth note at the closing place fails the chord, all five red.
    const int extra = Put({D, 5}, 2, kBarEnd);
    // D5 repeats a letter of the G-B-D chord, so the letters still spell the triad that passed
    // above; only the number of notes has changed.
    EXPECT_FALSE(Check(5, 1));
    EXPECT_TRUE(Red(extra));
    int red = 0;
    // Leaves out the upper staff of the second bar and the early note, which was made red by hand.
    // The second chord's bass stands on the lower staff and is still counted, so a total of five
    // also requires it to be black.
    for (int n = 1; n <= frm.NoteSymbol.UBound(); ++n)
        if (frm.NoteSymbol.IsLoaded(n) && frm.NoteSymbol(n).Tag.v() != QStringLiteral("3") && n != early)
            red += Red(n) ? 1 : 0;
    EXPECT_EQ(red, 5);
}

// With staff 2 empty there is nothing to resolve from: the check returns false, and the complete
// second chord does not take the blame.
TEST_F(ResolutionTest, NoFirstChordFailsAndMarksNothing) {
    const std::vector<int> i = Chord({Bass(C, 3), {C, 4}, {E, 4}, {G, 4}}, 3, kBarEnd);
    EXPECT_FALSE(Check(5, 1));
    for (int n : i) EXPECT_FALSE(Red(n));
}

}  // namespace resolution_check_test
