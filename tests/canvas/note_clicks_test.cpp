// The student's hand on notes: notes written, sharpened and dragged with real
// mouse events in a lesson that lays out its own staves.
#include "canvas/symbols_in_use.h"
#include "palettes/palette_tools.h"
#include "support/lesson_fixture.h"

using namespace tq;

namespace {

using P = PaletteId;

class NoteClicks : public tqtest::LessonTest {
protected:
    // Lesson `lesson` with three staves at Left 600, 2000 twips apart from
    // Top 1000.
    void OpenStaves(int lesson) {
        UseTestLesson(
            lesson,
            [](frmTonquill& f) {
                for (int i = 1; i <= 3; ++i) {
                    Staff& s = f.StaffLines.Load(i);
                    s.Left = 600;
                    s.Top = 1000 + 2000.0 * (i - 1);
                    s.Width = 12000;
                    s.Height = 1860;
                    s.Visible = true;
                }
            },
            [](frmTonquill&) {});
        Open(lesson, Mode::Practice);
    }
    void Tool(P id, const char* key) {
        if (ShownPalette(id)) ClickButton(frm, id, key);
    }
    std::vector<tq::Note*> Notes(int staff) { return OnStaff(frm.NoteSymbol, kNoteColumn, QString::number(staff)); }
    static double HeadX(const tq::Note& n) { return 15.0 * n.NoteLeft + 95; }
};

TEST_F(NoteClicks, Lesson17SharpensANoteAndADraggedNoteTakesItsPlaceInTheRhythm) {
    OpenStaves(17);
    Staff& staff = frm.StaffLines(2);
    Tool(P::Notes, "Quarter");
    for (double x : {3000, 5000, 7000}) Click(staff, x, 600);
    std::vector<tq::Note*> notes = Notes(2);
    ASSERT_EQ(notes.size(), 3u);
    tq::Note& second = *notes[1];
    tq::Note& third = *notes[2];

    Tool(P::Accidentals, "Sharp");
    Click(second, HeadX(second), 720);
    EXPECT_EQ(second.AccidentalName, 1);
    EXPECT_EQ(second.Left, staff.Left + 1550 + 450) << "the release re-spaced the staff as it stood";

    // Dragged in front of the first note, the third becomes the first.
    Tool(P::Notes, "Quarter");
    Drag(third, staff.Left + 500, third.Top + 720, HeadX(third), 720);
    EXPECT_EQ(third.Left, staff.Left + 1550);
    EXPECT_EQ(third.RhythmicOffset, 2048);
    EXPECT_EQ(notes[0]->Left, staff.Left + 1550 + 450);
    EXPECT_EQ(second.RhythmicOffset, 3 * 2048);
    EXPECT_FALSE(g.fMouseIsDown);

    // The Eraser takes the sharp, then the note, and the later note closes up.
    Tool(P::Notes, "Eraser");
    Click(second, HeadX(second), 720);
    EXPECT_EQ(second.AccidentalName, 0);
    const double left = second.Left;
    Press(*notes[0], HeadX(*notes[0]), 720);  // the note is gone before the button comes up
    EXPECT_EQ(Notes(2).size(), 2u);
    EXPECT_EQ(second.Left, left - 450);
    EXPECT_EQ(second.RhythmicOffset, 2 * 2048);
}

}  // namespace
