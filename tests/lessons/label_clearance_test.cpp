// Item labels and captions keep two white pixels from every note a press can
// write: over each label that stands over or under a staff, the note a press
// writes nearest it (pressed across the label, from the third leger line out
// to where the press writes nothing more) is written by the real press, and
// the white between its ink (head and leger lines) and the label's is
// measured, each drawn as it draws itself at 1x. White is white: the faint
// edge of a head or a glyph counts as ink, as it shows on the screen. The
// first and the last exercise of each lesson (the treble and the bass
// staff, the words of either half); every exercise under
// TONQUILL_SMOKE_SEEDS.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/triads/triad_writer.h"
#include "palettes/palette_tools.h"
#include "platform/basic_controls.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"

namespace label_clearance_test {

using namespace tq;

namespace {

constexpr double kPixel = 15;
constexpr int kLeastWhite = 2;
// Presses from this step outward: the third leger line above, below.
constexpr int kThirdLegerLineAbove = 14;
constexpr int kThirdLegerLineBelow = -6;
// How far past the space beyond the third leger line the press goes: past
// the step beyond it, where the staff takes no press.
constexpr int kPixelsPast = 10;

// The chord lessons and the dominant sevenths, whose sentences, captions,
// headings and item letters stand over and under the staves the student
// writes on.
const int kLessons[] = {53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 73, 74, 75, 76, 77, 78};

bool Shown(const Control& c) { return c.Visible && !c.isHidden(); }

struct LabelClearance : tqtest::TriadLessonTest {
    std::vector<Label*> Labels() {
        std::vector<Label*> found;
        for (QObject* o : frm.fraLesson0->children())
            if (auto* l = dynamic_cast<Label*>(o); l && Shown(*l) && !l->Caption.v().trimmed().isEmpty())
                found.push_back(l);
        return found;
    }

    // Opens the lesson at the exercise, presses across each label and
    // adds a fault for each label a written note comes nearer than two white
    // pixels. Returns the notes measured.
    int MeasureExercise(int lesson, int counter, std::vector<std::string>& faults) {
        OpenAt(lesson, counter, Mode::Practice);
        const char* value = nullptr;
        for (const char* v : {"Whole", "Quarter", "Half"})
            if (!value && StudentCanChoose(PaletteId::Notes, v)) value = v;
        if (!value) return 0;
        if (!KeyPressed(frm, PaletteId::Notes, value)) ClickPaletteButton(PaletteId::Notes, value);
        int measured = 0;
        for (Label* label : Labels()) {
            int least = 4;
            std::string where;
            for (int s = 1; s <= frm.StaffLines.UBound(); ++s) {
                if (!frm.StaffLines.IsLoaded(s) || !Shown(frm.StaffLines(s))) continue;
                const Staff& staff = frm.StaffLines(s);
                const double left = std::max<double>(label->Left, staff.Left);
                const double right = std::min<double>(label->Left + label->Width, staff.Left + staff.Width);
                if (left >= right) continue;
                // Over the staff's middle line, or under it; only a label
                // within a few steps of the outermost notes.
                const bool above = label->Top + label->Height / 2 < tqtest::StepY(staff, 4);
                const int from = above ? kThirdLegerLineAbove : kThirdLegerLineBelow;
                const double out = above ? -1 : 1;
                const double reach = tqtest::StepY(staff, from) + out * (3 * 75 + kPixelsPast * kPixel);
                if (above ? label->Top + label->Height < reach - 600 : label->Top > reach + 600) continue;
                for (const double x : {left + kPixel, (left + right) / 2, right - kPixel})
                    for (int k = 0; k * kPixel <= 2 * 75 + kPixelsPast * kPixel; ++k) {
                        const double y = tqtest::StepY(staff, from) + out * k * kPixel;
                        const std::vector<int> before = tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn);
                        ClickAt(x, y);
                        for (int i : tqtest::LoadedInUse(frm.NoteSymbol, kNoteColumn)) {
                            if (std::find(before.begin(), before.end(), i) != before.end()) continue;
                            ++measured;
                            const int white =
                                tqtest::WhitePixelsBetweenWhole(frm.NoteSymbol(i), *label, tqtest::kAnyInk);
                            if (white < least) {
                                least = white;
                                where = "a note on staff " + frm.NoteSymbol(i).Tag.v().toStdString() +
                                        " pressed at (" + std::to_string(static_cast<int>(x)) + ", " +
                                        std::to_string(static_cast<int>(y)) + ")";
                            }
                            frm.NoteSymbol.Unload(i);
                            g.SymbolInUse(i, kNoteColumn) = false;
                        }
                    }
            }
            if (least < kLeastWhite)
                faults.push_back("lesson " + std::to_string(lesson) + " exercise " + std::to_string(counter - 1) + " " +
                                 label->objectName().toStdString() + " \"" + label->Caption.v().left(24).toStdString() +
                                 "\": " + std::to_string(least) + " white pixels from " + where);
        }
        return measured;
    }
};

TEST_F(LabelClearance, EveryNoteAPressWritesKeepsTwoWhitePixelsFromTheLabels) {
    const bool everyExercise = !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    int measured = 0;
    std::vector<std::string> faults;
    for (const int lesson : kLessons) {
        const int last = Lessons()[lesson].rules.finalCounter - 1;
        for (int counter = 2; counter <= last; counter += everyExercise ? 1 : std::max(1, last - 2))
            measured += MeasureExercise(lesson, counter, faults);
    }
    EXPECT_GT(measured, 1000);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " labels:" << all;
}

}  // namespace
}  // namespace label_clearance_test
