// Lessons 18, 19, 21, 22, 24-29 and 31-33, three scales written up and
// down: the exercises their generators lay out, and whole exercises answered
// through the palettes, staff presses and note clicks.
#include <QSet>
#include <gtest/gtest.h>

#include <vector>

#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/follow_on.h"
#include "lessons/scales/complete_scales.h"
#include "lessons/scales/minor_scale_from_degree.h"
#include "lessons/scales/scale_answers.h"
#include "lessons/scales/scales_to_write.h"
#include "lessons/scales/worded_scale_rows.h"
#include "support/golden.h"
#include "platform/numeric.h"
#include "theory/key_signature.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace scales_up_and_down_test {

using namespace tq;

namespace {

// Shared steps for lessons with three scales to write. Items are numbered from 1, because index 0
// of the frame's control arrays is the template that the generated rows are laid out from. The
// tests call Open, then Generate with a counter, then write answers, then PressStop; marks and
// score are checked only after that last step.
struct UpAndDownTest : tqtest::ScaleLessonTest {
    // Answers the three items in whichever clef and with whichever signature rule the current
    // exercise asks for, so Generate must have run first. A test that needs a wrong answer writes
    // that item by hand instead.
    void AnswerAll() {
        for (int i = 1; i <= 3; ++i) AnswerUpAndDownItem(i, NamedClef(), SignatureAsked());
    }
    // Goes through the key names, the notes and the phrase marks of all three rows, so one stray
    // mark on an otherwise full score fails the test. The indexes are looked up at the time of the
    // call, which takes in whatever the answers have added.
    void ExpectAllUnmarked() {
        for (int i = 1; i <= 3; ++i) ExpectUnmarked(frm.ChordSymbol(i));
        for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(n));
        for (int n : InUseIndexes(frm.PhraseMark, kPhraseColumn)) ExpectUnmarked(frm.PhraseMark(n));
    }
    // The lesson frame's top `height` twips as drawn; by default down to
    // below the sentence under the third row.
    QImage Grab(int height = 6600) {
        // Sizes come in twips at 15 to the pixel, so the default picture is 14400 / 15 = 960 by
        // 6600 / 15 = 440 pixels. A changed default height changes the picture's size and so no
        // longer fits the golden image.
        QImage img(14400 / 15, height / 15, QImage::Format_RGB32);
        // A new QImage holds uninitialised memory, so it is filled before anything is drawn on it.
        img.fill(Qt::white);
        // DrawChildren without DrawWindowBackground leaves out the frame's own background, so the
        // white fill shows through wherever no child paints.
        frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
        return img;
    }
};

}  // namespace

// Checks the wording on its own first, then as it appears in the lesson box. An exercise is
// generated with its number plus one, so counter 2 is exercise 1. The last two cases expect an
// empty text, which is how a counter without an exercise in that lesson is told apart.
TEST_F(UpAndDownTest, InstructionsFollowTheLessonAndTheExercise) {
    struct Case {
        int lesson, counter;
        const char* text;
    } cases[] = {
        {18, 2, "Write the following Scales ascending and descending in the treble clef, using the correct key "
                "signature. Mark the semitones with a slur and label the Tonic and Dominant."},
        {19, 5, "Write the following Scales ascending and descending in the bass clef, using accidentals instead of "
                "a key signature. Mark the semitones with a slur."},
        {21, 3, "Write the following Scales ascending and descending in the tenor clef, using the correct key "
                "signature. Mark the semitones with a slur."},
        {22, 8, "Write the following Scales for one octave in the alto clef, ascending and descending, using "
                "accidentals instead of a key signature. Mark the semitones with a slur."},
        {24, 4, "Write the following Scales ascending and descending in the bass clef, using the correct key "
                "signature. Label the Tonic and Dominant."},
        {25, 7, "Write the following Scales ascending and descending in the treble clef, using accidentals instead "
                "of a key signature. Mark the semitones with a slur."},
        {26, 2, "Write the following Scales ascending and descending in the treble clef, using the correct key "
                "signature. Mark the semitones with a slur."},
        {27, 5, "Write the following Scales ascending and descending in the bass clef, using accidentals instead of "
                "a key signature."},
        {28, 9, "Write the following Scales for one octave in the bass clef, ascending and descending, using "
                "accidentals instead of a key signature. Mark the semitones with a slur."},
        {31, 4, "Write the following Scales ascending and descending in the tenor clef, using the correct key "
                "signature."},
        {32, 6, "Write the following Scales for one octave in the alto clef, ascending and descending, using "
                "accidentals instead of a key signature."},
        {33, 3, "Write the following Scales ascending and descending in the tenor clef, using the correct key "
                "signature."},
        {33, 9, "Write the following Scales ascending and descending in the bass clef, using accidentals instead of "
                "a key signature."},
        {18, 6, ""},
        {31, 10, ""},
    };
    // The lesson and counter are streamed into the failure message, since a mismatch in a loop
    // would not show which case it belongs to.
    for (const Case& c : cases) EXPECT_EQ(WriteScalesInstruction(c.lesson, c.counter), c.text) << c.lesson << " " << c.counter;

    // Written into the box with the lesson number.
    Open(22, Mode::Practice);
    Generate(8);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "22. Write the following Scales for one octave in the alto clef, ascending and descending, using "
              "accidentals instead of a key signature. Mark the semitones with a slur.");
    Open(33, Mode::Practice);
    Generate(3);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "33. Write the following Scales ascending and descending in the tenor clef, using the correct key "
              "signature.");
}

// Draws many exercises per lesson and checks what must hold for every draw, then what must have
// turned up across all of them. The second kind rests on enough random draws: 24 rounds of three
// rows give up to 72 keys a lesson. Lessons 26, 27, 29 and 33 word or pair their scales
// differently and have tests of their own.
TEST_F(UpAndDownTest, EachLessonDrawsThreeDifferentKeysAndNamesItsScales) {
    struct Expect {
        int lesson;
        int lowKey, highKey;  // the keys drawn lie within
        bool fewSignsNever;   // never -3..4
        bool minor, fromDegree, values, labels;
    } lessons[] = {
        {18, -4, 4, false, false, false, true, true},  {19, -7, 7, true, false, false, true, true},
        {21, -7, 7, false, false, false, false, false}, {22, -7, 7, false, false, true, false, true},
        {24, -4, 4, false, true, false, false, true},  {25, -4, 4, false, true, false, false, true},
        {28, -7, 7, false, true, true, false, true},   {31, -7, 7, false, true, false, false, true},
        {32, -7, 7, false, true, true, false, true},
    };
    const QSet<QString> values{"in whole notes.", "in half notes.", "in quarter notes.", "in eighth notes.",
                               "in sixteenth notes."};
    for (const Expect& e : lessons) {
        SCOPED_TRACE(e.lesson);
        Open(e.lesson, Mode::Practice);
        QSet<int> keys, degrees, melodicDegrees;
        for (int round = 0; round < 24; ++round) {
            // Runs through counters 2 to 9 three times, so each exercise of a lesson is generated
            // more than once.
            const int counter = 2 + round % 8;
            Generate(counter);
            // Lessons with fewer exercises give an empty instruction for the higher counters, and
            // those rounds have nothing to check.
            if (WriteScalesInstruction(e.lesson, counter).isEmpty()) continue;
            // Even counters ask for the harmonic form and odd ones for the melodic. The major
            // lessons ignore this value.
            const bool harmonic = counter % 2 == 0;
            // The template at index 0 plus three rows, so an earlier exercise's rows have not
            // piled up.
            EXPECT_EQ(frm.StaffLines.UBound(), 3);
            // Collects this exercise's keys only. A repeated key would leave fewer than three
            // entries, which the check after the rows picks up.
            QSet<int> exercise;
            for (int i = 1; i <= 3; ++i) {
                const MusicKey& key = frm.ChordSymbol(i);
                const int k = key.KeyScale;
                exercise.insert(k);
                keys.insert(k);
                EXPECT_TRUE(k >= e.lowKey && k <= e.highKey) << k;
                if (e.fewSignsNever) {
                    EXPECT_FALSE(k >= -3 && k <= 4) << k;
                }
                EXPECT_TRUE(key.Visible);
                EXPECT_EQ(key.ScaleMode, e.minor ? 1 : 0);
                // The rows stand apart, clear of the sentences between them.
                const double rowStep = tq::LabelledScaleRowsOf(e.lesson).rowStep;
                // Row 1 lies exactly on the template and the later rows follow at equal steps,
                // hence i - 1.
                EXPECT_EQ(frm.StaffLines(i).Top, frm.StaffLines(0).Top + rowStep * (i - 1));
                EXPECT_EQ(key.Top, frm.ChordSymbol(0).Top + rowStep * (i - 1));
                EXPECT_EQ(key.Left, frm.ChordSymbol(0).Left);
                const int d = key.RomanNumber;
                if (e.fromDegree) {
                    degrees.insert(d);
                    // Only the melodic degrees are kept apart, because the harmonic form may start
                    // on any of the seven.
                    if (e.minor && !harmonic) melodicDegrees.insert(d);
                } else {
                    EXPECT_EQ(d, 1) << "every scale from the tonic";
                }
                int bits = 0;
                // Bit 0 is the first note written, so a scale starting on degree d has its seventh
                // degree at bit 7 - d and its sixth at bit 6 - d. From the tonic, harmonic gives
                // 64 and melodic 32 + 64 = 96; from degree 3, harmonic gives 16. The melodic form
                // needs d to be at most 6, as the shift would otherwise be negative.
                if (e.minor) bits = harmonic ? 1 << (7 - d) : (1 << (6 - d)) + (1 << (7 - d));
                EXPECT_EQ(key.ChordRaisedNotes, bits);
                // Lesson 21 has no caption beside its scales, so the label must not even be
                // loaded, and reading its text would make no sense.
                if (!e.labels) {
                    EXPECT_FALSE(frm.lblMusic.IsLoaded(i));
                    continue;
                }
                const QString caption = frm.lblMusic(i).Caption;
                EXPECT_TRUE(frm.lblMusic(i).Visible);
                // Built up in the order the caption reads: the form first, then the degrees it
                // runs between. It stays empty for a major scale from the tonic, and is not used
                // where the caption gives a note value.
                QString expected = e.minor ? (harmonic ? "harmonic" : "melodic") : "";
                if (e.fromDegree) expected += DegreePhrase(d);
                if (e.values)
                    EXPECT_TRUE(values.contains(caption)) << caption.toStdString();
                else
                    EXPECT_EQ(caption, expected);
            }
            EXPECT_EQ(exercise.size(), 3) << "three different keys";
        }
        // With -3 to 4 left out of -7 to 7, exactly seven keys remain (-7 to -4 and 5 to 7) and
        // all must have come up. The other lessons only need a good spread: at least 7 of the 9
        // keys from -4 to 4, or at least 10 of the 15 from -7 to 7.
        if (e.fewSignsNever)
            EXPECT_EQ(keys.size(), 7);
        else
            EXPECT_GT(keys.size(), e.lowKey == -4 ? 6 : 9);
        // Every starting degree must have been drawn. In the minor lessons degrees 6 and 7 can
        // come from the harmonic exercises alone.
        if (e.fromDegree) {
            EXPECT_EQ(degrees.size(), 7);
        }
        for (int d : melodicDegrees) EXPECT_LE(d, 5) << "a melodic scale never starts on 6 or 7";
    }
}

// Pins the exact caption for one degree, where the test above builds its expectation with
// DegreePhrase and would follow a change in that wording.
TEST_F(UpAndDownTest, LessonTwentyEightNamesTheDegreeItStartsOn) {
    Open(28, Mode::Practice);
    bool seen = false;
    // Stops after the first round that has a scale from the third degree. The 40 rounds are only a
    // limit, and the check after the loop fails if none was found.
    for (int round = 0; round < 40 && !seen; ++round) {
        Generate(2 + 2 * (round % 4));  // harmonic
        for (int i = 1; i <= 3; ++i) {
            const MusicKey& key = frm.ChordSymbol(i);
            if (key.RomanNumber != 3) continue;
            seen = true;
            EXPECT_EQ(frm.lblMusic(i).Caption.v(), "harmonic, from Mediant to Mediant. ");
            // The seventh degree is the fifth note of a scale that starts on the third, so bit 4
            // is set: 1 << 4 = 16.
            EXPECT_EQ(key.ChordRaisedNotes, 16);
        }
    }
    EXPECT_TRUE(seen);
}

// A row names its scale by its own key name, by its key signature, or by its relative major. The
// wording decides which controls are visible and what the key object holds, so each branch checks
// its own mode and raised notes. All three must turn up within the 120 rows drawn.
TEST_F(UpAndDownTest, LessonTwentySixNamesItsMelodicMinorsThreeWays) {
    Open(26, Mode::Practice);
    // Both positions are read from the templates before anything is generated, as the base from
    // which the rows' places are measured.
    const double captionLeft = frm.lblMusic(0).Left, keyLeft = frm.ChordSymbol(0).Left;
    QSet<int> shown;
    bool fiveFlatsCounted = false;
    for (int round = 0; round < 40; ++round) {
        Generate(2 + round % 4);
        for (int i = 1; i <= 3; ++i) {
            const MusicKey& key = frm.ChordSymbol(i);
            const Label& caption = frm.lblMusic(i);
            const int k = key.KeyScale;
            EXPECT_FALSE(k >= -3 && k <= 4) << k;
            EXPECT_EQ(key.RomanNumber, 1);
            if (caption.Caption.v() == "melodic.") {
                shown.insert(0);
                EXPECT_TRUE(key.Visible);
                EXPECT_EQ(key.ScaleMode, 1);
                EXPECT_EQ(key.ChordRaisedNotes, 96);
                // The word goes on from the key name a word space on.
                EXPECT_EQ(key.Left, keyLeft);
                EXPECT_GT(caption.Left, RightOf(key));
                EXPECT_LE(caption.Left, RightOf(key) + kWordSpace);
                continue;
            }
            // The two long wordings start 1125 twips to the left of the template's place, while
            // the short one is placed after the key name instead.
            EXPECT_EQ(caption.Left, captionLeft - 1125);
            if (caption.Caption.v().startsWith("The melodic minor scale whose key signature is ")) {
                shown.insert(1);
                // The key name would give the answer away here. The key object still holds the
                // minor scale, which the raised notes 96 (sixth and seventh from the tonic)
                // confirm.
                EXPECT_FALSE(key.Visible);
                EXPECT_EQ(key.ScaleMode, 1);
                EXPECT_EQ(key.ChordRaisedNotes, 96);
                // Five flats must come up at least once for the test to pass; the six sharps
                // further down are checked only when they are drawn.
                if (k == -5) {
                    fiveFlatsCounted = true;
                    EXPECT_EQ(caption.Caption.v(), "The melodic minor scale whose key signature is 5 flats.");
                }
                if (k == 6) {
                    EXPECT_EQ(caption.Caption.v(), "The melodic minor scale whose key signature is 6 sharps.");
                }
            } else {
                shown.insert(2);
                EXPECT_EQ(caption.Caption.v(), "The melodic minor scale whose relative key is");
                EXPECT_TRUE(key.Visible);
                EXPECT_EQ(key.ScaleMode, 0);
                // The key shown is the relative major, so the raised notes are counted from its
                // tonic. The minor's sixth and seventh are the major's fourth and fifth notes,
                // bits 3 and 4: 8 + 16 = 24.
                EXPECT_EQ(key.ChordRaisedNotes, 24);
                // At its place, or after a wording that our font draws longer.
                EXPECT_GE(key.Left, keyLeft + 4650);
                EXPECT_GE(key.Left, caption.Left + caption.Width);
            }
        }
    }
    EXPECT_EQ(shown, (QSet<int>{0, 1, 2}));
    EXPECT_TRUE(fiveFlatsCounted);
}

// Row 1 shows a major key, and rows 2 and 3 ask for its relative and its tonic minor without
// showing their names. The two minors take different forms, one harmonic and one melodic, and both
// ways round must occur within ten rounds.
TEST_F(UpAndDownTest, LessonsTwentySevenAndThirtyThreeHideTheRelativeAndTonicMinors) {
    for (int lesson : {27, 33}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        QSet<QString> orders;
        for (int round = 0; round < 10; ++round) {
            Generate(2 + round % 4);
            const MusicKey& major = frm.ChordSymbol(1);
            EXPECT_TRUE(major.Visible);
            EXPECT_EQ(major.ScaleMode, 0);
            // The narrow range keeps the tonic minor writable: it lies three signs to the flat
            // side, so -4 leads to -7, the last signature of seven flats.
            EXPECT_TRUE(major.KeyScale >= -4 && major.KeyScale <= 4);
            EXPECT_FALSE(frm.lblMusic(1).Visible);
            const MusicKey& relative = frm.ChordSymbol(2);
            const MusicKey& tonic = frm.ChordSymbol(3);
            EXPECT_EQ(relative.KeyScale, major.KeyScale);
            // The same tonic in minor has three sharps fewer or three flats more: D major has 2
            // sharps and D minor -2 + 1 = 1 flat, that is 2 - 3 = -1.
            EXPECT_EQ(tonic.KeyScale, major.KeyScale - 3);
            for (const MusicKey* minor : {&relative, &tonic}) {
                EXPECT_FALSE(minor->Visible);
                EXPECT_EQ(minor->ScaleMode, 1);
                EXPECT_EQ(minor->RomanNumber, 1);
            }
            const QString second = frm.lblMusic(2).Caption, third = frm.lblMusic(3).Caption;
            orders.insert(second);
            if (second == "Its relative minor, harmonic") {
                EXPECT_EQ(third, "Its Tonic minor, melodic");
                EXPECT_EQ(relative.ChordRaisedNotes, 64);
                EXPECT_EQ(tonic.ChordRaisedNotes, 96);
            } else {
                EXPECT_EQ(second, "Its relative minor, melodic");
                EXPECT_EQ(third, "Its Tonic minor, harmonic");
                EXPECT_EQ(relative.ChordRaisedNotes, 96);
                EXPECT_EQ(tonic.ChordRaisedNotes, 64);
            }
            EXPECT_TRUE(frm.lblMusic(2).Visible && frm.lblMusic(3).Visible);
        }
        EXPECT_EQ(orders.size(), 2);
    }
}

// Covers the naming functions first with known notes, then the generated captions and the placing
// of their pieces, and last one scale whose note carries a raised sign. The generated rows are
// compared with the same functions, so the fixed table is what ties those to real notes.
TEST_F(UpAndDownTest, LessonTwentyNineNamesEachScaleByOneNoteAndItsDegree) {
    struct Wording {
        int key, degree;
        bool harmonic;
        const char* letter;
        int sign;
    } wordings[] = {
        {4, 7, true, "B", accSharp},         {4, 7, false, "B", accNone},     {-7, 1, true, "A", accFlat},
        {7, 1, false, "A", accSharp},        {-5, 7, true, "A", accNone},     {5, 7, true, "F", accDoubleSharp},
        {5, 7, false, "F", accSharp},        {0, 3, true, "C", accNone},      {-2, 6, true, "E", accFlat},
    };
    for (const Wording& w : wordings) {
        EXPECT_EQ(LetterName(MinorDegreeNoteLetter(w.key, w.degree)), w.letter) << w.key << " " << w.degree;
        EXPECT_EQ(MinorDegreeNoteSign(w.key, w.degree, w.harmonic), w.sign) << w.key << " " << w.degree;
    }

    Open(29, Mode::Practice);
    bool leadingNoteSeen = false;
    QSet<int> melodicDegrees;
    for (int round = 0; round < 40; ++round) {
        const int counter = 2 + round % 8;
        Generate(counter);
        const bool harmonic = counter % 2 == 0;
        EXPECT_EQ((*frm.lblLessonName)->toPlainText().endsWith("Mark the semitones with a slur."), true);
        QSet<int> keys;
        for (int i = 1; i <= 3; ++i) {
            const MusicKey& key = frm.ChordSymbol(i);
            const int k = key.KeyScale, d = key.RomanNumber;
            keys.insert(k);
            EXPECT_EQ(key.ScaleMode, 1);
            EXPECT_TRUE(key.Visible);
            // The same counting from the starting degree as in the other lessons: bit 0 is the
            // first note written.
            EXPECT_EQ(key.ChordRaisedNotes, harmonic ? 1 << (7 - d) : (1 << (6 - d)) + (1 << (7 - d)));
            if (!harmonic) melodicDegrees.insert(d);
            const Label& caption = frm.lblMusic(i);
            EXPECT_EQ(caption.Caption.v(), QString("The %1 minor scale having ").arg(harmonic ? "harmonic" : "melodic") +
                                               LetterName(MinorDegreeNoteLetter(k, d)));
            const Accidental& sign = frm.AccidentalSymbol(i);
            EXPECT_EQ(sign.AccidentalSign, MinorDegreeNoteSign(k, d, harmonic));
            // Each piece goes on from the one before as typed: the sign on
            // the caption's letter at the end of its label, "as the" a word
            // space after the sign or the letter, the degree a word space
            // after "as the".
            const double captionRight = caption.Left + caption.Width;
            // The sign may overlap the end of the label by up to 60 twips, 4 pixels, but must not
            // start beyond it.
            EXPECT_GE(sign.Left, captionRight - 60);
            EXPECT_LE(sign.Left, captionRight);
            // Without a sign the next words follow the letter itself. The end of the words is
            // taken then, since a label can be wider than its text.
            const double letterRight = sign.AccidentalSign != accNone ? sign.Left + sign.TextWidth() : RightOfWords(caption);
            EXPECT_GT(frm.lblAs(i).Left, letterRight);
            EXPECT_LE(frm.lblAs(i).Left, letterRight + kWordSpace);
            const double asRight = RightOfWords(frm.lblAs(i));
            EXPECT_GT(key.Left, asRight);
            EXPECT_LE(key.Left, asRight + kWordSpace);
            EXPECT_EQ(frm.lblAs(i).Caption.v(), "as the");
            EXPECT_EQ(sign.Top, frm.AccidentalSymbol(0).Top + LabelledScaleRowsOf(29).rowStep * (i - 1));
        }
        EXPECT_EQ(keys.size(), 3);
    }
    for (int d : melodicDegrees) EXPECT_LE(d, 5);
    // Together with the upper limit this shows that the melodic exercises do reach degree 5 and do
    // not stop short of it.
    EXPECT_TRUE(melodicDegrees.contains(5));

    // The raised leading note of C sharp minor.
    for (int round = 0; round < 600 && !leadingNoteSeen; ++round) {
        Generate(2);
        for (int i = 1; i <= 3; ++i) {
            const MusicKey& key = frm.ChordSymbol(i);
            if (key.KeyScale != 4 || key.RomanNumber != 7) continue;
            leadingNoteSeen = true;
            EXPECT_EQ(frm.lblMusic(i).Caption.v(), "The harmonic minor scale having B");
            EXPECT_EQ(frm.AccidentalSymbol(i).AccidentalSign, accSharp);
            // A scale starting on its seventh degree has the raised note first: 1 << (7 - 7) = 1.
            EXPECT_EQ(key.ChordRaisedNotes, 1);
        }
    }
    EXPECT_TRUE(leadingNoteSeen);
}

TEST_F(UpAndDownTest, LessonEighteenExerciseThreeWrittenWholeScoresFullMarks) {
    Open(18, Mode::Practice);
    Generate(4);  // treble clef, accidentals
    AnswerAll();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    // Three items of 33.4 points add up to 100.2, while the score shown is 100%. The tolerance is
    // for the rounding of floating-point sums.
    EXPECT_NEAR(frm.ExerciseScore, 100.2, 1e-9);
    ExpectAllUnmarked();
}

// Scales written by presses alone, the stems as the presses leave them:
// every stem points down from the middle line up and up below it, in every
// clef, and the lessons that grade stems give full marks. The stem buttons
// still turn a stem, and one turned toward the middle line is marked.
TEST_F(UpAndDownTest, PressedNotesTakeTheStemOfTheirStepInEveryClef) {
    const struct {
        int lesson, counter;
        const char* clef;
    } cases[] = {{18, 2, "treble"}, {18, 3, "bass"}, {19, 4, "treble"},
                 {19, 5, "bass"},   {21, 2, "alto"}, {21, 3, "tenor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.lesson << ", " << c.clef);
        Open(c.lesson, Mode::Practice);
        Generate(c.counter);
        // AnswerAll takes its clef from the exercise, so this makes sure the case really runs in
        // the clef the table names.
        ASSERT_TRUE((*frm.lblLessonName)->toPlainText().contains(c.clef));
        AnswerAll();
        for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const Note& note = frm.NoteSymbol(n);
            // The note's tag holds its item number, which picks the staff it is measured against.
            // Steps count up from the bottom line, so the middle line is step 4.
            const int step = NoteMouseMove(frm, n, 0, 0, frm.NoteSymbol, frm.StaffLines(note.Tag.v().toInt()));
            // 0 is a stem down and -1 a stem up. The middle line itself counts with the notes
            // above it.
            EXPECT_EQ(note.StemDirection, step >= 4 ? 0 : -1) << "step " << step;
        }
        PressStop();
        EXPECT_EQ(Score(), "100%");
        ExpectAllUnmarked();
    }

    Open(18, Mode::Practice);
    Generate(2);
    AnswerAll();
    // Whole notes have no stem to turn, so the first item in another value is used.
    int item = 1;
    while (item <= 3 && CaptionValue(item) == "Whole") ++item;
    ASSERT_LE(item, 3) << "no item with stems";
    // The sixth note, above the middle line, with no slur from it.
    std::vector<int> notes;
    for (int n : InUseIndexes(frm.NoteSymbol, kNoteColumn))
        if (frm.NoteSymbol(n).Tag.v() == QString::number(item)) notes.push_back(n);
    // Eight notes up and seven down, the top one being written once.
    ASSERT_EQ(notes.size(), 15u);
    Note& high = frm.NoteSymbol(notes[5]);
    // Strictly above the middle line, so the stem is due to point down and turning it up is surely
    // wrong. In a major scale the semitones lie at 3-4 and 7-8, which leaves the sixth note
    // without a slur.
    ASSERT_GT(NoteMouseMove(frm, notes[5], 0, 0, frm.NoteSymbol, frm.StaffLines(item)), 4);
    Tool(PaletteId::Notes, "UpNote");
    // The note's place is held in pixels and the click takes twips, hence the factor 15.
    Click(high, 15.0 * high.NoteLeft + 95, 15.0 * high.NoteTop + 720);
    EXPECT_EQ(high.StemDirection, -1);
    PressStop();
    ExpectMarked(high, "Incorrect Stem Direction.");
}

TEST_F(UpAndDownTest, LessonThirtyOneMelodicInTheAltoClefScoresFullMarks) {
    Open(31, Mode::Practice);
    Generate(3);  // alto clef, key signature, melodic
    AnswerAll();
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectAllUnmarked();
}

// Items 2 and 3 are answered correctly, so every point lost comes from item 1. Its signature and
// notes fit the tenor clef it was given, which shows that the clef alone fails the scale and that
// the notes get no marks of their own.
TEST_F(UpAndDownTest, AClefOnTheTenorLineInAnAltoExerciseFailsWithoutJudgingTheNotes) {
    Open(31, Mode::Practice);
    Generate(3);  // alto clef
    const int tenor = WriteClefOfCode(1, kHiddenTenor);
    WriteSignatureInClef(1, kHiddenTenor, frm.ChordSymbol(1).KeyScale);
    const auto notes = WriteScaleUpAndDown(1, kHiddenTenor, true);
    for (int i = 2; i <= 3; ++i) AnswerUpAndDownItem(i, kHiddenAlto, true);
    PressStop();
    ExpectMarked(frm.ClefSymbol(tenor), "Incorrect position of Clef.");
    ExpectMarked(frm.ChordSymbol(1), "Incorrect scale.");
    EXPECT_EQ(frm.lblMusic(1).ForeColor, ErrorColor);
    for (int n : notes) ExpectUnmarked(frm.NoteSymbol(n));
    // The signature still counts: 8 of the item's 33.4 points.
    EXPECT_EQ(Score(), "74%");
}

// One missing slur marks all the notes of the scale but leaves the scale itself accepted, so only
// the semitone points go.
TEST_F(UpAndDownTest, AHarmonicScaleMissingASlurLosesItsSemitonePoints) {
    Open(25, Mode::Practice);
    Generate(2);  // treble clef, key signature, harmonic
    std::vector<int> first;
    for (int i = 1; i <= 3; ++i) {
        WriteClefOfCode(i, kHiddenTreble);
        WriteSignatureInClef(i, kHiddenTreble, frm.ChordSymbol(i).KeyScale);
        auto notes = WriteScaleUpAndDown(i, kHiddenTreble, true);
        if (i == 1) {
            // Every semitone slurred but the one down from the top.
            MarkSemitones(std::vector<int>(notes.begin(), notes.begin() + 8));
            MarkSemitones(std::vector<int>(notes.begin() + 8, notes.end()));
            first = notes;
        } else {
            MarkSemitones(notes);
        }
    }
    PressStop();
    for (int n : first) ExpectMarked(frm.NoteSymbol(n), "Incorrect Semitone.");
    ExpectUnmarked(frm.ChordSymbol(1));  // the notes are right: the item stands
    // The total falls from 100.2 to between 96 and 97, so the item loses about 4 of its 33.4
    // points.
    EXPECT_EQ(Score(), "96%");
}

TEST_F(UpAndDownTest, LessonTwentySixScoresFullMarksInEachPresentation) {
    Open(26, Mode::Practice);
    QSet<QString> presentations;
    // Goes on until all three wordings have been answered, for eight rounds at most. Every
    // exercise on the way is written and graded in full.
    for (int round = 0; round < 8 && presentations.size() < 3; ++round) {
        Generate(2 + round % 4);
        // Forty characters reach just far enough to tell "key signature" from "relative key" and
        // stop before the number of sharps or flats, so different signatures still count as one
        // wording.
        for (int i = 1; i <= 3; ++i) presentations.insert(frm.lblMusic(i).Caption.v().left(40));
        AnswerAll();
        PressStop();
        EXPECT_EQ(Score(), "100%") << round;
        ExpectAllUnmarked();
    }
    EXPECT_EQ(presentations.size(), 3);
}

// The writing helpers must work out the scale from what these lessons leave on the form: a hidden
// key name in 27, a note and its degree in 29. Each is tried in a harmonic and a melodic exercise.
TEST_F(UpAndDownTest, LessonsTwentySevenAndTwentyNineWrittenWholeScoreFullMarks) {
    for (int lesson : {27, 29}) {
        Open(lesson, Mode::Practice);
        for (int counter : {2, 5}) {
            SCOPED_TRACE(testing::Message() << lesson << " " << counter);
            Generate(counter);
            AnswerAll();
            PressStop();
            EXPECT_EQ(Score(), "100%");
            ExpectAllUnmarked();
        }
    }
}

TEST_F(UpAndDownTest, OneFromDegreeAndLabelledLessonsWrittenWholeScoreFullMarks) {
    // The other lessons, each in one exercise with the signature and one
    // with accidentals.
    const struct {
        int lesson, signatureCounter, accidentalsCounter;
    } cases[] = {{19, 2, 5}, {21, 3, 4}, {22, 7, 8}, {24, 3, 8}, {28, 2, 7}, {32, 3, 6}, {33, 3, 9}};
    for (const auto& c : cases) {
        Open(c.lesson, Mode::Practice);
        for (int counter : {c.signatureCounter, c.accidentalsCounter}) {
            SCOPED_TRACE(testing::Message() << c.lesson << " " << counter);
            Generate(counter);
            AnswerAll();
            PressStop();
            EXPECT_EQ(Score(), "100%");
            ExpectAllUnmarked();
        }
    }
}

// All three items have the right clef and signature, so what fails is the scale alone, in three
// different ways. Each must be reported on the key name.
TEST_F(UpAndDownTest, WrongFormOneWayOnlyOrTheTopNoteTwiceFailEachScaleOnce) {
    // A lesson without slurs, so that a wrong note is named as such.
    Open(31, Mode::Practice);
    Generate(2);  // harmonic, alto clef, key signature
    for (int i = 1; i <= 3; ++i) {
        WriteClefOfCode(i, kHiddenAlto);
        WriteSignatureInClef(i, kHiddenAlto, frm.ChordSymbol(i).KeyScale);
    }
    // Scale 1 written melodic.
    frm.lblMusic(1).Caption = QStringLiteral("melodic");
    const auto melodic = WriteScaleUpAndDown(1, kHiddenAlto, true);
    frm.lblMusic(1).Caption = QStringLiteral("harmonic");
    // Scale 2 ascending only; scale 3 with its top note twice. Each note
    // sounds its degree.
    auto writeDegrees = [&](int item, std::initializer_list<int> offsets) {
        const MusicKey& key = frm.ChordSymbol(item);
        const int tonic = TonicLetterOfKey(key.KeyScale, 1);
        // The tonic's step above the bottom line, with letters numbered from C = 1. For A minor
        // the tonic is 6, and Mod(6 - 4, 7) = 2 is the second line, A in the alto clef.
        const int first = Mod(tonic - 4, 7);  // above the alto staff's F
        for (int j : offsets) {
            // Wraps round after B: from A (6) an offset of 2 gives Mod(7, 7) + 1 = 1, which is C.
            const int letter = Mod(tonic - 1 + j, 7) + 1;
            const int want = key.GetNoteAccidental(letter);
            const int sig = KeySignatureAccidental(letter, key.KeyScale);
            // An accidental is written only where the signature does not already give the right
            // note. If the signature has A flat and the scale needs plain A, want is accNone and a
            // natural is written; if both agree nothing is.
            const int write = want == sig ? accNone : want == accNone ? accNatural : want;
            WriteNote(item, first + j, "Whole", tqtest::AccidentalKey(write));
        }
    };
    writeDegrees(2, {0, 1, 2, 3, 4, 5, 6, 7});
    // Offset 7 stands twice, which makes sixteen notes where the exercise expects fifteen.
    writeDegrees(3, {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0});
    PressStop();
    for (int i = 1; i <= 3; ++i) ExpectMarked(frm.ChordSymbol(i), "Incorrect scale.");
    // The seventh is raised in both forms on the way up, so index 5, the sixth note, is the first
    // that differs from the harmonic scale.
    ExpectMarked(frm.NoteSymbol(melodic[5]), "Incorrect note.");  // the raised sixth
    // Signature and clef only: 3 x 12 points.
    EXPECT_EQ(Score(), "36%");
}

// Compares the graded page as a picture, with one right scale and two that fail for different
// reasons, so that the look of the marks is covered as well as their presence. The picture is
// taken after PressStop because the marks appear only then.
TEST_F(UpAndDownTest, LessonTwentySixGradedWithRightAndWrongScalesLooksAsDrawn) {
    Open(26, Mode::Practice);
    Generate(2);  // treble clef, key signature
    AnswerUpAndDownItem(1, kHiddenTreble, true);
    // Scale 2 without its signature; scale 3 with no clef.
    WriteClefOfCode(2, kHiddenTreble);
    MarkSemitones(WriteScaleUpAndDown(2, kHiddenTreble, true));
    // No clef is written in this row, though signature and notes are placed as they would be in
    // the treble.
    WriteSignatureInClef(3, kHiddenTreble, frm.ChordSymbol(3).KeyScale);
    WriteScaleUpAndDown(3, kHiddenTreble, true);
    PressStop();
    tqtest::ExpectMatchesGolden(Grab(), "lessons/scales/golden", "lesson26_exercise1");
}

TEST_F(UpAndDownTest, LessonTwentyNineGradedWithRightAndWrongScalesLooksAsDrawn) {
    Open(29, Mode::Practice);
    Generate(3);  // treble clef, key signature, melodic
    AnswerUpAndDownItem(1, kHiddenTreble, true);
    AnswerUpAndDownItem(2, kHiddenTreble, true);
    // Scale 3 written harmonic.
    WriteClefOfCode(3, kHiddenTreble);
    WriteSignatureInClef(3, kHiddenTreble, frm.ChordSymbol(3).KeyScale);
    const QString asked = frm.lblMusic(3).Caption;
    // The replacement works on a copy, since QString::replace changes the string it is called on
    // and the wording asked for is needed again below.
    frm.lblMusic(3).Caption = QString(asked).replace("melodic", "harmonic");
    MarkSemitones(WriteScaleUpAndDown(3, kHiddenTreble, true));
    // Restored before grading, so the harmonic notes are judged against the melodic scale that was
    // asked for.
    frm.lblMusic(3).Caption = asked;
    PressStop();
    // The frame's height on a 768-pixel screen: all three rows.
    tqtest::ExpectMatchesGolden(Grab(7200), "lessons/scales/golden", "lesson29_exercise2");
}

}  // namespace scales_up_and_down_test
