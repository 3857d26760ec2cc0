// What the beam commands leave on the staff, as the student sees it: a group
// of mixed values beamed with its stems up and one with its stems down, each
// with its tuplet number.
#include <QImage>

#include "palettes/beam_fixture.h"
#include "palettes/beams.h"
#include "palettes/tuplets.h"
#include "support/golden.h"

namespace beams_golden_test {

using namespace tq;

namespace {

using BeamsPicture = tqtest::BeamLesson;

TEST_F(BeamsPicture, MixedValuesUnderTheirBeamsWithTupletNumbers) {
    OpenWithStaves(87, 1);
    struct Written {
        int stem;
        int step;
        int code;
        bool down;
    };
    const std::vector<std::vector<Written>> groups = {
        {{2000, 3, 3, false}, {2450, 5, 4, false}, {2900, 4, 4, false}, {3350, 6, 3, false}},
        {{4300, 7, 4, true}, {4750, 9, 5, true}, {5200, 8, 5, true}, {5650, 6, 3, true}},
    };
    for (const std::vector<Written>& group : groups) {
        std::vector<int> notes;
        for (const Written& w : group) notes.push_back(AddNote(1, w.stem, w.step, w.code, w.down));
        for (int i : notes) N(i).ForeColor = SelectColor;
        BeamIt(frm.StaffLines, frm.BeamFlag, frm.NoteSymbol);
        // Tuplet takes the beam that starts at the leftmost selected note.
        N(notes.front()).ForeColor = SelectColor;
        Tuplit(frm, frm.StaffLines, frm.BeamFlag, frm.NoteSymbol, frm.lblAs);
    }
    ASSERT_EQ(InUse(frm.BeamFlag, kBeamColumn).size(), 2u);
    ASSERT_EQ(Numbers().size(), 2u);
    EXPECT_EQ(Numbers()[0].first, "3");
    EXPECT_EQ(Numbers()[1].first, "4");
    const QRect area(1500 / 15, 300 / 15, 4800 / 15, 2100 / 15);
    QImage img(area.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(area), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "palettes/golden", "beams");
}

}  // namespace

}  // namespace beams_golden_test
