// The score-transposition grader (lesson 95) on scores and answers laid out
// by hand: stave s is staff segments 5s-4 (its clef) .. 5s, one row of
// segments each, the given staves first.
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "lessons/transposition/transpose_score.h"
#include "lessons/transposition/transpose_score_check.h"
#include "support/lesson_fixture.h"

namespace transpose_score_check_test {

using namespace tq;

namespace {

constexpr const char* kTransposition = "Incorrect Transposition.";
constexpr double kRowDistance = 1350;
constexpr double kStep = 75;
constexpr double kFirstTop = 465;

// What the hand-laid exercise holds: its staves and given clefs, top first.
struct Layout {
    int staves = 4;
    int givenStaves = 2;
    std::vector<int> givenClefs = {clefTreble, clefBass};
    int givenKey = 0;
};
Layout layout;

// The answer staves stand further apart than the given rows, as the
// lesson lays them: a transposed short score's bass staff eight steps, every
// other answer staff six steps more than the one above.
double StaveTop(int stave) {
    const int answer = stave - layout.givenStaves;
    double drop = 0;
    if (answer > 1)
        drop = layout.givenStaves == 2 && layout.staves == 4 ? kTransposedBassDrop
                                                              : kAnswerStavesApart * (answer - 1);
    return kFirstTop + (stave - 1) * kRowDistance + drop;
}

// Clef Tops inside the 75-twip cells the grader expects on a stave.
double TrebleClefTop(int stave) { return StaveTop(stave) + 150; }
double BassClefTop(int stave) { return StaveTop(stave) - 150; }

void LayScore(frmTonquill& f) {
    BeginExercise(f);
    ClearExercise({{kKeySignColumn, &f.KeySign}, {kNoteColumn, &f.NoteSymbol}, {kClefColumn, &f.ClefSymbol},
                   {kTranspositionKeyNameColumn, &f.ChordSymbol}, {kMetreColumn, &f.tmMeter}},
                  {&f.BeamFlag, &f.StaffLines, &f.lblAs});
    for (int i = 1; i <= 5 * layout.staves; ++i) {
        const int stave = (i - 1) / 5 + 1;
        const int j = (i - 1) % 5;
        Staff& s = f.StaffLines.Load(i);
        s.CopyFrom(f.StaffLines(0));
        s.Left = j == 0 ? 120 : 720 + (j - 1) * 1800;
        s.Width = j == 0 ? 600 : 1800;
        s.Height = 1300;
        s.Top = StaveTop(stave);
        s.Tag = QString::number(i);
        s.Visible = true;
    }
    for (int s = 1; s <= layout.givenStaves; ++s) {
        const int kind = layout.givenClefs[static_cast<size_t>(s - 1)];
        tq::Clef& clef = f.ClefSymbol.Load(s);
        clef.Clef = kind;
        clef.Left = 180;
        clef.Top = kind == clefBass ? BassClefTop(s) : TrebleClefTop(s);
        clef.Tag = QString::number(5 * s - 4);
        clef.Visible = true;
        g.SymbolInUse(s, kClefColumn) = true;
        Accidental& key = f.KeySign.Load(s);
        key.KeySignatureMode = 1;
        key.KeyNewMajor = layout.givenKey;
        key.Visible = true;
        g.SymbolInUse(s, kKeySignColumn) = true;
        Metre& metre = f.tmMeter.Load(s);
        metre.Pulses = 3;
        metre.noteValue = 4;
        metre.Visible = true;
        g.SymbolInUse(s, kMetreColumn) = true;
    }
    f.ChordSymbol(0).KeyScale = layout.givenKey;
    f.nGivenStaves = layout.givenStaves;
    FinishExerciseLayout(f);
}

struct TransposeScoreTest : tqtest::LessonTest {
    // given[v - 1]: the given notes of voice v, in order.
    std::vector<std::vector<int>> given;

    void SetUp() override {
        // Four voices of two notes each in records 37..40.
        for (int r = 37; r <= 40; ++r) g.ScoreVoices[static_cast<size_t>(r)].nNotes = 2;
        g.nMelody = 40;
    }
    void TearDown() override {
        for (int r = 37; r <= 40; ++r) g.ScoreVoices[static_cast<size_t>(r)] = Melody{};
        g.nMelody = 0;
        layout = Layout{};
    }

    void OpenScore(const Layout& l, const QString& instruction) {
        layout = l;
        UseTestLesson(95, LayScore, [](frmTonquill& f) {
            CalculateTransposeScore(f, f.ChordSymbol, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.KeySign, f.tmMeter,
                                    f.BeamFlag);
        });
        Open(95, Mode::Practice);
        (*frm.lblLessonName)->setPlainText(instruction);
    }

    // A short score to transpose: voices 1-2 on stave 1, 3-4 on stave 2.
    void OpenShortScoreTask(int givenKey = 0) {
        OpenScore({.staves = 4, .givenStaves = 2, .givenClefs = {clefTreble, clefBass}, .givenKey = givenKey},
                  "95. Transpose the short scores in the given key.");
    }

    int AddNote(int segment, double left, double top, int stem, int accidental = 0) {
        const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
        g.SymbolInUse(i, kNoteColumn) = true;
        Note& n = frm.NoteSymbol.Load(i);
        n.Note = 2;
        n.Tag = QString::number(segment);
        n.Left = left;
        n.Top = top;
        n.StemDirection = stem;
        n.AccidentalName = accidental;
        n.Width = 400;
        n.Height = 600;
        n.Visible = true;
        return i;
    }

    // Each voice's two given notes in the first bar of its given stave, in
    // voice order, at these Tops relative to the stave.
    void GiveVoices(int mode, const std::vector<std::vector<double>>& tops, int accidentalOfFirst = 0) {
        given.assign(4, {});
        for (int v = 1; v <= 4; ++v) {
            const ScoreVoiceRule& r = ScoreVoiceRuleOf(mode, v);
            for (size_t k = 0; k < 2; ++k)
                given[static_cast<size_t>(v - 1)].push_back(
                    AddNote(5 * r.givenStave - 3, 900 + 500 * k, StaveTop(r.givenStave) + tops[v - 1][k], r.stem,
                            v == 1 && k == 0 ? accidentalOfFirst : 0));
        }
    }

    // The answer clef of a stave, placed as the student places it.
    int AnswerClef(int stave, int kind, double top) {
        const int i = FreeSymbolIndex(frm.ClefSymbol, kClefColumn);
        g.SymbolInUse(i, kClefColumn) = true;
        tq::Clef& clef = frm.ClefSymbol.Load(i);
        clef.Clef = kind;
        clef.Top = top;
        clef.Left = 180;
        clef.Tag = QString::number(5 * stave - 4);
        clef.Visible = true;
        return i;
    }

    void AnswerMetres(int staves) {
        for (int k = layout.givenStaves + 1; k <= staves; ++k) {
            Metre& m = frm.tmMeter.Load(k);
            m.Pulses = 3;
            m.noteValue = 4;
            m.Visible = true;
            g.SymbolInUse(k, kMetreColumn) = true;
        }
    }

    // Answer note k of voice v, `steps` staff steps below its given note on
    // the voice's answer stave (400 twips lower on a stave without a treble
    // clef).
    int Copy(int mode, int v, size_t k, int steps, int accidental = 0) {
        const ScoreVoiceRule& r = ScoreVoiceRuleOf(mode, v);
        const Note& gv = frm.NoteSymbol(given[static_cast<size_t>(v - 1)][k]);
        const double adjust = r.clef == kScoreTreble ? 0 : 400;
        return AddNote(5 * r.answerStave - 3, gv.Left, gv.Top + steps * kStep + adjust, r.stem, accidental);
    }
    void CopyAll(int mode, int shift = 0) {
        for (int v = 1; v <= 4; ++v)
            for (size_t k = 0; k < 2; ++k) Copy(mode, v, k, ScoreVoiceRuleOf(mode, v).stepOffset + shift);
    }

    void ExpectNothingRed() {
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        for (int i : InUseIndexes(frm.ClefSymbol, kClefColumn)) ExpectUnmarked(frm.ClefSymbol(i));
        for (int i : InUseIndexes(frm.tmMeter, kMetreColumn)) ExpectUnmarked(frm.tmMeter(i));
    }
};

const std::vector<std::vector<double>> kTops = {{300, 225}, {600, 525}, {300, 375}, {600, 675}};

TEST(ScoreTasks, InstructionAndGivenClefsTellTheMode) {
    struct Case {
        const char* text;
        int upperBound, clef2, clef3;
        int mode, staves;
    };
    const Case cases[] = {
        {"95. Keeping the same key, transpose into modern vocal score.", 30, -1, -1, 0, 6},
        {"95. Keeping the same key, transpose into string quartet.", 30, -1, -1, 1, 6},
        {"95. Keeping the same key, transpose into vocal score.", 30, -1, -1, 2, 6},
        {"95. Keeping the same key, transpose the open score to short score.", 30, clefTreble, clefTreble, 3, 6},
        {"95. Keeping the same key, transpose the open score to short score.", 30, clefTreble, clefC, 4, 6},
        {"95. Keeping the same key, transpose the open score to short score.", 30, clefC, clefC, 5, 6},
        {"95. Transpose the short scores in the given key.", 20, -1, -1, 6, 4},
    };
    for (const Case& c : cases) {
        const ScoreTask t = ScoreTaskOf(c.text, c.upperBound, c.clef2, c.clef3);
        EXPECT_EQ(t.mode, c.mode) << c.text;
        EXPECT_EQ(t.staves, c.staves) << c.text;
    }
}

TEST_F(TransposeScoreTest, AFullyRightShortScoreScoresEverythingAndAnotherStopOnlyRefreshesTheToolTip) {
    OpenShortScoreTask();
    GiveVoices(6, kTops);
    // Placed bottom clef first: the clefs go to the staves by height.
    AnswerClef(4, clefBass, BassClefTop(4));
    AnswerClef(3, clefTreble, TrebleClefTop(3));
    AnswerMetres(4);
    CopyAll(6);
    // A note on an answer stave's clef segment belongs to no voice.
    AddNote(11, 300, StaveTop(3) + 300, -1);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
    PressStop();
    EXPECT_EQ(Score(), "100%");
}

TEST_F(TransposeScoreTest, ClefsAreJudgedByKindAndPlace) {
    OpenScore({.staves = 6, .givenStaves = 2, .givenClefs = {clefTreble, clefBass}},
              "95. Keeping the same key, transpose into string quartet.");
    GiveVoices(1, kTops);
    const int soprano = AnswerClef(3, clefTreble, TrebleClefTop(3));
    const int high = AnswerClef(4, clefTreble, TrebleClefTop(4) - kStep);  // a cell too high
    const int viola = AnswerClef(5, clefC, StaveTop(5) - 15);               // alto place
    const int bass = AnswerClef(6, clefTreble, BassClefTop(6));             // a treble clef at the bass place
    AnswerMetres(6);
    CopyAll(1);
    PressStop();
    ExpectUnmarked(frm.ClefSymbol(soprano));
    ExpectUnmarked(frm.ClefSymbol(viola));
    ExpectMarked(frm.ClefSymbol(high), "Incorrect Clef Sign.");
    ExpectMarked(frm.ClefSymbol(bass), "Incorrect Clef Sign.");
    EXPECT_EQ(Score(), "95%");  // two clefs of 2.5 lost
}

TEST_F(TransposeScoreTest, AMissingClefEndsTheClefStepAndClearsEarlierRed) {
    OpenScore({.staves = 6, .givenStaves = 2, .givenClefs = {clefTreble, clefBass}},
              "95. Keeping the same key, transpose into modern vocal score.");
    GiveVoices(0, kTops);
    AnswerClef(3, clefTreble, TrebleClefTop(3));
    const int second = AnswerClef(4, clefTreble, TrebleClefTop(4));
    const int third = AnswerClef(5, clefBass, BassClefTop(5));  // should be treble
    AnswerClef(6, clefBass, BassClefTop(6));
    AnswerMetres(6);
    CopyAll(0);
    PressStop();
    ExpectMarked(frm.ClefSymbol(third), "Incorrect Clef Sign.");
    ExpectUnmarked(frm.ClefSymbol(1));

    // The student takes the second clef away: the three left serve the first
    // three staves, the last stave has none.
    frm.ClefSymbol.Unload(second);
    g.SymbolInUse(second, kClefColumn) = false;
    PressStop();
    ExpectMarked(frm.ClefSymbol(1), "Missing Clef Sign.");
    ExpectMarked(frm.ClefSymbol(2), "Missing Clef Sign.");
    ExpectUnmarked(frm.ClefSymbol(third));
}

// A treble clef on a short score's lower staff reads the tenor and the bass
// at pitch: the octave below what is written belongs to a tenor on a staff
// of its own.
TEST_F(TransposeScoreTest, AShortScoresLowerStaffInTheTrebleClefIsReadAtPitch) {
    OpenShortScoreTask();
    GiveVoices(6, kTops);
    AnswerClef(3, clefTreble, TrebleClefTop(3));
    const int treble = AnswerClef(4, clefTreble, TrebleClefTop(4));
    AnswerMetres(4);
    // The treble clef's bottom line, E4, is twelve steps above the bass
    // clef's, G2: the same pitch stands twelve steps lower.
    constexpr int kTrebleBelowBass = 12;
    std::vector<int> lower;
    for (int v = 1; v <= 4; ++v)
        for (size_t k = 0; k < 2; ++k) {
            const int n = Copy(6, v, k, ScoreVoiceRuleOf(6, v).stepOffset + (v >= 3 ? kTrebleBelowBass : 0));
            if (v >= 3) lower.push_back(n);
        }
    PressStop();
    ExpectMarked(frm.ClefSymbol(treble), "Incorrect Clef Sign.");
    for (int n : lower) ExpectUnmarked(frm.NoteSymbol(n));
    EXPECT_EQ(Score(), "95%");  // the clef's 5 lost
    ExpectLostMarksShown();

    // The tenor an octave above its pitch is another pitch here.
    for (size_t k = 0; k < 2; ++k) frm.NoteSymbol(lower[k]).Top = frm.NoteSymbol(lower[k]).Top - 7 * kStep;
    PressStop();
    ExpectMarked(frm.NoteSymbol(lower[0]), kTransposition);
    ExpectMarked(frm.NoteSymbol(lower[1]), kTransposition);
    ExpectLostMarksShown();
}

TEST_F(TransposeScoreTest, TimeSignaturesAreComparedWithTheFirstGivenOne) {
    OpenShortScoreTask();
    GiveVoices(6, kTops);
    AnswerClef(3, clefTreble, TrebleClefTop(3));
    AnswerClef(4, clefBass, BassClefTop(4));
    Metre& wrong = frm.tmMeter.Load(3);
    wrong.Pulses = 2;
    wrong.noteValue = 4;
    wrong.Visible = true;
    g.SymbolInUse(3, kMetreColumn) = true;
    CopyAll(6);
    PressStop();
    ExpectMarked(wrong, "Incorrect Time Signature.");
    // The fourth stave has none: the given ones carry the last finding.
    ExpectMarked(frm.tmMeter(1), "Missing Time Signature.");
    EXPECT_EQ(Score(), "90%");
}

TEST_F(TransposeScoreTest, NotesPairUpInOrderWithinTheirVoice) {
    OpenShortScoreTask();
    GiveVoices(6, kTops);
    AnswerClef(3, clefTreble, TrebleClefTop(3));
    AnswerClef(4, clefBass, BassClefTop(4));
    AnswerMetres(4);
    // Voice 1: its first note left out, so the second is judged as the first.
    const int shifted = Copy(6, 1, 1, 36);
    // Voice 2: a wrong value on the first note, the second a step off.
    const int value = Copy(6, 2, 0, 36);
    frm.NoteSymbol(value).Note = 3;
    const int off = Copy(6, 2, 1, 35);
    // Voice 3: its first note with a stem down is not its note: the second
    // is judged as the first. Moved to the end of the bar, the stem-down
    // note is one too many for voice 4.
    const int bassSteps = ScoreVoiceRuleOf(6, 3).stepOffset;
    const int stem = Copy(6, 3, 0, bassSteps);
    frm.NoteSymbol(stem).StemDirection = 0;
    frm.NoteSymbol(stem).Left = 3000;
    const int tenor = Copy(6, 3, 1, bassSteps);
    Copy(6, 4, 0, bassSteps);
    Copy(6, 4, 1, bassSteps);
    PressStop();
    ExpectMarked(frm.NoteSymbol(shifted), kTransposition);
    ExpectMarked(frm.NoteSymbol(value), "Incorrect Note Value.");
    ExpectMarked(frm.NoteSymbol(off), kTransposition);
    ExpectMarked(frm.NoteSymbol(stem), kTransposition);
    // Voice 3's one note is judged as its first: a step off.
    ExpectMarked(frm.NoteSymbol(tenor), kTransposition);
    // 30 for the staves' signs and 17.5 for voice 4's two notes.
    EXPECT_EQ(Score(), "47%");
}

TEST_F(TransposeScoreTest, IntervalCaptionsAcceptTheirDisplacements) {
    struct Case {
        const char* caption;
        int shift;  // from the stave offset, upwards positive
        bool right;
    };
    const Case cases[] = {
        {"Transpose it up a major second", 1, true},
        {"Transpose it up a major second", -6, true},  // the seventh below
        {"Transpose it up a major second", -1, false},
        {"Transpose it down a major third", -2, true},
        {"Transpose it down a major third", 2, true},
        {"Transpose it up a minor third", 2, true},
        {"Transpose it up a perfect fourth", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + QString(" %1").arg(c.shift).toStdString());
        OpenShortScoreTask();
        Label& label = frm.lblAs.Load(1);
        label.Caption = c.caption;
        GiveVoices(6, kTops);
        AnswerClef(3, clefTreble, TrebleClefTop(3));
        AnswerClef(4, clefBass, BassClefTop(4));
        AnswerMetres(4);
        const int n = Copy(6, 1, 0, 36 - c.shift);
        PressStop();
        if (c.right) ExpectUnmarked(frm.NoteSymbol(n));
        else ExpectMarked(frm.NoteSymbol(n), kTransposition);
        // The voices left out show their lost shares on the given notes.
        ExpectMarked(frm.NoteSymbol(given[1][0]), "Missing note.");
        ExpectLostMarksShown();
    }
}

TEST_F(TransposeScoreTest, AGivenAccidentalIsCarriedIntoTheTargetKey) {
    // D major into B flat major, up a fourth: a natural on F (sharpened in
    // D) lands on B (flattened in B flat) and needs a double flat there.
    OpenShortScoreTask(2);
    frm.ChordSymbol(0).KeyScale = -2;
    frm.lblAs.Load(1).Caption = "Transpose it up a perfect fourth";
    // The first soprano note on the first space, F.
    GiveVoices(6, {{450, 225}, {600, 525}, {300, 375}, {600, 675}}, accNatural);
    const int givenF = given[0][0];
    ASSERT_EQ(LetterIndexAtStep(frm, givenF, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(2)), 4);
    const int clef = AnswerClef(3, clefTreble, TrebleClefTop(3));
    AnswerClef(4, clefBass, BassClefTop(4));
    const int right = Copy(6, 1, 0, 33, 3);
    PressStop();
    ASSERT_EQ(LetterIndexAtStep(frm, right, frm.NoteSymbol, frm.ClefSymbol(clef), frm.StaffLines(12)), 7);
    ExpectUnmarked(frm.NoteSymbol(right));

    frm.NoteSymbol(right).AccidentalName = accFlat;
    PressStop();
    ExpectMarked(frm.NoteSymbol(right), "Incorrect accidental.");

    // Without the stave's clef the letter cannot be read: the note earns
    // nothing and is not marked.
    frm.ClefSymbol.Unload(clef);
    g.SymbolInUse(clef, kClefColumn) = false;
    frm.NoteSymbol(right).AccidentalName = 3;
    PressStop();
    ExpectUnmarked(frm.NoteSymbol(right));
    EXPECT_DOUBLE_EQ(frm.ExerciseScore, 0.49);
}

TEST_F(TransposeScoreTest, BeamsMustMatchTheGivenOnes) {
    OpenShortScoreTask();
    GiveVoices(6, kTops);
    AnswerClef(3, clefTreble, TrebleClefTop(3));
    AnswerClef(4, clefBass, BassClefTop(4));
    AnswerMetres(4);
    CopyAll(6);
    auto beam = [&](std::vector<int> notes) -> BeamMusic& {
        const int b = FreeSymbolIndex(frm.BeamFlag, kTranspositionBeamColumn);
        g.SymbolInUse(b, kTranspositionBeamColumn) = true;
        BeamMusic& bm = frm.BeamFlag.Load(b);
        const Note& first = frm.NoteSymbol(notes.front());
        bm.Left = first.StemPosition();
        bm.Tag = first.Tag.v();
        for (int i : notes) {
            frm.NoteSymbol(i).HideFlags = true;
            bm.Add({.LeftBeams = 1, .RightBeams = 1, .StemUp = true, .StemX = frm.NoteSymbol(i).StemPosition()});
        }
        bm.Visible = true;
        return bm;
    };
    // The given soprano pair is beamed, its answer is not.
    BeamMusic& givenBeam = beam(given[0]);
    PressStop();
    ExpectMarked(givenBeam, "Incorrect Beaming.");
    EXPECT_EQ(Score(), "91%");  // one soprano note's 70 / 8 lost
    ExpectLostMarksShown();
}

}  // namespace

}  // namespace transpose_score_check_test
