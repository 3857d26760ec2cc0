// The value a rest must have at its place in the beat, for lessons 82, 84
// (the full table) and 89 (no row for places off the eighth grid of a
// compound beat).
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "common/colors.h"
#include "lessons/rhythm/rest_rules.h"
#include "lessons/rhythm/textbook_rhythm.h"

namespace rest_rules_test {

using namespace tq;
namespace tb = tqtest::textbook;

namespace {

// Metres by their figures: kind (Pulses) and beat unit (noteValue).
RestMetre M(int kind, int unit) { return RestMetreOf(kind, unit); }
const RestMetre k22 = M(1, 1), k24 = M(1, 2), k34 = M(2, 2), k38 = M(2, 3), k44 = M(3, 2);
const RestMetre k68 = M(4, 3), k616 = M(4, 4), k98 = M(5, 3), k128 = M(6, 3), k64 = M(4, 2);

struct Case {
    const char* what;
    RestMetre metre;
    int offset, value, previousRest;
    bool kept;
    RestTable table = RestTable::Full;
};

}  // namespace

TEST(RestRules, MetresGiveTheirBarAndBeatLengths) {
    EXPECT_EQ(k44.barLength, 8192);
    EXPECT_EQ(k44.beatLength, 2048);
    EXPECT_EQ(k22.beatLength, 4096);
    EXPECT_EQ(k34.barLength, 6144);
    EXPECT_EQ(k38.barLength, 3072);
    EXPECT_EQ(k68.barLength, 6144);
    EXPECT_EQ(k68.beatLength, 3072);
    EXPECT_EQ(k616.beatLength, 1536);
}

TEST(RestRules, EachPlaceInTheBeatAsksForItsValue) {
    const Case cases[] = {
        // Simple time.
        {"4/4: after a quarter, a quarter rest on the beat", k44, 0, 2048, 0, true},
        {"4/4: a half rest on a beat", k44, 0, 4096, 2048, true},
        {"4/4: after an eighth on the beat, an eighth rest", k44, 1024, 1024, 0, true},
        {"4/4: after an eighth on the beat, a sixteenth rest", k44, 1024, 512, 0, false},
        {"4/4: off the eighth grid only a sixteenth", k44, 512, 1024, 0, false},
        {"4/4: off the eighth grid a sixteenth", k44, 1536, 512, 0, true},
        {"4/4: a second eighth rest completing the beat", k44, 1024, 1024, 1024, false},
        {"2/4: a second eighth rest completing the beat", k24, 1024, 1024, 1024, false},
        {"2/2: a second quarter rest completing the half beat", k22, 2048, 2048, 2048, false},
        {"2/2: a quarter rest after a quarter note", k22, 2048, 2048, 0, true},
        {"3/4: a second eighth rest completing the beat", k34, 1024, 1024, 1024, false},
        {"3/4: a half rest on a beat", k34, 0, 4096, 0, false},
        {"3/4: a quarter rest on a beat", k34, 0, 2048, 0, true},
        {"3/8: a quarter rest on the beat", k38, 0, 2048, 0, false},
        {"3/8: an eighth rest", k38, 0, 1024, 0, true},
        // Compound time.
        {"6/8: a dotted quarter rest on a beat", k68, 0, 3072, 0, true},
        {"6/8: a dotted half rest on a beat", k68, 0, 6144, 0, false},
        {"6/8: an eighth rest on the second eighth", k68, 1024, 1024, 0, true},
        {"6/8: a quarter rest on the second eighth", k68, 1024, 2048, 0, false},
        {"6/8: an eighth rest on the third eighth", k68, 2048, 1024, 0, true},
        {"6/8: a quarter rest on the third eighth", k68, 2048, 2048, 0, false},
        {"6/8: off the eighth grid a sixteenth", k68, 512, 512, 0, true},
        {"6/8: off the eighth grid an eighth", k68, 1536, 1024, 0, false},
        {"9/8: a dotted quarter rest on a beat", k98, 0, 3072, 0, true},
        {"9/8: longer than a dotted quarter", k98, 0, 4096, 0, false},
        {"12/8: no longest rest", k128, 0, 6144, 0, true},
        {"6/16: off the sixteenth grid a thirty-second", k616, 256, 256, 0, true},
        {"6/16: off the sixteenth grid a sixteenth", k616, 256, 512, 0, false},
        {"6/16: a sixteenth rest on the second sixteenth", k616, 512, 512, 0, true},
        {"6/16: longer than a dotted eighth", k616, 0, 2048, 0, false},
        {"6/4: an eighth rest half way through a quarter", k64, 1024, 1024, 0, true},
        {"6/4: a quarter rest half way through a quarter", k64, 1024, 2048, 0, false},
        {"6/4: a quarter on the beat's second quarter", k64, 2048, 2048, 0, true},
        {"6/4: a half rest over the beat's second and third quarters", k64, 2048, 4096, 0, false},
        // Lesson 89's table: the first compound row is missing.
        {"6/16 without the finest row: off the eighth grid a sixteenth", k616, 256, 512, 0, true,
         RestTable::NoFinestRow},
        {"6/16 without the finest row: a thirty-second", k616, 256, 256, 0, false, RestTable::NoFinestRow},
        {"6/8 without the finest row: off the eighth grid a sixteenth", k68, 512, 512, 0, true,
         RestTable::NoFinestRow},
        {"simple time keeps its table", k44, 1024, 512, 0, false, RestTable::NoFinestRow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestValueKept(c.metre, c.offset, c.value, c.previousRest, c.table), c.kept) << c.what;
}

// In every compound metre, a rest that runs over a beat keeps the rule
// exactly where a textbook writes that one rest for its silence: two whole
// beats from the first or the third beat of 12/8 and 12/16, nowhere else
// (a dotted half rest on beats 2-3 of 12/8 is written as two dotted
// quarters).
TEST(RestRules, ARestOverABeatOfCompoundTimeIsKeptOnlyWhereATextbookWritesIt) {
    const tb::Figures metres[] = {{6, 8}, {9, 8}, {12, 8}, {6, 16}, {9, 16}, {12, 16}, {6, 4}};
    // Every value the rests palette writes, dotted or not.
    const int values[] = {256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096, 6144, 8192, 12288};
    int kept = 0, refused = 0;
    for (const tb::Figures& f : metres) {
        const tb::MetreFacts facts = tb::Facts(f);
        const MetreDraw draw = tb::DrawOf(f);
        const RestMetre m = RestMetreOf(draw.pulses, draw.value);
        for (int at = 0; at < facts.bar; at += 256)
            for (int value : values) {
                if (at + value > facts.bar || at / facts.beat == (at + value - 1) / facts.beat) continue;
                const bool textbook = tb::TextbookRests(facts, at, at + value) == std::vector<int>{value};
                const RestPlace place{.offset = at % m.beatLength, .silence = facts.bar - at, .barPosition = at};
                EXPECT_EQ(RestValueKept(m, place, value), textbook)
                    << tb::Name(f).toStdString() << ": a rest of " << value << " at " << at;
                ++(textbook ? kept : refused);
            }
    }
    // The two halves of 12/8 and of 12/16.
    EXPECT_EQ(kept, 4);
    EXPECT_GT(refused, 0);
}

}  // namespace rest_rules_test

namespace rest_rules_test {

// A bar whose symbols do not make one bar, or that holds a half on the third
// quarter, turns red; each red symbol tells the reason it is given.
TEST(RestRules, AFailingBarMarksItsSymbolsWithTheReason) {
    struct Symbol {
        int code, offset;
        bool red;
    };
    struct BarCase {
        const char* what;
        std::vector<Symbol> symbols;
        bool filled;
    };
    // A symbol's RhythmicOffset tells how it was added (a rest's counts the
    // staff's symbols added before it), never where it stands: the offsets
    // below would stack two of them or put a half on the second quarter.
    const BarCase cases[] = {
        {"a whole bar", {{1, 0, false}, {2, 4096, false}, {2, 6144, false}}, true},
        {"a whole bar whose two quarters were added at one offset", {{2, 2048, false}, {2, 2048, false}, {1, 0, false}},
         true},
        {"a half after a half added when the staff held a quarter", {{1, 2048, false}, {1, 6144, false}}, true},
        {"a quarter short", {{1, 0, true}, {2, 4096, true}}, false},
        {"a half on the second quarter", {{2, 0, false}, {1, 0, true}, {2, 0, false}}, false},
    };
    const QString reason = QStringLiteral("Incorrect Rhythms");
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget frame;
        ControlArray<tq::Note> notes{&frame, "NoteSymbol"};
        std::vector<int> members;
        for (const Symbol& s : c.symbols) {
            const int i = static_cast<int>(members.size()) + 1;
            tq::Note& n = notes.Load(i);
            n.Note = s.code;
            n.rest = true;
            n.RhythmicOffset = s.offset;
            members.push_back(i);
        }
        EXPECT_EQ(CheckRestBar(notes, members, k44, reason), c.filled);
        for (size_t k = 0; k < members.size(); ++k) {
            const tq::Note& n = notes(members[k]);
            EXPECT_EQ(n.ForeColor == ErrorColor, c.symbols[k].red) << k;
            EXPECT_EQ(n.ToolTipText.v(), c.symbols[k].red ? reason : QString()) << k;
        }
    }
}

}  // namespace rest_rules_test
