// Lesson 95's staves of one voice: a given open score's beamed groups stem
// by the staff (and clef) they are drawn on, and on an open score the
// student writes out, Beam gives a group of mixed stems one direction.
#include <QStatusBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "palettes/beams.h"
#include "support/lesson_fixture.h"

namespace open_score_stems_test {

using namespace tq;

namespace {

constexpr int kSegmentsPerRow = 5;
constexpr int kBeamColumn95 = 6;

struct OpenScoreStemsTest : tqtest::LessonTest {
    void Skip() {
        PressStop();
        modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
        PressGo();
        modal().messages.clear();
    }
    std::vector<int> NotesOn(int segment) {
        std::vector<int> found;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i) && frm.NoteSymbol(i).Tag.v().toInt() == segment) found.push_back(i);
        return found;
    }
    std::vector<int> Beams() {
        std::vector<int> r;
        for (int b : InUseIndexes(frm.BeamFlag, kBeamColumn95))
            if (frm.BeamFlag.IsLoaded(b)) r.push_back(b);
        return r;
    }
};

// Every beamed group of a given open score (one voice to a staff, in
// treble, alto, tenor and bass clefs) stems away from its staff's middle
// line from the note furthest from it: the tenor's A3-G3 stem up, the beam
// above.
TEST_F(OpenScoreStemsTest, GivenOpenScoreGroupsStemByTheStaffTheyStandOn) {
    Open(95, Mode::Practice);
    std::set<int> clefsChecked;
    for (int e = 0; e < 60 && clefsChecked.size() < 3; ++e, Skip()) {
        if (frm.nGivenStaves != 4) continue;
        for (int b : Beams()) {
            const BeamMusic& beam = frm.BeamFlag(b);
            const int segment = beam.Tag.v().toInt();
            if (segment > 5 * frm.nGivenStaves) continue;
            std::vector<const Note*> group;
            for (int k = 1; k <= beam.Count(); ++k) group.push_back(NoteOfItem(frm.NoteSymbol, beam, k));
            ASSERT_EQ(std::count(group.begin(), group.end(), nullptr), 0);
            const int up = GroupStemDirection(group, frm.StaffLines(segment));
            const int row = (segment - 1) / kSegmentsPerRow;
            SCOPED_TRACE(testing::Message() << "exercise " << e << " row " << row << " clef "
                                            << frm.ClefSymbol(row + 1).Clef.v());
            for (const Note* n : group) EXPECT_EQ(n->StemDirection.v(), up);
            EXPECT_EQ(beam.Item(1).StemUp, up == -1);
            clefsChecked.insert(frm.ClefSymbol(row + 1).Clef.v());
        }
    }
    EXPECT_EQ(clefsChecked.size(), 3u) << "treble, C and bass clefs seen with beams";
}

// An open score written out from a short score (vocal score, modern vocal
// score, string quartet): on each of its four staves two eighths either
// side of the middle line, stemmed apart as written, join one beam with one
// stem direction, the one the note furthest from the middle line gives;
// three notes as well. No refusal: the staff holds one voice.
TEST_F(OpenScoreStemsTest, OnAnOpenScoreAnswerBeamGivesMixedStemsOneDirection) {
    Open(95, Mode::Practice);
    std::set<std::string> endings;
    for (int e = 0; e < 80 && endings.size() < 3; ++e, Skip()) {
        if (!(frm.nGivenStaves == 2 && frm.StaffLines.UBound() > 4 * kSegmentsPerRow)) continue;
        const std::string text = frm.InstructionText().toStdString();
        const std::string ending = text.substr(text.rfind("into ") + 5);
        if (!endings.insert(ending).second) continue;
        SCOPED_TRACE(ending);
        const std::vector<std::vector<int>> groups = {{6, 1}, {3, 7}, {2, 5, 3}, {1, 8, 7}};
        for (int row = 2; row <= 5; ++row) {
            const int segment = kSegmentsPerRow * row + 2;
            const Staff& staff = frm.StaffLines(segment);
            ClickPaletteButton(PaletteId::Notes, "Eighth");
            const std::vector<int>& steps = groups[static_cast<size_t>(row - 2)];
            for (size_t k = 0; k < steps.size(); ++k)
                ClickAt(staff.Left + 300 + 700 * static_cast<double>(k), tqtest::StepY(staff, steps[k]));
            const std::vector<int> notes = NotesOn(segment);
            ASSERT_EQ(notes.size(), steps.size()) << "row " << row;
            std::set<int> stems;
            for (int i : notes) stems.insert(frm.NoteSymbol(i).StemDirection.v());
            ASSERT_EQ(stems.size(), 2u) << "written with stems apart";
            std::vector<const Note*> group;
            for (int i : notes) group.push_back(&frm.NoteSymbol(i));
            const int up = GroupStemDirection(group, staff);
            const std::vector<int> beamsBefore = Beams();
            ClickPaletteButton(PaletteId::Misc, "Arrow");
            for (int i : notes) {
                const QRectF head = frm.NoteSymbol(i).HeadRect();
                ClickAt(head.center().x(), head.center().y());
            }
            ClickPaletteButton(PaletteId::Misc, "Beam");
            EXPECT_EQ(frm.statusBar()->currentMessage(), "") << "row " << row;
            EXPECT_TRUE(modal().messages.empty()) << "row " << row << " "
                                                  << (modal().messages.empty() ? std::string()
                                                                               : modal().messages[0].prompt.toStdString());
            modal().messages.clear();
            std::vector<int> made;
            for (int b : Beams())
                if (std::count(beamsBefore.begin(), beamsBefore.end(), b) == 0) made.push_back(b);
            ASSERT_EQ(made.size(), 1u) << "row " << row;
            const int b = made.front();
            EXPECT_EQ(frm.BeamFlag(b).Count(), static_cast<int>(notes.size()));
            for (int i : notes) {
                EXPECT_EQ(frm.NoteSymbol(i).StemDirection.v(), up) << "row " << row;
                EXPECT_TRUE(frm.NoteSymbol(i).HideFlags) << "row " << row;
            }
        }
    }
    EXPECT_EQ(endings.size(), 3u);
}

}  // namespace

}  // namespace open_score_stems_test
