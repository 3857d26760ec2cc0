// The grouping boxes laid out under the notes that may start a group.
#include "canvas/grouping_boxes.h"
#include "palettes/beam_fixture.h"

namespace grouping_boxes_test {

using namespace tq;

namespace {

// Each test builds notes and beams on four staves, runs the layout, then compares the boxes'
// places as exact Left and Top pairs.
class BoxLayout : public tqtest::BeamLesson {
protected:
    void SetUp() override { OpenWithStaves(88, 4); }
    // A beam in use in the column over the notes, as a beam command leaves it.
    void Beam(std::initializer_list<int> notes, int column = kBeamColumn) {
        const int b = FreeSymbolIndex(frm.BeamFlag, column);
        g.SymbolInUse(b, column) = true;
        BeamMusic& beam = frm.BeamFlag.Load(b);
        for (int i : notes) {
            // The first note's flag is hidden too, so hidden flags alone cannot tell a note that
            // takes a box from an inner one.
            N(i).HideFlags = true;
            beam.Add({1, 1, true, N(i).StemPosition()});
        }
        // The first note listed gives the beam its Tag and left end, so the list must not be empty
        // and starts with the leftmost note.
        beam.Tag = N(*notes.begin()).Tag.v();
        beam.Left = N(*notes.begin()).StemPosition();
    }
    std::vector<std::pair<double, double>> Boxes() {
        std::vector<std::pair<double, double>> r;
        // Element 0 is the template, so counting starts at 1.
        for (int k = 1; k <= frm.chkGroup.UBound(); ++k) {
            EXPECT_TRUE(frm.chkGroup(k).Visible);
            r.emplace_back(frm.chkGroup(k).Left, frm.chkGroup(k).Top);
        }
        return r;
    }
};

TEST_F(BoxLayout, OneBoxUnderEachNoteThatMayStartAGroupFromLeftToRight) {
    // Added first but standing furthest right: its box must still come last, which shows the order
    // goes by Left and not by index.
    const int late = AddNote(1, 6000, 4, 4);
    const int quarter = AddNote(1, 1500, 4, 2);
    const int a = AddNote(1, 2000, 4, 3);
    const int b = AddNote(1, 2450, 4, 3);
    const int c = AddNote(1, 2900, 4, 4);
    const int shortest = AddNote(1, 3500, 4, 7);
    const int other = AddNote(1, 4000, 4, 3);
    const int d = AddNote(1, 4450, 4, 3);
    Beam({a, b, c});
    Beam({other, d}, 6);
    // Leftover boxes with a gap between them; if box 9 survived, UBound would stay 9 instead of 3.
    frm.chkGroup.Load(1);
    frm.chkGroup.Load(9);
    AddCheckBoxesToNotes(frm, frm.NoteSymbol, 2);
    using Places = std::vector<std::pair<double, double>>;
    EXPECT_EQ(Boxes(), (Places{{N(a).Left + 2, 3070}, {N(shortest).Left + 2, 3070}, {N(late).Left + 2, 3070}}))
        << "no box for the quarter, the inner notes of a beam, or a beam of another column";
    EXPECT_EQ(frm.chkGroup.UBound(), 3) << "the earlier boxes are gone";
    // The quarter's flags were never hidden, so it is passed over for its value and not for a
    // beam.
    EXPECT_FALSE(N(quarter).HideFlags);

    // With column 6 the first note of that beam takes a box, of the other none.
    AddCheckBoxesToNotes(frm, frm.NoteSymbol, 0, 1, 6);
    const double top = frm.StaffLines(1).Top + 2650;
    EXPECT_EQ(Boxes(), (Places{{N(shortest).Left, top}, {N(other).Left, top}, {N(late).Left, top}}));
}

TEST_F(BoxLayout, AStaffAndTheStavesOfItsLineOnly) {
    AddNote(1, 2000, 4, 3);
    const int second = AddNote(2, 3000, 4, 3);
    const int fourth = AddNote(4, 4000, 4, 3);
    // Starting at staff 2 with a last argument of 2 takes in staves 2 and 4 but not 1.
    AddCheckBoxesToNotes(frm, frm.NoteSymbol, 0, 2, kBeamColumn, 2);
    using Places = std::vector<std::pair<double, double>>;
    const double top = frm.StaffLines(2).Top + 2650;
    // Both boxes stand at the height reckoned from staff 2, even the one for the note on staff 4.
    EXPECT_EQ(Boxes(), (Places{{N(second).Left, top}, {N(fourth).Left, top}}));
}

}  // namespace

}  // namespace grouping_boxes_test
