// Leger lines stand between a note's head and its staff whichever way its
// stem points: after the student turns the stem with the stem tools (and
// back), under a beam and once the beam is gone, after a drag, and where a
// chord's layout turns the stems of its column. A leger line drawn on the
// far side of the head makes the note read as another pitch.
#include <QRectF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lessons/scales/scale_answers.h"
#include "lessons/scales/signature_answers.h"
#include "lessons/triads/triad_writer.h"
#include "palettes/palette_windows.h"
#include "support/lesson_fixture.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tqtest {
namespace turned_stems_test {

namespace {

using namespace tq;

constexpr unsigned kSeed = 20261212;
constexpr int kStemUp = -1;

// The note on `step` of `staff` (0 the bottom line, 8 the top line, beyond
// it below 0 or above 8) has one leger line on each line the staff would go
// on with, from the staff out to the head; and a flag keeps two white pixel
// rows from each of them.
void ExpectLegersTowardTheStaff(const Note& n, const Staff& staff, int step, const std::string& where) {
    std::vector<double> expected;
    if (step < 0)
        for (int line = -2; line >= step; line -= 2) expected.push_back(StepY(staff, line));
    else
        for (int line = 10; line <= step; line += 2) expected.push_back(StepY(staff, line));
    std::vector<double> drawn;
    for (const QRectF& r : n.LegerRects()) drawn.push_back(r.center().y());
    std::sort(expected.begin(), expected.end());
    std::sort(drawn.begin(), drawn.end());
    ASSERT_EQ(drawn.size(), expected.size()) << where;
    for (size_t k = 0; k < drawn.size(); ++k)
        EXPECT_NEAR(drawn[k], expected[k], 1.0) << where << ": leger line " << k << " off the staff's lines";

    const QRectF flag = n.FlagRect();
    if (flag.isNull()) return;
    for (const QRectF& leger : n.LegerRects()) {
        const double white = std::max(std::floor(leger.top() / 15) - std::ceil(flag.bottom() / 15),
                                      std::floor(flag.top() / 15) - std::ceil(leger.bottom() / 15));
        EXPECT_GE(white, 2) << where << ": its flag among its leger lines";
    }
}

std::string Where(const char* what, int step, const Note& n) {
    return std::string(what) + " on step " + std::to_string(step) +
           (n.StemDirection == kStemUp ? ", stem up" : ", stem down");
}

class TurnedStems : public ScaleLessonTest {
protected:
    static constexpr int kFirstAnswerBar = 7, kLastAnswerBar = 10;

    // Lesson 90 with the treble clef written on the answer row.
    void OpenTransposition() {
        Open(90, Mode::Practice, kSeed);
        ClickPaletteButton(PaletteId::Clef, "Treble");
        Click(frm.StaffLines(kFirstAnswerBar), 300, 750);
    }
    // An eighth pressed onto the answer row at `x` in the frame, on `step`
    // of the bar there; its index.
    int WriteAnswerEighth(double x, int step) {
        int bar = kFirstAnswerBar;
        while (bar < kLastAnswerBar && x >= frm.StaffLines(bar + 1).Left) ++bar;
        Staff& staff = frm.StaffLines(bar);
        ClickPaletteButton(PaletteId::Notes, "Eighth");
        const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
        Click(staff, x - staff.Left, StepY(staff, step) - staff.Top);
        return NewIndexIn(before, InUseIndexes(frm.NoteSymbol, kNoteColumn));
    }
    const Staff& StaffOf(const Note& n) { return frm.StaffLines(n.Tag.v().toInt()); }
    void PressHead(Note& n) { Click(n, 15.0 * n.NoteLeft + 95, 15.0 * n.NoteTop + 720); }
    // The stem tool that turns the note's stem, pressed on its head.
    void TurnStem(Note& n) {
        ClickPaletteButton(PaletteId::Notes, n.StemDirection == kStemUp ? "DownNote" : "UpNote");
        PressHead(n);
    }
};

// Lesson 90's answer row: eighths on one to three leger lines below and
// above the staff, on the lines and in the spaces past them, each as the
// press leaves its stem, turned with the stem tool and turned back.
TEST_F(TurnedStems, StemToolsLeaveTheLegerLinesBetweenTheHeadAndTheStaff) {
    OpenTransposition();
    double x = 1300;
    for (int step : {-2, -3, -4, -5, -6, -7, 10, 11, 12, 13, 14, 15}) {
        const int i = WriteAnswerEighth(x, step);
        x += 330;
        ASSERT_NE(i, 0) << "no note on step " << step;
        Note& n = frm.NoteSymbol(i);
        ExpectLegersTowardTheStaff(n, StaffOf(n), step, Where("written", step, n));
        for (const char* what : {"turned", "turned back"}) {
            const int stem = n.StemDirection;
            TurnStem(n);
            ASSERT_NE(n.StemDirection.v(), stem) << "the stem tool left the stem on step " << step;
            ExpectLegersTowardTheStaff(n, StaffOf(n), step, Where(what, step, n));
        }
    }
}

// Two eighths far below the staff, their stems turned down, away from it,
// beamed with the Miscellaneous palette and the beam taken off again.
TEST_F(TurnedStems, ABeamAndItsRemovalLeaveTheLegerLinesBetweenTheHeadAndTheStaff) {
    OpenTransposition();
    const int steps[] = {-6, -7};
    std::vector<int> pair;
    // Right of the "Key:" caption under the answer row, which a stem turned
    // down from so low a note would reach (the stem tool leaves it then).
    double x = 2620;
    for (int step : steps) {
        pair.push_back(WriteAnswerEighth(x, step));
        x += 330;
        ASSERT_NE(pair.back(), 0);
        TurnStem(frm.NoteSymbol(pair.back()));
    }
    ASSERT_EQ(frm.NoteSymbol(pair[0]).Tag.v(), frm.NoteSymbol(pair[1]).Tag.v());
    ClickPaletteButton(PaletteId::Misc, "Arrow");
    for (int i : pair) PressHead(frm.NoteSymbol(i));
    ClickPaletteButton(PaletteId::Misc, "Beam");
    for (size_t k = 0; k < pair.size(); ++k) {
        const Note& n = frm.NoteSymbol(pair[k]);
        ASSERT_TRUE(n.HideFlags) << "not beamed";
        ASSERT_NE(n.StemDirection.v(), kStemUp);
        ExpectLegersTowardTheStaff(n, StaffOf(n), steps[k], Where("beamed", steps[k], n));
    }
    // A press on one note selects its whole beam.
    PressHead(frm.NoteSymbol(pair.front()));
    ClickPaletteButton(PaletteId::Misc, "Flag");
    for (size_t k = 0; k < pair.size(); ++k) {
        const Note& n = frm.NoteSymbol(pair[k]);
        ASSERT_FALSE(n.HideFlags) << "still beamed";
        ExpectLegersTowardTheStaff(n, StaffOf(n), steps[k], Where("unbeamed", steps[k], n));
    }
}

// Lesson 18 takes the stem tools and lets a written note be dragged: a
// note whose stem was turned, dragged to the fourth leger line below and
// above, takes the stem of its new place and its leger lines toward the
// staff.
TEST_F(TurnedStems, ANoteWithATurnedStemDraggedFarBeyondTheStaff) {
    Open(18, Mode::Practice, kSeed);
    const Staff& staff = frm.StaffLines(1);
    for (const auto& [from, to] : {std::pair{-3, -8}, std::pair{11, 16}}) {
        const int i = WriteNote(1, from, "Eighth");
        ASSERT_NE(i, 0);
        Note& n = frm.NoteSymbol(i);
        TurnStem(n);
        ExpectLegersTowardTheStaff(n, staff, from, Where("turned", from, n));
        ClickPaletteButton(PaletteId::Notes, "Eighth");
        const double headX = 15.0 * n.NoteLeft + 95, headY = 15.0 * n.NoteTop + 720;
        Drag(n, n.Left + headX, StepY(staff, to), headX, headY);
        ASSERT_NEAR(n.HeadRect().center().y(), StepY(staff, to), 40) << "not dragged to step " << to;
        ExpectLegersTowardTheStaff(n, staff, to, Where("dragged", to, n));
        EXPECT_EQ(n.StemDirection.v(), to < 0 ? kStemUp : 0) << "the stem of its new place, step " << to;
    }
}

// A chord whose lowest note stands on the third leger line below the
// staff: the column's layout turns every stem down, away from the low
// notes' leger lines.
class TurnedChordStems : public TriadLessonTest {};

TEST_F(TurnedChordStems, AChordFarBelowTheStaffKeepsItsLegerLinesBetweenTheHeadsAndTheStaff) {
    OpenAt(53, 1, Mode::Practice);
    const int steps[] = {-6, -4, -2};
    std::vector<ChordNote> chord;
    for (int step : steps) chord.push_back({LetterAtStep(step), step});
    // Bar a), right of the clef's segment.
    const std::vector<int> notes = WriteChord(2, chord);
    ASSERT_EQ(notes.size(), 3u);
    for (size_t k = 0; k < notes.size(); ++k) {
        ASSERT_NE(notes[k], 0);
        const Note& n = frm.NoteSymbol(notes[k]);
        ExpectLegersTowardTheStaff(n, frm.StaffLines(2), steps[k], Where("in the chord", steps[k], n));
    }
}

}  // namespace

}  // namespace turned_stems_test
}  // namespace tqtest
