// The chromatic check of lesson 36 on a fixture staff: pitches counted from
// the key's tonic, the harmonic and melodic spellings, the count.
#include <gtest/gtest.h>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/chromatic_scale_check.h"
#include "lessons/scales/scale_answers.h"
#include "lessons/scales/write_scales.h"
#include "shell/frm_tonquill.h"

namespace chromatic_scale_check_test {

using namespace tq;

namespace {

struct Written {
    int step;  // above the bottom line of the treble clef
    const char* sign;
};

// E flat melodic: up with sharps, down with flats.
const Written kEFlatMelodic[] = {
    {0, "Flat"}, {0, "Natural"}, {1, ""}, {1, "Sharp"}, {2, ""}, {2, "Sharp"}, {3, ""}, {3, "Sharp"}, {4, ""},
    {5, ""},     {5, "Sharp"},   {6, ""}, {7, "Flat"},  {6, ""}, {6, "Flat"},  {5, ""}, {4, ""},      {4, "Flat"},
    {3, ""},     {3, "Flat"},    {2, ""}, {2, "Flat"},  {1, ""}, {0, ""},      {0, "Flat"}};

// B flat harmonic, written against its key signature (B and E flat).
const Written kBFlatHarmonic[] = {
    {4, ""},  {5, "Flat"}, {5, "Natural"}, {6, "Flat"}, {6, "Natural"}, {7, ""},     {7, "Natural"},
    {8, ""},  {9, "Flat"}, {9, "Natural"}, {10, "Flat"}, {10, "Natural"}, {11, ""},  {10, ""},
    {10, "Flat"}, {9, ""}, {9, "Flat"},    {8, ""},      {7, "Natural"}, {7, "Flat"}, {6, ""},
    {6, "Flat"},  {5, ""}, {5, "Flat"},    {4, ""}};

// G melodic spelled in its key: up by raising every degree but the third
// and seventh (E sharp, then the key's own F sharp), down by lowering every
// degree but the fourth and the tonic (the key's F sharp, then F natural).
const Written kGMelodicInKey[] = {
    {2, ""},      {2, "Sharp"}, {3, ""}, {3, "Sharp"},   {4, ""}, {5, ""},     {5, "Sharp"}, {6, ""}, {6, "Sharp"},
    {7, ""},      {7, "Sharp"}, {8, "Sharp"}, {9, ""},   {8, "Sharp"}, {8, "Natural"}, {7, ""}, {7, "Flat"},
    {6, ""},      {6, "Flat"},  {5, ""}, {4, ""},        {4, "Flat"}, {3, ""}, {3, "Flat"}, {2, ""}};

struct ChromaticCheckTest : tqtest::ScaleLessonTest {
    int key = 0;
    QString caption;
    bool remark = false;  // "using a key signature." shown
    int clef = 0;

    void OpenFixture() {
        UseTestLesson(
            36,
            [this](frmTonquill& f) {
                BeginExercise(f);
                WriteInstruction(f, "Write the following Scales ascending and descending in the treble clef");
                ClearExercise({{kKeySignColumn, &f.KeySign}, {kNoteColumn, &f.NoteSymbol}, {kClefColumn, &f.ClefSymbol},
                               {kRomanColumn}, {kMetreColumn}},
                              {&f.StaffLines, &f.ChordSymbol, &f.lblMusic, &f.lblAs});
                f.StaffLines.Load(1).Visible = true;
                MusicKey& k = f.ChordSymbol.Load(1);
                k.KeyScale = key;
                k.Visible = true;
                Label& c = f.lblMusic.Load(1);
                c.Caption = caption;
                c.Visible = true;
                f.lblAs.Load(1).Visible = remark;
                FinishExerciseLayout(f);
            },
            CheckWrittenScales);
        Open(36, Mode::Practice);
        clef = WriteClef(1, clefTreble);
    }

    template <size_t N>
    std::vector<int> Write(const Written (&notes)[N], size_t count = N) {
        std::vector<int> written;
        for (size_t n = 0; n < count; ++n) written.push_back(WriteNote(1, notes[n].step, "Whole", notes[n].sign));
        return written;
    }

    bool Check(double& points) {
        frm.ExerciseScore = 0;
        const ScaleCheckOptions o{.objCaption = &frm.lblMusic, .objAs = &frm.lblAs};
        const bool right =
            CheckChromaticScale(frm, 1, frm.ChordSymbol, frm.StaffLines, frm.NoteSymbol, frm.ClefSymbol(clef), o);
        points = frm.ExerciseScore;
        return right;
    }

    // Note `from` (1-based) red with `reason`, later ones red with the
    // scale's reason, earlier black.
    void ExpectFaultAt(const std::vector<int>& notes, size_t from, const QString& reason) {
        for (size_t n = 0; n < notes.size(); ++n) {
            const Note& note = frm.NoteSymbol(notes[n]);
            if (n + 1 < from)
                ExpectUnmarked(note);
            else
                ExpectMarked(note, n + 1 == from ? reason : QStringLiteral("Incorrect scale."));
        }
    }
};

}  // namespace

TEST_F(ChromaticCheckTest, AMelodicScaleRisesWithSharpsAndFallsWithFlats) {
    key = -3;
    caption = "The melodic chromatic scale of E";
    OpenFixture();
    auto notes = Write(kEFlatMelodic);
    double points = 0;
    EXPECT_TRUE(Check(points));
    EXPECT_NEAR(points, 29.4, 1e-9);
    ExpectFaultAt(notes, 99, "");

    // A flat where the scale rises: D flat after C in place of C sharp.
    Note& cSharp = frm.NoteSymbol(notes[10]);
    cSharp.Top = cSharp.Top - 75;
    cSharp.AccidentalName = accFlat;
    EXPECT_FALSE(Check(points));
    EXPECT_EQ(points, 0);
    ExpectFaultAt(notes, 11, "Incorrect accidental.");
    cSharp.Top = cSharp.Top + 75;
    cSharp.AccidentalName = accSharp;

    // A wrong pitch at place 7.
    frm.NoteSymbol(notes[6]).AccidentalName = accFlat;
    EXPECT_FALSE(Check(points));
    ExpectFaultAt(notes, 7, "Incorrect pitch or missing accidental.");
    frm.NoteSymbol(notes[6]).AccidentalName = accNone;

    // Read as harmonic, E flat then E natural puts the tonic's letter twice.
    frm.lblMusic(1).Caption = "The harmonic chromatic scale of E";
    EXPECT_FALSE(Check(points));
    ExpectFaultAt(notes, 2, "Incorrect Tonic Dominant placement.");
}

TEST_F(ChromaticCheckTest, AMelodicScaleMayRiseAndFallByTheNotesOfItsKey) {
    key = 1;
    caption = "The melodic chromatic scale of G";
    OpenFixture();
    auto notes = Write(kGMelodicInKey);
    double points = 0;
    EXPECT_TRUE(Check(points));
    EXPECT_NEAR(points, 29.4, 1e-9);
    ExpectFaultAt(notes, 99, "");

    // Read either way, a lowered note going up or a raised one coming down
    // is still wrong.
    const struct {
        const char* what;
        size_t place;  // 1-based
        int stepChange, sign;
    } kFaults[] = {
        {"A flat for G sharp going up", 2, 1, accFlat},
        {"C sharp for D flat coming down", 19, -1, accSharp},
    };
    for (const auto& f : kFaults) {
        SCOPED_TRACE(f.what);
        Note& n = frm.NoteSymbol(notes[f.place - 1]);
        const double top = n.Top;
        const int sign = n.AccidentalName;
        n.Top = top - 75.0 * f.stepChange;
        n.AccidentalName = f.sign;
        EXPECT_FALSE(Check(points));
        ExpectFaultAt(notes, f.place, "Incorrect accidental.");
        n.Top = top;
        n.AccidentalName = sign;
    }
}

TEST_F(ChromaticCheckTest, AHarmonicScaleWithTheSignatureCountsFromTheKeysTonic) {
    key = -2;
    caption = "The harmonic chromatic scale of B";
    remark = true;
    OpenFixture();
    auto notes = Write(kBFlatHarmonic);
    double points = 0;
    EXPECT_TRUE(Check(points)) << "a plain B first is B flat under the signature";
    EXPECT_NEAR(points, 21.4, 1e-9);
    ExpectFaultAt(notes, 99, "");

    // On B natural it is the scale of B, not of B flat.
    frm.NoteSymbol(notes[0]).AccidentalName = accNatural;
    EXPECT_FALSE(Check(points));
    ExpectFaultAt(notes, 1, "Incorrect pitch or missing accidental.");
    frm.NoteSymbol(notes[0]).AccidentalName = accNone;

    // Two neighbours on one letter need a sign on the second.
    frm.NoteSymbol(notes[2]).AccidentalName = accNone;
    EXPECT_FALSE(Check(points));
    EXPECT_EQ(frm.NoteSymbol(notes[2]).ForeColor, ErrorColor);
    frm.NoteSymbol(notes[2]).AccidentalName = accNatural;

    // The remark on a melodic item: nothing can be right.
    frm.lblMusic(1).Caption = "The melodic chromatic scale of B";
    EXPECT_FALSE(Check(points));
    for (int i : notes) {
        EXPECT_EQ(frm.NoteSymbol(i).ForeColor, ErrorColor);
        EXPECT_FALSE(frm.NoteSymbol(i).ToolTipText.v().isEmpty()) << "a red note without its reason";
    }
}

// A flat harmonic against its signature (B, E, A and D flat): B double
// flat, then B flat on the same line going up and coming down before it.
const Written kAFlatHarmonic[] = {
    {3, ""},      {4, "Double Flat"}, {4, "Flat"},    {5, "Flat"}, {5, "Natural"}, {6, ""},      {6, "Natural"},
    {7, ""},      {8, "Flat"},        {8, "Natural"}, {9, "Flat"}, {9, "Natural"}, {10, ""},     {9, ""},
    {9, "Flat"},  {8, ""},            {8, "Flat"},    {7, ""},     {6, "Natural"}, {6, "Flat"},  {5, ""},
    {5, "Flat"},  {4, ""},            {4, "Double Flat"}, {3, ""}};

// C sharp harmonic with accidentals: F double sharp going up, and coming
// down F double sharp, then F sharp on the same line.
const Written kCSharpHarmonic[] = {
    {5, "Sharp"},  {6, ""},          {6, "Sharp"},        {7, ""},       {7, "Sharp"},  {8, "Sharp"},  {8, "Double Sharp"},
    {9, "Sharp"},  {10, ""},         {10, "Sharp"},       {11, ""},      {11, "Sharp"}, {12, "Sharp"}, {11, "Sharp"},
    {11, "Natural"}, {10, "Sharp"},  {10, "Natural"},     {9, "Sharp"},  {8, "Double Sharp"}, {8, "Sharp"}, {7, "Sharp"},
    {7, "Natural"}, {6, "Sharp"},    {6, "Natural"},      {5, "Sharp"}};

// After a double flat or double sharp the next note on its line takes the
// single sign alone, as modern engraving writes it, or the older natural and
// sign: both are right, with the signature and without. Without any sign it
// leans on the note before and is marked; a natural is another pitch.
TEST_F(ChromaticCheckTest, ANoteAfterADoubleSignOnItsLineTakesTheSingleSignOrItsNaturalAndSign) {
    struct Scale {
        int key;
        const char* caption;
        bool remark;
        const Written* notes;
        size_t afterDouble;  // the note after the double sign, 1-based
        int single, older;
        const char* plain;  // the reason a plain note there is marked
    };
    const QString pitch = "Incorrect pitch or missing accidental.";
    const Scale scales[] = {
        {-4, "The harmonic chromatic scale of A", true, kAFlatHarmonic, 3, accFlat, accNaturalFlat,
         "Incorrect accidental."},
        {-4, "The harmonic chromatic scale of A", false, kAFlatHarmonic, 3, accFlat, accNaturalFlat,
         "Incorrect pitch or missing accidental."},
        {7, "The harmonic chromatic scale of C", false, kCSharpHarmonic, 20, accSharp, accNaturalSharp,
         "Incorrect pitch or missing accidental."},
    };
    for (const Scale& sc : scales) {
        SCOPED_TRACE(testing::Message() << sc.caption << (sc.remark ? ", signature" : ""));
        key = sc.key;
        caption = sc.caption;
        remark = sc.remark;
        OpenFixture();
        if (sc.remark) WriteSignatureFor(1, clefTreble, sc.key);
        std::vector<int> notes;
        for (size_t n = 0; n < 25; ++n) {
            // Without the signature the notes it would flatten (A, B, D and
            // E in A flat) carry their own flats.
            const Written& w = sc.notes[n];
            const QChar letter = QString("EFGABCD")[w.step % 7];
            const bool keyFlat = !sc.remark && sc.key < 0 && QString(w.sign).isEmpty() && QString("ABDE").contains(letter);
            notes.push_back(WriteNote(1, w.step, "Whole", keyFlat ? "Flat" : w.sign));
        }
        tq::Note& after = frm.NoteSymbol(notes[sc.afterDouble - 1]);
        double points = 0;
        for (int sign : {sc.single, sc.older}) {
            after.AccidentalName = sign;
            EXPECT_TRUE(Check(points)) << "sign " << sign;
            EXPECT_NEAR(points, sc.remark ? 21.4 : 29.4, 1e-9);
            ExpectFaultAt(notes, 99, "");
        }
        after.AccidentalName = accNone;
        EXPECT_FALSE(Check(points));
        ExpectFaultAt(notes, sc.afterDouble, sc.plain);
        after.AccidentalName = accNatural;
        EXPECT_FALSE(Check(points));
        ExpectFaultAt(notes, sc.afterDouble, pitch);
    }
}

TEST_F(ChromaticCheckTest, TooFewOrTooManyNotesFailWithoutAMark) {
    key = -3;
    caption = "The melodic chromatic scale of E";
    OpenFixture();
    auto notes = Write(kEFlatMelodic, 20);
    double points = 0;
    EXPECT_FALSE(Check(points));
    EXPECT_EQ(points, 0);
    ExpectFaultAt(notes, 99, "");
    // A third note on one letter: C, C sharp, then C double sharp.
    OpenFixture();
    const Written three[] = {{0, "Flat"}, {0, "Natural"}, {0, "Sharp"}};
    auto same = Write(three);
    EXPECT_FALSE(Check(points));
    ExpectFaultAt(same, 3, "Three notes with same letter name.");
}

TEST_F(ChromaticCheckTest, GradedAsALessonASignatureWhereNoneIsAskedIsMarkedAndCostsNothing) {
    key = -3;
    caption = "The melodic chromatic scale of E";
    OpenFixture();
    WriteSignatureFor(1, clefTreble, -3);
    Write(kEFlatMelodic);
    PressStop();
    EXPECT_NEAR(frm.ExerciseScore, 4 + 29.4, 1e-9);
    EXPECT_EQ(Score(), "33%");
    for (int i : InUseIndexes(frm.KeySign, kKeySignColumn)) ExpectMarked(frm.KeySign(i), "Invalid Key Signature.");
    ExpectUnmarked(frm.ChordSymbol(1));
    ExpectUnmarked(frm.lblMusic(1));
}

}  // namespace chromatic_scale_check_test
