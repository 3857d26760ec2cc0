// The rows of the cadence lessons, 67-72.
#include "lessons/lessons.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void RegisterCadencesLessons(LessonDispatch& lessons) {
    // 67, 69: cadence-kind tiles on the answer lines; 69 also progression
    // tiles 300 twips into the third lines.
    const TileRule kinds{.eraseColumn = 3, .lines = &frmTonquill::LineBase, .drag = true};
    lessons.Register(67, {.canvas = {.asTiles = kinds}});
    lessons.Register(69, {.canvas = {.asTiles = kinds,
                                     .puncTiles = {.eraseColumn = 4, .lines = &frmTonquill::lnThird, .drag = true,
                                                   .offset = 300}}});
    // 72: the cadence tiles can be erased but not moved.
    lessons.Register(72, {.canvas = {.asTiles = {.eraseColumn = 3, .lines = &frmTonquill::LineBase}}});
}

}  // namespace tq
