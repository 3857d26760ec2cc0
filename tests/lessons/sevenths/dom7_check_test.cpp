// The dominant-seventh check on chords written on a treble staff of the
// chord lessons' layout, and on a grand staff: which chords pass against an
// expected key in each position, in written and in key-signature mode, and
// what the check marks.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/sevenths/dom7_check.h"
#include "shell/frm_tonquill.h"

namespace dom7_check_test {

using namespace tq;

namespace {

constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;

// A written note: its letter, its octave (4 from middle C) and its written
// accidental; `lower` puts it on the bass staff below.
struct W {
    int letter;
    int octave = 4;
    int accidental = accNone;
    bool lower = false;
};

constexpr double kStaffTop = 465;
constexpr double kLowerStaffTop = kStaffTop + 2020;

// Staff 2 under a treble clef (ClefSymbol 1) and, for the grand-staff case,
// staff 3 at the same Left below it under a bass clef (ClefSymbol 2). The
// note template's Top 495 puts a head on a staff's bottom line.
struct Dom7CheckTest : testing::Test {
    frmTonquill frm;
    MusicKey& key = frm.ChordSymbol.Load(1);

    Dom7CheckTest() {
        g.nLesson = 73;
        for (int s : {1, 2}) {
            Staff& staff = frm.StaffLines.Load(s);
            staff.Left = s == 1 ? 120 : 920;
            staff.Top = kStaffTop;
            staff.LineTop = 30;
        }
        Note& model = frm.NoteSymbol(0);
        model.Top = 495;
        model.NoteTop = 20;
        model.NoteLeft = 40;
        tq::Clef& clef = frm.ClefSymbol.Load(1);
        clef.Clef = clefTreble;
        clef.Top = 645;
    }

    void AddLowerStaff() {
        Staff& lower = frm.StaffLines.Load(3);
        lower.Left = frm.StaffLines(2).Left;
        lower.Top = kLowerStaffTop;
        lower.LineTop = 30;
        tq::Clef& bass = frm.ClefSymbol.Load(2);
        bass.Clef = clefBass;
        bass.Top = 360 + 2020;
    }

    // The expected chord: the dominant seventh of the key, its leading note
    // raised in minor.
    void Expect(int keyScale, bool minor) {
        key.KeyScale = keyScale;
        key.ScaleMode = minor ? 1 : 0;
        key.RomanNumber = 5;
        key.ChordNotes = 21;
        key.ChordRaisedNotes = minor ? 4 : 0;
        key.ChordLoweredNotes = 0;
        key.ForcedKey = false;
        key.ForcedAccidental = 0;
    }

    // A note in use at the letter's place: on staff 2 (E4 on its bottom
    // line) or on the bass staff below (G2 on its bottom line).
    int Put(const W& w, int tag = 2) {
        const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
        g.SymbolInUse(i, kNoteColumn) = true;
        Note& note = frm.NoteSymbol.Load(i);
        const int step = w.lower ? (w.octave - 2) * 7 + (w.letter - G) : (w.octave - 4) * 7 + (w.letter - E);
        note.Top = (w.lower ? 495 + 2020 : 495) - 75 * step;
        note.Left = frm.StaffLines(2).Left + 600;
        note.AccidentalName = w.accidental;
        note.Tag = QString::number(w.lower ? 3 : tag);
        note.Visible = true;
        return i;
    }
    std::vector<int> Write(const std::vector<W>& chord) {
        std::vector<int> notes;
        for (const W& w : chord) notes.push_back(Put(w));
        return notes;
    }

    bool Check(int inversion, bool keySignature) {
        return CheckDom7th(frm, 2, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines, key, inversion,
                           keySignature ? std::optional<int>(key.KeyScale) : std::nullopt);
    }

    void Clear() {
        frm.NoteSymbol.UnloadAll();
        g.SymbolInUse.Clear();
    }

    void ExpectVerdict(const std::vector<int>& notes, bool right) {
        for (int i : notes) {
            EXPECT_EQ(frm.NoteSymbol(i).ForeColor, right ? vbBlack : ErrorColor) << i;
            EXPECT_EQ(frm.NoteSymbol(i).ToolTipText.v(), right ? QString() : kIncorrectNotesOrPosition) << i;
        }
    }
};

}  // namespace

TEST_F(Dom7CheckTest, ChordsAgainstTheDominantSeventhOfTheirKey) {
    struct Case {
        const char* what;
        int keyScale;
        bool minor;
        std::vector<W> chord;
        int inversion;
        bool written, withSignature;  // the result in written and in key-signature mode
    };
    const Case cases[] = {
        {"C major: G B D F in root position", 0, false, {{G}, {B}, {D, 5}, {F, 5}}, 0, true, true},
        {"C major: G B D F asked in first inversion", 0, false, {{G}, {B}, {D, 5}, {F, 5}}, 1, false, false},
        {"C major: B D F G, first inversion", 0, false, {{B}, {D, 5}, {F, 5}, {G, 5}}, 1, true, true},
        {"C major: D F G B, second inversion", 0, false, {{D}, {F}, {G}, {B}}, 2, true, true},
        {"C major: F G B D, third inversion", 0, false, {{F}, {G}, {B}, {D, 5}}, 3, true, true},
        {"C major: spread over two octaves, written high to low", 0, false, {{B, 5}, {F, 5}, {D, 5}, {G, 3}}, 0,
         true, true},
        {"C major: G B D G, the seventh missing", 0, false, {{G}, {B}, {D, 5}, {G, 5}}, 0, false, false},
        {"C major: G B E F, a wrong letter", 0, false, {{G}, {B}, {E, 5}, {F, 5}}, 0, false, false},
        {"C major: A C E G, another seventh chord", 0, false, {{A}, {C, 5}, {E, 5}, {G, 5}}, 0, false, false},
        {"C major: F sharp written", 0, false, {{G}, {B}, {D, 5}, {F, 5, accSharp}}, 0, false, false},
        {"A minor: E G sharp B D", 0, true, {{E}, {G, 4, accSharp}, {B}, {D, 5}}, 0, true, true},
        {"A minor: the leading note without its sharp", 0, true, {{E}, {G}, {B}, {D, 5}}, 0, false, false},
        {"A minor: the leading note flat", 0, true, {{E}, {G, 4, accFlat}, {B}, {D, 5}}, 0, false, false},
        {"C minor: a plain B", -3, true, {{G}, {B}, {D, 5}, {F, 5}}, 0, true, false},
        {"C minor: B natural", -3, true, {{G}, {B, 4, accNatural}, {D, 5}, {F, 5}}, 0, true, true},
        {"E flat major: no flat written", -3, false, {{B}, {D, 5}, {F, 5}, {A, 5}}, 0, false, true},
        {"E flat major: both flats written", -3, false, {{B, 4, accFlat}, {D, 5}, {F, 5}, {A, 5, accFlat}}, 0,
         true, true},
        {"E minor: D sharp written, F sharp from the signature", 1, true, {{B, 3}, {D, 4, accSharp}, {F}, {A}}, 0,
         false, true},
        {"G sharp minor: F double sharp", 5, true,
         {{D, 4, accSharp}, {F, 4, accDoubleSharp}, {A, 4, accSharp}, {C, 5, accSharp}}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool withSignature : {false, true}) {
            Clear();
            Expect(c.keyScale, c.minor);
            const std::vector<int> notes = Write(c.chord);
            const bool want = withSignature ? c.withSignature : c.written;
            EXPECT_EQ(Check(c.inversion, withSignature), want) << (withSignature ? "key-signature mode" : "written");
            ExpectVerdict(notes, want);
        }
    }
}

TEST_F(Dom7CheckTest, AChordSpreadOverAGrandStaffIsReadUnderEachStaffsClef) {
    AddLowerStaff();
    Expect(0, false);
    // G2 and D3 on the bass staff, F4 and B4 on the treble staff: the
    // lowest note is the bass staff's G, so this is root position. Read
    // under the treble clef the bass staff's notes would be E and B.
    const std::vector<int> notes = Write({{F}, {G, 2, accNone, true}, {B}, {D, 3, accNone, true}});
    EXPECT_TRUE(Check(0, false));
    EXPECT_FALSE(Check(1, false));
    ExpectVerdict(notes, false);
    EXPECT_TRUE(Check(0, true));
    ExpectVerdict(notes, true);  // a passing call clears the earlier marks
}

TEST_F(Dom7CheckTest, FiveNotesFailAndOnlyTheFirstFiveAreMarked) {
    Expect(0, false);
    const std::vector<int> notes = Write({{G}, {B}, {D, 5}, {F, 5}, {G, 5}, {B, 5}});
    Note& sixth = frm.NoteSymbol(notes[5]);
    sixth.ForeColor = SelectColor;
    sixth.ToolTipText = "before";
    EXPECT_FALSE(Check(0, false));
    ExpectVerdict({notes.begin(), notes.begin() + 5}, false);
    EXPECT_EQ(sixth.ForeColor, SelectColor);
    EXPECT_EQ(sixth.ToolTipText.v(), "before");

    // A note of another bar or not in use takes no part.
    Clear();
    const std::vector<int> chord = Write({{G}, {B}, {D, 5}, {F, 5}});
    const int elsewhere = Put({A}, 4);
    const int given = Put({C});
    g.SymbolInUse(given, kNoteColumn) = false;
    EXPECT_TRUE(Check(0, false));
    for (int i : {elsewhere, given}) EXPECT_EQ(frm.NoteSymbol(i).ForeColor, vbBlack);
}

TEST_F(Dom7CheckTest, AKeyNameMarkedWithTheWrongSignFailsItsChord) {
    struct Case {
        int keyScale, forcedAccidental;
        bool right;
    };
    // G major's dominant seventh D F sharp A C: a G marked sharp that stays
    // G major, and B flat major (-2) marked flat or not.
    for (const Case& c : {Case{1, 0, true}, Case{1, 1, false}, Case{-2, 2, true}, Case{-2, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.keyScale << " marked " << c.forcedAccidental);
        Clear();
        Expect(c.keyScale, false);
        key.ForcedKey = true;
        key.ForcedAccidental = c.forcedAccidental;
        const std::vector<int> notes =
            c.keyScale == 1 ? Write({{D}, {F, 4, accSharp}, {A}, {C, 5}})
                            : Write({{F}, {A}, {C, 5}, {E, 5, accFlat}});
        EXPECT_EQ(Check(0, false), c.right);
        ExpectVerdict(notes, c.right);
        EXPECT_EQ(key.RomanNumber, 5);
    }
}

TEST_F(Dom7CheckTest, ReadingTheNotesNeverMovesThem) {
    Expect(0, false);
    const std::vector<int> notes = Write({{G}, {B}, {D, 5}, {F, 5}});
    const double top = frm.NoteSymbol(notes[0]).Top;
    g.fMouseIsDown = true;
    frm.nGrabX = 300;
    frm.nGrabY = 300;
    EXPECT_TRUE(Check(0, false));
    EXPECT_FALSE(g.fMouseIsDown);
    EXPECT_EQ(frm.NoteSymbol(notes[0]).Top, top);
}

TEST(FindSeventhRoles, RolesOfFourLetters) {
    constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;
    struct Case {
        std::array<int, 4> letters;
        bool found;
        SeventhRoles roles;
    };
    const Case cases[] = {
        {{G, B, D, F}, true, {1, 2, 3, 4}},
        {{B, D, F, G}, true, {4, 1, 2, 3}},
        {{F, G, B, D}, true, {2, 3, 4, 1}},
        {{C, E, G, B}, true, {1, 2, 3, 4}},
        {{B, D, F, A}, true, {1, 2, 3, 4}},
        // A doubled letter: the later row keeps the role, one role empty.
        // The first root that takes all four letters gives the roles: E
        // for G B D G, whose E is missing.
        {{G, B, D, G}, true, {0, 4, 2, 3}},
        {{D, D, F, A}, true, {2, 3, 4, 0}},
        // Letters a second apart fit no seventh chord.
        {{C, D, E, F}, false, {0, 0, 0, 0}},
        {{G, A, D, F}, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SeventhRoles roles{9, 9, 9, 9};
        EXPECT_EQ(FindSeventhRoles(c.letters, roles), c.found);
        EXPECT_EQ(roles.root, c.roles.root);
        EXPECT_EQ(roles.third, c.roles.third);
        EXPECT_EQ(roles.fifth, c.roles.fifth);
        EXPECT_EQ(roles.seventh, c.roles.seventh);
    }
}

}  // namespace dom7_check_test
