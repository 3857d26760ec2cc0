#include <gtest/gtest.h>

#include <optional>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "common/state.h"
#include "common/values.h"
#include "shell/frm_tonquill.h"

namespace note_pitch_test {

using namespace tq;

namespace {

// Staff 1 (Top 1200, top line 375 lower) under four clefs: treble, bass,
// and a C clef at the alto place (its C line, 720 below its Top, on the
// middle line) and at the tenor place (on the fourth line). The note
// template stands at step 3.
struct NotePitchTest : testing::Test {
    frmTonquill frm;
    Staff& staff = frm.StaffLines.Load(1);
    tq::Clef& treble = frm.ClefSymbol.Load(1);
    tq::Clef& bass = frm.ClefSymbol.Load(2);
    tq::Clef& alto = frm.ClefSymbol.Load(3);
    tq::Clef& tenor = frm.ClefSymbol.Load(4);
    Note& note = frm.NoteSymbol.Load(1);

    NotePitchTest() {
        staff.Top = 1200;
        staff.LineTop = 25;
        staff.LineSpace = 10;
        frm.NoteSymbol(0).Top = 1230;
        frm.NoteSymbol(0).NoteTop = 0;
        treble.Clef = clefTreble;
        treble.Top = 1125;
        bass.Clef = clefBass;
        bass.Top = 1125;
        alto.Clef = clefC;
        alto.Top = 1200 + 375 - 420;
        tenor.Clef = clefC;
        tenor.Top = 1200 + 375 - 570;
        g.nLesson = 40;
        note.Left = 3000;
    }
    void PutNote(int step, int accidental) {
        note.Top = StepTop(frm.NoteSymbol(0), step);
        note.AccidentalName = accidental;
    }
};

constexpr int C = 1, D = 2, E = 3, F = 4, G = 5, A = 6, B = 7;

}  // namespace

// Notes read off the staff as a theory textbook names them: the line or
// space under the clef, then the key signature unless the note carries its
// own accidental. Pitch numbers count semitones from C = 1.
TEST_F(NotePitchTest, NotesOnTheStaffAgreeWithATextbookTable) {
    struct Row {
        const char* what;
        tq::Clef* clef;
        int step;
        int accidental;  // the note's own
        std::optional<int> key;
        int letter;
        int pitch;
    };
    const Row rows[] = {
        {"treble bottom line E", &treble, 0, accNone, std::nullopt, E, 5},
        {"treble top line F in G major: F sharp", &treble, 8, accNone, 1, F, 7},
        {"middle C below the treble staff in D major: C sharp", &treble, -2, accNone, 2, C, 2},
        {"treble middle line B in F major: B flat", &treble, 4, accNone, -1, B, 11},
        {"treble A with its own sharp in B flat major", &treble, 3, accSharp, -2, A, 11},
        {"treble F with its own natural in D major", &treble, 1, accNatural, 2, F, 6},
        {"treble D double flat", &treble, 6, accDoubleFlat, std::nullopt, D, 1},
        {"treble C on the second leger line above the staff", &treble, 12, accNone, std::nullopt, C, 1},
        {"bass top line A in E major: A natural", &bass, 8, accNone, 4, A, 10},
        {"bass bottom line G in E major: G sharp", &bass, 0, accNone, 4, G, 9},
        {"middle C above the bass staff in E flat major", &bass, 10, accNone, -3, C, 1},
        {"bass third space E in E flat major: E flat", &bass, 5, accNone, -3, E, 4},
        {"bass E below the staff in C sharp major: E sharp", &bass, -2, accNone, 7, E, 6},
        {"alto middle line: middle C", &alto, 4, accNone, std::nullopt, C, 1},
        {"alto C with its own sharp in D flat major", &alto, 4, accSharp, -5, C, 2},
        {"alto first space G in A flat major", &alto, 1, accNone, -4, G, 8},
        {"alto D in A flat major: D flat", &alto, 5, accNone, -4, D, 2},
        {"tenor fourth line: middle C, in B major C sharp", &tenor, 6, accNone, 5, C, 2},
        {"tenor bottom line D in B major: D sharp", &tenor, 0, accNone, 5, D, 4},
        {"tenor second space G in G flat major: G flat", &tenor, 3, accNone, -6, G, 7},
        {"tenor third space B in G flat major: B flat", &tenor, 5, accNone, -6, B, 11},
    };
    for (const Row& r : rows) {
        PutNote(r.step, r.accidental);
        EXPECT_EQ(LetterIndexAtStep(frm, 1, frm.NoteSymbol, *r.clef, staff), r.letter) << r.what;
        EXPECT_EQ(PitchAtStep(frm, 1, frm.NoteSymbol, *r.clef, staff, r.key), r.pitch) << r.what;
    }
}

TEST_F(NotePitchTest, ReadingANoteSnapsItOnlyDuringADrag) {
    note.Top = StepTop(frm.NoteSymbol(0), 4) + 20;
    EXPECT_EQ(LetterIndexAtStep(frm, 1, frm.NoteSymbol, treble, staff), B);
    EXPECT_DOUBLE_EQ(note.Top, StepTop(frm.NoteSymbol(0), 4) + 20);

    g.fMouseIsDown = true;
    EXPECT_EQ(PitchAtStep(frm, 1, frm.NoteSymbol, bass, staff, 0), 3);  // bass middle line D
    EXPECT_DOUBLE_EQ(note.Top, StepTop(frm.NoteSymbol(0), 4));
    EXPECT_TRUE(g.fMouseIsDown);  // left as the caller set it

    // A note beyond the named steps has no letter.
    note.Top = StepTop(frm.NoteSymbol(0), 17);
    EXPECT_EQ(LetterIndexAtStep(frm, 1, frm.NoteSymbol, treble, staff), 0);
}

TEST_F(NotePitchTest, AnUnmarkedCClefIsReadAsAltoUpToLesson33) {
    g.nLesson = 30;
    (*frm.lblLessonName)->setPlainText("Name the notes.");
    PutNote(6, accNone);
    EXPECT_EQ(LetterIndexAtStep(frm, 1, frm.NoteSymbol, tenor, staff), E);  // alto's fourth line
    (*frm.lblLessonName)->setPlainText("Name the notes in the Tenor clef.");
    EXPECT_EQ(LetterIndexAtStep(frm, 1, frm.NoteSymbol, tenor, staff), C);
    EXPECT_TRUE(frm.fTenorClef);
}

// The overloads over controls read the members that their value routines
// name: a note's Tag and AccidentalName, a key name's KeyScale and
// ScaleMode, and the Top, Left and NoteLeft of notes.
TEST_F(NotePitchTest, RoutinesOverControlsReadTheirMembers) {
    note.Tag = "F";
    note.AccidentalName = accSharp;
    EXPECT_EQ(PitchOfNote(note), 7);
    EXPECT_EQ(PitchOfLetterOnNote(note, "B", -1), 1);  // its own sharp wins over the key's flat
    EXPECT_EQ(EffectiveAccidental(note, B, -1), accSharp);
    note.AccidentalName = accNone;
    EXPECT_EQ(PitchOfLetterOnNote(note, "B", -1), 11);
    EXPECT_EQ(EffectiveAccidental(note, F, 1), accSharp);
    EXPECT_EQ(EffectiveAccidentalInMode(note, G, 0, true), accSharp);  // A minor's leading note
    EXPECT_EQ(EffectiveAccidentalInMode(note, G, 0, false), accNone);
    EXPECT_EQ(EffectiveAccidentalAltered(note, G, 0, 16), accSharp);  // C major's fifth raised
    EXPECT_EQ(EffectiveAccidentalAltered(note, G, 0, -16), accFlat);

    MusicKey& key = frm.ChordSymbol.Load(1);
    key.KeyScale = 3;
    key.ScaleMode = 0;
    EXPECT_EQ(TonicLetterOfKey(key), A);
    key.ScaleMode = 1;
    EXPECT_EQ(TonicLetterOfKey(key), F);  // F sharp minor
    key.KeyScale = 8;
    EXPECT_EQ(TonicLetterOfKey(key), 0);

    Note& other = frm.NoteSymbol.Load(2);
    note.Top = 1230;
    note.Left = 3000;
    other.Top = 1005;
    other.Left = 2000;
    EXPECT_EQ(StepsBetween(note, other), 3);
    other.Top = 1267.5;  // half a step: to the even number
    EXPECT_EQ(StepsBetween(note, other), 0);
    EXPECT_EQ(StepsBetween(note, frm.ClefSymbol(1)), 1);  // any two controls: 1230 against 1125

    other.Top = 1155;
    EXPECT_EQ(ValueOfLowerNote(note, other, 10, 20), 10);
    EXPECT_EQ(ValueOfUpperNote(note, other, 10, 20), 20);
    other.Top = 1230;  // side by side: the left one is lower, the right one upper
    EXPECT_EQ(ValueOfLowerNote(note, other, 10, 20), 20);
    EXPECT_EQ(ValueOfUpperNote(note, other, 10, 20), 10);
    other.Left = 3000;  // one place: the head offsets decide
    note.NoteLeft = 17;
    other.NoteLeft = 32;
    EXPECT_EQ(ValueOfLowerNote(note, other, 10, 20), 10);
    EXPECT_EQ(ValueOfUpperNote(note, other, 10, 20), 20);
    note.NoteLeft = 40;
    EXPECT_EQ(ValueOfLowerNote(note, other, 10, 20), 20);
}

}  // namespace note_pitch_test
