// Beam lines and tuplet numbers in the grouping lessons (lesson 83 as the
// student works it: boxes ticked under the notes, then the palette's Beam,
// Flag and Tuplet).
#include "canvas/grouping_boxes.h"
#include "palettes/beam_fixture.h"
#include "palettes/beams.h"
#include "palettes/tuplets.h"
#include "support/fakes.h"

namespace beam_lines_test {

using namespace tq;

namespace {

using Items = std::vector<std::pair<int, int>>;
// The codes rise by one each time a note is halved, so a quarter beamed once reads 3 and beamed
// again reads 4.
constexpr int kQuarter = 2;

class BeamLines : public tqtest::BeamLesson {
protected:
    void SetUp() override { OpenWithStaves(83, 3); }
    // Quarters on the staff, 500 twips apart from stem x `first`, each with
    // its box; returns the notes (box k is under the k-th note written).
    // Boxes find their notes by Left alone, so no two notes share a Left.
    std::vector<int> Quarters(int staff, int count, int first) {
        std::vector<int> notes;
        for (int k = 0; k < count; ++k) {
            notes.push_back(AddNote(staff, first + 500 * k, 4, kQuarter));
            // Boxes are numbered on from the last one loaded, so a second call continues the
            // count: after three notes and then two, the second group has boxes 4 and 5.
            AddBox(notes.back());
        }
        return notes;
    }
    std::vector<int> Codes(const std::vector<int>& notes) {
        std::vector<int> r;
        for (int i : notes) r.push_back(N(i).Note);
        return r;
    }
    std::vector<int> Ticks() {
        std::vector<int> r;
        for (int k = 1; k <= frm.chkGroup.UBound(); ++k)
            if (frm.chkGroup(k).Value == 1) r.push_back(k);
        return r;
    }
    // Clears the message it has checked, so that the next refusal in the same test is again the
    // only one. On a wrong count the ASSERT leaves this helper alone: the test runs on with the
    // messages still there.
    void ExpectMessage(const char* title, const char* text) {
        ASSERT_EQ(modal().messages.size(), 1u);
        EXPECT_EQ(modal().messages[0].title, title);
        EXPECT_EQ(modal().messages[0].prompt, text);
        EXPECT_EQ(IconOfStyle(modal().messages[0].style), vbCritical);
        modal().messages.clear();
    }
};

TEST_F(BeamLines, BeamHalvesTheTickedNotesUnderOneBeam) {
    const std::vector<int> three = Quarters(2, 3, 2000);
    const std::vector<int> two = Quarters(3, 2, 6000);
    Tick(4);
    Tick(5);
    ClickMisc("Beam");
    EXPECT_EQ(Codes(two), (std::vector<int>{3, 3}));
    BeamMusic* beam = OnlyBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->Top, 715);
    EXPECT_EQ(beam->Left, N(two[0]).StemPosition());
    EXPECT_EQ(Lines(*beam), (Items{{0, 1}, {1, 0}}));
    EXPECT_TRUE(beam->Item(2).StemUp);
    EXPECT_TRUE(N(two[1]).HideFlags);
    EXPECT_TRUE(Ticks().empty());
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(frm.chkGroup(k).Enabled) << "box " << k;
    EXPECT_EQ(MiscPressed(), std::vector<int>{14}) << "the Arrow is pressed";

    for (int k : {1, 2, 3}) Tick(k);
    ClickMisc("Beam");
    EXPECT_EQ(Codes(three), (std::vector<int>{3, 3, 3}));
    // Two beams are in use by now, so this one is looked up through its note. The index is kept to
    // show that the second Beam recounts this beam instead of loading another.
    const int first = FindBeamOfNote(frm.BeamFlag, N(three[0]));
    ASSERT_NE(first, 0);
    EXPECT_EQ(Lines(frm.BeamFlag(first)), (Items{{0, 1}, {1, 1}, {1, 0}}));
    for (int k : {1, 2, 3}) Tick(k);
    ClickMisc("Beam");
    EXPECT_EQ(Codes(three), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(Lines(frm.BeamFlag(first)), (Items{{0, 2}, {2, 2}, {2, 0}})) << "the same beam, recounted";
    EXPECT_EQ(InUse(frm.BeamFlag, kBeamColumn).size(), 2u);
}

TEST_F(BeamLines, RefusedSelectionsChangeNothing) {
    const std::vector<int> notes = Quarters(2, 3, 2000);
    // Box 2 is left out, so the ticked notes have an unticked one between them and are no run.
    Tick(1);
    Tick(3);
    ClickMisc("Beam");
    ExpectMessage("Wrong Order of Selection", "Invalid selection. Choose a group of notes in sequence.");
    EXPECT_EQ(Codes(notes), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 3})) << "the ticks stay";
    EXPECT_EQ(MiscPressed(), std::vector<int>{14});

    // The refusal left boxes 1 and 3 ticked. This click takes the tick off box 3, and the next
    // makes the selection 1 and 2.
    Tick(3);
    Tick(2);
    ClickMisc("Beam");  // notes 1 and 2 under one beam
    ASSERT_NE(FindBeamOfNote(frm.BeamFlag, N(notes[1])), 0);
    // The Beam that succeeded cleared its ticks, so these two start a new selection: note 2 under
    // the beam and note 3 outside it.
    Tick(2);
    Tick(3);
    ClickMisc("Flag");
    ExpectMessage("Wrong Selection", "Invalid selection. Choose a group of notes under the same beam.");
    EXPECT_EQ(Codes(notes), (std::vector<int>{3, 3, 2}));
    EXPECT_EQ(Ticks(), (std::vector<int>{2, 3}));

    // Neither button touches anything without a tick.
    Tick(2);
    Tick(3);
    // The disabled box serves as a marker. A command that goes through leaves the boxes enabled,
    // so finding this one still disabled shows that both buttons returned before reaching the
    // boxes.
    frm.chkGroup(3).Enabled = false;
    ClickMisc("Beam");
    ClickMisc("Flag");
    EXPECT_EQ(Codes(notes), (std::vector<int>{3, 3, 2}));
    EXPECT_FALSE(frm.chkGroup(3).Enabled) << "the boxes are not touched";
    EXPECT_TRUE(modal().messages.empty());
}

TEST_F(BeamLines, ALoneNoteTakesOrLosesOneLineAndStopsAtTheShortestValue) {
    const int quarter = Quarters(2, 1, 2000)[0];
    Tick(1);
    ClickMisc("Beam");
    EXPECT_EQ(N(quarter).Note, 3);
    // A single note gets its shorter value without a beam, so its own flag has to stay visible.
    EXPECT_FALSE(N(quarter).HideFlags);
    EXPECT_TRUE(InUse(frm.BeamFlag, kBeamColumn).empty());
    Tick(1);
    ClickMisc("Flag");
    EXPECT_EQ(N(quarter).Note, 2);
    Tick(1);
    ClickMisc("Flag");
    EXPECT_EQ(N(quarter).Note, 2) << "a quarter stays";

    // Boxes laid out under the eighths, as after a beam was removed.
    const int eighth = AddNote(3, 6000, 4, 3);
    // The boxes are laid out anew: the quarter's box is gone and box 1 now belongs to the eighth,
    // which is why the presses below tick box 1.
    AddCheckBoxesToNotes(frm, frm.NoteSymbol, 0);
    ASSERT_EQ(frm.chkGroup.UBound(), 1);
    // Four presses take the code from 3 to 7; the last two must leave it there.
    for (int press = 0; press < 6; ++press) {
        Tick(1);
        ClickMisc("Beam");
    }
    EXPECT_EQ(N(eighth).Note, 7) << "halving stops at the shortest value";
    EXPECT_GT(N(eighth).noteValue(), 0);
}

TEST_F(BeamLines, FlagDissolvesTheWholeBeamWithItsNumber) {
    const std::vector<int> notes = Quarters(2, 4, 2000);
    for (int k : {1, 2, 3, 4}) Tick(k);
    ClickMisc("Beam");
    // Part of a beam can be halved by itself: the inner notes go from 3 to 4, the outer ones stay
    // at 3, and all four remain under the one beam.
    Tick(2);
    Tick(3);
    ClickMisc("Beam");
    ASSERT_EQ(Codes(notes), (std::vector<int>{3, 4, 4, 3}));
    Tick(1);
    ASSERT_TRUE(ButtonEnabled(frm, PaletteId::Misc, 12)) << "a ticked beamed note asks for a tuplet";
    ClickMisc("Tuplet");
    ASSERT_EQ(Numbers().size(), 1u);
    // An eighth, two sixteenths and an eighth last as long as six sixteenths, a group that is
    // numbered 3.
    EXPECT_EQ(Numbers()[0].first, "3");
    // Two ticks inside the beam are enough for Flag to take all of it apart. The sixteenths go
    // straight back to quarters, from 4 to 2, and do not stop at eighths.
    Tick(2);
    Tick(3);
    ClickMisc("Flag");
    EXPECT_EQ(Codes(notes), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_TRUE(InUse(frm.BeamFlag, kBeamColumn).empty());
    // The beam is unloaded as well as marked free, so the array is back to element 0.
    EXPECT_EQ(frm.BeamFlag.UBound(), 0);
    EXPECT_TRUE(Numbers().empty());
    for (int i : notes) EXPECT_FALSE(N(i).HideFlags);
    EXPECT_TRUE(Ticks().empty());
}

TEST_F(BeamLines, TupletTogglesTheNumberOfTheTickedGroup) {
    const std::vector<int> notes = Quarters(2, 3, 2000);
    const int loose = Quarters(2, 1, 4000)[0];
    for (int k : {1, 2, 3}) Tick(k);
    ClickMisc("Beam");
    // One ticked note stands for its whole group. The second press below goes through another note
    // of the group and must find the same number to remove it.
    Tick(2);
    ClickMisc("Tuplet");
    using Shown = std::vector<std::pair<QString, double>>;
    // Over the middle stem (2500), up to whole 15 twips.
    EXPECT_EQ(Numbers(), (Shown{{"3", 2505}}));
    EXPECT_EQ(frm.lblAs(InUse(frm.lblAs, kTupletColumn)[0]).Top, 500);
    EXPECT_TRUE(Ticks().empty());
    EXPECT_TRUE(MiscPressed().empty());
    Tick(3);
    ClickMisc("Tuplet");
    EXPECT_TRUE(Numbers().empty());

    // A box under an unbeamed note: the ticks go, no number comes.
    Tick(4);
    // The command is called directly, so the check does not depend on whether the palette enables
    // Tuplet for an unbeamed note.
    AddTuplet(frm.StaffLines, frm.chkGroup, frm.BeamFlag, frm.NoteSymbol, frm.lblAs);
    EXPECT_TRUE(Ticks().empty());
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(N(loose).Note, 2);
}

TEST_F(BeamLines, WithEveryBeamIndexInUseTheNotesAreHalvedUnderNoBeam) {
    const std::vector<int> notes = Quarters(2, 2, 2000);
    // Marking the indexes is enough to leave no free one; no beams are loaded. Unlike Beam on
    // notes chosen with the Arrow, which refuses here, Beam on ticked boxes still halves the
    // notes.
    for (int i = 1; i <= kMaxSymbolIndex; ++i) g.SymbolInUse(i, kBeamColumn) = true;
    Tick(1);
    Tick(2);
    ClickMisc("Beam");
    EXPECT_EQ(Codes(notes), (std::vector<int>{3, 3}));
    for (int i : notes) EXPECT_FALSE(N(i).HideFlags) << "no beam: the flags show";
    EXPECT_EQ(frm.BeamFlag.UBound(), 0);
    EXPECT_TRUE(Ticks().empty());
    EXPECT_TRUE(modal().messages.empty());
}

TEST_F(BeamLines, ATickOverNoNoteSelectsNothing) {
    const std::vector<int> notes = Quarters(2, 2, 2000);
    // A box finds its note by an equal Left, so a shift of 30 twips leaves box 1 with no note.
    frm.chkGroup(1).Left += 30;
    Tick(1);
    ClickMisc("Beam");
    EXPECT_EQ(Codes(notes), (std::vector<int>{2, 2}));
    EXPECT_EQ(Ticks(), std::vector<int>{1});
    // Box 1 is still ticked but matches nothing, so note 2 counts as a lone note: it is halved and
    // gets no beam.
    Tick(2);
    ClickMisc("Beam");
    EXPECT_EQ(Codes(notes), (std::vector<int>{2, 3}));
    EXPECT_TRUE(InUse(frm.BeamFlag, kBeamColumn).empty()) << "one note: no beam";
    // Element 0 is no note on a staff, though AddNote reads its layout from it. A box that matches
    // no note must not change it instead.
    EXPECT_FALSE(frm.NoteSymbol(0).HideFlags);
}

}  // namespace

}  // namespace beam_lines_test
