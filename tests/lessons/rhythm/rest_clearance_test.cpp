// Lessons 82, 84 and 89 as they are drawn in the main window maximized on
// the screens students use (1024 x 768, 1366 x 768, 1920 x 1080): ink
// measured against ink and against the lesson frame's edges.
#include <QRect>
#include <QRectF>
#include <QSize>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "lessons/rhythm/textbook_rhythm.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "shell/window_layout.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"

namespace rest_clearance_test {

using namespace tq;
namespace tb = tqtest::textbook;

namespace {

constexpr double kPixel = 15;

// Whole pixels from the frame's left edge to the ink's first pixel.
int PixelsFromTheLeftEdge(const QRectF& ink) { return static_cast<int>(std::floor(ink.left() / kPixel + 1e-9)); }

class RestClearance : public tqtest::LessonTest, public testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        const QRect screen(QPoint(), GetParam());
        SetAvailableScreen(screen);
        ShowMainWindow(frm);
        frm.setGeometry(screen.marginsRemoved(FrameMarginsOf(frm)));
    }
    void TearDown() override { SetAvailableScreen(QRect()); }

    // Exercises of `lesson` from seed 1 on, `each` of every metre it draws,
    // each handed to `look` with its time signature.
    template <class F>
    void EveryMetre(int lesson, int each, F look) {
        Open(lesson, Mode::Practice);
        const size_t metres = lesson == 82 ? 6 : 13;
        std::map<tb::Figures, int> seen;
        const auto done = [&] {
            return seen.size() == metres &&
                   std::all_of(seen.begin(), seen.end(), [&](const auto& m) { return m.second >= each; });
        };
        for (std::uint32_t seed = 1; seed < 400 && !done(); ++seed) {
            Randomize(seed);
            Lessons()[lesson].generate(frm);
            const tb::Figures f = tb::FiguresOf(frm.tmMeter(1));
            if (seen[f]++ >= each) continue;
            SCOPED_TRACE("lesson " + std::to_string(lesson) + " " + tb::Name(f).toStdString() + " seed " +
                         std::to_string(seed));
            look(f);
        }
        EXPECT_TRUE(done()) << "lesson " << lesson << " drew " << seen.size() << " metres";
    }
};

}  // namespace

// The staff's lines run to the last bar line, whatever room the brackets
// took, and every bracket stands over them; each time signature (the wide
// "12" and "16" too) is drawn whole in its box, two white pixels or more
// from the frame's left edge; nothing reaches within two pixels of the
// frame's right edge.
TEST_P(RestClearance, TheStaffReachesItsLastBarLineAndEveryTimeSignatureStandsWhole) {
    for (int lesson : {82, 84})
        EveryMetre(lesson, 2, [&](const tb::Figures&) {
            Staff& staff = frm.StaffLines(1);
            const QRectF lines = tqtest::PaintedInk(staff);
            QRectF last;
            for (const QRectF& r : frm.Bar(frm.Bar.UBound()).InkRects()) last |= r;
            EXPECT_GE(lines.right(), std::floor(last.left() / kPixel) * kPixel + kPixel) << "the lines stop short";
            EXPECT_LE(lines.right(), std::ceil(last.right() / kPixel) * kPixel) << "the lines run past the bar line";
            for (int k = 1; k <= frm.LineBase.UBound(); ++k) {
                const QRectF bracket = tqtest::PaintedInk(frm.LineBase(k));
                EXPECT_GE(bracket.left(), lines.left()) << "bracket line " << k;
                EXPECT_LE(bracket.right(), lines.right()) << "bracket line " << k << " past the staff";
            }
            Metre& metre = frm.tmMeter(1);
            EXPECT_TRUE(tqtest::InsideItsBox(metre, metre.InkRect())) << "the time signature cut by its box";
            EXPECT_GE(PixelsFromTheLeftEdge(metre.InkRect()), 2);
            EXPECT_LE(lines.right() + 2 * kPixel, frm.fraLesson0->Width.v());
        });
    Open(89, Mode::Practice);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Randomize(seed);
        Lessons()[89].generate(frm);
        for (int k = 1; k <= 4; ++k) {
            Metre& metre = frm.tmMeter(k);
            EXPECT_TRUE(tqtest::InsideItsBox(metre, metre.InkRect()))
                << "lesson 89 seed " << seed << ": " << tb::Name(tb::FiguresOf(metre)).toStdString() << " cut";
            EXPECT_GE(PixelsFromTheLeftEdge(metre.InkRect()), 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RestClearance,
                         testing::Values(QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace rest_clearance_test
