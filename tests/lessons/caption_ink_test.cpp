// Every caption, sentence piece, item letter and key or degree name that a
// lesson shows draws its words whole: no descender ("g", "y", ")") is cut by
// the bottom of its widget, and no letter by its sides or top. Each lesson
// is opened and every one of its exercises laid out, for two seeds.
#include <QImage>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "lesson_table/lesson_catalogue.h"
#include "lesson_table/lesson_dispatch.h"
#include "platform/basic_controls.h"
#include "support/lesson_fixture.h"
#include "symbols/music_key.h"

namespace tqtest {
namespace caption_ink_test {

namespace {

using namespace tq;

constexpr unsigned kSeeds[] = {20261212u, 20261212u + 7919u};
// How far past its widget the ink is looked for, in pixels.
constexpr int kLook = 12;

bool Shown(const Control& c) { return c.Visible && !c.isHidden(); }

// The rows and columns of ink that the control would draw outside its
// widget: the widget is grown, drawn, and put back. A label keeps its width
// (its words would wrap otherwise) and grows downward only, where its
// words' descenders fall; a key name grows every way. Its own ground and
// border are not ink.
struct Cut {
    int below = 0, above = 0, left = 0, right = 0;
    bool Any() const { return below || above || left || right; }
};

Cut InkOutside(Control& c, const QColor& ground, bool label) {
    const QRect home = c.geometry();
    const QRect grown = label ? home.adjusted(0, 0, 0, kLook) : home.adjusted(-kLook, -kLook, kLook, kLook);
    c.setGeometry(grown);
    QImage img(grown.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    c.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    c.setGeometry(home);
    const auto ink = [&](int x, int y) {
        const QColor p = img.pixelColor(x, y);
        const auto far = [&](const QColor& from) {
            return std::max({std::abs(p.red() - from.red()), std::abs(p.green() - from.green()),
                             std::abs(p.blue() - from.blue())}) > 60;
        };
        return far(Qt::white) && far(ground);
    };
    const QRect inside = home.translated(-grown.topLeft());
    Cut cut;
    // A border is drawn on the grown widget's edge: its outer pixel is left out.
    for (int y = 0; y < img.height() - (label ? 1 : 0); ++y)
        for (int x = label ? 1 : 0; x < img.width() - (label ? 1 : 0); ++x) {
            if (inside.contains(x, y) || !ink(x, y)) continue;
            cut.below = std::max(cut.below, y - inside.bottom());
            cut.above = std::max(cut.above, inside.top() - y);
            cut.left = std::max(cut.left, inside.left() - x);
            cut.right = std::max(cut.right, x - inside.right());
        }
    return cut;
}

std::string Describe(const Control& c, const QString& text, const Cut& cut) {
    return c.objectName().toStdString() + " \"" + text.toStdString() + "\" cut " + std::to_string(cut.below) +
           " px below, " + std::to_string(cut.above) + " above, " + std::to_string(cut.left) + " left, " +
           std::to_string(cut.right) + " right";
}

class CaptionInk : public LessonTest, public testing::WithParamInterface<int> {};

TEST_P(CaptionInk, EveryShownTextDrawsWholeInsideItsWidget) {
    const int lesson = GetParam();
    ASSERT_TRUE(Lessons()[lesson].generate);
    int checked = 0;
    for (unsigned seed : kSeeds) {
        Open(lesson, Mode::Practice, seed);
        for (int counter = 1; counter <= LessonInfoOf(lesson).exercises; ++counter) {
            if (counter > 1) {
                PrepareGenerator(lesson, counter, seed);
                Lessons()[lesson].generate(frm);
            }
            for (QObject* child : frm.fraLesson0->children()) {
                const std::string where =
                    "seed " + std::to_string(seed) + " exercise " + std::to_string(counter) + ": ";
                if (auto* l = dynamic_cast<Label*>(child); l && Shown(*l) && !l->Caption.v().trimmed().isEmpty()) {
                    const Cut cut = InkOutside(*l, l->BackStyle == 1 ? ToQColor(l->BackColor) : QColor(Qt::white),
                                               true);
                    EXPECT_FALSE(cut.Any()) << where << Describe(*l, l->Caption, cut);
                    ++checked;
                } else if (auto* k = dynamic_cast<MusicKey*>(child); k && Shown(*k)) {
                    const Cut cut = InkOutside(*k, QColor(Qt::white), false);
                    EXPECT_FALSE(cut.Any()) << where << Describe(*k, k->DisplayText(), cut);
                    ++checked;
                }
            }
        }
    }
    if (checked == 0) GTEST_SKIP() << "the lesson shows no words of its own";
}

std::vector<int> EveryLesson() {
    std::vector<int> lessons;
    for (int l = 1; l <= 98; ++l) lessons.push_back(l);
    return lessons;
}

INSTANTIATE_TEST_SUITE_P(Lessons, CaptionInk, testing::ValuesIn(EveryLesson()),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace

}  // namespace caption_ink_test
}  // namespace tqtest
