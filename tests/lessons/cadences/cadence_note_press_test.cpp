// Presses on notes in the cadence-writing lessons: a press on a note's own
// column, the Eraser, and a press that lands on the staff under the pointer
// (the note controls stand tall over the staves around them); in lesson 72
// the given melody keeps its notes and a sign the student adds under it can
// be dragged and erased. A note pressed into a chord takes the chord's value
// and dots, whatever value is chosen, and the preview shows it so.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <QImage>
#include <QPointF>

#include "canvas/hit_tests.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "support/lesson_fixture.h"
#include "platform/numeric.h"
#include "lessons/triads/triad_writer.h"
#include "symbols/accidental.h"

namespace tqtest {
namespace cadence_note_press_test {

using namespace tq;

namespace {

using tqtest::StepY;

struct Point {
    double x, y;
};

class CadenceNotePressTest : public TriadLessonTest {
protected:
    // A point inside note i that lies over staff S and not on any head.
    // With `onTheLines`, only a point from the space over staff S's top
    // line to the one under its bottom line: where a key signature's sign
    // stands.
    std::optional<Point> PointOverStaff(int i, int S, bool onTheLines = false) {
        const Note& note = frm.NoteSymbol(i);
        const Staff& staff = frm.StaffLines(S);
        for (double y = 0; y < note.Height; y += 15)
            for (double x = 0; x < note.Width; x += 15) {
                const double height = note.Top + y - staff.Top;
                if (onTheLines && (height < staff.TopLineY() - 90 || height > staff.BottomLineY() + 90)) continue;
                bool hit = false;
                NoteHeadAt(i, frm.NoteSymbol, x, y, hit);
                if (!hit && HitTestArray(x, y, note, frm.StaffLines) == S) return Point{x, y};
            }
        return std::nullopt;
    }
    std::vector<int> NotesOn(int S) const {
        std::vector<int> r;
        for (int i : InUseNotes())
            if (frm.NoteSymbol(i).Tag.v() == QString::number(S)) r.push_back(i);
        return r;
    }
    // The value code and dots of each note the press preview shows now.
    std::vector<std::pair<int, int>> PreviewedValues() {
        std::vector<std::pair<int, int>> r;
        for (QObject* o : frm.fraLesson0->children()) {
            const auto* n = dynamic_cast<const Note*>(o);
            if (n && n->isVisibleTo(frm.fraLesson0) && (n == frm.NotePreview || n->objectName() == "PressPreview"))
                r.emplace_back(n->Note, n->DotsNumberOf);
        }
        return r;
    }
    // A note pressed with `value` at `at` into the chord of `chord` (a note
    // of it standing at value code `code` with `dots`): before the press the
    // preview shows the note it writes (and the chord's notes as the column
    // is laid out again), all of the chord's value; the press writes that
    // note and leaves the chord's notes their value.
    void ExpectChordValueKept(int chord, const char* value, QPointF at, int code, int dots) {
        SCOPED_TRACE(testing::Message() << value << " pressed at " << at.x() << ", " << at.y());
        ClickPaletteButton(PaletteId::Notes, value);
        const Note& column = frm.NoteSymbol(chord);
        std::vector<int> notes;
        for (int i : InUseNotes())
            if (frm.NoteSymbol(i).Tag.v() == column.Tag.v() && frm.NoteSymbol(i).Left == column.Left) notes.push_back(i);
        HoverAt(at.x(), at.y());
        const std::vector<std::pair<int, int>> previewed = PreviewedValues();
        EXPECT_FALSE(previewed.empty()) << "no preview";
        for (const auto& [c, d] : previewed) EXPECT_TRUE(c == code && d == dots) << "previewed " << c << ", " << d;
        const std::vector<int> before = InUseNotes();
        ClickAt(at.x(), at.y());
        const int added = NoteAddedSince(before);
        ASSERT_NE(added, 0) << "no note written into the chord";
        EXPECT_EQ(frm.NoteSymbol(added).Left, column.Left) << "written beside the chord";
        notes.push_back(added);
        for (int i : notes) {
            EXPECT_EQ(frm.NoteSymbol(i).Note, code) << "note " << i;
            EXPECT_EQ(frm.NoteSymbol(i).DotsNumberOf, dots) << "note " << i;
        }
    }
    // The first note written on staff S with the whole-note tool.
    int FirstNote(int S) {
        ClickPaletteButton(PaletteId::Notes, "Whole");
        const std::vector<int> before = InUseNotes();
        Click(frm.StaffLines(S), 1200, 900);
        return NoteAddedSince(before);
    }
};

TEST_F(CadenceNotePressTest, Lesson70APressBesideTheColumnWritesOnTheStaffUnderThePointer) {
    // The first bars of the lower row (odd staves) start their notes right
    // of the signatures, the second bars (even) at their left edge; a note
    // passed through lands where a press on that staff puts it.
    struct Case {
        int from, to;
    };
    std::vector<double> offsets;
    for (const Case c : {Case{2, 9}, Case{3, 10}}) {
        SCOPED_TRACE(c.to);
        Open(70, Mode::Practice);
        const int pressed = FirstNote(c.from);
        ASSERT_NE(pressed, 0);
        const std::optional<Point> p = PointOverStaff(pressed, c.to);
        ASSERT_TRUE(p) << "note " << pressed << " reaches no point over staff " << c.to;
        ASSERT_TRUE(NotesOn(c.to).empty());
        Click(frm.NoteSymbol(pressed), p->x, p->y);
        const std::vector<int> added = NotesOn(c.to);
        ASSERT_EQ(added.size(), 1u);
        const double offset = frm.NoteSymbol(added[0]).Left - frm.StaffLines(c.to).Left;
        offsets.push_back(offset);

        Open(70, Mode::Practice);
        const int direct = FirstNote(c.to);
        ASSERT_NE(direct, 0);
        EXPECT_EQ(frm.NoteSymbol(direct).Left - frm.StaffLines(c.to).Left, offset);
    }
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(offsets[0] - offsets[1], 700);
}

TEST_F(CadenceNotePressTest, Lesson68TheEraserTakesThePressedNoteWhereverThePointerIs) {
    Open(68, Mode::Practice);
    const int note = FirstNote(2);
    ASSERT_NE(note, 0);
    const std::optional<Point> p = PointOverStaff(note, 9);
    ASSERT_TRUE(p);
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    Press(frm.NoteSymbol(note), p->x, p->y);
    EXPECT_TRUE(NotesOn(2).empty());
    EXPECT_TRUE(NotesOn(9).empty());
}

// A half note on G4, then the whole note pressed in its column at C5: both
// turned whole notes and the bar overflowed. Each value pressed into a
// chord, plain or dotted, writes a note of the chord's value.
TEST_F(CadenceNotePressTest, Lesson70ANotePressedIntoAChordTakesTheChordsValue) {
    Open(70, Mode::Practice);
    struct Case {
        int staff;
        const char* value;
        bool dotted;
        std::vector<const char*> pressed;  // into the chord, a third apart upward
    };
    const Case cases[] = {{2, "Half", false, {"Whole", "Quarter"}}, {3, "Half", true, {"Quarter", "Whole"}},
                          {9, "Quarter", false, {"Half", "Whole"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.dotted ? " dotted" : "") << " on staff " << c.staff);
        const Staff& staff = frm.StaffLines(c.staff);
        ClickPaletteButton(PaletteId::Notes, c.value);
        const std::vector<int> before = InUseNotes();
        ClickAt(staff.Left + 1600, StepY(staff, 2));
        const int first = NoteAddedSince(before);
        ASSERT_NE(first, 0);
        if (c.dotted) {
            ClickPaletteButton(PaletteId::Notes, "Dot");
            ClickNoteHead(first);
            ASSERT_EQ(frm.NoteSymbol(first).DotsNumberOf, 1);
        }
        const int code = frm.NoteSymbol(first).Note;
        for (size_t k = 0; k < c.pressed.size(); ++k)
            ExpectChordValueKept(first, c.pressed[k],
                                 {frm.NoteSymbol(first).HeadRect().center().x(), StepY(staff, 2 + 3 * int(k + 1))},
                                 code, c.dotted ? 1 : 0);
    }
}

// Under a dotted half at the melody's end, a quarter pressed wrote a dotted
// half (the melody note's value), but a second quarter turned both written
// notes into dotted quarters: the chord the second joins is the melody note
// and the first, and it takes their value and dot.
TEST_F(CadenceNotePressTest, Lesson72NotesPressedUnderTheMelodyTakeItsNotesValue) {
    // A dotted melody note with room for a fifth below it on its staff.
    OpenUntil(72, Mode::Practice, [this] {
        const Note& last = frm.NoteSymbol(g.nMelodyNotes);
        return last.DotsNumberOf == 1 &&
               last.HeadRect().center().y() <= StepY(frm.StaffLines(last.Tag.v().toInt()), 3) + 1;
    });
    tqtest::DeliverPostedEvents();
    const Note& melody = frm.NoteSymbol(g.nMelodyNotes);
    const QPointF head = melody.HeadRect().center();
    for (int k = 1; k <= 2; ++k)
        ExpectChordValueKept(g.nMelodyNotes, "Quarter", {head.x(), head.y() + 2 * k * 75.0}, melody.Note, 1);
}

// A chord wider than a stem stands on one whole stem from its lowest head
// to its highest: no white between the notes' stems, plain or dotted. Each
// note drew a stem of its own length, and A2 and C4 under the melody's end
// in 72 showed white between them.
TEST_F(CadenceNotePressTest, AWideChordsStemStandsWhole) {
    struct Case {
        int lesson;
        int low, high;  // steps of the chord's two notes
    };
    const Case cases[] = {{72, 1, 10}, {70, -2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << ", steps " << c.low << " and " << c.high);
        Open(c.lesson, Mode::Practice);
        // 72: the bass staff under the melody's last note; 70: the first
        // bar of the lower row.
        const Note* melody = c.lesson == 72 ? &frm.NoteSymbol(g.nMelodyNotes) : nullptr;
        const Staff& staff = frm.StaffLines(melody ? melody->Tag.v().toInt() + 5 : 9);
        const double x = melody ? melody->HeadRect().center().x() : staff.Left + 1600;
        std::vector<int> chord;
        for (int step : {c.low, c.high}) {
            ClickPaletteButton(PaletteId::Notes, "Half");
            const std::vector<int> before = InUseNotes();
            ClickAt(chord.empty() ? x : frm.NoteSymbol(chord[0]).HeadRect().center().x(), StepY(staff, step));
            chord.push_back(NoteAddedSince(before));
            ASSERT_NE(chord.back(), 0) << "step " << step;
        }
        // The pixel rows between the two heads' middles with no ink on the
        // stem's column; rows a staff or leger line runs through are
        // passed over.
        const auto whiteRows = [&] {
            const QImage shot = FrameShot();
            const Note& a = frm.NoteSymbol(chord[0]);
            const Note& b = frm.NoteSymbol(chord[1]);
            EXPECT_EQ(a.StemPosition(), b.StemPosition()) << "one stem";
            const int stem = static_cast<int>(std::floor(a.StemPosition() / 15.0));
            const double from = std::min(a.HeadRect().center().y(), b.HeadRect().center().y()) / 15.0;
            const double to = std::max(a.HeadRect().center().y(), b.HeadRect().center().y()) / 15.0;
            const auto inked = [&](int px, int y) { return qGray(shot.pixel(px, y)) < 128; };
            int white = 0;
            for (int y = static_cast<int>(std::ceil(from)); y < static_cast<int>(to); ++y) {
                if (inked(stem - 6, y) && inked(stem + 6, y)) continue;
                white += inked(stem - 1, y) || inked(stem, y) || inked(stem + 1, y) ? 0 : 1;
            }
            return white;
        };
        EXPECT_EQ(whiteRows(), 0) << "plain, stem " << (frm.NoteSymbol(chord[0]).StemDirection == -1 ? "up" : "down");
        ClickPaletteButton(PaletteId::Notes, "Dot");
        const QPointF head = frm.NoteSymbol(chord[0]).HeadRect().center();
        ClickAt(head.x(), head.y());
        for (int i : chord) ASSERT_EQ(frm.NoteSymbol(i).DotsNumberOf, 1);
        EXPECT_EQ(whiteRows(), 0) << "dotted";
    }
}

TEST_F(CadenceNotePressTest, Lesson72TheMelodyKeepsItsNotes) {
    Open(72, Mode::Practice);
    const int n = g.nMelodyNotes;
    ASSERT_GE(n, 3);
    const int last = n;
    const int lastStaff = frm.NoteSymbol(last).Tag.v().toInt();
    const int lower = lastStaff + 5;

    // A value tool on the last melody note, at another height in its
    // column, stacks a chord note at its offset and leaves the note as it is.
    const int value = frm.NoteSymbol(last).Note;
    const double top = frm.NoteSymbol(last).Top;
    ClickPaletteButton(PaletteId::Notes, "Whole");
    const std::vector<int> before = InUseNotes();
    Click(frm.NoteSymbol(last), 15.0 * frm.NoteSymbol(last).NoteLeft + 95,
          15.0 * frm.NoteSymbol(last).NoteTop + 720 + 150);
    const int stacked = NoteAddedSince(before);
    ASSERT_NE(stacked, 0);
    EXPECT_EQ(frm.NoteSymbol(stacked).Tag.v().toInt(), lastStaff);
    EXPECT_EQ(frm.NoteSymbol(stacked).RhythmicOffset, frm.NoteSymbol(last).RhythmicOffset);
    EXPECT_EQ(frm.NoteSymbol(last).Note, value);
    EXPECT_EQ(frm.NoteSymbol(last).Top, top);

    // The lower row takes a note whatever note the pointer is over.
    const std::optional<Point> p = PointOverStaff(last, lower);
    ASSERT_TRUE(p) << "the last melody note reaches no point over staff " << lower;
    const std::vector<int> beforeLower = NotesOn(lower);
    Click(frm.NoteSymbol(last), p->x, p->y);
    EXPECT_EQ(NotesOn(lower).size(), beforeLower.size() + 1);

    // The Eraser over another staff takes the student's note, never the
    // melody's.
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    for (int i : {last, stacked}) {
        const std::optional<Point> q = PointOverStaff(i, lower);
        ASSERT_TRUE(q);
        Press(frm.NoteSymbol(i), q->x, q->y);
    }
    EXPECT_TRUE(frm.NoteSymbol.IsLoaded(last) && g.SymbolInUse(last, kNoteColumn));
    EXPECT_FALSE(frm.NoteSymbol.IsLoaded(stacked) && g.SymbolInUse(stacked, kNoteColumn));
}

TEST_F(CadenceNotePressTest, Lesson72ASignWrittenUnderTheMelodyIsDraggedAndErased) {
    Open(72, Mode::Practice);
    const int last = g.nMelodyNotes;
    const int lower = frm.NoteSymbol(last).Tag.v().toInt() + 5;
    const std::optional<Point> p = PointOverStaff(last, lower, true);
    ASSERT_TRUE(p) << "the last melody note reaches no point over staff " << lower;
    ClickPaletteButton(PaletteId::Accidentals, "Sharp");
    for (int k = 0; k < 2; ++k) Click(frm.NoteSymbol(last), p->x, p->y);
    std::vector<int> signs;
    for (int i : InUseIndexes(frm.KeySign, kKeySignColumn))
        if (frm.KeySign.IsLoaded(i) && frm.KeySign(i).Tag.v() == QString::number(lower)) signs.push_back(i);
    ASSERT_EQ(signs.size(), 2u);
    ASSERT_GT(signs.front(), 2) << "elements 1 and 2 are the melody's signatures";
    const Accidental& given = frm.KeySign(2);
    const double givenLeft = given.Left, givenTop = given.Top;

    // Dragged off its slot, a sign drops onto the step under the pointer
    // and back into its place in the signature. A note value in force
    // releases Sharp, with which a press on a sign would write another.
    ClickPaletteButton(PaletteId::Notes, "Quarter");
    const Staff& staff = frm.StaffLines(lower);
    Accidental& second = frm.KeySign(signs.back());
    const double top = second.Top;
    const double toY = staff.Top + 600;
    Drag(second, second.Left + 700, toY, 60, 280);
    EXPECT_EQ(second.Left, staff.Left + 510 - 400 + kKeySignatureStep);
    EXPECT_EQ(second.Top, 75 * Int((toY + 15) / 75) - 275);
    EXPECT_NE(second.Top, top);
    Drag(frm.KeySign(2), givenLeft + 700, givenTop + 300, 60, 280);
    EXPECT_EQ(given.Left, givenLeft);
    EXPECT_EQ(given.Top, givenTop);

    // The eraser takes the staff's last sign at each press; the melody's
    // signatures stay.
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    for (int i : {1, 2}) Press(frm.KeySign(i), 60, 280);
    for (int k = 0; k < 2; ++k) Press(frm.KeySign(signs.front()), 60, 280);
    for (int i : signs) EXPECT_FALSE(frm.KeySign.IsLoaded(i) || g.SymbolInUse(i, kKeySignColumn)) << i;
    EXPECT_TRUE(frm.KeySign.IsLoaded(1));
    EXPECT_TRUE(frm.KeySign.IsLoaded(2));
}

}  // namespace

}  // namespace cadence_note_press_test
}  // namespace tqtest
