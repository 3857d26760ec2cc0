// Labels as the lesson frame draws them.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "common/values.h"
#include "platform/basic_controls.h"
#include "platform/colors.h"

namespace label_test {

using namespace tq;

// An auto-sized label is as wide as its caption on one line: all of its
// words are drawn there, none wrapped below it out of sight, whatever the
// rounding of the font's widths.
TEST(Label, AnAutoSizedLabelDrawsItsLastWordOnItsLine) {
    for (const char* caption : {", second inversion.", "triad of", "a) the Leading-tone triad of"}) {
        SCOPED_TRACE(caption);
        Label label;
        label.FontName = "Times New Roman";
        label.FontSize = 12;
        label.FontBold = true;
        label.BackStyle = 0;
        label.AutoSize = true;
        label.Caption = caption;
        ASSERT_TRUE(label.WordWrap);
        QImage img(label.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        label.render(&img);
        // Ink in the last fifth of the label: its last word is there.
        int inkRight = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = img.width() * 4 / 5; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) ++inkRight;
        EXPECT_GT(inkRight, 0);
    }
}

// A bordered box or tile keeps its caption's ink two white pixels inside
// its border on either side, whatever its alignment, and a tile one line
// high draws a caption that would not fit there smaller, on its one line,
// rather than cut at the border or wrapped out of sight: the score bar's
// boxes at their widest values, and the key-relation tiles with each of
// their captions.
TEST(Label, ABorderedCaptionKeepsTwoWhitePixelsInsideTheBorder) {
    struct Case {
        const char* caption;
        const char* font;
        double points, width, height;
        int alignment;
        OleColor back;
    };
    const OleColor white = RGB(255, 255, 255), cyan = RGB(192, 255, 255);
    const Case cases[] = {
        {"100%", "MS Sans Serif", 12, 900, 390, vbRightJustify, white},
        {"0%", "MS Sans Serif", 12, 900, 390, vbRightJustify, white},
        {"00:00:00", "MS Sans Serif", 12, 1215, 390, vbLeftJustify, white},
        {"10", "MS Sans Serif", 12, 900, 390, vbCenter, white},
        {"Relative Major", "Times New Roman", 9.75, 2445, 285, vbCenter, cyan},
        {"Enharmonic Minor", "Times New Roman", 9.75, 2445, 285, vbCenter, cyan},
        {"Enharmonic of Relative Major", "Times New Roman", 9.75, 2445, 285, vbCenter, cyan},
        {"Enharmonic of Relative Minor", "Times New Roman", 9.75, 2445, 285, vbCenter, cyan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Label label;
        label.Width = c.width;
        label.Height = c.height;
        label.FontName = c.font;
        label.FontSize = c.points;
        label.FontBold = c.points == 12;
        label.BorderStyle = 1;
        label.BackColor = c.back;
        label.Alignment = c.alignment;
        label.Caption = c.caption;
        QImage img(label.size(), QImage::Format_RGB32);
        label.render(&img);
        const QColor back = ToQColor(c.back);
        const auto ink = [&](int x, int y) {
            const QColor p = img.pixelColor(x, y);
            return std::max({std::abs(p.red() - back.red()), std::abs(p.green() - back.green()),
                             std::abs(p.blue() - back.blue())}) > 25;
        };
        // Inside the one-pixel border, row by row: white from the border to
        // the first ink and from the last ink to the border.
        int leastWhite = img.width(), inkPixels = 0;
        for (int y = 1; y < img.height() - 1; ++y) {
            int first = -1, last = -1;
            for (int x = 1; x < img.width() - 1; ++x) {
                if (!ink(x, y)) continue;
                if (first < 0) first = x;
                last = x;
                ++inkPixels;
            }
            if (first < 0) continue;
            leastWhite = std::min({leastWhite, first - 1, img.width() - 2 - last});
        }
        EXPECT_GT(inkPixels, 0);
        EXPECT_GE(leastWhite, 2);
        // The whole caption on the one line the tile shows.
        EXPECT_LE(QFontMetrics(label.CaptionFont()).horizontalAdvance(c.caption), label.CaptionRect().width());
    }
}

}  // namespace label_test
