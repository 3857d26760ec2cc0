// The triad writer on lesson 65's staff: where the root lands by clef,
// degree and position, which letters and accidentals the three notes get,
// and that the accidentals reach only the notes it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "canvas/chord_placement.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/triads/create_triad.h"
#include "shell/frm_tonquill.h"

namespace create_triad_test {

using namespace tq;

namespace {

constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;

// A note as written: its letter, its step from the staff's bottom line and
// its written accidental.
struct Written {
    int letter;
    int step;
    int accidental;
    bool operator==(const Written&) const = default;
};

void PrintTo(const Written& w, std::ostream* os) {
    *os << "{letter " << w.letter << ", step " << w.step << ", acc " << w.accidental << "}";
}

// Four staff segments of lesson 65 (the clef segment and three bars), the
// chord lessons' whole-note template, a clef on segment 1.
struct CreateTriadTest : testing::Test {
    frmTonquill frm;

    CreateTriadTest() {
        g.nLesson = 65;
        for (int k = 1; k <= 4; ++k) {
            Staff& s = frm.StaffLines.Load(k);
            s.Left = 120 + 1000 * (k - 1) - (k > 1 ? 300 : 0);
            s.Top = 465;
            s.Width = 1020;
            s.LineTop = 30;
            s.LineSpace = 10;
            s.Visible = true;
        }
        Note& model = frm.NoteSymbol(0);
        model.Top = 495;
        model.Left = 1370;
        model.Width = 1020;
        model.Height = 1900;
        model.NoteTop = 20;
        model.NoteLeft = 40;
        model.Note = 0;
        SetClef(clefTreble, 645);
    }

    void SetClef(int kind, double top) {
        tq::Clef& clef = frm.ClefSymbol.IsLoaded(1) ? frm.ClefSymbol(1) : frm.ClefSymbol.Load(1);
        clef.Clef = kind;
        clef.Top = top;
    }

    Written Read(int i, int t) {
        const int step = NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(t));
        const int letter = LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(t));
        return {letter, step, frm.NoteSymbol(i).AccidentalName};
    }

    // The triad n's notes in the order written (root, third, fifth).
    std::vector<Written> Write(int n, int key, int degree, int inversion, bool major, bool accidentals) {
        const TriadNotes notes = CreateTriad(frm, n, frm.StaffLines, frm.ClefSymbol(1), frm.NoteSymbol, key, degree,
                                             inversion, major, accidentals);
        std::vector<Written> out;
        for (int i : {notes.root, notes.third, notes.fifth}) {
            EXPECT_NE(i, 0);
            if (i == 0) continue;
            EXPECT_TRUE(g.SymbolInUse(i, kNoteColumn));
            EXPECT_EQ(frm.NoteSymbol(i).Tag.v(), QString::number(n + 1));
            EXPECT_EQ(frm.NoteSymbol(i).Left.v(), frm.NoteSymbol(notes.root).Left.v());
            out.push_back(Read(i, n + 1));
        }
        return out;
    }
};

}  // namespace

TEST_F(CreateTriadTest, WritesTheTriadOnItsLettersStepsAndAccidentals) {
    struct Case {
        const char* what;
        int clef;
        double clefTop;
        int key, degree, inversion;
        bool major, accidentals;
        std::vector<Written> notes;  // root, third, fifth
    };
    const Case cases[] = {
        {"C major I, treble: middle C upward", clefTreble, 645, 0, 1, 0, true, true,
         {{C, -2, accNone}, {E, 0, accNone}, {G, 2, accNone}}},
        {"C major I first inversion: C on top, E and G below", clefTreble, 645, 0, 1, 1, true, true,
         {{C, 5, accNone}, {E, 0, accNone}, {G, 2, accNone}}},
        {"G major V: D F sharp A below the staff", clefTreble, 645, 1, 5, 0, true, true,
         {{D, -1, accNone}, {F, 1, accSharp}, {A, 3, accNone}}},
        {"A minor V: E G sharp B", clefTreble, 645, 0, 5, 0, false, true,
         {{E, 0, accNone}, {G, 2, accSharp}, {B, 4, accNone}}},
        {"A minor VII: G sharp B D", clefTreble, 645, 0, 7, 0, false, true,
         {{G, 2, accSharp}, {B, 4, accNone}, {D, 6, accNone}}},
        {"C minor V written: B flat raised to none", clefTreble, 645, -3, 5, 0, false, true,
         {{G, 2, accNone}, {B, 4, accNone}, {D, 6, accNone}}},
        {"C minor V against the signature: a natural on B", clefTreble, 645, -3, 5, 0, false, false,
         {{G, 2, accNone}, {B, 4, accNatural}, {D, 6, accNone}}},
        {"G sharp minor V against the signature: F double sharp", clefTreble, 645, 5, 5, 0, false, false,
         {{D, -1, accNone}, {F, 1, accDoubleSharp}, {A, 3, accNone}}},
        {"E minor III: the fifth D raised", clefTreble, 645, 1, 3, 0, false, true,
         {{G, 2, accNone}, {B, 4, accNone}, {D, 6, accSharp}}},
        {"bass C major I: C in the second space", clefBass, 360, 0, 1, 0, true, true,
         {{C, 3, accNone}, {E, 5, accNone}, {G, 7, accNone}}},
        {"second inversion: the fifth a fourth under the root", clefBass, 360, 0, 1, 2, true, true,
         {{C, 3, accNone}, {E, 5, accNone}, {G, 0, accNone}}},
        {"alto clef (Top 495): C major I on middle C", clefC, 495, 0, 1, 0, true, true,
         {{C, 4, accNone}, {E, 6, accNone}, {G, 8, accNone}}},
        {"tenor clef (Top 345): C major I on the C under the staff", clefC, 345, 0, 1, 0, true, true,
         {{C, -1, accNone}, {E, 1, accNone}, {G, 3, accNone}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frm.NoteSymbol.UnloadAll();
        g.SymbolInUse.Clear();
        SetClef(c.clef, c.clefTop);
        EXPECT_EQ(Write(1, c.key, c.degree, c.inversion, c.major, c.accidentals), c.notes);
    }
}

TEST(TriadRootStep, TrebleOctaveTableAndTheOtherClefsFloor) {
    struct Case {
        int clefShift, key, degree, inversion;
        bool major;
        int step;
    };
    const Case cases[] = {
        {0, 0, 1, 0, true, -7},   // middle C
        {0, 0, 1, 1, true, 0},    // -7 < 0 moves up
        {0, 0, 1, 2, true, 0},    // -7 < -5 moves up
        {0, -1, 1, 2, true, -4},  // F: -4 stays
        {0, 0, 4, 1, true, 3},    // F: -4 < -2 moves up
        {0, 1, 5, 0, true, -6},   // D: 1 > -2 moves down
        {0, 0, 5, 0, false, -5},  // E: stays
        {0, 0, 5, 1, true, -3},   // only root position moves a dominant
        {0, 0, 2, 0, true, -6},   // other degrees never move
        {-2, 0, 1, 0, true, -2},  // bass: -9 < -7 moves up
        {-2, 5, 1, 0, false, -5}, // bass G sharp minor: -5 stays
        {-1, 0, 1, 0, true, -1},  // alto: -8 moves up
        {1, 0, 1, 0, true, -6},   // tenor
    };
    for (const Case& c : cases)
        EXPECT_EQ(TriadRootStep(c.clefShift, c.key, c.degree, c.inversion, c.major), c.step)
            << "clef " << c.clefShift << " key " << c.key << " degree " << c.degree << " inv " << c.inversion;
}

TEST_F(CreateTriadTest, OnlyACClefExactlyAtTheAltoPlaceIsAnAltoClef) {
    // The segment before the triad's (here the clef segment, top line at
    // 465 + 450) is the reference: the alto clef stands 420 twips above it.
    const struct {
        int kind;
        double top;
        int shift;
    } cases[] = {{clefTreble, 645, 0}, {clefBass, 360, -2}, {clefC, 495, -1}, {clefC, 345, 1}, {clefC, 480, 1},
                 {clefC, 510, 1}};
    for (const auto& c : cases) {
        SetClef(c.kind, c.top);
        EXPECT_EQ(ClefLetterShift(frm.ClefSymbol(1), frm.StaffLines, 1), c.shift) << c.kind << " at " << c.top;
    }
    frm.StaffLines.Unload(1);
    SetClef(clefC, 495);
    EXPECT_EQ(ClefLetterShift(frm.ClefSymbol(1), frm.StaffLines, 1), 1);
}

TEST_F(CreateTriadTest, AccidentalsReachOnlyItsOwnNotes) {
    // A note of the student's on the first segment takes element 1, so the
    // triad's notes are 2, 3 and 4, not 1, 2 and 3.
    const int other = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
    g.SymbolInUse(other, kNoteColumn) = true;
    Note& given = frm.NoteSymbol.Load(other);
    given.Tag = "1";
    given.AccidentalName = accFlat;
    const std::vector<Written> notes = Write(1, 2, 1, 0, true, true);  // D major I: D F sharp A
    EXPECT_EQ(notes[1].accidental, accSharp);
    EXPECT_EQ(frm.NoteSymbol(other).AccidentalName.v(), accFlat);
}

TEST_F(CreateTriadTest, ThreeTriadsSideBySideAndAFullSegmentTakesNoRoot) {
    Write(1, 0, 1, 0, true, true);
    Write(2, -6, 4, 0, true, true);  // G flat major IV: C flat E flat G flat
    const std::vector<Written> third = Write(3, 4, 7, 0, false, true);  // C sharp minor VII: B sharp D sharp F sharp
    EXPECT_EQ(third[0], (Written{B, 4, accSharp}));  // the leading note B sharp
    const TriadNotes again = CreateTriad(frm, 1, frm.StaffLines, frm.ClefSymbol(1), frm.NoteSymbol, 0, 1, 0, true, true);
    EXPECT_EQ(again.root, 0);
    EXPECT_EQ(InUseIndexes(frm.NoteSymbol, kNoteColumn).size(), 9u);
}

}  // namespace create_triad_test
