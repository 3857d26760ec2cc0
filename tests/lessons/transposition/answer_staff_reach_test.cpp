// Lesson 95: every answer staff takes a note pressed on its third leger line
// above or below, and the step past it, with the preview showing it there,
// however many answer staves stand under one another: a press between two
// staves is never written on the other one.
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "support/lesson_fixture.h"
#include "symbols/engraving.h"

namespace answer_staff_reach_test {

using namespace tq;

namespace {

constexpr int kSegmentsPerRow = 5;
constexpr double kHalfStep = 37.5;

// The exercise forms by what they ask for and how many answer staves they
// give.
struct Form {
    const char* name;
    bool (*is)(const QString& instruction, int givenStaves);
    int answerStaves;
};
const Form kForms[] = {
    {"string quartet", [](const QString& t, int) { return t.contains("string quartet"); }, 4},
    {"vocal score", [](const QString& t, int) { return t.contains("into vocal score"); }, 4},
    {"open score to short score", [](const QString&, int given) { return given == 4; }, 2},
    {"transposed short score", [](const QString& t, int) { return t.contains("given key"); }, 2},
};

// The steps pressed, 0 the bottom line: the third leger line below and the
// space under it, the third leger line above and the space over it.
constexpr int kStepsPressed[] = {-7, -6, 14, 15};

double HeadCentre(const Note& n) { return n.Top + 15.0 * n.NoteTop + symbols::kHeadCentreY; }

struct AnswerStaffReach : tqtest::LessonTest {
    QString Instruction() { return (*frm.lblLessonName)->toPlainText(); }
    bool OpenForm(const Form& form) {
        Open(95, Mode::Practice);
        for (int e = 0; e < 80 && !form.is(Instruction(), frm.nGivenStaves); ++e) {
            PressStop();
            modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
            PressGo();
        }
        return form.is(Instruction(), frm.nGivenStaves);
    }
};

// Each answer staff of each form, a quarter pressed in each bar on one of
// the outermost steps the staff reaches: the preview shows the note on that
// staff at that height, and the press writes it there.
TEST_F(AnswerStaffReach, APressOnAnAnswerStaffsThirdLegerLineIsWrittenOnThatStaff) {
    int presses = 0;
    std::vector<std::string> astray;
    for (const Form& form : kForms) {
        ASSERT_TRUE(OpenForm(form)) << form.name;
        ClickPaletteButton(PaletteId::Notes, "Quarter");
        for (int a = 0; a < form.answerStaves; ++a) {
            const int row = frm.nGivenStaves + a;
            for (int bar = 1; bar <= 4; ++bar) {
                const int segment = kSegmentsPerRow * row + bar + 1;
                ASSERT_TRUE(frm.StaffLines.IsLoaded(segment));
                const Staff& staff = frm.StaffLines(segment);
                const int step = kStepsPressed[bar - 1];
                const double x = staff.Left + staff.Width / 2, y = tqtest::StepY(staff, step);
                const std::vector<int> before = tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn);
                HoverAt(x, y);
                const bool previewed = frm.NotePreview && frm.NotePreview->Visible;
                const double previewAt = previewed ? HeadCentre(*frm.NotePreview) : 0;
                ClickAt(x, y);
                ++presses;
                std::string written = "nothing written";
                for (int i : tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn)) {
                    if (std::find(before.begin(), before.end(), i) != before.end()) continue;
                    const Note& n = frm.NoteSymbol(i);
                    // On the step pressed (a space note beyond the staff stands
                    // a little nearer it), where the preview showed it.
                    if (n.Tag.v().toInt() == segment && std::abs(HeadCentre(n) - y) < kHalfStep && previewed &&
                        previewAt == HeadCentre(n))
                        written.clear();
                    else
                        written = "written on segment " + n.Tag.v().toStdString() + " at " +
                                  std::to_string(HeadCentre(n)) + ", previewed " +
                                  (previewed ? "at " + std::to_string(previewAt) : std::string("nowhere"));
                }
                if (!written.empty())
                    astray.push_back(std::string(form.name) + ", answer staff " + std::to_string(a + 1) + ", step " +
                                     std::to_string(step) + " (y " + std::to_string(y) + "): " + written);
            }
        }
    }
    EXPECT_EQ(presses, 48);
    std::string all;
    for (const std::string& s : astray) all += "\n  " + s;
    EXPECT_TRUE(astray.empty()) << astray.size() << " of " << presses << " presses:" << all;
}

}  // namespace
}  // namespace answer_staff_reach_test
