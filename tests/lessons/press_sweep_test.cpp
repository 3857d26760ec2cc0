// No press ends the tutor, and no press leaves a written note the Eraser
// cannot take.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "support/lesson_fixture.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace press_sweep_test {

using namespace tq;

using PressSweepLessons = tqtest::LessonTest;

// The Eraser pressed on the middle of a whole note's hollow head, where
// another item behind the note draws within reach of the pointer (a degree
// name's tile under a low note, the bar line a copy's note was pressed on),
// gave the press to that item, which did nothing with it: the note could not
// be erased by its head at all.
TEST_F(PressSweepLessons, TheEraserOnAHollowHeadTakesTheNote) {
    // A whole note pressed where the staff's lines start.
    struct Case {
        int lesson;
        int staff;
        int step;
    };
    const Case cases[] = {
        {14, 1, -7},  // on the third leger line below, over the degree name
        {90, 8, 0},   // on the bar line before the copy's second bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson);
        Open(c.lesson, Mode::Practice);
        const Staff& staff = frm.StaffLines(c.staff);
        ClickPaletteButton(PaletteId::Notes, "Whole");
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        ClickAt(staff.Left + kTwipsPerPixel * staff.LineLeft, tqtest::StepY(staff, c.step));
        std::vector<int> added;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (std::ranges::find(before, i) == before.end()) added.push_back(i);
        ASSERT_EQ(added.size(), 1u);
        Note& n = frm.NoteSymbol(added[0]);
        const QPointF head = n.HeadRect().center();
        const Control* behind = ControlDrawnAt(n, head.x() - n.Left, head.y() - n.Top, 2);
        ASSERT_TRUE(behind && behind != &n) << "no other item draws by the head's middle";
        ClickPaletteButton(PaletteId::Notes, "Eraser");
        ClickAt(head.x(), head.y());
        EXPECT_FALSE(g.SymbolInUse(added[0], kNoteColumn) || frm.NoteSymbol.IsLoaded(added[0]))
            << "the note stays; the press went to " << behind->objectName().toStdString();
    }
}

}  // namespace press_sweep_test
