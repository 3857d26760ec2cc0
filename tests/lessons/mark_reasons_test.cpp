// A red mark always tells its reason: wherever a red item is drawn, the
// pointer resting there shows the item's tool tip, beams and captions
// included, through the widgets as the windowing system asks them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/lesson_fixture.h"

namespace tqtest {
namespace mark_reasons_test {

namespace {

std::string Listed(const std::map<QString, int>& tips) {
    std::string s;
    for (const auto& [tip, pixels] : tips) s += "\"" + tip.toStdString() + "\": " + std::to_string(pixels) + "; ";
    return s;
}

class EveryRedMark : public LessonTest, public testing::WithParamInterface<int> {};

// Each lesson's first exercise graded unanswered: whatever turns red for
// what is missing shows a tool tip over every pixel it turned red (letters
// some lessons colour red by design are no marks).
TEST_P(EveryRedMark, OfAnUnansweredExerciseShowsItsReasonUnderThePointer) {
    Open(GetParam(), Mode::Practice);
    const QImage before = FrameShot();
    PressStop();
    const std::map<QString, int> tips = ToolTipsOverRed(2, before);
    EXPECT_EQ(tips.count(QString()), 0u) << Listed(tips);
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, EveryRedMark, testing::Range(1, 99),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

using RedCaptions = LessonTest;

// A written scale left out turns its caption red: every word of it, the
// key's name and sign included, tells why, also where the words after a key
// name stand within the key name tile's box.
TEST_F(RedCaptions, EveryWordOfAnUnansweredScalesCaptionTellsWhy) {
    for (int lesson : {17, 20, 22, 29, 30, 36}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        PressStop();
        const std::map<QString, int> tips = ToolTipsOverRed();
        ASSERT_EQ(tips.size(), 1u) << Listed(tips);
        EXPECT_EQ(tips.begin()->first, "Incorrect scale.");
        // The captions' words, not a few pixels of them.
        EXPECT_GT(tips.begin()->second, 200);
    }
}

}  // namespace

}  // namespace mark_reasons_test
}  // namespace tqtest
