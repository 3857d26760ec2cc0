// The grouping lessons (83, 86) give quarters for the student to halve and
// beam through the boxes under them: a note halved alone shows its flag, or
// its two flags halved again, before the note after it. Each flag keeps two
// white pixels from that note, in every bar of every metre the lessons draw.
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lesson_table/lesson_dispatch.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "symbols/note.h"

namespace tqtest {
namespace grouped_flag_clearance_test {

namespace {

using namespace tq;

class GroupedFlagClearance : public LessonTest, public testing::WithParamInterface<int> {};

TEST_P(GroupedFlagClearance, AHalvedNotesFlagKeepsTwoWhitePixelsFromTheNextNote) {
    const int lesson = GetParam();
    int flags = 0;
    for (unsigned seed : {20261212u, 1u, 2u}) {
        for (int counter = 2; counter < Lessons()[lesson].rules.finalCounter; ++counter) {
            Open(lesson, Mode::Practice, seed);
            PrepareGenerator(lesson, counter, seed);
            Lessons()[lesson].generate(frm);
            // Every other note halved alone, every fourth halved twice: each
            // stands before a quarter.
            for (int k = 1; k <= frm.chkGroup.UBound(); k += 2) {
                if (!frm.chkGroup.IsLoaded(k)) continue;
                for (int times = 0; times < (k % 4 == 1 ? 2 : 1); ++times) {
                    Click(frm.chkGroup(k), 60, 60);
                    ClickPaletteButton(PaletteId::Misc, "Beam");
                }
            }
            const std::vector<const Note*> shown = ShownNotesOf(frm.fraLesson0);
            for (const Note* n : shown) {
                if (n->FlagRect().isNull()) continue;
                ++flags;
                const Note* next = nullptr;
                for (const Note* m : shown)
                    if (m->Tag.v() == n->Tag.v() && m->Left > n->Left && (!next || m->Left < next->Left)) next = m;
                if (!next) continue;
                EXPECT_GE(WhitePixelsBetweenWhole(*n, *next), 2)
                    << "seed " << seed << " exercise " << counter - 1 << ": " << n->objectName().toStdString()
                    << " (value " << n->Note.v() << ") and " << next->objectName().toStdString();
            }
        }
    }
    EXPECT_GT(flags, 12);
}

INSTANTIATE_TEST_SUITE_P(Lessons, GroupedFlagClearance, testing::Values(83, 86),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace

}  // namespace grouped_flag_clearance_test
}  // namespace tqtest
