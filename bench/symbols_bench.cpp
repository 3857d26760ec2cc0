// Painting a full lesson frame (14460 x 8025 twips) with five staves and 200
// notes of every value, with accidentals, dots and leger lines; the frame
// must repaint well within one 60 Hz frame (16 ms).
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace {

// The scene is built once before the loop, so only the clearing and painting of the image are
// timed. The symbols are children of the frame and are destroyed with it.
void BM_PaintFrameWith200Notes(benchmark::State& state) {
    QWidget frame;
    frame.resize(14460 / 15, 8025 / 15);
    for (int row = 0; row < 5; ++row) {
        const double staffTop = 150 + 1560.0 * row;
        auto* s = new tq::Staff(&frame);
        s->Left = 60;
        s->Top = staffTop;
        s->Width = 14340;
        s->Height = 1500;
        s->LineWidth = 956;
        auto* c = new tq::Clef(&frame);
        c->Left = 120;
        c->Top = staffTop + 375 - 270;
        c->Width = 600;
        c->Height = 1400;
        for (int k = 0; k < 40; ++k) {
            // Steps run from -3 to 10, each 75 twips high, with 0 the staff's bottom line: k = 2
            // in row 0 gives 10 % 14 - 3 = 7.
            const int step = (k * 5 + row) % 14 - 3;
            auto* n = new tq::Note(&frame);
            n->Left = 700 + 340.0 * k;
            n->Top = staffTop + 255 - 75.0 * step;
            n->Width = 585;
            n->Height = 1500;
            n->Note = k % 8;
            n->StemDirection = step >= 4 ? 0 : -1;
            n->AccidentalName = k % 6 == 0 ? 1 + (k / 6) % 7 : 0;
            n->DotsNumberOf = k % 5 == 0 ? 1 : 0;
            // The staff covers steps 0 to 8, and only an even step beyond it adds a line: -1 and 9
            // need none, while -2, -3 and 10 need one.
            n->LegerLines = step < 0 ? (-step) / 2 : step >= 8 ? step / 2 - 4 : 0;
            n->LineNote = step % 2 == 0;
        }
    }
    QImage image(frame.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        // DrawChildren leaves out the window background, so without this fill each pass would
        // paint over the last.
        image.fill(Qt::white);
        frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintFrameWith200Notes)->Unit(benchmark::kMillisecond);

}  // namespace
