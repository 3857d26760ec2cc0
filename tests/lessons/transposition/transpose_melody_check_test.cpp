// The melody-transposition grader (lessons 90-94) on melodies and answers
// laid out by hand: the given melody on segments 2-5 of the upper row, the
// student's copy on segments 7-10 of the row below.
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "support/lesson_fixture.h"

namespace transpose_melody_check_test {

using namespace tq;

namespace {

constexpr const char* kTransposition = "Incorrect Transposition.";
constexpr double kRowDistance = 1360;
constexpr double kStep = 75;
// Same pitch in the treble clef, from the treble clef: the answer note
// stands this many steps below its given note.
constexpr int kSamePitchTreble = 18;

// Ten segments: clef and four bars on each row.
void LaySegments(frmTonquill& f) {
    BeginExercise(f);
    ClearExercise({{kKeySignColumn, &f.KeySign}, {kNoteColumn, &f.NoteSymbol}, {kClefColumn, &f.ClefSymbol},
                   {kTranspositionKeyNameColumn, &f.ChordSymbol}, {kMetreColumn, &f.tmMeter}},
                  {&f.BeamFlag, &f.StaffLines, &f.lblAs});
    for (int i = 1; i <= 10; ++i) {
        const int j = (i - 1) % 5;
        Staff& s = f.StaffLines.Load(i);
        s.CopyFrom(f.StaffLines(0));
        s.Left = j == 0 ? 120 : 720 + (j - 1) * 1800;
        s.Width = j == 0 ? 600 : 1800;
        s.Height = 1300;
        s.Top = 465 + (i > 5 ? kRowDistance : 0);
        s.Tag = QString::number(i);
        s.Visible = true;
    }
    tq::Clef& clef = f.ClefSymbol.Load(1);
    clef.Left = 180;
    clef.Top = 645;
    clef.Tag = "1";
    clef.Visible = true;
    g.SymbolInUse(1, kClefColumn) = true;
    Accidental& key = f.KeySign.Load(1);
    key.KeySignatureMode = 1;
    key.KeyNewMajor = 0;
    key.Visible = true;
    g.SymbolInUse(1, kKeySignColumn) = true;
    Metre& metre = f.tmMeter.Load(1);
    metre.Left = 780;
    metre.Visible = true;
    g.SymbolInUse(1, kMetreColumn) = true;
    Label& label = f.lblAs.Load(1);
    label.Caption = "Key:";
    label.Visible = true;
    f.ChordSymbol(0).KeyScale = 0;
    f.ChordSymbol(0).ScaleMode = 0;
    FinishExerciseLayout(f);
}

struct TransposeMelodyTest : tqtest::LessonTest {
    std::vector<int> given, answer;

    void OpenLesson(int lesson, const QString& instruction) {
        UseTestLesson(lesson, LaySegments, [](frmTonquill& f) {
            CalculateTransposeMelody(f, f.ChordSymbol, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.KeySign, f.tmMeter,
                                     f.BeamFlag);
        });
        Open(lesson, Mode::Practice);
        (*frm.lblLessonName)->setPlainText(instruction);
    }

    int AddNote(int segment, double left, double top, int accidental = 0) {
        const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
        g.SymbolInUse(i, kNoteColumn) = true;
        Note& n = frm.NoteSymbol.Load(i);
        n.Note = 2;
        n.Tag = QString::number(segment);
        n.Left = left;
        n.Top = top;
        n.AccidentalName = accidental;
        n.Width = 400;
        n.Height = 600;
        n.Visible = true;
        return i;
    }

    // Four given quarters in bar 1 at these Tops (relative to the row).
    void GiveMelody(std::vector<double> tops, std::vector<int> accidentals = {}) {
        accidentals.resize(tops.size(), 0);
        for (size_t k = 0; k < tops.size(); ++k)
            given.push_back(AddNote(2, 900 + 400 * k, 465 + tops[k], accidentals[k]));
    }

    // The student's clef, time signature and (90-92) key name.
    void AnswerFrame(int clefKind, double clefTop, int keyScale = 0, int mode = 0) {
        tq::Clef& clef = frm.ClefSymbol.Load(2);
        clef.Clef = clefKind;
        clef.Top = clefTop;
        clef.Left = 180;
        clef.Tag = "6";
        clef.Visible = true;
        g.SymbolInUse(2, kClefColumn) = true;
        Metre& metre = frm.tmMeter.Load(2);
        metre.Visible = true;
        g.SymbolInUse(2, kMetreColumn) = true;
        MusicKey& key = frm.ChordSymbol.Load(1);
        key.KeyScale = keyScale;
        key.ScaleMode = mode;
        key.Visible = true;
        g.SymbolInUse(1, kTranspositionKeyNameColumn) = true;
    }

    // Answer note k, `steps` staff steps below its given note.
    int Copy(size_t k, int steps, int accidental = 0) {
        const Note& gv = frm.NoteSymbol(given[k]);
        const int i = AddNote(7, gv.Left, gv.Top + steps * kStep, accidental);
        answer.push_back(i);
        return i;
    }

    // A beam over notes, registered as the student's beams are.
    BeamMusic& Beam(std::vector<int> notes) {
        const int b = FreeSymbolIndex(frm.BeamFlag, kTranspositionBeamColumn);
        g.SymbolInUse(b, kTranspositionBeamColumn) = true;
        BeamMusic& beam = frm.BeamFlag.Load(b);
        const Note& first = frm.NoteSymbol(notes.front());
        beam.Left = first.StemPosition();
        beam.Tag = first.Tag.v();
        for (int i : notes) {
            frm.NoteSymbol(i).HideFlags = true;
            beam.Add({.LeftBeams = 1, .RightBeams = 1, .StemUp = true, .StemX = frm.NoteSymbol(i).StemPosition()});
        }
        beam.Visible = true;
        return beam;
    }

    // The Top, relative to the answer row, at which a note of segment 7 reads
    // `letter` under the answer clef.
    double AnswerTopReading(int letter) {
        const int probe = AddNote(7, 5000, 0);
        double found = -1;
        for (double top = -300; top <= 900 && found < 0; top += kStep) {
            frm.NoteSymbol(probe).Top = 465 + kRowDistance + top;
            if (LetterIndexAtStep(frm, probe, frm.NoteSymbol, frm.ClefSymbol(2), frm.StaffLines(7)) == letter)
                found = top;
        }
        frm.NoteSymbol.Unload(probe);
        g.SymbolInUse(probe, kNoteColumn) = false;
        EXPECT_GE(found, -300) << "no step reads letter " << letter;
        return found;
    }

    void ExpectNothingRed() {
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        ExpectUnmarked(frm.ClefSymbol(1));
        ExpectUnmarked(frm.tmMeter(1));
    }
};

// Clef Tops whose 75-twip cells are the treble and the bass places of the
// answer row.
constexpr double kTrebleClefOnAnswerRow = 465 + kRowDistance + 135;
constexpr double kBassHeightOnAnswerRow = 465 + kRowDistance - 165;

const QString kSamePitchTrebleText = "Name the key. Write the melody at the same pitch in the treble clef.";

TEST(TranspositionAccidentals, PairsCarryASignBetweenKeysThatTreatTheLettersApart) {
    struct Case {
        int keyGiven, keyAnswer, givenCode, answerCode;
        bool fits;
    };
    const Case cases[] = {
        {0, 0, 1, 1, true},  {0, 0, 1, 0, false}, {1, 1, 5, 5, true},  {0, 1, 2, 5, true},
        {0, 1, 1, 4, true},  {0, 1, 5, 1, true},  {0, 1, 1, 1, false}, {0, 2, 1, 5, true},
        {1, 0, 4, 1, true},  {1, 0, 1, 4, false}, {1, 2, 4, 5, true},  {2, 0, 3, 2, true},
        {2, 1, 3, 5, true},  {2, 1, 1, 4, false}, {2, 2, 3, 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccidentalPairFits(c.keyGiven, c.keyAnswer, c.givenCode, c.answerCode), c.fits)
            << c.keyGiven << "/" << c.keyAnswer << ": " << c.givenCode << " to " << c.answerCode;
    // A double flat where only sharps are added has no right answer.
    for (int code = 0; code <= 7; ++code) EXPECT_FALSE(AccidentalPairFits(0, 1, 3, code));
}

TEST(TranspositionStepOffsets, FirstMatchingRowWinsAndSamePitchReplacesIt) {
    struct Case {
        int clef, clefPos, target;
        bool up, samePitch, octaveLesson;
        int offset;
    };
    const Case cases[] = {
        {clefBass, -2, kTargetTreble, true, false, true, 23},
        {clefBass, -2, kTargetTreble, false, false, true, 0},
        {clefTreble, 0, kTargetTreble, false, false, true, 25},
        {clefTreble, 0, kTargetTreble, false, false, false, 18},
        {clefTreble, 0, kTargetTreble, false, true, true, 18},
        {clefC, -1, kTargetBass, false, false, true, 14},
        {clefC, -1, kTargetBass, false, true, true, 7},
        {clefC, 1, kTargetTreble, false, true, true, 26},
        {clefBass, -2, kTargetTenor, false, true, true, 17},
        {clefTreble, 0, kNoTargetClef, false, true, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranspositionStepOffset(c.clef, c.clefPos, c.target, c.up, c.samePitch, c.octaveLesson), c.offset)
            << c.clef << " " << c.clefPos << " to " << c.target;
    EXPECT_EQ(GivenClefPosition(360), -2);
    EXPECT_EQ(GivenClefPosition(495), -1);
    EXPECT_EQ(GivenClefPosition(345), 1);
    EXPECT_EQ(GivenClefPosition(645), 0);
}

TEST_F(TransposeMelodyTest, AFullCopyEarnsEveryShareAndAnOctaveJumpAfterTheFirstNoteIsWrong) {
    OpenLesson(90, kSamePitchTrebleText);
    GiveMelody({300, 225, 150, 75});
    AnswerFrame(clefTreble, kTrebleClefOnAnswerRow);
    for (size_t k = 0; k < 4; ++k) Copy(k, kSamePitchTreble);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();

    // The next exercise: the first note settles the octave; the second
    // leaves it.
    modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
    PressGo();
    (*frm.lblLessonName)->setPlainText(kSamePitchTrebleText);
    given.clear();
    answer.clear();
    GiveMelody({300, 225, 150, 75});
    AnswerFrame(clefTreble, kTrebleClefOnAnswerRow);
    Copy(0, kSamePitchTreble - 7);
    const int jump = Copy(1, kSamePitchTreble);
    Copy(2, kSamePitchTreble - 7);
    Copy(3, kSamePitchTreble - 7);
    PressStop();
    ExpectMarked(frm.NoteSymbol(jump), kTransposition);
    ExpectUnmarked(frm.NoteSymbol(answer[0]));
    ExpectUnmarked(frm.NoteSymbol(answer[2]));
    EXPECT_EQ(Score(), "85%");  // 40 + three of four shares of 60
}

TEST_F(TransposeMelodyTest, OctaveInstructionAllowsNoOtherOctave) {
    OpenLesson(90, "Name the key. Write the melody an octave lower in the treble clef.");
    GiveMelody({300, 225});
    AnswerFrame(clefTreble, kTrebleClefOnAnswerRow);
    // The octave table asks 25 steps down from the treble clef.
    const int right = Copy(0, 25);
    const int other = Copy(1, 18);
    PressStop();
    ExpectUnmarked(frm.NoteSymbol(right));
    ExpectMarked(frm.NoteSymbol(other), kTransposition);
    EXPECT_EQ(Score(), "70%");
}

TEST_F(TransposeMelodyTest, StrayNotesNeitherShrinkTheSharesNorEarn) {
    OpenLesson(90, kSamePitchTrebleText);
    GiveMelody({300, 225});
    AnswerFrame(clefTreble, kTrebleClefOnAnswerRow);
    Copy(0, kSamePitchTreble);
    Copy(1, kSamePitchTreble);
    // One left on the answer clef's segment, one beyond the melody's end.
    const int onClefSegment = AddNote(6, 300, 465 + kRowDistance + 300);
    const int extra = AddNote(8, 3000, 465 + kRowDistance + 300);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectUnmarked(frm.NoteSymbol(onClefSegment));
    ExpectMarked(frm.NoteSymbol(extra), kTransposition);
}

TEST_F(TransposeMelodyTest, WrongValueAccidentalAndBeamingAreMarkedOnTheCopy) {
    OpenLesson(90, kSamePitchTrebleText);
    GiveMelody({300, 225, 150, 75}, {0, 1, 0, 0});
    const BeamMusic& givenBeam = Beam({given[2], given[3]});
    AnswerFrame(clefTreble, kTrebleClefOnAnswerRow);
    const int value = Copy(0, kSamePitchTreble);
    frm.NoteSymbol(value).Note = 3;
    // The given sharp leading note written without its sign.
    const int sign = Copy(1, kSamePitchTreble, 0);
    Copy(2, kSamePitchTreble);
    Copy(3, kSamePitchTreble);
    PressStop();
    ExpectMarked(frm.NoteSymbol(value), "Incorrect Note value.");
    ExpectMarked(frm.NoteSymbol(sign), "Incorrect accidental.");
    ExpectMarked(givenBeam, "Incorrect Beaming.");
    EXPECT_EQ(Score(), "55%");  // 40 + the fourth note's 15
}

TEST_F(TransposeMelodyTest, AnswerBeamMustJoinAsManyNotesAsTheGivenOne) {
    OpenLesson(90, kSamePitchTrebleText);
    GiveMelody({300, 225, 150});
    Beam({given[0], given[1], given[2]});
    AnswerFrame(clefTreble, kTrebleClefOnAnswerRow);
    for (size_t k = 0; k < 3; ++k) Copy(k, kSamePitchTreble);
    const BeamMusic& two = Beam({answer[0], answer[1]});
    PressStop();
    ExpectMarked(two, "Incorrect Beaming.");
    EXPECT_EQ(Score(), "80%");
    ExpectLostMarksShown();
}

TEST_F(TransposeMelodyTest, WithoutAnAnswerClefTheGivenClefIsMarkedAndSignedNotesEarnNothing) {
    OpenLesson(90, kSamePitchTrebleText);
    GiveMelody({300, 225}, {0, 2});
    AnswerFrame(clefTreble, kTrebleClefOnAnswerRow);
    frm.ClefSymbol.Unload(2);
    g.SymbolInUse(2, kClefColumn) = false;
    Copy(0, kSamePitchTreble);
    const int flat = Copy(1, kSamePitchTreble, 2);
    PressStop();
    ExpectMarked(frm.ClefSymbol(1), "Missing Clef Sign.");
    ExpectMarked(frm.KeySign(1), "Incorrect Key Signature.");
    // Heights are not graded without a clef; a signed note cannot be read.
    ExpectUnmarked(frm.NoteSymbol(flat));
    EXPECT_EQ(Score(), "50%");  // key name 10, time 10, one share of 60
}

TEST_F(TransposeMelodyTest, NamedTrebleOrBassClefNeedsItsOwnKind) {
    struct Case {
        const char* instruction;
        int kind;
        double top;
        bool right;
    };
    const Case cases[] = {
        {"Write the melody at the same pitch in the bass clef.", clefBass, kBassHeightOnAnswerRow, true},
        {"Write the melody at the same pitch in the bass clef.", clefC, kBassHeightOnAnswerRow, false},
        {"Write the melody at the same pitch in the treble clef.", clefC, kTrebleClefOnAnswerRow, false},
        {"Write the melody at the same pitch in the treble clef.", clefTreble, kTrebleClefOnAnswerRow + 75, false},
        {"Write the melody at the same pitch in the bass clef.", clefTreble, kBassHeightOnAnswerRow, false},
    };
    for (const Case& c : cases) {
        OpenLesson(90, c.instruction);
        given.clear();
        GiveMelody({300});
        AnswerFrame(c.kind, c.top);
        PressStop();
        if (c.right)
            ExpectUnmarked(frm.ClefSymbol(2));
        else
            ExpectMarked(frm.ClefSymbol(2), "Incorrect Clef Sign.");
        // The note left out shows its lost share.
        ExpectMarked(frm.NoteSymbol(given[0]), "Missing note.");
        ExpectLostMarksShown();
    }
}

TEST_F(TransposeMelodyTest, MinorKeyNeedsItsRaisedLeadingNoteAndTheKeyNameItsMode) {
    OpenLesson(91, kSamePitchTrebleText);
    frm.ChordSymbol(0).ScaleMode = 1;  // A minor
    AnswerFrame(clefTreble, kTrebleClefOnAnswerRow, 0, 0);
    const double g5 = AnswerTopReading(5);
    const double a6 = AnswerTopReading(6);
    // Given notes whose same-pitch copies read G, A and G.
    const double toGiven = kRowDistance - kSamePitchTreble * kStep;
    GiveMelody({g5 + toGiven, a6 + toGiven, g5 + toGiven});
    const int sharp = Copy(0, kSamePitchTreble, accSharp);
    const int plain = Copy(1, kSamePitchTreble, 0);
    const int missing = Copy(2, kSamePitchTreble, 0);
    PressStop();
    ExpectMarked(frm.ChordSymbol(1), "Incorrect key name.");
    ExpectUnmarked(frm.NoteSymbol(sharp));
    ExpectUnmarked(frm.NoteSymbol(plain));
    ExpectMarked(frm.NoteSymbol(missing), "Incorrect accidental.");
    EXPECT_EQ(Score(), "70%");  // clef, signature, time, two shares of 60
}

// An interval goes the way the label says, by that interval alone; an
// instrument's part may stand at its written pitch class in any octave, up
// or down alike (a trumpet's part a ninth up as a minor seventh down).
TEST_F(TransposeMelodyTest, TheLabelsIntervalGoesItsWayAndAnInstrumentsPartAnyOctave) {
    struct Case {
        const char* caption;
        int right;                   // letter steps up
        std::vector<int> alsoRight;  // the whole copy moved so
        std::vector<int> wrong;
    };
    const Case cases[] = {
        {"Transpose it up a major second", 1, {}, {-1, 8, -6}},
        {"Transpose it down a minor third", -2, {}, {2, 5, -9}},
        {"Transpose it for       saxophone", -2, {5, -9}, {2}},
        {"Transpose it for       clarinet", 1, {-6, 8}, {-1}},
        {"Transpose it for       trumpet", 1, {-6, 8}, {-1, 2}},
        {"Transpose it for horn in F", 4, {-3, 11}, {-4}},
    };
    // The case's three given notes and its answer row, nothing copied yet.
    const auto open = [&](const Case& c) {
        OpenLesson(94, "Transpose as indicated.");
        frm.lblAs(1).Caption = c.caption;
        given.clear();
        answer.clear();
        GiveMelody({300, 225, 150});
        AnswerFrame(clefTreble, 645 + kRowDistance);
    };
    const auto copyMovedBy = [&](const Case& c, int steps) {
        open(c);
        std::vector<int> copy;
        for (size_t k = 0; k < 3; ++k) copy.push_back(Copy(k, kSamePitchTreble - steps));
        PressStop();
        return copy;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        open(c);
        // The shift most notes stand at is the copy's; a note off it is wrong.
        const int first = Copy(0, kSamePitchTreble - c.right);
        const int kept = Copy(1, kSamePitchTreble - c.right);
        const int wrong = Copy(2, kSamePitchTreble - c.wrong.front());
        PressStop();
        ExpectUnmarked(frm.NoteSymbol(first));
        ExpectUnmarked(frm.NoteSymbol(kept));
        ExpectMarked(frm.NoteSymbol(wrong), kTransposition);
        // Clef, signature, time and two shares of 70.
        EXPECT_EQ(Score(), "77%");
        for (int steps : c.alsoRight) {
            SCOPED_TRACE(testing::Message() << "moved " << steps);
            for (int note : copyMovedBy(c, steps)) ExpectUnmarked(frm.NoteSymbol(note));
            EXPECT_EQ(Score(), "100%");
        }
        for (int steps : c.wrong) {
            SCOPED_TRACE(testing::Message() << "moved " << steps);
            for (int note : copyMovedBy(c, steps)) ExpectMarked(frm.NoteSymbol(note), kTransposition);
            EXPECT_EQ(Score(), "30%");  // clef, signature and time
        }
    }
}

TEST_F(TransposeMelodyTest, MissingTimeSignatureMarksTheGivenOneAndASecondStopOnlyRefreshesTheTip) {
    OpenLesson(90, kSamePitchTrebleText);
    GiveMelody({300});
    AnswerFrame(clefTreble, kTrebleClefOnAnswerRow);
    frm.tmMeter.Unload(2);
    g.SymbolInUse(2, kMetreColumn) = false;
    Copy(0, kSamePitchTreble);
    PressStop();
    ExpectMarked(frm.tmMeter(1), "Missing Time Signature.");
    EXPECT_EQ(Score(), "90%");
    frm.NoteSymbol(answer[0]).Note = 3;
    PressStop();
    EXPECT_EQ(Score(), "90%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 30%");
}

// A press on a note of the given melody or of the student's copy.
struct TranspositionPressTest : TransposeMelodyTest {
    int NotesInUse() { return static_cast<int>(InUseIndexes(frm.NoteSymbol, kNoteColumn).size()); }
    Note& Tall(int i) {
        Note& n = frm.NoteSymbol(i);
        n.Width = 400;
        n.Height = 1900;
        return n;
    }
};

TEST_F(TranspositionPressTest, AGivenNoteIgnoresEveryToolOverItsOwnBarAndWritesThroughOverTheCopy) {
    OpenLesson(90, kSamePitchTrebleText);
    GiveMelody({300});
    Note& gv = Tall(given[0]);
    const double top = gv.Top;
    for (const char* tool : {"Quarter", "Eighth", "Eraser"}) {
        ClickPaletteButton(PaletteId::Notes, tool);
        Press(gv, 100, 300);  // over bar 1 of the melody
        EXPECT_TRUE(frm.NoteSymbol.IsLoaded(given[0])) << tool;
        EXPECT_EQ(gv.Top.v(), top) << tool;
        EXPECT_EQ(gv.Note.v(), 2) << tool;
        EXPECT_EQ(NotesInUse(), 1) << tool;
    }
    if (frm.EraserMode()) ClickPaletteButton(PaletteId::Notes, "Eraser");
    ClickPaletteButton(PaletteId::Notes, "Quarter");
    Press(gv, 100, 1300);  // the note reaches down over bar 1 of the copy
    ASSERT_EQ(NotesInUse(), 2);
    const int added = InUseIndexes(frm.NoteSymbol, kNoteColumn).back();
    EXPECT_EQ(frm.NoteSymbol(added).Tag.v(), "7");
    // Where a press on the copy's staff at that point writes it, 330 twips
    // left of the pointer: beside its head a note's box is the staff's.
    EXPECT_EQ(frm.NoteSymbol(added).Left.v(), gv.Left.v() + 100 - 330);
}

// The Eraser takes a beamed note's sign first, then the note: its beam,
// left over one note, goes and that note shows its flag again.
TEST_F(TranspositionPressTest, TheEraserTakesTheSignOfABeamedNoteThenTheNoteOutOfItsBeam) {
    OpenLesson(90, kSamePitchTrebleText);
    GiveMelody({300, 225, 150});
    const int beamed = Copy(0, kSamePitchTreble, accSharp);
    const int partner = Copy(1, kSamePitchTreble);
    Beam({answer[0], answer[1]});
    ASSERT_TRUE(frm.NoteSymbol(partner).HideFlags.v());
    const int single = Copy(2, kSamePitchTreble);
    ClickPaletteButton(PaletteId::Notes, "Eraser");
    ASSERT_TRUE(frm.EraserMode());
    Press(frm.NoteSymbol(beamed), 60, 60);
    ASSERT_TRUE(frm.NoteSymbol.IsLoaded(beamed));
    EXPECT_EQ(frm.NoteSymbol(beamed).AccidentalName.v(), 0);
    Press(frm.NoteSymbol(beamed), 60, 60);
    EXPECT_FALSE(g.SymbolInUse(beamed, kNoteColumn));
    EXPECT_TRUE(InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn).empty());
    EXPECT_FALSE(frm.NoteSymbol(partner).HideFlags.v());
    Press(frm.NoteSymbol(single), 60, 60);
    EXPECT_FALSE(g.SymbolInUse(single, kNoteColumn));
}

}  // namespace

}  // namespace transpose_melody_check_test
