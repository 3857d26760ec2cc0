// Bar lines between written intervals and chords keep clear of the notes
// beside them: the signs of a second or third step out left toward the bar
// line before their column, a second's displaced head right toward the one
// after, and the bar lines of the two rows of lesson 41 are shared. Each
// case writes what a student writes, as the student does, and asks every
// note shown to keep two white pixels from every bar line.
#include <QPointF>
#include <QRectF>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "palettes/palette_windows.h"
#include "support/lesson_fixture.h"
#include "support/note_ink.h"
#include "symbols/bar_line.h"
#include "symbols/note.h"
#include "symbols/staff.h"

namespace tqtest {
namespace bar_line_clearance_test {

using namespace tq;

class BarLineClearance : public LessonTest {
protected:
    std::vector<int> NotesInUse() {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i)) r.push_back(i);
        return r;
    }
    // The note a click at (x, y) of the lesson frame wrote; 0 for none.
    int WrittenBy(double x, double y) {
        const std::vector<int> before = NotesInUse();
        ClickAt(x, y);
        for (int i : NotesInUse())
            if (std::find(before.begin(), before.end(), i) == before.end()) return i;
        return 0;
    }
    // The sign tool pressed on note i's head.
    void Sign(int i, int code) {
        ClickPaletteButton(PaletteId::Accidentals, AccidentalKey(code));
        const QPointF h = frm.NoteSymbol(i).HeadRect().center();
        ClickAt(h.x(), h.y());
        EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, code);
    }
    // The Whole tool pressed `steps` steps above given note j's head (38,
    // 41's upper row, 45); its sign written on it. Returns the note written.
    int WriteOnGiven(int j, int steps, int sign) {
        const Note& given = frm.NoteSymbol2(j);
        ClickPaletteButton(PaletteId::Notes, "Whole");
        const QPointF c = given.HeadRect().center();
        const int k = WrittenBy(c.x(), c.y() - 75 * steps);
        EXPECT_NE(k, 0) << "nothing written on given note " << j;
        if (k != 0 && sign != accNone) Sign(k, sign);
        return k;
    }
    // A chord pressed onto a staff: its first note on `steps[0]`, the others
    // pressed at their steps on the first one's head; `signs` on the notes in
    // the same order. Returns the notes.
    std::vector<int> WriteChord(const Staff& staff, const std::vector<int>& steps, const std::vector<int>& signs) {
        ClickPaletteButton(PaletteId::Notes, "Whole");
        std::vector<int> notes;
        const int first = WrittenBy(staff.Left + 500, StepY(staff, steps[0]));
        EXPECT_NE(first, 0) << "nothing written on " << staff.objectName().toStdString();
        if (first == 0) return notes;
        notes.push_back(first);
        const double x = frm.NoteSymbol(first).HeadRect().center().x();
        for (size_t s = 1; s < steps.size(); ++s) {
            const int k = WrittenBy(x, StepY(staff, steps[s]));
            EXPECT_NE(k, 0) << "no chord note on step " << steps[s];
            if (k != 0) notes.push_back(k);
        }
        for (size_t s = 0; s < signs.size() && s < notes.size(); ++s)
            if (signs[s] != accNone) Sign(notes[s], signs[s]);
        return notes;
    }
    // Every note shown keeps two white pixels from every bar line shown.
    void ExpectTwoWhitePixelsFromTheBarLines(const std::string& where) {
        for (const Note* n : ShownNotesOf(frm.fraLesson0))
            for (int b = 1; b <= frm.Bar.UBound(); ++b) {
                if (!frm.Bar.IsLoaded(b) || !frm.Bar(b).Visible) continue;
                const int white = WhitePixelsBetweenWhole(*n, frm.Bar(b));
                EXPECT_GE(white, 2)
                    << where << ": " << n->objectName().toStdString() << " keeps " << white << " white pixels from Bar("
                    << b << ")";
            }
    }
    // The first given note of the first row that carries `sign` and stands
    // on the staff (no leger lines); 0 where none does.
    int GivenWith(int sign, int from = 1) {
        for (int j = from; j <= frm.NoteSymbol2.UBound(); ++j)
            if (frm.NoteSymbol2.IsLoaded(j) && frm.NoteSymbol2(j).LegerLines == 0 &&
                frm.NoteSymbol2(j).AccidentalName == sign)
                return j;
        return 0;
    }
};

// 38 and 45: the same interval written above every given note of the row
// of a given flat, as a student fills a row; 45 keeps its first exercise's
// ABOVE. Each column's signs leave the white its neighbours need.
TEST_F(BarLineClearance, IntervalsWrittenOnAGivenRowKeepClearOfTheirBarLines) {
    struct Case {
        int lesson, steps, sign;
    };
    const Case cases[] = {{38, 1, accDoubleFlat}, {38, 2, accDoubleFlat}, {38, 0, accNatural},
                          {38, 1, accFlat},       {45, 1, accDoubleFlat}, {45, 2, accDoubleFlat}};
    constexpr int kColumns = 13;
    for (const Case& c : cases) {
        Open(c.lesson, Mode::Practice);
        const int flat = GivenWith(accFlat);
        ASSERT_NE(flat, 0) << "lesson " << c.lesson << ": no given flat";
        const int first = (flat - 1) / kColumns * kColumns + 1;
        for (int j = first; j < first + kColumns; ++j) WriteOnGiven(j, c.steps, c.sign);
        ExpectTwoWhitePixelsFromTheBarLines("lesson " + std::to_string(c.lesson) + " row of given note " +
                                            std::to_string(flat) + ", " + std::to_string(c.steps) +
                                            " steps above with sign " + std::to_string(c.sign));
    }
}

// 41: a wide unison on a given flat of the upper row stands the shared bar
// lines aside; the inversion's chord on the lower row, written before it or
// after it, in its own column or the next, keeps clear of them too.
TEST_F(BarLineClearance, TheRowsOfLesson41KeepClearOfTheirSharedBarLines) {
    struct Case {
        const char* what;
        bool chordFirst;
        int chordColumn;  // 0 the unison's column, 1 the next
        std::vector<int> signs;
    };
    const Case cases[] = {{"a second, sign on top, before the unison", true, 1, {accNone, accFlat}},
                          {"a second, sign on top, after the unison", false, 1, {accNone, accFlat}},
                          {"a second with two signs in the unison's column", false, 0, {accDoubleFlat, accFlat}},
                          {"a second, no unison", true, -1, {accNone, accFlat}}};
    for (const Case& c : cases) {
        Open(41, Mode::Practice);
        const int j = GivenWith(accFlat);
        ASSERT_NE(j, 0) << "no given flat";
        ASSERT_LT(j, 13) << "the given flat has no column after it";
        const int column = j + std::max(c.chordColumn, 0);
        const Staff& lower = frm.StaffLines(column + 15);
        const auto chord = [&] { WriteChord(lower, {2, 3}, c.signs); };
        if (c.chordFirst) chord();
        if (c.chordColumn >= 0) WriteOnGiven(j, 0, accDoubleFlat);
        if (!c.chordFirst) chord();
        ExpectTwoWhitePixelsFromTheBarLines(std::string("lesson 41, ") + c.what);
    }
}

// 76: a chord with a second in each bar, the last closed by the final
// double bar line.
TEST_F(BarLineClearance, ChordsWithASecondKeepClearOfTheirBarLines) {
    Open(76, Mode::Practice);
    for (int s = 2; s <= 5; ++s) WriteChord(frm.StaffLines(s), {2, 3, 5}, {});
    ExpectTwoWhitePixelsFromTheBarLines("lesson 76");
}

}  // namespace bar_line_clearance_test
}  // namespace tqtest
