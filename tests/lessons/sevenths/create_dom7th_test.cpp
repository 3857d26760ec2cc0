// The dominant-seventh writer on the staff of the chord lessons' layout:
// where each member lands in each position and under each clef, which signs
// it writes in each mode, and what it leaves alone.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/sevenths/create_dom7th.h"
#include "support/lesson_fixture.h"

namespace create_dom7th_test {

using namespace tq;

namespace {

constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;

enum class WriterClef { Treble, Bass, Alto, Tenor, OffPlace };

struct ClefPlace {
    int kind;
    double top;
};
ClefPlace PlaceOf(WriterClef k) {
    switch (k) {
    case WriterClef::Treble: return {clefTreble, 645};
    case WriterClef::Bass: return {clefBass, 360};
    case WriterClef::Alto: return {clefC, 495};
    case WriterClef::Tenor: return {clefC, 345};
    case WriterClef::OffPlace: return {clefC, 480};
    }
    return {clefTreble, 645};
}

// A chord written: per member (root, third, fifth, seventh) its step on the
// staff (0 the bottom line), its letter and its written accidental.
struct Member {
    int step, letter, accidental;
    bool operator==(const Member&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Member& m) {
    return os << "{step " << m.step << ", letter " << m.letter << ", acc " << m.accidental << "}";
}

struct CreateDom7thTest : tqtest::LessonTest {
    WriterClef clef = WriterClef::Treble;

    CreateDom7thTest() {
        // A lesson of the chord group's layout whose exercise is the clef's
        // segment and two chord segments, nothing else.
        UseTestLesson(
            77, [](frmTonquill&) {}, [](frmTonquill&) {});
        Open(77, Mode::Practice);
    }

    void LayOut() {
        frm.NoteSymbol.UnloadAll();
        g.SymbolInUse.Clear();
        frm.StaffLines.UnloadAll();
        frm.ClefSymbol.UnloadAll();
        const Staff& model = frm.StaffLines(0);
        for (int k = 1; k <= 3; ++k) {
            Staff& staff = frm.StaffLines.Load(k);
            staff.Top = model.Top;
            staff.Left = k == 1 ? model.Left.v() : model.Left + 1800 * (k - 1) - 1000;
            if (k == 1) staff.Width = 795;
            staff.Visible = true;
        }
        const ClefPlace place = PlaceOf(clef);
        frm.ClefSymbol(0).Clef = place.kind;
        frm.ClefSymbol(0).Top = place.top;
        frm.ClefSymbol.Load(1).Visible = true;
        frm.NoteSymbol(0).Width = 1500;
        frm.NoteSymbol(0).NoteLeft = 65;
    }

    bool Create(int n, int key, int inversion, bool major, bool accidentals, bool hide = false, int limit = 4) {
        return CreateDom7th(frm, n, frm.StaffLines, frm.ClefSymbol(1), frm.NoteSymbol, key, inversion, major,
                            accidentals, 65,
                            {.nNoteLimit = limit, .nSpacing = 500, .nOffset = 300, .nNoteOffset = 150,
                             .fHideAcc = hide});
    }

    std::vector<int> NotesOf(int t) {
        std::vector<int> notes;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol(i).Tag.v() == QString::number(t)) notes.push_back(i);
        return notes;
    }

    // The chord on staff t, members in the order written.
    std::vector<Member> Chord(int t) {
        std::vector<Member> chord;
        for (int i : NotesOf(t)) {
            const int step = NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(t));
            const int letter = LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(t));
            chord.push_back({step, letter, frm.NoteSymbol(i).AccidentalName});
        }
        return chord;
    }
};

struct Case {
    const char* name;
    WriterClef clef;
    int key;
    bool major;
    int inversion;
    bool accidentals;
    bool hide;
    std::array<Member, 4> members;  // root, third, fifth, seventh
};

}  // namespace

TEST_F(CreateDom7thTest, WritesEachMemberOnItsStepWithTheSignsOfItsMode) {
    const Case cases[] = {
        // C major, treble: G B D F from the second line, in each position.
        {"C root", WriterClef::Treble, 0, true, 0, true, false, {{{2, G, 0}, {4, B, 0}, {6, D, 0}, {8, F, 0}}}},
        {"C first", WriterClef::Treble, 0, true, 1, true, false, {{{2, G, 0}, {-3, B, 0}, {-1, D, 0}, {1, F, 0}}}},
        {"C second", WriterClef::Treble, 0, true, 2, true, false, {{{2, G, 0}, {4, B, 0}, {-1, D, 0}, {1, F, 0}}}},
        {"C third", WriterClef::Treble, 0, true, 3, true, false, {{{2, G, 0}, {4, B, 0}, {6, D, 0}, {1, F, 0}}}},
        {"C any other", WriterClef::Treble, 0, true, 7, true, false, {{{2, G, 0}, {4, B, 0}, {6, D, 0}, {1, F, 0}}}},
        // D major written: the third's sharp.
        {"D", WriterClef::Treble, 2, true, 0, true, false, {{{3, A, 0}, {5, C, accSharp}, {7, E, 0}, {9, G, 0}}}},
        {"A minor", WriterClef::Treble, 0, false, 0, true, false, {{{0, E, 0}, {2, G, accSharp}, {4, B, 0}, {6, D, 0}}}},
        // C minor: the leading note raised from the signature's flat is a
        // plain B without a signature, a natural under it.
        {"C minor written", WriterClef::Treble, -3, false, 0, true, false,
         {{{2, G, 0}, {4, B, 0}, {6, D, 0}, {8, F, 0}}}},
        {"C minor signature", WriterClef::Treble, -3, false, 0, false, false,
         {{{2, G, 0}, {4, B, accNatural}, {6, D, 0}, {8, F, 0}}}},
        {"F minor written", WriterClef::Treble, -4, false, 0, true, false,
         {{{-2, C, 0}, {0, E, 0}, {2, G, 0}, {4, B, accFlat}}}},
        // G sharp minor under its signature: F double sharp.
        {"G# minor signature", WriterClef::Treble, 5, false, 0, false, false,
         {{{-1, D, 0}, {1, F, accDoubleSharp}, {3, A, 0}, {5, C, 0}}}},
        {"E major signature", WriterClef::Treble, 4, true, 0, false, false,
         {{{-3, B, 0}, {-1, D, 0}, {1, F, 0}, {3, A, 0}}}},
        {"A minor hidden", WriterClef::Treble, 0, false, 0, true, true, {{{0, E, 0}, {2, G, 0}, {4, B, 0}, {6, D, 0}}}},
        // Other clefs: G on the bottom line (bass), in the first space
        // (alto), in the second space (tenor); a C clef off the alto place
        // counts as the tenor clef.
        {"bass", WriterClef::Bass, 0, true, 0, true, false, {{{0, G, 0}, {2, B, 0}, {4, D, 0}, {6, F, 0}}}},
        {"alto", WriterClef::Alto, 0, true, 0, true, false, {{{1, G, 0}, {3, B, 0}, {5, D, 0}, {7, F, 0}}}},
        {"tenor", WriterClef::Tenor, 0, true, 0, true, false, {{{3, G, 0}, {5, B, 0}, {7, D, 0}, {9, F, 0}}}},
        // A first inversion from the bass staff's low F would reach six
        // steps under the staff: it goes an octave up.
        {"bass low first inversion", WriterClef::Bass, -5, false, 1, true, false,
         {{{6, F, 0}, {1, A, 0}, {3, C, 0}, {5, E, accFlat}}}},
        {"bass minor signature", WriterClef::Bass, 3, false, 1, false, false,
         {{{3, C, 0}, {-2, E, accSharp}, {0, G, 0}, {2, B, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clef = c.clef;
        LayOut();
        ASSERT_TRUE(Create(1, c.key, c.inversion, c.major, c.accidentals, c.hide));
        const std::vector<Member> chord = Chord(2);
        ASSERT_EQ(chord.size(), 4u);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(chord[k], c.members[k]) << "member " << k;
        // The column holds all four notes on one Left, tagged with the staff.
        for (int i : NotesOf(2)) EXPECT_EQ(frm.NoteSymbol(i).Left, frm.NoteSymbol(NotesOf(2)[0]).Left);
    }
}

TEST_F(CreateDom7thTest, ACClefOffTheAltoPlaceWritesAsTheTenorClef) {
    clef = WriterClef::Tenor;
    LayOut();
    ASSERT_TRUE(Create(1, 0, 0, true, true));
    std::vector<int> tenorSteps;
    for (const Member& m : Chord(2)) tenorSteps.push_back(m.step);
    clef = WriterClef::OffPlace;
    LayOut();
    ASSERT_TRUE(Create(1, 0, 0, true, true));
    std::vector<int> steps;
    for (int i : NotesOf(2)) steps.push_back(NoteMouseMove(frm, i, 0, 0, frm.NoteSymbol, frm.StaffLines(2)));
    EXPECT_EQ(steps, tenorSteps);
}

// Signs go on the notes the call wrote, whatever indexes they took; a staff
// that takes no root gets nothing.
TEST_F(CreateDom7thTest, WritesOnlyIntoItsOwnNotesAndStopsWithoutARoot) {
    LayOut();
    // The second chord's notes take indexes 1..4 first.
    ASSERT_TRUE(Create(2, 0, 0, true, true, false, 1));
    ASSERT_TRUE(Create(1, 0, 0, false, true));  // A minor: G sharp
    const std::vector<Member> chord = Chord(2);
    ASSERT_EQ(chord.size(), 4u);
    EXPECT_EQ(chord[1], (Member{2, G, accSharp}));
    for (int i : NotesOf(3)) EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, accNone) << i;

    // Staff 3 holds four notes and a limit of 4: no root, nothing added.
    EXPECT_FALSE(Create(2, 0, 0, false, true));
    EXPECT_EQ(NotesOf(3).size(), 4u);
    // No staff 4 at all.
    EXPECT_FALSE(Create(3, 0, 0, false, true));
    EXPECT_EQ(InUseIndexes(frm.NoteSymbol, kNoteColumn).size(), 8u);
    EXPECT_FALSE(g.fMouseIsDown);
}

}  // namespace create_dom7th_test
