// Staff lines run whole: a lesson lays a staff as several controls side by
// side (a clef segment, then one per bar), and where two of them meet
// between pixels no column of a line may show lighter than the line. Each
// lesson is opened at its first exercise and its staves drawn; every column
// of every line, where the lines of neighbouring controls join into one run,
// shows the line's ink.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/twips.h"
#include "support/lesson_fixture.h"
#include "symbols/staff.h"

namespace tqtest {
namespace staff_lines_test {

namespace {

using namespace tq;

// A pixel where a line runs, as drawn: a grey this light is the line broken
// (a column only partly covered, or uncovered). A staff drawn in a colour
// keeps a dark channel.
constexpr int kLightest = 40;
// Two staves whose lines end less than half a pixel apart are laid to meet:
// their lines read as one.
constexpr double kMeeting = kTwipsPerPixel / 2;

struct LineRun {
    double from, to;  // frame twips
};

class StaffLines : public LessonTest, public testing::WithParamInterface<int> {};

TEST_P(StaffLines, EveryLineRunsWholeAcrossTheControlsItIsLaidIn) {
    const int lesson = GetParam();
    Open(lesson, Mode::Practice);
    // The staves alone, each drawn where it stands over the others on a
    // white frame (what stands over a line is no part of it).
    QImage shot(frm.fraLesson0->size(), QImage::Format_RGB32);
    shot.fill(Qt::white);
    // The runs of line on each pixel row of the frame, the lines of
    // neighbouring staves that meet, overlap or nearly meet joined into one.
    std::map<int, std::vector<LineRun>> rows;
    for (QWidget* w : frm.fraLesson0->findChildren<QWidget*>()) {
        auto* s = dynamic_cast<Staff*>(w);
        if (!s || !s->Visible || !s->isVisibleTo(frm.fraLesson0)) continue;
        s->render(&shot, s->mapTo(frm.fraLesson0, QPoint(0, 0)), QRegion(), QWidget::RenderFlags());
        const QPoint origin = s->parentWidget()->mapTo(frm.fraLesson0, QPoint(0, 0));
        const double left = PixelsToTwips(origin.x()) + s->Left;
        const double top = PixelsToTwips(origin.y()) + s->Top;
        const double from = left + PixelsToTwips(s->LineLeft);
        const double to = left + s->LinesRight();
        if (to <= from) continue;
        for (int k = 0; k < s->LineCount; ++k) {
            const double y = top + PixelsToTwips(s->LineTop + k * s->LineSpace);
            rows[static_cast<int>(std::floor(y / kTwipsPerPixel))].push_back({from, to});
        }
    }
    if (rows.empty()) GTEST_SKIP() << "the lesson draws no staff";
    int broken = 0;
    std::string first;
    for (auto& [row, runs] : rows) {
        if (row < 0 || row >= shot.height()) continue;
        std::sort(runs.begin(), runs.end(), [](const LineRun& a, const LineRun& b) { return a.from < b.from; });
        std::vector<LineRun> joined;
        for (const LineRun& r : runs)
            if (!joined.empty() && r.from < joined.back().to + kMeeting)
                joined.back().to = std::max(joined.back().to, r.to);
            else
                joined.push_back(r);
        for (const LineRun& r : joined) {
            // The columns the run covers whole, however its ends round.
            const int x1 = static_cast<int>(std::ceil(r.from / kTwipsPerPixel));
            const int x2 = std::min(static_cast<int>(std::floor(r.to / kTwipsPerPixel)), shot.width());
            for (int x = std::max(0, x1); x < x2; ++x) {
                const QColor p = shot.pixelColor(x, row);
                if (std::min({p.red(), p.green(), p.blue()}) <= kLightest) continue;
                if (++broken == 1)
                    first = "(" + std::to_string(x) + ", " + std::to_string(row) + ") is " +
                            p.name().toStdString();
            }
        }
    }
    EXPECT_EQ(broken, 0) << "lesson " << lesson << ": " << broken << " columns of staff line not drawn, the first "
                         << first;
}

std::vector<int> EveryLesson() {
    std::vector<int> lessons;
    for (int l = 1; l <= 98; ++l) lessons.push_back(l);
    return lessons;
}

INSTANTIATE_TEST_SUITE_P(Lessons, StaffLines, testing::ValuesIn(EveryLesson()),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace

}  // namespace staff_lines_test
}  // namespace tqtest
