// Lesson 72: a note pressed into a melody note's column and erased again
// leaves the melody note as it was given, its stem and flag too.
#include <gtest/gtest.h>

#include <algorithm>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/palette_tools.h"
#include "support/lesson_fixture.h"

namespace melody_column_test {

using namespace tq;
using tqtest::LoadedInUse;

// Opens lesson 72 from successive seeds, adds a quarter note under a melody note, erases it, and
// compares the melody note's stem and flag settings with copies taken beforehand. Lists of loaded
// notes from before and after the press identify the extra note.
class MelodyColumn : public tqtest::LessonTest {};

TEST_F(MelodyColumn, AMisPressedNoteErasedLeavesTheMelodyNoteAsGiven) {
    int tried = 0;
    for (unsigned seed = 1; seed <= 6 && tried < 4; ++seed) {
        Open(72, Mode::Practice, seed);
        for (int m = 1; m <= g.nMelodyNotes; ++m) {
            const Note& melody = frm.NoteSymbol(m);
            // Value 0 is a whole note, which has no stem to compare; of the rest, only notes with
            // stem direction 0 are tried.
            if (!melody.Visible || melody.rest || melody.Note == 0 || melody.StemDirection != 0) continue;
            SCOPED_TRACE(testing::Message() << "seed " << seed << " melody note " << m);
            // The reference follows the live note, so the given values must be copied before the
            // press.
            const int stem = melody.StemDirection, length = melody.StemLength;
            const bool flags = melody.HideFlags;
            const std::vector<int> before = LoadedInUse(frm.NoteSymbol, kNoteColumn);
            if (!KeyPressed(frm, PaletteId::Notes, "Quarter")) ClickPaletteButton(PaletteId::Notes, "Quarter");
            const QPointF head = melody.HeadRect().center();
            // A staff step is 75 units: a head centred at y 1000 is pressed at 1300, four steps
            // lower.
            ClickAt(head.x(), head.y() + 4 * 75);
            std::vector<int> added;
            for (int i : LoadedInUse(frm.NoteSymbol, kNoteColumn))
                if (std::find(before.begin(), before.end(), i) == before.end()) added.push_back(i);
            if (added.size() != 1) continue;  // the press reached no column here
            ClickPaletteButton(PaletteId::Notes, "Eraser");
            const QPointF extra = frm.NoteSymbol(added[0]).HeadRect().center();
            ClickAt(extra.x(), extra.y());
            ClickPaletteButton(PaletteId::Notes, "Eraser");
            ASSERT_EQ(LoadedInUse(frm.NoteSymbol, kNoteColumn), before) << "the extra note erased";
            EXPECT_EQ(melody.StemDirection.v(), stem);
            EXPECT_EQ(melody.StemLength.v(), length);
            EXPECT_EQ(melody.HideFlags.v(), flags);
            ++tried;
            break;
        }
    }
    // Skipped notes check nothing, so without this the test could pass having tried none; each
    // seed adds at most one.
    EXPECT_GE(tried, 2);
}

}  // namespace melody_column_test
