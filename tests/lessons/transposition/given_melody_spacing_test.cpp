// A given melody spreads across its bars: a bar of two or three beats fills
// its bar as a bar of four does, its beats wide enough that its notes reach
// over most of the bar, not crowded into its first half with the rest left
// empty before the bar line. Lessons 90 and 93 are opened over seeds until
// melodies in every metre the stored melodies use have come.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "support/lesson_fixture.h"
#include "theory/rhythm.h"

namespace tqtest {
namespace given_melody_spacing_test {

namespace {

using namespace tq;

constexpr int kGivenBars = 4;
constexpr int kFirstBarStaff = 2;

class GivenMelodySpacing : public LessonTest, public testing::WithParamInterface<int> {};

TEST_P(GivenMelodySpacing, EveryBarSpreadsItsBeatsOverItsRoom) {
    const int lesson = GetParam();
    std::set<int> metres;
    for (unsigned seed = 1; seed <= 60 && metres.size() < 5; ++seed) {
        Open(lesson, Mode::Practice, seed);
        const Melody& m = g.Melodies[static_cast<size_t>(g.nMelody)];
        metres.insert(m.pulse * 10 + m.noteValue);
        const double barQuarters = BarLengthInQuarters(m.pulse, m.noteValue);
        for (int p = 1; p <= kGivenBars; ++p) {
            std::vector<const Note*> notes;
            for (int i : LoadedInUse(frm.NoteSymbol, kNoteColumn, QString::number(kFirstBarStaff + p - 1)))
                notes.push_back(&frm.NoteSymbol(i));
            if (notes.size() < 2) continue;
            std::sort(notes.begin(), notes.end(), [](const Note* a, const Note* b) { return a->Left < b->Left; });
            // The last note starts where the one before it ends.
            const double lastStart = notes[notes.size() - 2]->RhythmicOffset / static_cast<double>(kTicksPerQuarter);
            const double room = frm.Bar(p).Left - notes.front()->Left;
            const double perQuarter = (notes.back()->Left - notes.front()->Left) / lastStart;
            EXPECT_GE(perQuarter, 0.75 * room / barQuarters)
                << "lesson " << lesson << " seed " << seed << " melody " << g.nMelody << " bar " << p << ": "
                << perQuarter << " twips a quarter in a bar of " << barQuarters << " quarters and " << room
                << " twips";
        }
    }
    EXPECT_EQ(metres.size(), 5u) << "not every metre came";
}

INSTANTIATE_TEST_SUITE_P(Lessons, GivenMelodySpacing, testing::Values(90, 93),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace

}  // namespace given_melody_spacing_test
}  // namespace tqtest
