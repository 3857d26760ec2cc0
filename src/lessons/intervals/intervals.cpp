// The rows of the intervals lessons, 37-52.
#include "lessons/lessons.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void RegisterIntervalsLessons(LessonDispatch& lessons) {
    // Interval tiles on the answer lines: the eraser takes their quality
    // first.
    const CanvasRules intervalTiles{
        .letterTiles = {.eraseColumn = 1, .lines = &frmTonquill::LineBase, .drag = true},
        .intervalTiles = true,
    };
    lessons.Register({37, 39, 40, 41, 43, 46, 47, 48, 52}, {.canvas = intervalTiles});
    // 44 also asks for the clef of the inversion.
    CanvasRules withClef = intervalTiles;
    withClef.clefs = ClefDrag::All;
    lessons.Register(44, {.canvas = withClef});
    // 49: a click on a column label (lblMusic 4-6) picks the column the
    // palettes fill next.
    lessons.Register(49, {.canvas = {.musicChoice = {.first = 4, .last = 6}}});
}

}  // namespace tq
