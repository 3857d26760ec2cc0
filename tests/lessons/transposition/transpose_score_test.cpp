// The score exercises of lesson 95 as the generator lays them out, over many
// exercises of fixed seeds.
#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "platform/numeric.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "lessons/transposition/transpose_score.h"
#include "lessons/transposition/transpose_score_check.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"
#include "theory/keys.h"

namespace transpose_score_test {

using namespace tq;

namespace {

constexpr int kExercises = 40;

// Wraps a step to a letter from 1 to 7: step 0 gives 1, step -1 gives 7 and step 8 gives 2. The
// second + 7 is needed because % keeps a negative sign in C++, which would show for steps below
// -14.
int LetterOfStep(int step) { return ((step + 14) % 7 + 7) % 7 + 1; }

// The exercise form read back from what the generator left.
int FormOf(frmTonquill& f) {
    // A clef that is not loaded is passed on as -1, so the lookup never reads an element that is
    // not there.
    auto clef = [&](int i) { return f.ClefSymbol.IsLoaded(i) ? f.ClefSymbol(i).Clef.v() : -1; };
    const ScoreTask t =
        ScoreTaskOf((*f.lblLessonName)->toPlainText(), f.StaffLines.UBound(), clef(2), clef(3));
    // Modes 0, 1 and 2 count as one form, 0, and modes 3 to 6 become forms 1 to 4. The index must
    // stay within 0 to 6.
    static constexpr int kFormOfMode[] = {0, 0, 0, 1, 2, 3, 4};
    return kFormOfMode[t.mode];
}

struct TransposeScoreLessonTest : tqtest::LessonTest {
    // Runs `look` on each exercise while it is still open, then leaves it by Stop, a yes to the
    // question and Go. A return or a failed ASSERT inside `look` ends only that look, and the loop
    // goes on. A failed ASSERT here ends the loop but not the calling test, whose counts at the
    // end then show what was not reached.
    template <class F>
    void EachExercise(F look, int exercises = kExercises) {
        Open(95, Mode::Practice);
        for (int e = 0; e < exercises; ++e) {
            ASSERT_TRUE(frm.fExerciseOpen) << "exercise " << e;
            look();
            PressStop();
            modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
            PressGo();
        }
    }
};

TEST_F(TransposeScoreLessonTest, EveryFormLaysItsStavesAndTheFourVoices) {
    std::set<int> forms;
    std::set<int> scores;
    EachExercise([&] {
        const int form = FormOf(frm);
        forms.insert(form);
        // In forms 1 to 3 each voice has a stave of its own. In forms 0 and 4 two voices share
        // one, which decides the row and the stem checks below.
        const bool open = form >= 1 && form <= 3;
        SCOPED_TRACE("form " + std::to_string(form));
        // A stave is five segments, so 30 segments are six staves and 20 are four, the given
        // staves and the answer staves together.
        EXPECT_EQ(frm.StaffLines.UBound(), form == 4 ? 20 : 30);
        EXPECT_EQ(frm.nGivenStaves, open ? 4 : 2);
        // The voices of score n are entries 4n - 3 to 4n, and nMelody is the last of them. With
        // nMelody 8 the score is 2 and its voices are 5 to 8.
        ASSERT_EQ(g.nMelody % 4, 0);
        const int score = g.nMelody / 4;
        scores.insert(score);
        const int key = frm.KeySign(1).KeyNewMajor;
        EXPECT_EQ(key, g.ScoreVoices[static_cast<size_t>(g.nMelody)].nKey);
        if (form == 4) {
            EXPECT_NE(frm.ChordSymbol(0).KeyScale.v(), key);
            ASSERT_TRUE(frm.lblAs.IsLoaded(1));
            EXPECT_TRUE(frm.lblAs(1).Caption.v().startsWith("Transpose ")) << frm.lblAs(1).Caption.v().toStdString();
        } else {
            EXPECT_EQ(frm.ChordSymbol(0).KeyScale.v(), key);
            EXPECT_FALSE(frm.lblAs.IsLoaded(1));
        }
        EXPECT_EQ(frm.ChordSymbol(0).ScaleMode.v(), score <= 2 ? 1 : 0);
        // Stored pitches count from the tonic, so the shift turns them into letters. With tonic
        // letter 5 the shift is -3, and pitch 4 becomes step 1, letter 2. In voices 3 and 4 the
        // extra 2 makes it step 3, letter 4.
        const int shift = TonicLetterOfMajor(key) - 8;
        // The generated notes are numbered from 1 without gaps, voice after voice, so this runs on
        // across the voices and is not reset.
        int element = 0;
        for (int v = 1; v <= 4; ++v) {
            const Melody& m = g.ScoreVoices[static_cast<size_t>(4 * score - 4 + v)];
            // On an open score the rows are 0, 1, 2, 3; on a shared one they are 0, 0, 1, 1.
            const int row = open ? v - 1 : (v - 1) / 2;
            for (int j = 1; j <= m.nNotes; ++j) {
                const MelodyNote& rec = m.notes[static_cast<size_t>(j)];
                ++element;
                ASSERT_TRUE(frm.NoteSymbol.IsLoaded(element));
                ASSERT_TRUE(g.SymbolInUse(element, kNoteColumn));
                Note& n = frm.NoteSymbol(element);
                // The stored staffNumber counts within one stave, so segment 3 of the second row
                // is 8.
                const int segment = rec.staffNumber + 5 * row;
                EXPECT_EQ(n.Tag.v().toInt(), segment);
                // Each note reads its stored letter under its own stave's clef;
                // step 0 of the bass voices' reference staff is an E.
                EXPECT_EQ(LetterIndexAtStep(frm, element, frm.NoteSymbol, frm.ClefSymbol(row + 1),
                                            frm.StaffLines(segment)),
                          LetterOfStep(rec.pitch + shift + (v >= 3 ? 2 : 0)))
                    << "voice " << v << " note " << j;
                // Only whether a sign is drawn is compared, not which one.
                EXPECT_EQ(n.AccidentalName.v() != 0, rec.naccidental != 0) << "voice " << v << " note " << j;
                if (!open) {
                    EXPECT_EQ(n.StemDirection.v(), v % 2 == 1 ? -1 : 0);
                }
            }
        }
        EXPECT_FALSE(frm.NoteSymbol.IsLoaded(element + 1));
        // Scores 1 and 3 have no beamed eighths, the others four pairs.
        int beams = 0;
        // Counts loaded elements instead of trusting UBound, since the array may have gaps.
        for (int b = 1; b <= frm.BeamFlag.UBound(); ++b) beams += frm.BeamFlag.IsLoaded(b) ? 1 : 0;
        EXPECT_EQ(beams, score == 1 || score == 3 ? 0 : 4);
        if (!open) {
            // The alto's first note stands under the soprano's, stem down.
            const int alto = g.ScoreVoices[static_cast<size_t>(4 * score - 3)].nNotes + 1;
            EXPECT_EQ(frm.NoteSymbol(alto).Left.v(), frm.NoteSymbol(1).Left.v());
        }
    });
    // Without these two counts the checks above could pass while some form or score never came up.
    EXPECT_EQ(forms.size(), 5u);
    EXPECT_EQ(scores.size(), 5u);
}

TEST(ScoreIntervals, AnIntervalThatWouldLeaveTheKeysIsReplaced) {
    struct Case {
        int drawn, key;
        const char* text;
        int change;
    };
    // Drawn 0 in key 0 stays a major second up, but in key 6 it would reach 8, so a minor third up
    // takes its place and lands on 3. Likewise drawn 5 keeps its major third down in key -3,
    // reaching -7, and changes in key -4.
    const Case cases[] = {
        {0, 0, "up a major second", 2},    {0, 6, "up a minor third", -3},
        {1, 4, "up a perfect fourth", -1}, {2, -5, "up a major second", 2},
        {5, -4, "down a perfect fourth", 1}, {5, -3, "down a major third", -4},
        {6, 5, "down a major second", -2}, {7, 7, "down a major third", -4},
    };
    for (const Case& c : cases) {
        const ScoreInterval i = ChooseScoreInterval(c.drawn, c.key);
        EXPECT_STREQ(i.text, c.text) << c.drawn << " in " << c.key;
        EXPECT_EQ(i.keyChange, c.change) << c.drawn << " in " << c.key;
        EXPECT_TRUE(c.key + i.keyChange >= -7 && c.key + i.keyChange <= 7);
    }
}

}  // namespace

namespace {

// Writes the answer a student who copies every voice at its own pitch
// would: clefs at their places, the given time signature, each note on its
// answer stave at the sounding height. Key signatures are left out.
struct ScoreAnswerTest : TransposeScoreLessonTest {
    // Where a sounding note stands under a clef, in staff steps below its
    // place under the treble clef (the bass clef puts it 12 steps higher).
    static int ClefSteps(int clefKind) {
        // Indexed by clef kind from 1, entry 0 being a filler. Only differences between two
        // entries are used, and negative means higher because Top grows downwards.
        static constexpr int kSteps[] = {0, 0, -12, -6, -8};
        return kSteps[clefKind];
    }
    // Writes straight into the symbol arrays instead of pressing palettes, so it must itself mark
    // each index in use before or after loading it.
    void Answer(int mode) {
        const int given = frm.nGivenStaves;
        const ScoreTask task{mode, mode >= 6 ? 4 : 6};
        for (int s = given + 1; s <= task.staves; ++s) {
            const int kind = ScoreAnswerClef(mode, s - given);
            // The first segment of stave s is 5s - 4, so stave 3 begins at segment 11.
            const Staff& seg = frm.StaffLines(5 * s - 4);
            const int i = FreeSymbolIndex(frm.ClefSymbol, kClefColumn);
            g.SymbolInUse(i, kClefColumn) = true;
            tq::Clef& clef = frm.ClefSymbol.Load(i);
            static constexpr double kFromTop[] = {0, 105, -195, -45, -195};
            static constexpr int kClef[] = {-1, clefTreble, clefBass, clefC, clefC};
            clef.Clef = kClef[kind];
            // Moves to the next multiple of 75 above the sum, even from an exact multiple: 1105
            // gives 1125, and 1125 gives 1200.
            clef.Top = 75 * Int((seg.Top + kFromTop[kind] + 75) / 75);
            clef.Tag = QString::number(5 * s - 4);
            Metre& m = frm.tmMeter.Load(s);
            m.Pulses = frm.tmMeter(1).Pulses.v();
            m.noteValue = frm.tmMeter(1).noteValue.v();
            g.SymbolInUse(s, kMetreColumn) = true;
        }
        const int score = g.nMelody / 4;
        int element = 0;
        std::vector<std::pair<int, int>> copies;  // given note, its copy
        for (int v = 1; v <= 4; ++v) {
            const ScoreVoiceRule& r = ScoreVoiceRuleOf(mode, v);
            const int count = g.ScoreVoices[static_cast<size_t>(4 * score - 4 + v)].nNotes;
            const int givenClef = frm.ClefSymbol(r.givenStave).Clef.v();
            // The given stave's clef as a kind: a C clef is alto or tenor by
            // its height.
            int from = givenClef == clefTreble ? kScoreTreble : givenClef == clefBass ? kScoreBass : kScoreAlto;
            // With the offsets used for the written clefs, a tenor clef lands 195 to 120 above the
            // stave's top and an alto clef between 45 above and 30 below, so 100 above separates
            // them.
            if (givenClef == clefC &&
                frm.ClefSymbol(r.givenStave).Top.v() < frm.StaffLines(5 * r.givenStave - 4).Top.v() - 100)
                from = kScoreTenor;
            // The tenor voice in a treble clef is written an octave above
            // its sound.
            const int octave = v != 3 ? 0 : r.clef == kScoreTreble ? -7 : from == kScoreTreble ? 7 : 0;
            for (int j = 1; j <= count; ++j) {
                const Note& gv = frm.NoteSymbol(++element);
                // Keeps the note's place within its stave while changing staves: segment 8 of
                // stave 2 becomes segment 23 on stave 5.
                const int segment = gv.Tag.v().toInt() + 5 * (r.answerStave - r.givenStave);
                const int i = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
                g.SymbolInUse(i, kNoteColumn) = true;
                Note& n = frm.NoteSymbol.Load(i);
                n.Note = gv.Note.v();
                n.DotsNumberOf = gv.DotsNumberOf.v();
                n.Tag = QString::number(segment);
                n.Left = gv.Left.v();
                n.StemDirection = r.stem;
                n.AccidentalName = gv.AccidentalName.v();
                // One staff step is 75 twips. A tenor voice going from bass to treble clef moves 0
                // + 12 - 7 = 5 steps, so its copy stands 375 twips lower on its stave.
                n.Top = gv.Top + frm.StaffLines(segment).Top - frm.StaffLines(gv.Tag.v().toInt()).Top +
                        75.0 * (ClefSteps(r.clef) - ClefSteps(from) + octave);
                copies.push_back({element, i});
            }
        }
        // Each given beam again over the copies of its notes.
        const int givenBeams = frm.BeamFlag.UBound();
        // The bound was read before the loop because beams loaded inside it can raise UBound, and
        // the copies would then be copied too.
        for (int b = 1; b <= givenBeams; ++b) {
            if (!frm.BeamFlag.IsLoaded(b)) continue;
            std::vector<int> over;
            for (auto [gi, ci] : copies) {
                const Note& gv = frm.NoteSymbol(gi);
                // The first note is found by its stem standing at the beam's left edge. The second
                // is simply the next flagless note on the same segment, which relies on `copies`
                // being in voice and note order.
                if (gv.HideFlags.v() && gv.Tag.v() == frm.BeamFlag(b).Tag.v() &&
                    (over.size() == 1 || gv.StemPosition() == frm.BeamFlag(b).Left.v()))
                    over.push_back(ci);
                if (over.size() == 2) break;
            }
            ASSERT_EQ(over.size(), 2u);
            const int nb = FreeSymbolIndex(frm.BeamFlag, kTranspositionBeamColumn);
            g.SymbolInUse(nb, kTranspositionBeamColumn) = true;
            BeamMusic& beam = frm.BeamFlag.Load(nb);
            const Note& first = frm.NoteSymbol(over.front());
            beam.Left = first.StemPosition();
            beam.Tag = first.Tag.v();
            for (int i : over) {
                frm.NoteSymbol(i).HideFlags = true;
                beam.Add({.LeftBeams = 1, .RightBeams = 1, .StemUp = true, .StemX = frm.NoteSymbol(i).StemPosition()});
            }
        }
    }
};

TEST_F(ScoreAnswerTest, CopiesAtTheSoundingPitchEarnEveryNotePoint) {
    std::set<int> modes;
    EachExercise([&] {
        auto clef = [&](int i) { return frm.ClefSymbol.IsLoaded(i) ? frm.ClefSymbol(i).Clef.v() : -1; };
        const ScoreTask t =
            ScoreTaskOf((*frm.lblLessonName)->toPlainText(), frm.StaffLines.UBound(), clef(2), clef(3));
        // Mode 6 is left out because it asks for a transposition, which copies at the same pitch
        // cannot answer. Each other mode is answered once, at its first appearance.
        if (t.mode == 6 || modes.count(t.mode)) return;
        modes.insert(t.mode);
        SCOPED_TRACE("mode " + std::to_string(t.mode) + " score " + std::to_string(g.nMelody / 4));
        Answer(t.mode);
        PressStop();
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        for (int i : InUseIndexes(frm.ClefSymbol, kClefColumn)) ExpectUnmarked(frm.ClefSymbol(i));
        EXPECT_EQ(Score(), "90%");
    });
    EXPECT_EQ(modes.size(), 6u);
}

}  // namespace

namespace {

TEST_F(TransposeScoreLessonTest, VocalScoreWithCClefsAsDrawn) {
    Open(95, Mode::Practice);
    // Skips ahead to the first exercise of form 3. If none comes within the limit, the assertion
    // below stops the test before a picture of another form is compared.
    for (int e = 0; e < 40 && FormOf(frm) != 3; ++e) {
        PressStop();
        modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
        PressGo();
    }
    ASSERT_EQ(FormOf(frm), 3);
    // The lesson frame of lesson 95 within the reference screen, 15360 x 11520 twips.
    QImage img(15360 / 15, 11520 / 15, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and DrawChildren alone does not paint the frame's own
    // background, so the white must be laid first.
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/transposition/golden", "lesson95_vocal_score");
}

}  // namespace

}  // namespace transpose_score_test
