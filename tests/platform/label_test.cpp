// Labels as the lesson frame draws them.
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/basic_controls.h"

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

}  // namespace label_test
