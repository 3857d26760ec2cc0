// The four-part triad check on a grand staff of the chord lessons' layout:
// which four-note chords pass against an expected key, degree, position and
// alterations; which notes it takes, resets and marks; and the letters it
// gives the roles of a chord.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/triads/chord_checks.h"
#include "shell/frm_tonquill.h"

namespace four_part_triad_check_test {

using namespace tq;

namespace {

constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;

// A written note: its letter, its octave (4 from middle C), its written
// accidental, and its staff row (1 upper, 2 lower).
struct W {
    int letter;
    int octave = 4;
    int accidental = accNone;
    int row = 1;
};
W Low(int letter, int octave, int accidental = accNone) { return {letter, octave, accidental, 2}; }

// Staff 2 (treble) over staff 10 (bass), 1320 twips apart at one Left, as
// lesson 59 lays them out; staff 3 and 11 beside them hold another chord.
struct FourPartCheckTest : testing::Test {
    frmTonquill frm;
    MusicKey& key = frm.ChordSymbol(0);

    FourPartCheckTest() {
        g.nLesson = 59;
        for (int k : {2, 3, 10, 11}) {
            Staff& s = frm.StaffLines.Load(k);
            s.Left = k == 2 || k == 10 ? 920 : 2720;
            s.Top = k < 10 ? 465 : 1785;
            s.LineTop = 30;
            s.LineSpace = 10;
        }
        Note& model = frm.NoteSymbol(0);
        model.NoteTop = 20;
        model.NoteLeft = 40;
        tq::Clef& treble = frm.ClefSymbol.Load(1);
        treble.Clef = clefTreble;
        treble.Top = 645;
        tq::Clef& bass = frm.ClefSymbol.Load(2);
        bass.Clef = clefBass;
        bass.Top = 1680;
    }

    void Expect(int keyScale, bool minor, int degree = 1, int chordNotes = 21, int raised = 0, int lowered = 0) {
        key.KeyScale = keyScale;
        key.ScaleMode = minor ? 1 : 0;
        key.RomanNumber = degree;
        key.ChordNotes = chordNotes;
        key.ChordRaisedNotes = raised;
        key.ChordLoweredNotes = lowered;
        key.ForcedKey = false;
        key.ForcedAccidental = 0;
    }

    // A note in use at the letter's place on the upper or lower staff of
    // the pair at `upper`.
    int Put(const W& w, int upper = 2, bool inUse = true, int offset = 0) {
        const int staffIndex = w.row == 1 ? upper : upper + 8;
        const Staff& staff = frm.StaffLines(staffIndex);
        const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
        g.SymbolInUse(i, kNoteColumn) = inUse;
        Note& note = frm.NoteSymbol.Load(i);
        // The bottom line is E4 in the treble clef, G2 in the bass clef.
        const int step = w.row == 1 ? (w.octave - 4) * 7 + (w.letter - E) : (w.octave - 2) * 7 + (w.letter - G);
        note.Top = staff.Top + 30 - 75 * step;
        note.Left = staff.Left + 150;
        note.AccidentalName = w.accidental;
        note.Tag = QString::number(staffIndex);
        note.RhythmicOffset = offset;
        note.Visible = true;
        EXPECT_EQ(LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(w.row), staff), w.letter);
        return i;
    }
    std::vector<int> Write(const std::vector<W>& chord) {
        std::vector<int> notes;
        for (const W& w : chord) notes.push_back(Put(w));
        return notes;
    }
    bool Check(int inversion, bool keySignature = false, int beats = 0, int beatValue = -1) {
        return CheckFourPartTriad(frm, 2, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines, key, inversion,
                                  keySignature ? std::optional<int>(0) : std::nullopt, beats, beatValue);
    }
    void Clear() {
        frm.NoteSymbol.UnloadAll();
        g.SymbolInUse.Clear();
    }
};

}  // namespace

TEST(FindTriadRoles, FirstRootInLetterOrderWinsAndTheLastSlotOfAMember) {
    struct Case {
        std::array<int, 4> letters;
        bool found;
        int root, third, fifth;  // slots, as the call leaves them (each starts at 9)
    };
    const Case cases[] = {
        {{C, E, G, C}, true, 4, 2, 3},  // the later C wins
        {{E, C, G, C}, true, 4, 1, 3},
        {{E, G, E, G}, true, 9, 3, 4},  // C major without its root: the root keeps the caller's value
        // C takes E as its third, then fails on B; E fits and has no third
        // of its own, so the third stays where C put it.
        {{E, B, E, B}, true, 3, 1, 4},
        {{C, D, E, F}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int root = 9, third = 9, fifth = 9;
        EXPECT_EQ(FindTriadRoles(c.letters, root, third, fifth), c.found);
        EXPECT_EQ(root, c.root);
        EXPECT_EQ(third, c.third);
        EXPECT_EQ(fifth, c.fifth);
    }
}

TEST_F(FourPartCheckTest, ChordsAgainstTheirExpectedTriads) {
    struct Case {
        const char* what;
        int keyScale;
        bool minor;
        int degree, chordNotes, raised;
        std::vector<W> chord;
        int inversion;
        bool written, withSignature;  // the result in written and in key-signature mode
    };
    const Case cases[] = {
        {"C E G C in root position", 0, false, 1, 21, 0, {Low(C, 3), {E}, {G}, {C, 5}}, 0, true, true},
        {"C E G C asked as first inversion", 0, false, 1, 33, 0, {Low(C, 3), {E}, {G}, {C, 5}}, 1, false, false},
        {"E under C G C, first inversion", 0, false, 1, 33, 0, {Low(E, 3), {C}, {G}, {C, 5}}, 1, true, true},
        {"G under C E C, second inversion", 0, false, 1, 41, 0, {Low(G, 2), {C}, {E}, {C, 5}}, 2, true, true},
        {"the fifth doubled, crossed onto the lower staff", 0, false, 1, 21, 0, {Low(C, 3), Low(G, 3), {E}, {G}},
         0, true, true},
        {"root position asked of a chord in first inversion", 0, false, 1, 33, 0, {Low(C, 3), {E}, {G}, {C, 5}}, 0,
         false, false},
        {"the doubled third written once with a natural", 0, false, 1, 21, 0,
         {Low(C, 3), {E, 4, accNatural}, {G}, {E, 5}}, 0, false, false},
        {"an unneeded natural on the third", 0, false, 1, 21, 0, {Low(C, 3), {E, 4, accNatural}, {G}, {C, 5}}, 0,
         false, false},
        {"E G E G: C major without its root", 0, false, 1, 21, 0, {Low(E, 3), {G}, {E, 5}, {G, 5}}, 0, false,
         false},
        {"three notes", 0, false, 1, 21, 0, {Low(C, 3), {E}, {G}}, 0, false, false},
        {"no doubling: a seventh", 0, false, 1, 21, 0, {Low(C, 3), {E}, {G}, {B}}, 0, false, false},
        {"D major: a plain F", 2, false, 1, 21, 0, {Low(D, 3), {F}, {A}, {D, 5}}, 0, false, true},
        {"D major: F sharp written", 2, false, 1, 21, 0, {Low(D, 3), {F, 4, accSharp}, {A}, {D, 5}}, 0, true, true},
        {"C minor V: B natural", -3, true, 5, 21, 4, {Low(G, 2), {B, 4, accNatural}, {D, 5}, {G, 5}}, 0, true, true},
        {"C minor V: a plain B", -3, true, 5, 21, 4, {Low(G, 2), {B}, {D, 5}, {G, 5}}, 0, true, false},
        {"C minor VII: the root B with its natural", -3, true, 7, 21, 1,
         {Low(B, 2, accNatural), {D, 5}, {F, 5}, {B, 5, accNatural}}, 0, true, true},
        {"C minor VII: the root B without its natural", -3, true, 7, 21, 1, {Low(B, 2), {D, 5}, {F, 5}, {B, 5}}, 0,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool withSignature : {false, true}) {
            Clear();
            Expect(c.keyScale, c.minor, c.degree, c.chordNotes, c.raised);
            const std::vector<int> notes = Write(c.chord);
            const bool want = withSignature ? c.withSignature : c.written;
            EXPECT_EQ(Check(c.inversion, withSignature), want) << (withSignature ? "key-signature mode" : "written");
            for (int i : notes) {
                EXPECT_EQ(frm.NoteSymbol(i).ForeColor, want ? vbBlack : ErrorColor) << i;
                EXPECT_EQ(frm.NoteSymbol(i).ToolTipText, want ? QString() : kIncorrectTriad) << i;
            }
            EXPECT_EQ(key.RomanNumber, c.degree);
        }
    }
}

// What the check takes: the notes in use on the pair's two staves at the
// chord's place; a fifth note fails the chord and is marked with it; other
// notes keep their colours.
TEST_F(FourPartCheckTest, TakesOnlyTheChordsNotesAndMarksThemAll) {
    Expect(0, false);
    const std::vector<int> chord = Write({Low(C, 3), {E}, {G}, {C, 5}});
    const int beside = Put({C, 5}, 3);
    const int unused = Put({E, 5}, 2, false);
    for (int i : {beside, unused}) {
        frm.NoteSymbol(i).ForeColor = ErrorColor;
        frm.NoteSymbol(i).ToolTipText = "earlier";
    }
    frm.NoteSymbol(chord[0]).ForeColor = ErrorColor;  // an earlier grading's mark goes
    EXPECT_TRUE(Check(0));
    for (int i : chord) EXPECT_EQ(frm.NoteSymbol(i).ForeColor, vbBlack) << i;
    for (int i : {beside, unused}) {
        EXPECT_EQ(frm.NoteSymbol(i).ForeColor, ErrorColor) << i;
        EXPECT_EQ(frm.NoteSymbol(i).ToolTipText, "earlier") << i;
    }

    const int fifth = Put({G, 5});
    EXPECT_FALSE(Check(0));
    for (int i : chord) EXPECT_EQ(frm.NoteSymbol(i).ToolTipText, kIncorrectTriad) << i;
    EXPECT_EQ(frm.NoteSymbol(fifth).ToolTipText, kIncorrectTriad);
    EXPECT_EQ(frm.NoteSymbol(beside).ToolTipText, "earlier");

    Clear();
    EXPECT_FALSE(Check(0));  // nothing there: False, nothing to mark
}

// A chord at a fixed place in the bar: three beats of quarters end at 6144
// ticks; notes ending elsewhere are not the chord's.
TEST_F(FourPartCheckTest, ABeatPlaceTakesOnlyTheNotesEndingThere) {
    Expect(0, false);
    std::vector<int> chord;
    for (const W& w : {Low(C, 3), W{E}, W{G}, W{C, 5}}) chord.push_back(Put(w, 2, true, 6144));
    const int earlier = Put({D, 5}, 2, true, 2048);
    frm.NoteSymbol(earlier).ToolTipText = "earlier";
    EXPECT_TRUE(Check(0, false, 3, 2));
    EXPECT_EQ(frm.NoteSymbol(earlier).ToolTipText, "earlier");
    // With no place given every note counts: five notes.
    EXPECT_FALSE(Check(0));
    EXPECT_EQ(frm.NoteSymbol(earlier).ToolTipText, kIncorrectTriad);
}

// A key name whose mark is not its tonic's accidental fails the chord,
// however right the notes; the degree and alterations are put back.
TEST_F(FourPartCheckTest, AForcedKeyWithAWrongMarkFailsEveryNote) {
    Expect(2, false, 5, 21, 0);
    key.ForcedKey = true;
    key.ForcedAccidental = 1;  // D major's tonic has no sharp
    const std::vector<int> notes = Write({Low(A, 2), {C, 5, accSharp}, {E, 5}, {A, 5}});
    EXPECT_FALSE(Check(0));
    for (int i : notes) EXPECT_EQ(frm.NoteSymbol(i).ForeColor, ErrorColor) << i;
    EXPECT_EQ(key.RomanNumber, 5);
    key.ForcedAccidental = 0;
    EXPECT_TRUE(Check(0));
}

}  // namespace four_part_triad_check_test
