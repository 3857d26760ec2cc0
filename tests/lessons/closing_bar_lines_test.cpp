// A staff's lines end at its closing bar line, and every bar line spans its
// staff from the top line to the bottom line: each lesson is opened at its
// first exercise as a 1024 x 768 and a 1366 x 768 screen lay the window out,
// and the frame as drawn is read at each bar line that stands on a staff.
// On the pixel rows of the five lines, the lines reach the closing bar line
// with no white column before it and stop at its right edge; down each
// column of every bar line, the rows from the top line to the bottom line
// are all ink.
#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/screen.h"
#include "platform/twips.h"
#include "support/lesson_fixture.h"
#include "symbols/bar_line.h"
#include "symbols/staff.h"

namespace tqtest {
namespace closing_bar_lines_test {

namespace {

using namespace tq;

// A pixel of a line as drawn: its darkest channel at most this (black, or a
// staff or bar line drawn red or blue). A column half covered is lighter.
constexpr int kInk = 100;
// A bar line within this many pixels of the end of its staff's lines (either
// side) closes them.
constexpr int kClosingReach = 24;

using Param = std::tuple<int, QSize>;

// The lines of a staff, or of staves laid side by side on the same rows,
// joined into one run: its pixel rows and its ends in frame twips.
struct LinesRun {
    std::vector<int> rows;
    double from, to;
};

QPoint FrameOrigin(const QWidget& w, const QWidget& frame) {
    return w.parentWidget()->mapTo(&frame, QPoint(0, 0));
}

class ClosingBarLines : public LessonTest, public testing::WithParamInterface<Param> {
protected:
    void SetUp() override { SetAvailableScreen(QRect(QPoint(), std::get<1>(GetParam()))); }
    void TearDown() override { SetAvailableScreen(QRect()); }

    std::vector<LinesRun> Runs() {
        std::map<std::vector<int>, std::vector<LinesRun>> byRows;
        for (QWidget* w : frm.fraLesson0->findChildren<QWidget*>()) {
            auto* s = dynamic_cast<Staff*>(w);
            if (!s || !s->Visible || !s->isVisibleTo(frm.fraLesson0) || s->LineCount < 2) continue;
            const QPoint origin = FrameOrigin(*s, *frm.fraLesson0);
            const double left = PixelsToTwips(origin.x()) + s->Left;
            const double top = PixelsToTwips(origin.y()) + s->Top;
            const double from = left + PixelsToTwips(s->LineLeft);
            const double to = left + std::min<double>(s->Width, PixelsToTwips(s->LineLeft + s->LineWidth));
            if (to <= from) continue;
            std::vector<int> rows;
            for (int k = 0; k < s->LineCount; ++k)
                rows.push_back(static_cast<int>(
                    std::floor((top + PixelsToTwips(s->LineTop + k * s->LineSpace)) / kTwipsPerPixel)));
            byRows[rows].push_back({rows, from, to});
        }
        std::vector<LinesRun> runs;
        for (auto& [rows, pieces] : byRows) {
            std::sort(pieces.begin(), pieces.end(),
                      [](const LinesRun& a, const LinesRun& b) { return a.from < b.from; });
            std::vector<LinesRun> joined;
            for (const LinesRun& r : pieces)
                if (!joined.empty() && r.from < joined.back().to + kTwipsPerPixel)
                    joined.back().to = std::max(joined.back().to, r.to);
                else
                    joined.push_back(r);
            runs.insert(runs.end(), joined.begin(), joined.end());
        }
        return runs;
    }

    // The ink of every shown bar line, in frame twips, one rectangle a span.
    std::vector<std::pair<std::string, QRectF>> BarInk() {
        std::vector<std::pair<std::string, QRectF>> ink;
        for (QWidget* w : frm.fraLesson0->findChildren<QWidget*>()) {
            auto* b = dynamic_cast<BarLine*>(w);
            if (!b || !b->Visible || !b->isVisibleTo(frm.fraLesson0)) continue;
            const QPoint origin = FrameOrigin(*b, *frm.fraLesson0);
            for (const QRectF& r : b->InkRects())
                ink.push_back({b->objectName().toStdString(),
                               r.translated(PixelsToTwips(origin.x()), PixelsToTwips(origin.y()))});
        }
        return ink;
    }

    int closed_ = 0;  // the staves the last Faults found closed

    // What the frame shows against the staves' lines and bar lines.
    std::string Faults(int lesson) {
        const QImage shot = FrameShot();
        const auto ink = [&shot](int x, int y) {
            if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) return false;
            const QColor p = shot.pixelColor(x, y);
            return std::min({p.red(), p.green(), p.blue()}) <= kInk;
        };
        const std::vector<LinesRun> runs = Runs();
        const auto bars = BarInk();
        std::vector<std::string> faults;
        int closed = 0;
        for (const LinesRun& run : runs) {
            const int top = run.rows.front(), bottom = run.rows.back();
            // A row of the first space, where no line runs.
            const int space = (run.rows[0] + run.rows[1] + 1) / 2;
            const int runEnd = static_cast<int>(std::lround(run.to / kTwipsPerPixel));  // first column past the lines
            int closingLeft = -1, closingRight = -1;
            std::string closingName;
            for (const auto& [name, r] : bars) {
                if (r.bottom() <= PixelsToTwips(top) || r.top() >= PixelsToTwips(bottom + 1)) continue;
                if (r.right() < run.from || r.left() > run.to + PixelsToTwips(kClosingReach)) continue;
                // Its columns as drawn, read along the first space.
                const int x1 = static_cast<int>(std::floor(r.left() / kTwipsPerPixel)) - 2;
                const int x2 = static_cast<int>(std::ceil(r.right() / kTwipsPerPixel)) + 2;
                std::vector<int> columns;
                for (int x = x1; x <= x2; ++x)
                    if (ink(x, space)) columns.push_back(x);
                const std::string where = "lesson " + std::to_string(lesson) + " " + name + " at column " +
                                          std::to_string(x1 + 2) + ", staff rows " + std::to_string(top) + ".." +
                                          std::to_string(bottom);
                if (columns.empty()) {
                    faults.push_back(where + ": no ink in the staff's first space");
                    continue;
                }
                for (int x : columns)
                    for (int y = top; y <= bottom; ++y)
                        if (!ink(x, y)) {
                            faults.push_back(where + ": column " + std::to_string(x) + " has no ink on row " +
                                             std::to_string(y));
                            break;
                        }
                if (std::abs(columns.back() + 1 - runEnd) <= kClosingReach && columns.back() > closingRight) {
                    closingLeft = columns.front();
                    closingRight = columns.back();
                    closingName = where;
                }
            }
            if (closingRight < 0) continue;
            ++closed;
            for (int y : run.rows) {
                int last = closingRight;
                while (ink(last + 1, y))
                    ++last;
                if (last != closingRight)
                    faults.push_back(closingName + ": the line on row " + std::to_string(y) + " runs " +
                                     std::to_string(last - closingRight) + " px past it");
                if (!ink(closingLeft - 1, y))
                    faults.push_back(closingName + ": the line on row " + std::to_string(y) +
                                     " leaves a white column before it");
            }
        }
        std::string all;
        for (const std::string& f : faults)
            all += "\n  " + f;
        closed_ = closed;
        return faults.empty() ? std::string() : std::to_string(faults.size()) + " faults:" + all;
    }
};

TEST_P(ClosingBarLines, StaffLinesEndAtTheClosingBarLineAndBarLinesSpanTheStaff) {
    const int lesson = std::get<0>(GetParam());
    Open(lesson, Mode::Practice);
    EXPECT_EQ(Faults(lesson), "");
}

// 80: the closing bar line the student writes, pressed past the last note.
using StudentsClosingBarLine = ClosingBarLines;

TEST_P(StudentsClosingBarLine, TheStaffLinesReachIt) {
    Open(80, Mode::Practice);
    const Staff& staff = frm.StaffLines(1);
    const int before = frm.Bar.UBound();
    ClickAt(staff.Left + staff.Width - 50, staff.Top + 900);
    ASSERT_EQ(frm.Bar.UBound(), before + 1) << "no bar line written";
    EXPECT_EQ(Faults(80), "");
    EXPECT_GT(closed_, 0) << "the bar line written closes no staff";
}

INSTANTIATE_TEST_SUITE_P(Lesson80, StudentsClosingBarLine,
                         testing::Values(Param{80, QSize(1024, 768)}, Param{80, QSize(1366, 768)}),
                         [](const testing::TestParamInfo<Param>& info) {
                             return "At" + std::to_string(std::get<1>(info.param).width());
                         });

std::vector<Param> Params() {
    std::vector<Param> params;
    for (int lesson = 1; lesson <= 98; ++lesson)
        for (QSize screen : {QSize(1024, 768), QSize(1366, 768)})
            params.push_back({lesson, screen});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Lessons, ClosingBarLines, testing::ValuesIn(Params()),
                         [](const testing::TestParamInfo<Param>& info) {
                             const QSize s = std::get<1>(info.param);
                             return "Lesson" + std::to_string(std::get<0>(info.param)) + "At" +
                                    std::to_string(s.width());
                         });

}  // namespace

}  // namespace closing_bar_lines_test
}  // namespace tqtest
