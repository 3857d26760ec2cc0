// The rows of the dominant-seventh lessons, 73-78.
#include "lessons/lessons.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void RegisterSeventhsLessons(LessonDispatch& lessons) {
    // 74, 78: position tiles on the third lines; the row labels "Root:" and
    // "key:" pick the row the palettes fill next.
    lessons.Register({74, 78},
                     {.canvas = {.musicTiles = {.eraseColumn = 3, .lines = &frmTonquill::lnThird, .drag = true},
                                 .rowLabelChoice = true}});
    // 76: with two keys asked, a click on a key label (lblAs 5, 6) picks the
    // key the palettes fill next.
    lessons.Register(76, {.canvas = {.asChoice = {.first = 5}}});
}

}  // namespace tq
