// The written-scale checker and its checks, on fixture staves laid out from
// the lessons' templates: the note checks in one and both directions, the
// Tonic and Dominant labels, the semitone slurs and the clef rules.
#include <gtest/gtest.h>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/scales/scale_answers.h"
#include "lessons/scales/scale_marks_check.h"
#include "lessons/scales/scale_note_checks.h"
#include "lessons/scales/write_scales.h"
#include "shell/frm_tonquill.h"

namespace scale_checks_test {

using namespace tq;

namespace {

const char* const kTrebleUpSignature =
    "Write the following Scales in the treble clef, ascending only, using the correct key signature.";
const char* const kBassDownSignature =
    "Write the following Scales in the bass clef, descending only, using the correct key signature. Mark the "
    "semitones with a slur and label the Tonic and Dominant.";
const char* const kTrebleUpAccidentals =
    "Write the following Scales in the treble clef, ascending only, using accidentals instead of a key signature.";
const char* const kTrebleBothAccidentals =
    "Write the following Scales ascending and descending in the treble clef, using accidentals instead of a key "
    "signature.";

// A lesson whose generator lays out the fixture's items: staves, keys and
// captions from the lesson's templates, with the fixture's instruction.
struct ScaleCheckTest : tqtest::ScaleLessonTest {
    struct Item {
        int key = 0;
        int mode = 0;
        int raised = 0;
        QString caption = "in whole notes.";
    };
    std::vector<Item> items{Item{}};
    QString instruction;

    void OpenFixture(int lesson, const QString& sentence) {
        instruction = sentence;
        UseTestLesson(
            lesson,
            [this](frmTonquill& f) {
                BeginExercise(f);
                WriteInstruction(f, instruction);
                ClearExercise({{kKeySignColumn, &f.KeySign}, {kNoteColumn, &f.NoteSymbol}, {kClefColumn, &f.ClefSymbol},
                               {kRomanColumn, &f.ChordRoman}, {kPhraseColumn, &f.PhraseMark}},
                              {&f.StaffLines, &f.ChordSymbol, &f.lblMusic});
                for (int i = 1; i <= static_cast<int>(items.size()); ++i) {
                    const Item& it = items[static_cast<size_t>(i - 1)];
                    Staff& s = f.StaffLines.Load(i);
                    s.Top = f.StaffLines(0).Top + 1800.0 * (i - 1);
                    s.Visible = true;
                    MusicKey& k = f.ChordSymbol.Load(i);
                    k.Top = f.ChordSymbol(0).Top + 1800.0 * (i - 1);
                    k.KeyScale = it.key;
                    k.ScaleMode = it.mode;
                    k.ChordRaisedNotes = it.raised;
                    k.Visible = true;
                    Label& c = f.lblMusic.Load(i);
                    c.Top = f.lblMusic(0).Top + 1800.0 * (i - 1);
                    c.Caption = it.caption;
                    c.Visible = true;
                }
                FinishExerciseLayout(f);
            },
            CheckWrittenScales);
        Open(lesson, Mode::Practice);
    }

    // The check's verdict and the points it added.
    struct Outcome {
        bool right;
        double points;
    };
    Outcome OneDirection(int clef, const ScaleCheckOptions& o = {}) {
        frm.ExerciseScore = 0;
        const bool right = CheckScaleOneDirection(frm, 1, frm.ChordSymbol, frm.StaffLines, frm.NoteSymbol,
                                                  frm.ClefSymbol(clef), o);
        return {right, frm.ExerciseScore};
    }
    Outcome BothDirections(int clef, const ScaleCheckOptions& o = {}) {
        frm.ExerciseScore = 0;
        const bool right = CheckScaleBothDirections(frm, 1, frm.ChordSymbol, frm.StaffLines, frm.NoteSymbol,
                                                    frm.ClefSymbol(clef), o);
        return {right, frm.ExerciseScore};
    }

    // Notes n..m (1-based) of `notes` red with `reason`, the others black.
    void ExpectMarkedFrom(const std::vector<int>& notes, size_t from, const QString& reason) {
        for (size_t n = 0; n < notes.size(); ++n) {
            SCOPED_TRACE(n + 1);
            if (n + 1 >= from)
                ExpectMarked(frm.NoteSymbol(notes[n]), reason);
            else
                ExpectUnmarked(frm.NoteSymbol(notes[n]));
        }
    }
};

}  // namespace

TEST_F(ScaleCheckTest, OneDirectionJudgesLettersStemsValuesAndMarksFromTheFirstFault) {
    items[0].key = -3;  // E flat major
    OpenFixture(17, kBassDownSignature);
    const int clef = WriteClef(1, clefBass);
    WriteSignatureFor(1, clefBass, -3);
    const ScaleCheckOptions all{.objRoman = &frm.ChordRoman, .objSlur = &frm.PhraseMark};

    // Written right in whole notes, with labels and slurs: 1.3 + 1.4 + 2 + 2 + 4.
    auto notes = WriteMajorScale(1, clefBass, -3, false, false);
    MarkScale(notes, false);
    const int whole = 0;
    ScaleCheckOptions withValue = all;
    withValue.noteValueCode = &whole;
    Outcome o = OneDirection(clef, withValue);
    EXPECT_TRUE(o.right);
    EXPECT_NEAR(o.points, 10.7, 1e-9);
    ExpectMarkedFrom(notes, 99, "");

    // Note 4 a step too low: it and every later note are wrong; the others
    // keep their points, the pitch points are lost.
    Note& fourth = frm.NoteSymbol(notes[3]);
    fourth.Top = fourth.Top + 75;
    o = OneDirection(clef, withValue);
    EXPECT_FALSE(o.right);
    EXPECT_NEAR(o.points, 1.3 + 1.4 + 2 + 2, 1e-9);
    ExpectMarkedFrom(notes, 4, "Incorrect note.");
}

TEST_F(ScaleCheckTest, AStemTurnedTheWrongWayMarksItsNoteAndTheRestButKeepsThePitch) {
    items[0].key = -3;
    OpenFixture(17, kBassDownSignature);
    const int clef = WriteClef(1, clefBass);
    WriteSignatureFor(1, clefBass, -3);
    auto notes = WriteMajorScale(1, clefBass, -3, false, false, "Half");
    Note& third = frm.NoteSymbol(notes[2]);
    third.StemDirection = third.StemDirection == 0 ? -1 : 0;
    const int half = 1;
    const Outcome o = OneDirection(clef, {.noteValueCode = &half});
    EXPECT_TRUE(o.right);
    EXPECT_NEAR(o.points, 1.4 + 2 + 2 + 4, 1e-9);  // no stem points
    ExpectMarkedFrom(notes, 3, "Incorrect Stem Direction.");
    // The caption asked for quarter notes: every note is of the wrong value.
    const int quarter = 2;
    const Outcome q = OneDirection(clef, {.noteValueCode = &quarter});
    EXPECT_NEAR(q.points, 2 + 2 + 4, 1e-9);
    for (size_t n = 0; n < 2; ++n) ExpectMarked(frm.NoteSymbol(notes[n]), "Incorrect Note Value.");
    for (size_t n = 2; n < 8; ++n) ExpectMarked(frm.NoteSymbol(notes[n]), "Incorrect Stem Direction.");
}

TEST_F(ScaleCheckTest, InAccidentalModeEveryDegreeCarriesItsOwnSignTheLeadingNoteToo) {
    items[0].key = 3;  // A major: F, C and G sharp
    OpenFixture(20, kTrebleUpAccidentals);
    const int clef = WriteClef(1, clefTreble);
    auto notes = WriteMajorScale(1, clefTreble, 3, true, true);
    Outcome o = OneDirection(clef);
    EXPECT_TRUE(o.right);
    EXPECT_NEAR(o.points, 14.7, 1e-9);
    // G without its sharp.
    frm.NoteSymbol(notes[6]).AccidentalName = accNone;
    o = OneDirection(clef);
    EXPECT_FALSE(o.right);
    EXPECT_EQ(o.points, 0);
    ExpectMarkedFrom(notes, 7, "Incorrect note.");
    // G with a flat, and C (degree 3) plain.
    frm.NoteSymbol(notes[6]).AccidentalName = accFlat;
    EXPECT_FALSE(OneDirection(clef).right);
    frm.NoteSymbol(notes[6]).AccidentalName = accSharp;
    frm.NoteSymbol(notes[2]).AccidentalName = accNone;
    EXPECT_FALSE(OneDirection(clef).right);
    ExpectMarkedFrom(notes, 3, "Incorrect note.");
}

TEST_F(ScaleCheckTest, WithTheSignatureANoteSoundsThroughItAndItsOwnSign) {
    items[0].key = 2;  // D major
    OpenFixture(20, kTrebleUpSignature);
    const int clef = WriteClef(1, clefTreble);
    auto notes = WriteMajorScale(1, clefTreble, 2, true, false);
    EXPECT_TRUE(OneDirection(clef).right);
    EXPECT_NEAR(frm.ExerciseScore, 10.7, 1e-9);
    // A sharp written again on F changes nothing; a natural on C does.
    frm.NoteSymbol(notes[2]).AccidentalName = accSharp;
    EXPECT_TRUE(OneDirection(clef).right);
    frm.NoteSymbol(notes[6]).AccidentalName = accNatural;
    EXPECT_FALSE(OneDirection(clef).right);
    ExpectMarkedFrom(notes, 7, "Incorrect note.");
}

TEST_F(ScaleCheckTest, MelodicMinorBothWaysRaisesOnTheWayUpAndCancelsOnTheWayDown) {
    // G melodic minor: E and F sharp up, F natural and E flat down.
    items[0] = {.key = -2, .mode = 1, .raised = 32 | 64, .caption = "in whole notes, melodic"};
    OpenFixture(25, kTrebleBothAccidentals);
    const int clef = WriteClef(1, clefTreble);
    struct Written {
        int step;
        const char* sign;
    };
    const Written scale[] = {{2, ""},  {3, ""},      {4, "Flat"}, {5, ""}, {6, ""}, {7, ""},     {8, "Sharp"}, {9, ""},
                             {8, "Natural"}, {7, "Flat"}, {6, ""},     {5, ""}, {4, "Flat"}, {3, ""}, {2, ""}};
    std::vector<int> notes;
    for (const Written& w : scale) notes.push_back(WriteNote(1, w.step, "Whole", w.sign));
    const ScaleCheckOptions captions{.objCaption = &frm.lblMusic};
    Outcome o = BothDirections(clef, captions);
    EXPECT_TRUE(o.right);
    EXPECT_NEAR(o.points, 25.4 + 4, 1e-9);
    ExpectMarkedFrom(notes, 99, "");

    struct Case {
        size_t place;
        int sign;
        bool right;
    } cases[] = {
        {9, accNone, false},    // F plain on the way down sounds F sharp in the melodic minor
        {10, accNone, false},   // E plain: the flat must come back
        {6, accNatural, true},  // E natural up, written with its sign
        {7, accNone, false},    // F without its sharp up
        {7, accNatural, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Note& n = frm.NoteSymbol(notes[c.place - 1]);
        const int written = n.AccidentalName;
        n.AccidentalName = c.sign;
        EXPECT_EQ(BothDirections(clef, captions).right, c.right);
        if (!c.right) ExpectMarkedFrom(notes, c.place, "Incorrect note.");
        n.AccidentalName = written;
    }
    // Without "melodic" in the caption the descending F natural is a fault.
    frm.lblMusic(1).Caption = "in whole notes.";
    EXPECT_FALSE(BothDirections(clef, captions).right);

    // Fourteen notes: no points at all, however right they are.
    frm.lblMusic(1).Caption = "in whole notes, melodic";
    frm.NoteSymbol.Unload(notes.back());
    g.SymbolInUse(notes.back(), kNoteColumn) = false;
    o = BothDirections(clef, captions);
    EXPECT_FALSE(o.right);
    EXPECT_EQ(o.points, 0);
}

// A sharp melodic minor whose sixth and seventh go up by double sharps
// comes down by the sharps of the natural minor: written with the sharp
// alone, as modern engraving cancels a double sharp, or with the older
// natural-sharp, with the key signature or with accidentals. A plain note
// still leans on the double sharp before it, and a natural or a double sharp
// is another note.
TEST_F(ScaleCheckTest, AMelodicMinorComesDownFromADoubleSharpWithTheSharpOrTheNaturalSharp) {
    // A sharp melodic minor, seven sharps: F and G double sharp going up.
    items[0] = {.key = 7, .mode = 1, .raised = 32 | 64, .caption = "in whole notes, melodic"};
    struct Mode {
        const char* instruction;
        bool signature;
    };
    const Mode modes[] = {
        {"Write the following Scales ascending and descending in the treble clef, using the correct key signature.",
         true},
        {kTrebleBothAccidentals, false},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.signature ? "key signature" : "accidentals");
        OpenFixture(26, m.instruction);
        const int clef = WriteClef(1, clefTreble);
        // A sharp 4 up to A sharp 5 (steps 3 to 10 over E4) and down again;
        // every letter sharp, F and G double sharp going up.
        std::vector<int> notes;
        for (int j = 0; j < 15; ++j) {
            const int step = 3 + (j < 8 ? j : 14 - j);
            const bool doubled = j < 8 && (step == 8 || step == 9);
            const char* sign = doubled ? "Double Sharp" : m.signature ? "" : "Sharp";
            if (j > 7 && (step == 8 || step == 9)) sign = "Sharp";
            notes.push_back(WriteNote(1, step, "Whole", sign));
        }
        const ScaleCheckOptions captions{.objCaption = &frm.lblMusic};
        const double points = m.signature ? 17.4 + 4 : 25.4 + 4;
        struct Case {
            int seventh, sixth;  // the signs of G (note 9) and F (note 10) coming down
            size_t firstWrong;   // 0: right
        } cases[] = {
            {accSharp, accSharp, 0},
            {accNaturalSharp, accNaturalSharp, 0},
            {accSharp, accNaturalSharp, 0},
            {accNaturalSharp, accSharp, 0},
            {accNone, accSharp, 9},          // G leans on the G double sharp before it
            {accSharp, accNone, 10},
            {accNatural, accSharp, 9},       // G natural is no degree of A sharp minor
            {accSharp, accDoubleSharp, 10},  // F double sharp is the melodic form going up
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "G " << c.seventh << ", F " << c.sixth);
            frm.NoteSymbol(notes[8]).AccidentalName = c.seventh;
            frm.NoteSymbol(notes[9]).AccidentalName = c.sixth;
            const Outcome o = BothDirections(clef, captions);
            EXPECT_EQ(o.right, c.firstWrong == 0);
            if (c.firstWrong == 0) {
                EXPECT_NEAR(o.points, points, 1e-9);
                ExpectMarkedFrom(notes, 99, "");
            } else {
                ExpectMarkedFrom(notes, c.firstWrong, "Incorrect note.");
            }
        }
    }
}

TEST_F(ScaleCheckTest, ANoteCountOtherThanEightFailsAndScoresNothing) {
    items[0].key = 1;
    OpenFixture(20, kTrebleUpSignature);
    const int clef = WriteClef(1, clefTreble);
    WriteSignatureFor(1, clefTreble, 1);
    auto notes = WriteMajorScale(1, clefTreble, 1, true, false);
    // Seven notes: the staff's eight places leave no room for a ninth.
    frm.NoteSymbol.Unload(notes.back());
    g.SymbolInUse(notes.back(), kNoteColumn) = false;
    notes.pop_back();
    const Outcome o = OneDirection(clef);
    EXPECT_FALSE(o.right);
    EXPECT_EQ(o.points, 0);
    ExpectMarkedFrom(notes, 99, "");
}

TEST_F(ScaleCheckTest, SemitoneSlursAreJudgedByFormDirectionStemAndCount) {
    OpenFixture(17, "Write the following Scales in the treble clef, ascending only, using the correct key signature.");
    const int note = WriteNote(1, 4, "Half");
    Note& n = frm.NoteSymbol(note);
    const double start = n.Left + 15.0 * n.NoteLeft + 55;
    auto addSlur = [&](double left, int curve, const QString& tag = "1") {
        const int i = FreeSymbolIndex(frm.PhraseMark, kPhraseColumn);
        Phrase& p = frm.PhraseMark.Load(i);
        p.Left = left;
        p.CurveDirection = curve;
        p.Tag = tag;
        p.ForeColor = ErrorColor;
        g.SymbolInUse(i, kPhraseColumn) = true;
        return i;
    };
    auto clearSlurs = [&] {
        for (int i : InUseIndexes(frm.PhraseMark, kPhraseColumn)) {
            frm.PhraseMark.Unload(i);
            g.SymbolInUse(i, kPhraseColumn) = false;
        }
    };
    struct Case {
        const char* instruction;
        int form, degree, place;
        bool slurHere;
        int curve;        // of the slur at the note
        int noteValue;    // 0 whole, 1 half
        int otherSlurs;   // on the staff elsewhere
        bool right;
        bool slurBlack;   // the slur at the note loses its red mark
    } cases[] = {
        {"ascending only", kMajorForm, 3, 3, true, 0, 1, 1, true, true},
        {"ascending only", kMajorForm, 4, 4, true, 0, 1, 1, false, false},     // no semitone rises from 4
        {"ascending only", kMajorForm, 3, 3, true, -1, 1, 1, false, false},    // over the stem
        {"ascending only", kMajorForm, 3, 3, true, -1, 0, 1, true, true},      // a whole note has none
        {"ascending only", kMajorForm, 2, 2, false, 0, 1, 0, false, false},    // one slur on the staff
        {"ascending only", kMajorForm, 7, 7, true, 0, 1, 0, false, true},      // right, but alone
        {"descending only", kMajorForm, 4, 5, true, 0, 1, 1, true, true},
        {"ascending and descending", kMajorForm, 1, 8, true, 0, 1, 3, true, true},   // the top tonic falls
        {"ascending and descending", kMajorForm, 1, 1, true, 0, 1, 3, false, false},
        {"ascending and descending", kMajorForm, 2, 2, false, 0, 1, 3, false, false},  // 3 slurs: too few
        {"ascending and descending", kHarmonicMinorForm, 5, 5, true, 0, 1, 4, false, true},  // 5 of 6
        {"ascending and descending", kHarmonicMinorForm, 5, 5, true, 0, 1, 5, true, true},
        {"ascending and descending", kMelodicMinorForm, 6, 10, true, 0, 1, 3, true, true},
        {"descending only", kMelodicMinorForm, 6, 3, true, 0, 1, 0, true, true},  // no count rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.instruction) + " form " + std::to_string(c.form) + " degree " +
                     std::to_string(c.degree) + " place " + std::to_string(c.place));
        (*frm.lblLessonName)->setPlainText(QString("17. In the treble clef, ") + c.instruction);
        n.Note = c.noteValue;
        n.StemDirection = -1;
        n.RhythmicOffset = c.place * n.noteValue();
        clearSlurs();
        const int here = c.slurHere ? addSlur(start, c.curve) : 0;
        for (int k = 0; k < c.otherSlurs; ++k) addSlur(start + 450 * (k + 1), 0);
        addSlur(start, 0, "2");  // another staff's slur counts for nothing
        EXPECT_EQ(CheckSemitoneSlur(frm, 1, c.degree, n, frm.PhraseMark, c.form), c.right);
        if (here) {
            EXPECT_EQ(frm.PhraseMark(here).ForeColor, c.slurBlack ? vbBlack : ErrorColor);
        }
    }
}

TEST_F(ScaleCheckTest, DegreeLabelsWantVUnderTheDominantAndNothingUnderOtherDegrees) {
    OpenFixture(17, "");
    const int note = WriteNote(1, 4, "Whole");
    const Note& n = frm.NoteSymbol(note);
    auto clearLabels = [&] {
        for (int i : InUseIndexes(frm.ChordRoman, kRomanColumn)) {
            frm.ChordRoman.Unload(i);
            g.SymbolInUse(i, kRomanColumn) = false;
        }
    };
    auto addLabel = [&](double left, int numeral, const QString& tag = "1") {
        const int i = FreeSymbolIndex(frm.ChordRoman, kRomanColumn);
        MusicKey& m = frm.ChordRoman.Load(i);
        m.Left = left;
        m.RomanNumber = numeral;
        m.Tag = tag;
        g.SymbolInUse(i, kRomanColumn) = true;
    };
    struct Case {
        const char* instruction;
        int degree;
        int under;   // numeral under the note, 0 none
        int others;  // labels elsewhere on the staff
        bool right;
    } cases[] = {
        {"ascending only", 5, 5, 1, true},
        {"ascending only", 5, 0, 2, false},
        {"ascending only", 5, 1, 1, false},
        {"ascending only", 1, 0, 2, true},
        {"ascending only", 1, 1, 1, true},
        {"ascending only", 1, 5, 1, false},
        {"ascending only", 3, 3, 1, false},
        {"ascending only", 1, 0, 1, false},  // one label on the staff
        {"ascending and descending", 5, 5, 3, false},  // 4 of 5
        {"ascending and descending", 5, 5, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.instruction) + " degree " + std::to_string(c.degree));
        (*frm.lblLessonName)->setPlainText(QString("17. ") + c.instruction);
        clearLabels();
        if (c.under) addLabel(n.Left + 140, c.under);
        for (int k = 0; k < c.others; ++k) addLabel(n.Left + 140 + 450 * (k + 1), 1);
        addLabel(n.Left + 140, 3, "2");  // another staff's label
        EXPECT_EQ(CheckDegreeLabel(frm, 1, c.degree, n, frm.ChordRoman), c.right);
    }
}

TEST_F(ScaleCheckTest, TheNamedClefMustBeOfItsKindOnItsLine) {
    struct Case {
        int lesson;
        const char* clefWord;  // named in the instruction, "" none
        int kind;
        double top;
        const char* reason;  // "" right
    } cases[] = {
        {17, "treble", clefTreble, 105, ""},
        {17, "treble", clefC, 105, "Incorrect position of Clef."},
        {17, "treble", clefBass, -195, "Incorrect position of Clef."},
        {17, "treble", clefTreble, 30, "Incorrect position of Clef."},
        {17, "bass", clefBass, -195, ""},
        {17, "bass", clefC, -195, "Incorrect position of Clef."},
        {17, "bass", clefTreble, 105, "Incorrect position of Clef."},
        {25, "alto", clefC, -45, ""},
        {25, "alto", clefC, -195, "Incorrect position of Clef."},
        {25, "tenor", clefC, -195, ""},
        {25, "tenor", clefBass, -195, "Incorrect position of Clef."},
        {30, "", clefC, -195, ""},
        {30, "", clefC, -45, ""},
        {30, "", clefBass, -195, ""},
        {30, "", clefTreble, -195, "Incorrect Clef position."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lesson) + " " + c.clefWord + " " + std::to_string(c.kind) + " " +
                     std::to_string(c.top));
        OpenFixture(c.lesson, QString("Write the following Scales in the %1 clef, ascending only.").arg(c.clefWord));
        const int clef = WriteClef(1, c.kind, c.top);
        PressStop();
        if (QString(c.reason).isEmpty()) {
            ExpectUnmarked(frm.ClefSymbol(clef));
            EXPECT_EQ(frm.ExerciseScore, c.lesson == 25 ? 4 : 2);
        } else {
            ExpectMarked(frm.ClefSymbol(clef), c.reason);
            EXPECT_EQ(frm.ExerciseScore, 0);
        }
        ExpectMarked(frm.ChordSymbol(1), "Incorrect scale.");  // no notes
    }
}

TEST_F(ScaleCheckTest, EveryItemGetsOneVerdictWhateverIsMissingOrStray) {
    items = {Item{.key = 1}, Item{.key = -2}, Item{.key = 3}};
    OpenFixture(17, kBassDownSignature);
    // Item 1: no clef, notes all the same. Item 2: a wrong signature, the
    // rest right. Item 3: a slur on the staff and nothing else.
    WriteMajorScale(1, clefBass, 1, false, false);
    const int clef2 = WriteClef(2, clefBass);
    WriteSignatureFor(2, clefBass, -1);
    auto notes2 = WriteMajorScale(2, clefBass, -2, false, false);
    MarkScale(notes2, false);
    PressStop();
    ExpectMarked(frm.ChordSymbol(1), "Incorrect scale.");
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (frm.NoteSymbol(i).Tag.v() == "1") ExpectUnmarked(frm.NoteSymbol(i));
    ExpectUnmarked(frm.ClefSymbol(clef2));
    // A wrong signature stops nothing: the notes are judged against the
    // key, and earn their points.
    ExpectMarked(frm.ChordSymbol(2), "Invalid Key Signature.");
    for (int i : InUseIndexes(frm.KeySign, kKeySignColumn)) ExpectMarked(frm.KeySign(i), "Invalid Key Signature.");
    ExpectUnmarked(frm.lblMusic(2));
    EXPECT_NEAR(frm.ExerciseScore, 2 + 10.7, 1e-9);
    ExpectMarked(frm.ChordSymbol(3), "Incorrect scale.");
}

}  // namespace scale_checks_test
