// The answer row of the melody lessons (90-94) takes notes where they are
// pressed, however close. A sign written on a note between two others
// pressed close together keeps two white pixels from the note before it,
// its leger lines and flag included, and the note it goes on keeps as many
// from the note after it: the notes make room. Measured on the drawn frame as
// a 1024 x 768, a 1366 x 768 and a 1920 x 1080 screen lay the window out.
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "platform/screen.h"
#include "symbols/note.h"
#include "symbols/staff.h"
#include "transposition_sweep.h"

namespace tqtest {
namespace answer_sign_clearance_test {

namespace {

using namespace tq;

constexpr int kFirstAnswerSegment = 8;
// Three notes 20 pixels apart.
constexpr double kPressedApart = 300;

using Param = std::tuple<int, QSize>;

class AnswerSignClearance : public transposition_sweep::SweepTest, public testing::WithParamInterface<Param> {
protected:
    void SetUp() override { SetAvailableScreen(QRect(QPoint(), std::get<1>(GetParam()))); }
    void TearDown() override { SetAvailableScreen(QRect()); }

    // A note of value key `value` pressed on the answer segment at `x`
    // (frame twips) on `step`; its index.
    int PressNote(const QString& value, double x, int step) {
        ClickPaletteButton(PaletteId::Notes, value);
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        const Staff& s = frm.StaffLines(kFirstAnswerSegment);
        PressOnStaff(kFirstAnswerSegment, x, StepY(s, step));
        const std::vector<int> added = transposition_sweep::NewIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
        return added.empty() ? 0 : added.front();
    }
};

TEST_P(AnswerSignClearance, ASignOnTheMiddleOfThreeCloseNotesKeepsClearOfBoth) {
    const int lesson = std::get<0>(GetParam());
    struct Case {
        const char* value;
        int step;  // 0 the bottom line
    };
    // Eighths with their flags, on the middle line and on the leger lines
    // below and above; quarters, whose heads alone stand close.
    const Case kCases[] = {{"Eighth", 4}, {"Eighth", -4}, {"Eighth", 11}, {"Quarter", 3}};
    int checked = 0;
    for (const Case& c : kCases)
        for (int code = accSharp; code <= accNatural; ++code) {
            const QString sign = AccidentalKey(code);
            Open(lesson, Mode::Practice, 20261212u);
            if (!StudentCanChoose(PaletteId::Accidentals, sign)) continue;
            const Staff& s = frm.StaffLines(kFirstAnswerSegment);
            const double x = s.Left + 900;
            const int first = PressNote(c.value, x, c.step);
            const int middle = PressNote(c.value, x + kPressedApart, c.step);
            const int last = PressNote(c.value, x + 2 * kPressedApart, c.step);
            const std::string where = std::string(c.value) + " on step " + std::to_string(c.step) + " with " +
                                      sign.toStdString();
            ASSERT_TRUE(first && middle && last) << where;
            ClickPaletteButton(PaletteId::Accidentals, sign);
            PressHead(middle);
            ASSERT_EQ(frm.NoteSymbol(middle).AccidentalName, code) << where << ": the sign on another note";
            EXPECT_GE(WhitePixelsBeforeTheSign(frm.NoteSymbol(middle), frm.NoteSymbol(first)), 2) << where;
            EXPECT_GE(WhitePixelsBetweenWhole(frm.NoteSymbol(first), frm.NoteSymbol(middle)), 2) << where;
            EXPECT_GE(WhitePixelsBetweenWhole(frm.NoteSymbol(middle), frm.NoteSymbol(last)), 2) << where;
            EXPECT_LT(frm.NoteSymbol(first).Left, frm.NoteSymbol(middle).Left) << where;
            EXPECT_LT(frm.NoteSymbol(middle).Left, frm.NoteSymbol(last).Left) << where;
            ++checked;
        }
    EXPECT_GE(checked, 12);
}

std::vector<Param> Params() {
    std::vector<Param> params;
    for (int lesson : {90, 91, 92, 93, 94})
        for (QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) params.push_back({lesson, screen});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Lessons, AnswerSignClearance, testing::ValuesIn(Params()),
                         [](const testing::TestParamInfo<Param>& info) {
                             const QSize s = std::get<1>(info.param);
                             return "Lesson" + std::to_string(std::get<0>(info.param)) + "At" +
                                    std::to_string(s.width()) + "x" + std::to_string(s.height());
                         });

}  // namespace

}  // namespace answer_sign_clearance_test
}  // namespace tqtest
