// The rows of the dominant-seventh lessons, 73-78. Every lesson of the family
// opens with its chord group's template layout.
#include "layout/chords_layout.h"
#include "lessons/lessons.h"
#include "shell/frm_tonquill.h"
#include "shell/lesson_dispatch.h"

namespace tq {

void RegisterSeventhsLessons(LessonDispatch& lessons) {
    constexpr auto layout = SetupChordTemplates;
    lessons.Register({73, 75, 77}, {.layout = layout});
    // 74, 78: position tiles on the third lines; the row labels "Root:" and
    // "key:" pick the row the palettes fill next.
    lessons.Register({74, 78},
                     {.layout = layout,
                      .canvas = {.musicTiles = {.eraseColumn = 3, .lines = &frmTonquill::lnThird, .drag = true},
                                 .rowLabelChoice = true}});
    // 76: with two keys asked, a click on a key label (lblAs 5, 6) picks the
    // key the palettes fill next.
    lessons.Register(76, {.layout = layout, .canvas = {.asChoice = {.first = 5}}});
}

}  // namespace tq
