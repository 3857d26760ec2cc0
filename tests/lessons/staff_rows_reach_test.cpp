// Rows of staves that stand under one another, lesson 95's answer staves and
// lesson 63's rows of given notes: every staff takes a note pressed on its
// third leger line above or below, and the step past it, with the preview
// showing it there, wherever the row's given notes stand: a press between
// two rows is never written on the other one.
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "palettes/palette_tools.h"
#include "shell/frm_tonquill.h"
#include "symbols/clef.h"
#include "support/lesson_fixture.h"
#include "symbols/engraving.h"

namespace staff_rows_reach_test {

using namespace tq;

namespace {

constexpr int kSegmentsPerRow = 5;
constexpr double kHalfStep = 37.5;

// The exercise forms by what they ask for, and the rows of staves that take
// notes: the first row (after the given staves), how many, and each row's
// bars (segments 5 * row + 2 .. 5 * row + 5; the first opens the row with
// its clef).
struct Form {
    int lesson;
    const char* name;
    bool (*is)(const frmTonquill& f, const QString& instruction);
    int rows;
};
bool Treble(const frmTonquill& f) { return f.ClefSymbol.IsLoaded(1) && f.ClefSymbol(1).Clef == clefTreble; }
const Form kForms[] = {
    {95, "string quartet", [](const frmTonquill&, const QString& t) { return t.contains("string quartet"); }, 4},
    {95, "vocal score", [](const frmTonquill&, const QString& t) { return t.contains("into vocal score"); }, 4},
    {95, "open score to short score", [](const frmTonquill& f, const QString&) { return f.nGivenStaves == 4; }, 2},
    {95, "transposed short score", [](const frmTonquill&, const QString& t) { return t.contains("given key"); }, 2},
    // 63: triads above or below the given notes, in the treble or the bass
    // clef (the given notes stand high or low on the staff).
    {63, "treble, above", [](const frmTonquill& f, const QString& t) { return Treble(f) && t.contains("ABOVE"); }, 4},
    {63, "bass, above", [](const frmTonquill& f, const QString& t) { return !Treble(f) && t.contains("ABOVE"); }, 4},
    {63, "treble, below", [](const frmTonquill& f, const QString& t) { return Treble(f) && t.contains("BELOW"); }, 4},
    {63, "bass, below", [](const frmTonquill& f, const QString& t) { return !Treble(f) && t.contains("BELOW"); }, 4},
};

// The steps pressed, 0 the bottom line: the third leger line below and the
// space under it, the third leger line above and the space over it.
constexpr int kStepsPressed[] = {-7, -6, 14, 15};

double HeadCentre(const Note& n) { return n.Top + 15.0 * n.NoteTop + symbols::kHeadCentreY; }

struct StaffRowsReach : tqtest::LessonTest {
    QString Instruction() { return (*frm.lblLessonName)->toPlainText(); }
    bool OpenForm(const Form& form) {
        Open(form.lesson, Mode::Practice);
        for (int e = 0; e < 80 && !form.is(frm, Instruction()); ++e) {
            PressStop();
            modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
            PressGo();
        }
        return form.is(frm, Instruction());
    }
};

// Each staff row of each form, a note pressed in each bar on one of the
// outermost steps the staff reaches (63: over its given note, the row's
// first note there): the preview shows the note on that staff at that
// height, and the press writes it there.
TEST_F(StaffRowsReach, APressOnAStaffsThirdLegerLineIsWrittenOnThatStaff) {
    int presses = 0, expected = 0;
    std::vector<std::string> astray;
    for (const Form& form : kForms) {
        ASSERT_TRUE(OpenForm(form)) << form.lesson << " " << form.name;
        const char* value = form.lesson == 95 ? "Quarter" : "Whole";
        if (!KeyPressed(frm, PaletteId::Notes, value)) ClickPaletteButton(PaletteId::Notes, value);
        expected += 4 * form.rows;
        for (int a = 0; a < form.rows; ++a) {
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
                    astray.push_back(std::to_string(form.lesson) + " " + form.name + ", row " + std::to_string(a + 1) + ", step " +
                                     std::to_string(step) + " (y " + std::to_string(y) + "): " + written);
            }
        }
    }
    EXPECT_EQ(presses, expected);
    EXPECT_EQ(expected, 112);
    std::string all;
    for (const std::string& s : astray) all += "\n  " + s;
    EXPECT_TRUE(astray.empty()) << astray.size() << " of " << presses << " presses:" << all;
}

}  // namespace
}  // namespace staff_rows_reach_test
