// The triad check on chords written on one treble staff of the chord
// lessons' layout: which chords pass against an expected key, degree,
// position and alterations, in written and in key-signature mode; what it
// marks; and that the expected key is left as it was.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/triads/chord_checks.h"
#include "shell/frm_tonquill.h"

namespace triad_check_test {

using namespace tq;

namespace {

constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;

// A written note: its letter, the octave from middle C (4) and its written
// accidental.
struct W {
    int letter;
    int octave = 4;
    int accidental = accNone;
};

// Staff 2 of the chord lessons (Top 465, top line 450 lower) under a treble
// clef; the note template's Top 495 puts a head on the bottom line (E4).
struct TriadCheckTest : testing::Test {
    frmTonquill frm;
    Staff& staff = frm.StaffLines.Load(2);
    tq::Clef& clef = frm.ClefSymbol.Load(1);
    MusicKey& key = frm.ChordSymbol.Load(2);

    TriadCheckTest() {
        g.nLesson = 53;
        staff.Left = 920;
        staff.Top = 465;
        staff.LineTop = 30;
        staff.LineSpace = 10;
        Note& model = frm.NoteSymbol(0);
        model.Top = 495;
        model.NoteTop = 20;
        model.NoteLeft = 40;
        clef.Clef = clefTreble;
        clef.Top = 645;
    }

    // The expected chord.
    void Expect(int keyScale, bool minor, int degree, int chordNotes = 21, int raised = 0) {
        key.KeyScale = keyScale;
        key.ScaleMode = minor ? 1 : 0;
        key.RomanNumber = degree;
        key.ChordNotes = chordNotes;
        key.ChordRaisedNotes = raised;
        key.ChordLoweredNotes = 0;
        key.ForcedKey = false;
    }

    // A note in use on staff `tag` at the letter's place.
    int Put(const W& w, int tag = 2, bool inUse = true) {
        const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
        g.SymbolInUse(i, kNoteColumn) = inUse;
        Note& note = frm.NoteSymbol.Load(i);
        const int step = (w.octave - 4) * 7 + (w.letter - E);  // E4 is the bottom line
        note.Top = 495 - 75 * step;
        note.Left = staff.Left + 600;
        note.AccidentalName = w.accidental;
        note.Tag = QString::number(tag);
        note.Visible = true;
        EXPECT_EQ(LetterIndexAtStep(frm, i, frm.NoteSymbol, clef, staff), w.letter);
        return i;
    }
    std::vector<int> Write(const std::vector<W>& chord) {
        std::vector<int> notes;
        for (const W& w : chord) notes.push_back(Put(w));
        return notes;
    }

    bool Check(int inversion, bool keySignature) {
        return CheckTriad(frm, 2, frm.NoteSymbol, clef, staff, key, inversion,
                          keySignature ? std::optional<int>(key.KeyScale) : std::nullopt);
    }

    void Clear() {
        frm.NoteSymbol.UnloadAll();
        g.SymbolInUse.Clear();
    }
};

}  // namespace

TEST_F(TriadCheckTest, ChordsAgainstTheirExpectedTriads) {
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
        {"C E G, I of C major", 0, false, 1, 21, 0, {{C}, {E}, {G}}, 0, true, true},
        {"spread over more than an octave", 0, false, 1, 21, 0, {{C}, {E, 5}, {G, 5}}, 0, true, true},
        {"G C E asked in root position", 0, false, 1, 21, 0, {{G}, {C, 5}, {E, 5}}, 0, false, false},
        {"G C E as second inversion", 0, false, 1, 41, 0, {{G}, {C, 5}, {E, 5}}, 2, true, true},
        {"G C E asked as position 3", 0, false, 1, 41, 0, {{G}, {C, 5}, {E, 5}}, 3, true, true},
        {"second inversion asked of a root-position chord", 0, false, 1, 21, 0, {{G}, {C, 5}, {E, 5}}, 2, false,
         false},
        {"E G C as first inversion", 0, false, 1, 33, 0, {{E}, {G}, {C, 5}}, 1, true, true},
        {"an unneeded natural", 0, false, 1, 21, 0, {{C}, {E, 4, accNatural}, {G}}, 0, false, false},
        {"a doubled root", 0, false, 1, 21, 0, {{C}, {E}, {C, 5}}, 0, false, false},
        {"a wrong root", 0, false, 1, 21, 0, {{D}, {F}, {A}}, 0, false, false},
        {"D major: a plain F", 2, false, 1, 21, 0, {{D}, {F}, {A}}, 0, false, true},
        {"D major: F sharp written", 2, false, 1, 21, 0, {{D}, {F, 4, accSharp}, {A}}, 0, true, true},
        {"A minor V: G sharp written", 0, true, 5, 21, 4, {{E}, {G, 4, accSharp}, {B}}, 0, true, true},
        {"A minor V: a plain G", 0, true, 5, 21, 4, {{E}, {G}, {B}}, 0, false, false},
        {"C minor V: a plain B", -3, true, 5, 21, 4, {{G}, {B}, {D, 5}}, 0, true, false},
        {"C minor V: B natural", -3, true, 5, 21, 4, {{G}, {B, 4, accNatural}, {D, 5}}, 0, true, true},
        {"E minor V: D sharp, F sharp from the signature", 1, true, 5, 21, 4,
         {{B, 3}, {D, 4, accSharp}, {F}}, 0, false, true},
        {"A minor VII, first inversion: G sharp on top", 0, true, 7, 33, 32, {{B}, {D, 5}, {G, 5, accSharp}}, 1,
         true, true},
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
                EXPECT_EQ(frm.NoteSymbol(i).ToolTipText.v(), want ? QString() : kIncorrectTriad) << i;
            }
        }
    }
}

TEST_F(TriadCheckTest, OnlyTheChordsNotesInUseAreTakenAndAtMostFour) {
    Expect(0, false, 1);
    // No note with the chord's tag: nothing is recoloured.
    const int elsewhere = Put({C}, 3);
    frm.NoteSymbol(elsewhere).ForeColor = ErrorColor;
    EXPECT_FALSE(Check(0, false));
    EXPECT_EQ(frm.NoteSymbol(elsewhere).ForeColor, ErrorColor);

    // Two notes: both red.
    Clear();
    const std::vector<int> two = Write({{C}, {E}});
    EXPECT_FALSE(Check(0, false));
    for (int i : two) EXPECT_EQ(frm.NoteSymbol(i).ToolTipText.v(), kIncorrectTriad);

    // A note that is not in use belongs to no chord.
    Clear();
    const std::vector<int> three = Write({{C}, {E}, {G}});
    const int given = Put({B}, 2, false);
    frm.NoteSymbol(given).ToolTipText = "given";
    EXPECT_TRUE(Check(0, false));
    EXPECT_EQ(frm.NoteSymbol(given).ToolTipText.v(), "given");

    // Five notes: the first four by element are reset and marked; the fifth
    // keeps what it had.
    Clear();
    const std::vector<int> five = Write({{C}, {E}, {G}, {B}, {D, 5}});
    frm.NoteSymbol(five[4]).ToolTipText = "before";
    frm.NoteSymbol(five[4]).ForeColor = SelectColor;
    EXPECT_FALSE(Check(0, false));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(frm.NoteSymbol(five[static_cast<size_t>(k)]).ForeColor, ErrorColor) << k;
    EXPECT_EQ(frm.NoteSymbol(five[4]).ToolTipText.v(), "before");
    EXPECT_EQ(frm.NoteSymbol(five[4]).ForeColor, SelectColor);
}

TEST_F(TriadCheckTest, AWrongForcedMarkFailsEvenARightChordAndTheKeyIsPutBack) {
    struct Case {
        int keyScale, forcedAccidental;
        bool holds;
    };
    // C major takes no mark; F sharp major (6) its sharp; B flat major (-2)
    // its flat.
    for (const Case& c : {Case{0, 0, true}, Case{0, 1, false}, Case{6, 1, true}, Case{6, 0, false},
                          Case{-2, 2, true}, Case{-2, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.keyScale << " marked " << c.forcedAccidental);
        // The chord on degree V in first inversion with raised and lowered
        // notes: the test reads the tonic, not the chord.
        Expect(c.keyScale, false, 5, 33, 1);
        key.ChordLoweredNotes = 16;
        key.ForcedKey = true;
        key.ForcedAccidental = c.forcedAccidental;
        EXPECT_EQ(ForcedAccidentalHolds(key), c.holds);
        EXPECT_EQ(key.RomanNumber, 5);
        EXPECT_EQ(key.ChordNotes, 33);
        EXPECT_EQ(key.ChordRaisedNotes, 1);
        EXPECT_EQ(key.ChordLoweredNotes, 16);
    }
    // A chord that passes without the test fails with a wrong mark.
    Clear();
    Expect(0, false, 1);
    const std::vector<int> notes = Write({{C}, {E}, {G}});
    EXPECT_TRUE(Check(0, false));
    key.ForcedKey = true;
    key.ForcedAccidental = 2;
    EXPECT_FALSE(Check(0, false));
    for (int i : notes) EXPECT_EQ(frm.NoteSymbol(i).ForeColor, ErrorColor);
}

TEST_F(TriadCheckTest, ReadingTheNotesNeverMovesThem) {
    Expect(0, false, 1);
    const std::vector<int> notes = Write({{C}, {E}, {G}});
    g.fMouseIsDown = true;
    frm.nGrabX = 300;
    frm.nGrabY = 300;
    EXPECT_TRUE(Check(0, false));
    EXPECT_FALSE(g.fMouseIsDown);
    EXPECT_EQ(frm.nGrabX, 0);
    EXPECT_EQ(frm.NoteSymbol(notes[0]).Top, 495 + 150);
}

}  // namespace triad_check_test
