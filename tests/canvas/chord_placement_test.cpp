// Notes in one column: scale degrees written by generators, chord and
// interval notes added at a press, and the layout of heads, stems, flags and
// accidentals.
#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/note_canvas_fixture.h"
#include "canvas/note_pitch.h"
#include "canvas/note_tools.h"
#include "canvas/staff_geometry.h"
#include "common/values.h"
#include "support/golden.h"

namespace chord_placement_test {

using namespace tq;
using tqtest::NoteCanvas;

namespace {

using P = PaletteId;

class Chords : public NoteCanvas {
protected:
    Chords() { g.nLesson = 66; }
    static constexpr double kColumn = 3000;
    // Notes on staff 3 at the given steps, one column, whole notes unless
    // `value` says; lowest first.
    std::vector<int> Column(std::initializer_list<int> steps, std::initializer_list<int> accidentals = {},
                            int value = 0) {
        std::vector<int> r;
        for (int s : steps) r.push_back(PutNote(3, kColumn, s, value));
        size_t k = 0;
        for (int a : accidentals) frm.NoteSymbol(r[k++]).AccidentalName = a;
        return r;
    }
    // The layout alone, as the generators ask for it.
    void LayOut(int i) { PlaceChordNote(frm, i, frm.NoteSymbol, 0, 0, frm.StaffLines, 3, {.nStaffIndex = 3, .fApplyTool = false}); }
    Note& N(int i) { return frm.NoteSymbol(i); }
    int ColumnSize() const { return static_cast<int>(OnStaff(frm.NoteSymbol, kNoteColumn, "3").size()); }
};

TEST_F(Chords, AddPitchCountsStepsFromTheTemplateByClefKeyAndDegree) {
    struct Case {
        int clef;
        double clefTop;
        int key;
        bool major;
        int degree;
        int step;  // AddPitch's own count, from the template
    };
    // A C clef at Top 955 stands at the alto place of staff 1 (its top line
    // 420 lower).
    const Case cases[] = {
        {clefTreble, 0, 0, true, 1, -7}, {clefTreble, 0, 0, false, 1, -9}, {clefTreble, 0, 5, true, 7, -2},
        {clefBass, 0, 0, true, 1, -2},   {clefBass, 0, 0, false, 1, -4},   {clefC, 955, 0, true, 1, -1},
        {clefC, 880, 0, true, 1, -6},
    };
    // With the template at Top 600 a note written at AddPitch's step s stands
    // at step s + 2 of staff 2.
    frm.NoteSymbol(0).Top = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clef " << c.clef << " key " << c.key << " degree " << c.degree);
        ClearAdded();
        tq::Clef& clef = frm.ClefSymbol(0);
        clef.Clef = c.clef;
        clef.Top = c.clefTop;
        EXPECT_TRUE(AddPitch(frm, 1, frm.StaffLines, clef, frm.NoteSymbol, c.key, c.degree, c.major, true));
        ASSERT_EQ(Added(frm.NoteSymbol, kNoteColumn).size(), 1u);
        const int k = Added(frm.NoteSymbol, kNoteColumn)[0];
        EXPECT_EQ(NoteMouseMove(frm, k, 0, 0, frm.NoteSymbol, frm.StaffLines(2)), c.step + 2);
        EXPECT_EQ(N(k).Tag.v(), "2");
        EXPECT_EQ(N(k).Left, kStaffLeft + 150);
        EXPECT_EQ(N(k).AccidentalName, 0) << "no accidental is written";
        EXPECT_FALSE(g.fMouseIsDown);
    }
    ClearAdded();
    EXPECT_TRUE(AddPitch(frm, 16, frm.StaffLines, frm.ClefSymbol(0), frm.NoteSymbol, 0, 1, true, false));
    EXPECT_TRUE(Added(frm.NoteSymbol, kNoteColumn).empty()) << "no staff 17: nothing added";
}

TEST_F(Chords, AValueToolStacksANoteAtThePressUpToTheLimitButNeverTwiceOnAStep) {
    const std::vector<int> c = Column({2, 4});
    Tool(P::Notes, "Quarter");
    // On the upper head: the head takes the tool, and a note on its own step
    // is taken away again.
    PlaceChordNote(frm, c[1], frm.NoteSymbol, HeadX(N(c[1])), kHeadY, frm.StaffLines, 3);
    EXPECT_EQ(ColumnSize(), 2);
    EXPECT_EQ(N(c[1]).Note, 2);
    EXPECT_EQ(N(c[0]).Note, 0);
    // A step above the lower head: a third note, a second above it.
    PlaceChordNote(frm, c[0], frm.NoteSymbol, HeadX(N(c[0])), kHeadY - 75, frm.StaffLines, 3);
    ASSERT_EQ(ColumnSize(), 3);
    const int added = Added(frm.NoteSymbol, kNoteColumn).back();
    EXPECT_EQ(N(added).Top, StepTopOn(3, 3));
    EXPECT_EQ(N(added).Left, kColumn);
    EXPECT_TRUE(N(added).MirroredNoteHead) << "a second above a plain head, stems up";
    PlaceChordNote(frm, c[0], frm.NoteSymbol, HeadX(N(c[0])), kHeadY - 300, frm.StaffLines, 3);
    EXPECT_EQ(ColumnSize(), 3) << "the limit";
}

TEST_F(Chords, APressOnNoStaffAddsNothing) {
    const std::vector<int> c = Column({2, 4});
    Tool(P::Notes, "Quarter");
    // Below staff 3's box, above staff 4's.
    const double y = StaffTop(4) - 100 - N(c[0]).Top;
    PlaceChordNote(frm, c[0], frm.NoteSymbol, HeadX(N(c[0])), y, frm.StaffLines, 3);
    EXPECT_EQ(Added(frm.NoteSymbol, kNoteColumn).size(), 2u);
    PlaceIntervalNote(frm, c[0], frm.NoteSymbol, frm.NoteSymbol, HeadX(N(c[0])), y, frm.StaffLines, 4);
    EXPECT_EQ(Added(frm.NoteSymbol, kNoteColumn).size(), 2u);
}

TEST_F(Chords, WithEveryIndexTakenAPressAddsNothing) {
    const std::vector<int> c = Column({2, 4});
    for (int i = 1; i <= kMaxSymbolIndex; ++i) g.SymbolInUse(i, kNoteColumn) = true;
    Tool(P::Notes, "Whole");
    PlaceChordNote(frm, c[0], frm.NoteSymbol, HeadX(N(c[0])), kHeadY - 75, frm.StaffLines, 4);
    PlaceIntervalNote(frm, c[0], frm.NoteSymbol, frm.NoteSymbol, HeadX(N(c[0])), kHeadY - 75, frm.StaffLines, 4);
    EXPECT_EQ(frm.NoteSymbol.LoadedCount(), 2);
    for (int i = 1; i <= kMaxSymbolIndex; ++i) g.SymbolInUse(i, kPhraseColumn) = true;
    EXPECT_EQ(AddSlur(frm, true, 3, frm.StaffLines, N(c[0]), frm.PhraseMark, 9), 0);
    EXPECT_EQ(AddPhraseMark(frm, true, 3, frm.StaffLines, N(c[0]), frm.PhraseMark, 9), 0);
    EXPECT_EQ(g.nCurrentCtl, 0);
    EXPECT_EQ(frm.PhraseMark.LoadedCount(), 0);
}

TEST_F(Chords, StemsFlagsAndMirroredHeadsOfAColumn) {
    struct Expect {
        int stem;
        bool hideFlags;
        bool mirrored;
    };
    struct Case {
        const char* name;
        std::initializer_list<int> steps;
        std::vector<Expect> notes;  // lowest first
        int value = 1;              // half notes: their stems show
    };
    const Case cases[] = {
        {"a third below the middle line", {1, 3}, {{-1, true, false}, {-1, false, false}}},
        {"a second, stems up", {2, 3}, {{-1, true, false}, {-1, false, true}}},
        {"C D E on and over the top line", {8, 9, 10}, {{0, false, true}, {0, true, false}, {0, true, true}}},
        {"a fourth reaching below the staff", {-2, 1}, {{0, false, false}, {0, true, false}}},
        {"a sixth across the top line, nearer below", {4, 9}, {{-1, true, false}, {-1, false, false}}},
        // Whole notes have no stem: each second's upper head stands right.
        {"C D E whole notes over the top line", {8, 9, 10}, {{0, false, false}, {0, true, true}, {0, true, false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAdded();
        const std::vector<int> col = Column(c.steps, {}, c.value);
        LayOut(col[0]);
        for (size_t k = 0; k < col.size(); ++k) {
            EXPECT_EQ(N(col[k]).StemDirection, c.notes[k].stem) << k;
            EXPECT_EQ(N(col[k]).HideFlags, c.notes[k].hideFlags) << k;
            EXPECT_EQ(N(col[k]).MirroredNoteHead, c.notes[k].mirrored) << k;
        }
    }
}

TEST_F(Chords, AccidentalsStandInColumnsFromTheTop) {
    struct Case {
        const char* name;
        std::initializer_list<int> steps;
        std::initializer_list<int> accidentals;
        std::vector<int> offsets;  // lowest first
        int value = 0;
    };
    const Case cases[] = {
        {"a sixth", {1, 6}, {1, 2}, {10, 0}},
        {"a seventh shares a column", {0, 6}, {1, 2}, {0, 0}},
        {"three thirds", {0, 2, 4}, {1, 1, 1}, {10, 20, 0}},
        {"a seventh and a third between", {0, 2, 6}, {2, 1, 2}, {0, 10, 0}},
        {"no accidental keeps its offset", {0, 4}, {0, 1}, {7, 0}},
        {"a second on stems down pushes them out", {8, 9, 10}, {1, 1, 1}, {20, 40, 10}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAdded();
        const std::vector<int> col = Column(c.steps, c.accidentals, c.value);
        for (int i : col) N(i).AccidentalOffset = 7;
        LayOut(col[0]);
        for (size_t k = 0; k < col.size(); ++k) EXPECT_EQ(N(col[k]).AccidentalOffset, c.offsets[k]) << k;
    }
}

TEST_F(Chords, TheGivenNotesAndAccidentalsOnlyKeepWhatTheToolsWouldChange) {
    const std::vector<int> c = Column({2, 4, 6});
    Tool(P::Notes, "Eraser");
    PlaceChordNote(frm, c[1], frm.NoteSymbol, HeadX(N(c[1])), kHeadY, frm.StaffLines, 3, {.nGivenNotes = c[1]});
    EXPECT_TRUE(frm.NoteSymbol.IsLoaded(c[1])) << "a given note is not erased";
    N(c[2]).AccidentalName = 2;
    const ChordOptions onlyAccidentals{.fAccidentalsOnly = true};
    PlaceChordNote(frm, c[2], frm.NoteSymbol, HeadX(N(c[2])), kHeadY, frm.StaffLines, 3, onlyAccidentals);
    ASSERT_TRUE(frm.NoteSymbol.IsLoaded(c[2])) << "the erase mode takes only the accidental";
    EXPECT_EQ(N(c[2]).AccidentalName, 0);
    Tool(P::Accidentals, "Double Sharp");
    PlaceChordNote(frm, c[0], frm.NoteSymbol, HeadX(N(c[0])), kHeadY, frm.StaffLines, 3, onlyAccidentals);
    EXPECT_EQ(N(c[0]).AccidentalName, 4);
}

TEST_F(Chords, OffsetIntervalNotesLaysSecondsAndUnisonsApart) {
    struct Case {
        const char* name;
        int stepA, stepB, accA, accB;
        int leftA, leftB, offA, offB;
    };
    const Case cases[] = {
        {"a second with a sharp above", 3, 2, 1, 1, 44, 30, 16, 15},
        {"a second with a sharp below only", 3, 2, 0, 1, 44, 30, 0, 0},
        {"a third with a flat above", 4, 2, 2, 2, 30, 30, 0, 11},
        {"a seventh with a flat above", 8, 2, 2, 2, 30, 30, 0, 0},
        // Unisons whose boxes have no room for a sign between the heads.
        {"a unison with a double flat", 3, 3, 3, 0, 48, 18, 0, 0},
        {"a unison with a sharp", 3, 3, 1, 0, 47, 25, 0, 0},
        {"a second below a given sharp", 2, 3, 0, 1, 30, 44, 15, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAdded();
        const int a = PutNote(3, kColumn, c.stepA, 0);
        const int b = Put(frm.NoteSymbol2, 3, kColumn, c.stepB, 0);
        N(a).AccidentalName = c.accA;
        frm.NoteSymbol2(b).AccidentalName = c.accB;
        N(a).AccidentalOffset = 2;
        frm.NoteSymbol2(b).AccidentalOffset = 2;
        OffsetIntervalNotes(a, frm.NoteSymbol, b, frm.NoteSymbol2, StepsBetween(N(a), frm.NoteSymbol2(b)));
        EXPECT_EQ(N(a).NoteLeft, c.leftA);
        EXPECT_EQ(frm.NoteSymbol2(b).NoteLeft, c.leftB);
        EXPECT_EQ(N(a).AccidentalOffset, c.offA);
        EXPECT_EQ(frm.NoteSymbol2(b).AccidentalOffset, c.offB);
    }
    // A first note out of use lays nothing out but the other's accidental.
    const int a = PutNote(5, kColumn, 3, 0);
    const int b = PutNote(5, kColumn, 2, 0);
    g.SymbolInUse(a, kNoteColumn) = false;
    N(a).AccidentalOffset = 2;
    N(b).AccidentalOffset = 2;
    OffsetIntervalNotes(a, frm.NoteSymbol, b, frm.NoteSymbol, 1);
    EXPECT_EQ(N(a).NoteLeft, 17);
    EXPECT_EQ(N(a).AccidentalOffset, 2);
    EXPECT_EQ(N(b).AccidentalOffset, 0);
    OffsetIntervalNotes(a, frm.NoteSymbol, b, frm.NoteSymbol, 1, true);
    EXPECT_EQ(N(a).NoteLeft, 44) << "forced";
}

TEST_F(Chords, AnIntervalPressLaysALoneNoteBackOrAddsItsPartner) {
    const int lone = PutNote(3, kColumn, 4, 0);
    N(lone).NoteLeft = 44;
    N(lone).AccidentalOffset = 2;
    PlaceIntervalNote(frm, lone, frm.NoteSymbol, frm.NoteSymbol, HeadX(N(lone)), kHeadY, frm.StaffLines, 2);
    EXPECT_EQ(N(lone).NoteLeft, 30);
    EXPECT_EQ(N(lone).AccidentalOffset, 0);
    EXPECT_EQ(frm.NoteSymbol(0).NoteLeft, 30);

    Tool(P::Notes, "Whole");
    // A step above the head: a second, its upper head beside the stem.
    PlaceIntervalNote(frm, lone, frm.NoteSymbol, frm.NoteSymbol, HeadX(N(lone)), kHeadY - 75, frm.StaffLines, 2);
    ASSERT_EQ(ColumnSize(), 2);
    const int added = Added(frm.NoteSymbol, kNoteColumn).back();
    EXPECT_EQ(N(added).Top, StepTopOn(3, 5));
    EXPECT_EQ(N(added).NoteLeft, 44);
    EXPECT_EQ(N(lone).NoteLeft, 30);
    PlaceIntervalNote(frm, lone, frm.NoteSymbol, frm.NoteSymbol, HeadX(N(lone)), kHeadY - 300, frm.StaffLines, 2);
    EXPECT_EQ(ColumnSize(), 2) << "two notes a column";
}

// A four-note chord of eighths with a second and three accidentals, stems up:
// one stem, the flag on the top note, the head of the second's upper note
// across the stem, and the accidentals in three columns.
TEST_F(Chords, AFourNoteChordWithASecondLooksAsDrawn) {
    Staff& staff = frm.StaffLines(1);
    staff.Left = 300;
    staff.Top = 300;
    staff.Width = 2400;
    staff.LineWidth = 150;
    frm.NoteSymbol(0).Width = 1200;  // room for heads 40 px in and their accidentals
    std::vector<int> col;
    for (int s : {0, 2, 3, 5}) {
        col.push_back(PutNote(1, 1200, s, 3));
        N(col.back()).Top = 300 + 255 - 75 * s;
    }
    N(col[1]).AccidentalName = accSharp;
    N(col[2]).AccidentalName = accFlat;
    N(col[3]).AccidentalName = accNatural;
    for (int i : col) N(i).NoteLeft = 40;
    PlaceChordNote(frm, col[0], frm.NoteSymbol, 0, 0, frm.StaffLines, 4, {.nStaffIndex = 1, .fApplyTool = false});
    ASSERT_TRUE(N(col[2]).MirroredNoteHead);
    ASSERT_EQ(N(col[2]).AccidentalOffset, 20);
    tqtest::ExpectMatchesGolden(FramePicture(3000, 1800), "canvas/golden", "chord_with_a_second");
}

}  // namespace

}  // namespace chord_placement_test
