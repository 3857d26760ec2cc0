// Beam over chosen beamed groups and flagged notes together, the choice
// ending with another tool and with Stop, and where a partial beam points.
#include <QStatusBar>
#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>

#include "canvas/staff_geometry.h"
#include "palettes/beam_fixture.h"
#include "palettes/beams.h"

namespace beam_joins_test {

using namespace tq;

namespace {

constexpr int kEighth = 3;
constexpr int kSixteenth = 4;

class BeamJoins : public tqtest::BeamLesson {
protected:
    QString Status() { return frm.statusBar()->currentMessage(); }
    std::vector<int> BeamsInUse() { return InUse(frm.BeamFlag, kBeamColumn); }
    // Takes every note and beam away, for the next case on the same lesson.
    void ClearStaves() {
        for (int i : InUse(frm.NoteSymbol, kNoteColumn)) {
            frm.NoteSymbol.Unload(i);
            g.SymbolInUse(i, kNoteColumn) = false;
        }
        for (int b : BeamsInUse()) {
            frm.BeamFlag.Unload(b);
            g.SymbolInUse(b, kBeamColumn) = false;
        }
        frm.chkGroup.UnloadAll();
        frm.statusBar()->clearMessage();
        modal().messages.clear();
    }
    // The grouping lessons (83, 86) choose with boxes, and Beam there adds a
    // beam line to what is ticked: a whole beam keeps its one beam, and any
    // other mix of beams and flagged notes is refused with a message,
    // nothing changed.
    void SweepTickedUnits() {
        const std::vector<std::vector<int>> units = {{0, 1}, {2}, {3, 4}, {5}};
        for (int lesson : {83, 86}) {
            OpenWithStaves(lesson, 3);
            for (int mask = 1; mask < 16; ++mask) {
                if (mask == 2 || mask == 8) continue;  // one flagged note: Beam only halves it
                SCOPED_TRACE(testing::Message() << "lesson " << lesson << ", units " << mask);
                ClearStaves();
                std::vector<int> notes;
                for (int k = 0; k < 6; ++k) {
                    notes.push_back(AddNote(2, 2000 + 500 * k, 2, 2));
                    AddBox(notes.back());
                }
                // Each unit made by ticking it and pressing Beam: quarters become
                // beamed or flagged eighths.
                for (const std::vector<int>& unit : units) {
                    for (int k : unit) Tick(k + 1);
                    ClickMisc("Beam");
                }
                ASSERT_EQ(BeamsInUse().size(), 2u);
                ASSERT_FALSE(N(notes[2]).HideFlags);
                std::vector<int> chosen;
                for (size_t u = 0; u < units.size(); ++u)
                    if (mask & (1 << u))
                        for (int k : units[u]) chosen.push_back(k);
                for (int k : chosen) Tick(k + 1);
                const std::vector<NoteState> before = Snapshot(notes);
                ClickMisc("Beam");
                if (mask == 1 || mask == 4) {
                    EXPECT_TRUE(modal().messages.empty());
                    const int b = FindBeamOfNote(frm.BeamFlag, N(notes[chosen.front()]));
                    ASSERT_NE(b, 0);
                    EXPECT_EQ(frm.BeamFlag(b).Count(), 2);
                    EXPECT_EQ(FindBeamOfNote(frm.BeamFlag, N(notes[chosen.back()])), b);
                } else {
                    EXPECT_EQ(modal().messages.size(), 1u) << "a refusal in words";
                    EXPECT_EQ(Snapshot(notes), before);
                }
                EXPECT_EQ(BeamsInUse().size(), 2u);
            }
        }
    }
    // Everything Beam may change on the staff.
    using NoteState = std::tuple<int, bool, int, int, QColor>;
    std::vector<NoteState> Snapshot(const std::vector<int>& notes) {
        std::vector<NoteState> r;
        for (int i : notes)
            r.emplace_back(N(i).Note.v(), N(i).HideFlags.v(), N(i).StemDirection.v(),
                           FindBeamOfNote(frm.BeamFlag, N(i)), N(i).ForeColor.v());
        return r;
    }
};

// The staff holds, left to right, four units: a beamed pair of eighths, a
// flagged eighth, a beamed pair of sixteenths and a flagged sixteenth. Every
// combination of them is chosen with the Arrow, in either order of the
// presses, and Beam pressed: one beam over exactly the chosen run, the
// other units as they were; or, where the units chosen are not one run of
// two notes or more (or are one beam already), words in the status line and
// nothing changed. Once with every stem up, once with the beams' stems down
// and the flagged notes' up. Then the same units ticked in the grouping
// lessons.
TEST_F(BeamJoins, ChosenBeamsAndFlaggedNotesJoinUnderOneBeamOrSayWhyNot) {
    struct Layout {
        const char* name;
        std::vector<int> steps;  // of the six notes, above the bottom line
    };
    const Layout layouts[] = {{"stems up", {1, 2, 3, 0, 2, 1}}, {"beams down", {7, 6, 2, 8, 7, 1}}};
    const std::vector<std::vector<int>> units = {{0, 1}, {2}, {3, 4}, {5}};
    for (int lesson : {79, 87, 88}) {
        OpenWithStaves(lesson, 3);
        for (const Layout& layout : layouts) {
            for (int mask = 1; mask < 16; ++mask) {
                for (bool reversed : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "lesson " << lesson << ", " << layout.name << ", units "
                                                    << mask << (reversed ? " chosen right to left" : ""));
                    ClearStaves();
                    std::vector<int> notes;
                    for (int k = 0; k < 6; ++k) {
                        const int step = layout.steps[static_cast<size_t>(k)];
                        notes.push_back(AddNote(1, 2000 + 500 * k, step, k < 3 ? kEighth : kSixteenth,
                                                StemAwayFromMiddleLine(step) == 0));
                    }
                    for (const std::vector<int>& unit : {units[0], units[2]}) {
                        Select({notes[unit[0]], notes[unit[1]]});
                        ClickMisc("Beam");
                    }
                    ASSERT_EQ(BeamsInUse().size(), 2u);
                    std::vector<size_t> order;
                    for (size_t u = 0; u < units.size(); ++u)
                        if (mask & (1 << u)) order.push_back(u);
                    if (reversed) std::reverse(order.begin(), order.end());
                    ClickMisc("Arrow");
                    std::vector<int> chosen;
                    for (size_t u : order) {
                        PressNote(notes[units[u].front()]);
                        for (int k : units[u]) chosen.push_back(notes[k]);
                    }
                    std::sort(chosen.begin(), chosen.end());
                    for (int i : chosen) ASSERT_EQ(N(i).ForeColor, SelectColor) << "note " << i << " is chosen";
                    const std::vector<NoteState> before = Snapshot(notes);
                    ClickMisc("Beam");

                    const bool run = ((mask >> std::countr_zero(static_cast<unsigned>(mask))) &
                                      ((mask >> std::countr_zero(static_cast<unsigned>(mask))) + 1)) == 0;
                    const bool oneBeamAlready = mask == 1 || mask == 4;
                    if (run && chosen.size() >= 2 && !oneBeamAlready) {
                        EXPECT_EQ(Status(), "");
                        const int b = FindBeamOfNote(frm.BeamFlag, N(chosen.front()));
                        ASSERT_NE(b, 0);
                        EXPECT_EQ(frm.BeamFlag(b).Count(), static_cast<int>(chosen.size()));
                        for (int i : chosen) {
                            EXPECT_EQ(FindBeamOfNote(frm.BeamFlag, N(i)), b) << "note " << i;
                            EXPECT_TRUE(N(i).HideFlags);
                            EXPECT_EQ(N(i).ForeColor, vbBlack);
                            EXPECT_EQ(N(i).StemDirection, N(chosen.front()).StemDirection);
                        }
                        // The units left out keep their beams and flags.
                        for (size_t u = 0; u < units.size(); ++u) {
                            if (mask & (1 << u)) continue;
                            for (int k : units[u])
                                EXPECT_EQ(Snapshot({notes[k]}), std::vector<NoteState>{before[k]}) << "unit " << u;
                        }
                        EXPECT_EQ(BeamsInUse().size(), 1 + (mask & 1 ? 0u : 1u) + (mask & 4 ? 0u : 1u));
                    } else {
                        EXPECT_NE(Status(), "") << "a Beam that writes nothing says why";
                        EXPECT_EQ(Snapshot(notes), before);
                        EXPECT_EQ(BeamsInUse().size(), 2u);
                    }
                    EXPECT_TRUE(modal().messages.empty());
                    modal().messages.clear();
                }
            }
        }
    }
    SweepTickedUnits();
}

// Chosen notes and beams stay chosen while the Arrow is the tool: taking
// another tool, or Stop, ends the choice, and nothing stays magenta.
TEST_F(BeamJoins, AnotherToolOrStopEndsTheChoice) {
    const auto magenta = [&] {
        int n = 0;
        for (int i : InUse(frm.NoteSymbol, kNoteColumn)) n += N(i).ForeColor == SelectColor ? 1 : 0;
        for (int b : BeamsInUse()) n += frm.BeamFlag(b).ForeColor == SelectColor ? 1 : 0;
        return n;
    };
    for (int lesson : {79, 87}) {
        for (const char* end : {"Eighth", "Eraser", "Stop"}) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << ", " << end);
            OpenWithStaves(lesson, 3);
            const int a = AddNote(1, 2000, 2, kEighth);
            const int b = AddNote(1, 2500, 3, kEighth);
            const int c = AddNote(1, 3000, 2, kEighth);
            Select({a, b});
            ClickMisc("Beam");
            ASSERT_EQ(BeamsInUse().size(), 1u);
            Select({a, c});  // the beam, and a flagged note
            ASSERT_EQ(magenta(), 4);
            if (QString(end) == "Stop") {
                PressStop();
            } else {
                ClickPaletteButton(PaletteId::Notes, end);
            }
            EXPECT_EQ(magenta(), 0);
        }
    }
}

// A note shorter than both its neighbours carries a partial beam: it points
// to the note it makes up its beat with, back to a dotted note before it,
// on to the note after it where it starts a beat.
TEST_F(BeamJoins, APartialBeamPointsIntoItsOwnBeat) {
    struct Note {
        int code;
        int dots;
    };
    struct Case {
        const char* name;
        std::vector<Note> notes;
        int partial;       // the note with the partial beam
        bool pointsLeft;
    };
    const Case cases[] = {
        {"dotted eighth, sixteenth, two eighths", {{kEighth, 1}, {kSixteenth, 0}, {kEighth, 0}, {kEighth, 0}}, 1,
         true},
        {"two eighths, dotted eighth, sixteenth, eighth",
         {{kEighth, 0}, {kEighth, 0}, {kEighth, 1}, {kSixteenth, 0}, {kEighth, 0}}, 3, true},
        {"eighth, sixteenth, dotted eighth", {{kEighth, 0}, {kSixteenth, 0}, {kEighth, 1}}, 1, false},
        {"sixteenth, dotted eighth, sixteenth, dotted eighth",
         {{kSixteenth, 0}, {kEighth, 1}, {kSixteenth, 0}, {kEighth, 1}}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithStaves(79, 3);
        std::vector<int> notes;
        for (size_t k = 0; k < c.notes.size(); ++k) {
            const int i = AddNote(1, 2000 + 600 * static_cast<int>(k), 2, c.notes[k].code);
            N(i).DotsNumberOf = c.notes[k].dots;
            notes.push_back(i);
        }
        Select(notes);
        ClickMisc("Beam");
        const BeamMusic* beam = OnlyBeam();
        ASSERT_NE(beam, nullptr);
        // The drawn lines: a short one of the second level beside the stem.
        const double stem = N(notes[static_cast<size_t>(c.partial)]).StemPosition();
        int left = 0, right = 0;
        for (const QRectF& r : beam->LineRects()) {
            if (r.width() > 300 || std::abs(r.center().x() - stem) > 250) continue;  // a line joining two stems
            ++(r.center().x() < stem ? left : right);
        }
        EXPECT_EQ(left, c.pointsLeft ? 1 : 0);
        EXPECT_EQ(right, c.pointsLeft ? 0 : 1);
    }
}

}  // namespace

}  // namespace beam_joins_test
