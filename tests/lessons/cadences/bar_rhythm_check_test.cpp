// The bar rhythm check of the written cadences: which bars add up, the half
// note that straddles the bar's middle, and which notes it resets and marks.
#include <gtest/gtest.h>

#include <vector>

#include "cadence_voices.h"
#include "common/colors.h"
#include "lessons/cadences/bar_rhythm_check.h"
#include "theory/rhythm.h"

namespace bar_rhythm_check_test {

using namespace tqtest;

namespace {

// A chord to write: its value code, dots and number of voices.
struct Beat {
    int value;
    int dots = 0;
    int voices = 4;
};

struct BarRhythmTest : CadenceStaffTest {
    // Writes the chords one after another on bar 2, each note ending where
    // its chord ends; returns the notes chord by chord.
    std::vector<std::vector<int>> Write(const std::vector<Beat>& beats, int upper = 2) {
        std::vector<std::vector<int>> chords;
        int end = 0;
        for (const Beat& b : beats) {
            const int ticks = (8192 >> b.value) * 2 - ((8192 >> b.value) >> b.dots);
            end += ticks;
            std::vector<int> notes;
            for (int v = 0; v < b.voices; ++v) notes.push_back(Put({C + v, 4}, upper, end, b.value, b.dots));
            chords.push_back(notes);
        }
        return chords;
    }
    bool Check(int pulses, int beat) { return tq::CheckBarRhythm(2, frm.NoteSymbol, pulses, beat); }
    std::vector<bool> RedChords(const std::vector<std::vector<int>>& chords) const {
        std::vector<bool> red;
        for (const auto& chord : chords)
            for (int n : chord) red.push_back(Red(n));
        return red;
    }
};

}  // namespace

TEST_F(BarRhythmTest, BarsReadAsChords) {
    using tq::Eighth, tq::Half, tq::Quarter;
    struct Case {
        const char* what;
        int pulses, beat;
        std::vector<Beat> beats;
        bool right;
        std::vector<bool> red;  // note by note, chord by chord
    };
    const std::vector<bool> none8(8, false), all8(8, true);
    const Case cases[] = {
        {"4/4, two half chords", tq::SimpleQuadruple, Quarter, {{Half}, {Half}}, true, none8},
        {"4/4, quarter, half, quarter: the half straddles the middle", tq::SimpleQuadruple, Quarter,
         {{Quarter, 0, 1}, {Half, 0, 2}, {Quarter, 0, 1}}, false, {false, true, false, false}},
        {"3/4, half then quarter", tq::SimpleTriple, Quarter, {{Half, 0, 2}, {Quarter, 0, 2}}, true,
         {false, false, false, false}},
        {"3/4, quarter then half", tq::SimpleTriple, Quarter, {{Quarter, 0, 2}, {Half, 0, 2}}, false,
         {false, false, true, false}},
        {"6/8, two dotted-quarter chords", tq::CompoundDuple, Eighth, {{Quarter, 1}, {Quarter, 1}}, true, none8},
        {"2/4 asked, a bar of 3/4", tq::SimpleDuple, Quarter, {{Half, 0, 2}, {Quarter, 0, 2}}, false,
         {true, true, true, true}},
        {"a metre without a bar length", 9, Quarter, {{Half}, {Half}}, false, all8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto chords = Write(c.beats);
        EXPECT_EQ(Check(c.pulses, c.beat), c.right);
        EXPECT_EQ(RedChords(chords), c.red);
        for (const auto& chord : chords)
            for (int n : chord)
                EXPECT_EQ(frm.NoteSymbol(n).ToolTipText.v(), Red(n) ? tq::kIncorrectNoteValue : QString());
        frm.NoteSymbol.UnloadAll();
        tq::g.SymbolInUse.Clear();
    }
}

TEST_F(BarRhythmTest, AVoiceMovingAgainstTheOthersTurnsTheWholeBarRed) {
    // Three voices hold a whole note while the fourth moves in halves: two
    // rows of their own push the bar over four quarters.
    std::vector<int> notes;
    for (int v : {E, G, C}) notes.push_back(Put({v, 4}, 2, 8192, tq::Whole));
    notes.push_back(Put({C, 5}, 2, 4096, tq::Half));
    notes.push_back(Put({B, 4}, 2, 8192, tq::Half));
    EXPECT_FALSE(Check(tq::SimpleQuadruple, tq::Quarter));
    for (int n : notes) EXPECT_TRUE(Red(n));
}

TEST_F(BarRhythmTest, OnlyTheBarsNotesInUseCountAndAreReset) {
    const auto bar = Write({{tq::Half}, {tq::Half}});
    // Another bar's notes, and a note not in use on this bar, are neither
    // counted (they would break the sum) nor reset.
    const int elsewhere = Put({D, 4}, 3, 2048, tq::Quarter);
    const int unused = Put({F, 4}, 2, 2048, tq::Quarter, 0, false);
    for (int n : {elsewhere, unused, bar[0][0]}) frm.NoteSymbol(n).ForeColor = tq::ErrorColor;
    EXPECT_TRUE(Check(tq::SimpleQuadruple, tq::Quarter));
    EXPECT_FALSE(Red(bar[0][0]));
    EXPECT_TRUE(Red(elsewhere));
    EXPECT_TRUE(Red(unused));
}

TEST_F(BarRhythmTest, AnEmptyBarFails) {
    const int elsewhere = Put({D, 4}, 3, 8192, tq::Whole);
    EXPECT_FALSE(Check(tq::SimpleQuadruple, tq::Quarter));
    EXPECT_FALSE(Red(elsewhere));
}

}  // namespace bar_rhythm_check_test
