// The rows of the triads lessons, 53-66.
#include "layout/intervals_layout.h"
#include "lessons/lessons.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void RegisterTriadsLessons(LessonDispatch& lessons) {
    // 57, 59: kind tiles 300 twips into the answer lines, position tiles on
    // the third lines.
    lessons.Register({57, 59}, {.canvas = {
                                    .asTiles = {.eraseColumn = 3, .lines = &frmTonquill::LineBase, .drag = true,
                                                .offset = 300},
                                    .musicTiles = {.eraseColumn = 4, .lines = &frmTonquill::lnThird, .drag = true},
                                }});
    // 64: triad-kind tiles 300 twips into the answer lines.
    lessons.Register(64, {.canvas = {.puncTiles = {.eraseColumn = 3, .lines = &frmTonquill::LineBase, .drag = true,
                                                   .offset = 300}}});
    // 65: laid out as lesson 49; a click on a column label (lblMusic 4-6)
    // picks the column the palettes fill next.
    lessons.Register(65, {.layout = SetupIntervalsTemplates, .canvas = {.musicChoice = {.first = 4, .last = 6}}});
}

}  // namespace tq
