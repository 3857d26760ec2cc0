// The melody-transposition exercises (lessons 90-94) as the generator lays
// them out, over many exercises of fixed seeds, and a tuplet number over the
// student's copy.
#include <QDir>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/transposition/melody_copy_writer.h"
#include "lessons/transposition/transpose_melody.h"
#include "lessons/transposition/transpose_melody_check.h"
#include "support/fakes.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"
#include "theory/accidentals.h"
#include "theory/data_files.h"
#include "theory/keys.h"

namespace transpose_melody_test {

using namespace tq;

namespace {

// Exercises per lesson unless a test passes its own number. The draws are random, so the count
// must leave room for more than three different records per lesson and for all four clefs, which
// the tests below expect; a smaller number can fail them without any change in the lessons.
constexpr int kExercises = 24;

// Letters run from 1 for C to 7 for B. The second +7 and modulo keep the result in range for
// negative steps too, since % keeps the sign: step -1 gives 13 % 7 = 6 and so letter 7, step -16
// gives -2, then 5, and so letter 6.
int LetterOfStep(int step) { return ((step + 14) % 7 + 7) % 7 + 1; }

struct TransposeMelodyLessonTest : tqtest::LessonTest {
    // Runs `exercises` exercises of the lesson, calling `look` on each.
    template <class F>
    void EachExercise(int lesson, F look, int exercises = kExercises) {
        Open(lesson, Mode::Practice);
        for (int e = 0; e < exercises; ++e) {
            // A failed ASSERT leaves only the function it stands in: here it ends this helper
            // while the test goes on, and inside `look` it ends only that call, so the next
            // exercise is still looked at.
            ASSERT_TRUE(frm.fExerciseOpen) << "lesson " << lesson << " exercise " << e;
            look();
            PressStop();
            // The reply is set after Stop and before Go. Go then opens the exercise for the next
            // round, so one more stands open, unlooked at, when the loop ends.
            modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
            PressGo();
        }
    }
    // Follows g.nMelody, so it has to be called again in each exercise; a reference kept from the
    // one before would name the wrong record.
    const Melody& Drawn() { return g.Melodies[static_cast<size_t>(g.nMelody)]; }
};

TEST_F(TransposeMelodyLessonTest, LessonsDrawTheirRecordsAndKeys) {
    for (int lesson = 90; lesson <= 94; ++lesson) {
        std::set<int> records;
        EachExercise(lesson, [&] {
            records.insert(g.nMelody);
            const int key = frm.KeySign(1).KeyNewMajor;
            if (lesson == 90) {
                EXPECT_TRUE(key >= -4 && key <= 4) << key;
            }
            EXPECT_TRUE(key >= -7 && key <= 7) << key;
            // Lessons 91 and 92 hide the key signature and put its signs on the notes instead. The
            // hidden control still holds its slot and its key, which is why KeyNewMajor can be
            // read in all five lessons.
            EXPECT_EQ(frm.KeySign(1).Visible.v(), lesson != 91 && lesson != 92);
            EXPECT_TRUE(g.SymbolInUse(1, kKeySignColumn));
            EXPECT_EQ(frm.nGivenStaves, 1);
        });
        for (int r : records) {
            if (lesson <= 92)
                EXPECT_TRUE(r >= 1 && r <= 27 && !MelodyLessonsSkip(r)) << lesson << ": " << r;
            else  // 94 shows a minor melody in its minor exercises
                EXPECT_TRUE((r >= 29 && r <= 38) || (lesson == 94 && MinorMelody(r) && !MelodyLessonsSkip(r)))
                    << lesson << ": " << r;
        }
        EXPECT_GT(records.size(), 3u) << lesson;
    }
}

TEST_F(TransposeMelodyLessonTest, GivenNotesReadTheirStoredLettersMovedToTheKeyInEveryClef) {
    std::set<int> clefTops;
    for (int lesson : {90, 92, 94}) {
        EachExercise(lesson, [&] {
            const Melody& m = Drawn();
            const int key = frm.KeySign(1).KeyNewMajor;
            // Stored pitches are steps in C major, and the shift moves them to the drawn key. With
            // tonic letter 5 (G) the shift is -3: a stored pitch 4, letter 5, becomes step 1,
            // letter 2 (D).
            const int shift = TonicLetterOfMajor(key) - 8;
            // The clef's height stands for its kind here. The set outlives the lesson loop, so the
            // count at the end covers all three lessons together.
            clefTops.insert(static_cast<int>(frm.ClefSymbol(1).Top.v()));
            // Notes count from 1, and note i of the record is control i of NoteSymbol.
            for (int i = 1; i <= m.nNotes; ++i) {
                const MelodyNote& rec = m.notes[static_cast<size_t>(i)];
                ASSERT_TRUE(frm.NoteSymbol.IsLoaded(i));
                EXPECT_EQ(frm.NoteSymbol(i).Tag.v().toInt(), rec.staffNumber);
                // A rest has a staff but no letter, so only its Tag is compared.
                if (rec.rest) continue;
                // The letter is read back from where the note stands against its clef and staff
                // lines, so a note or a clef drawn at the wrong height fails here.
                EXPECT_EQ(LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(rec.staffNumber)),
                          LetterOfStep(rec.pitch + shift))
                    << "lesson " << lesson << " record " << g.nMelody << " note " << i;
            }
        });
    }
    // Lesson 92 draws all four clefs.
    EXPECT_EQ(clefTops.size(), 4u);
}

TEST_F(TransposeMelodyLessonTest, SignsOnTheNotesAndLeadingNotes) {
    for (int lesson : {90, 91, 92, 94}) {
        EachExercise(lesson, [&] {
            const Melody& m = Drawn();
            const int key = frm.KeySign(1).KeyNewMajor;
            const bool major = frm.ChordSymbol(0).ScaleMode.v() == 0;
            const int shift = TonicLetterOfMajor(key) - 8;
            // A sign is expected once for each pitch on each staff segment: a repeat on the same
            // segment shows none, while the same pitch on another segment shows it again.
            std::set<std::pair<int, int>> seen;
            for (int i = 1; i <= m.nNotes; ++i) {
                const MelodyNote& rec = m.notes[static_cast<size_t>(i)];
                if (rec.rest) continue;
                const bool first = seen.insert({rec.staffNumber, rec.pitch}).second;
                const int sign = frm.NoteSymbol(i).AccidentalName;
                const int letter = LetterOfStep(rec.pitch + shift);
                if (lesson == 91 || lesson == 92) {
                    EXPECT_EQ(sign, first ? KeyAccidental(letter, key, major) : 0) << "record " << g.nMelody << " note " << i;
                } else if (lesson == 90 && !major && rec.pitch == 4 && first) {
                    // Pitch 4 is the seventh degree of the relative minor: G in A minor, raised to
                    // G sharp. Which sign raises it depends on the key, so the test asks only that
                    // there is one.
                    EXPECT_NE(sign, 0) << "leading note of record " << g.nMelody;
                }
            }
            // C major is kept only for a melody that shows both F and B.
            if ((lesson == 91 || lesson == 92) && key == 0) {
                std::set<int> letters;
                for (int i = 1; i <= m.nNotes; ++i) letters.insert(LetterOfStep(m.notes[static_cast<size_t>(i)].pitch));
                EXPECT_TRUE(letters.count(4) && letters.count(7)) << "record " << g.nMelody;
            }
        });
    }
}

TEST_F(TransposeMelodyLessonTest, BeamsSitOnTheirFirstNoteAndHighGroupsStemDown) {
    int groups = 0;
    EachExercise(92, [&] {
        const Melody& m = Drawn();
        const int shift = TonicLetterOfMajor(frm.KeySign(1).KeyNewMajor) - 8;
        for (int b : InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn)) {
            const BeamMusic& beam = frm.BeamFlag(b);
            ++groups;
            // Stays 0 when no stem meets the beam's first item; the ASSERT then stops before 0 is
            // used as a note index. Beam items count from 1, and the beam's other notes are taken
            // to follow the first one directly in the record.
            int first = 0;
            bool allHigh = true;
            for (int i = 1; i <= m.nNotes; ++i)
                if (frm.NoteSymbol(i).StemPosition() == beam.Item(1).StemX && first == 0) first = i;
            ASSERT_GT(first, 0);
            EXPECT_EQ(beam.Left.v(), frm.NoteSymbol(first).StemPosition());
            for (int k = 0; k < beam.Count(); ++k) {
                const MelodyNote& rec = m.notes[static_cast<size_t>(first + k)];
                EXPECT_TRUE(frm.NoteSymbol(first + k).HideFlags.v());
                // One low note is enough to release the group from the stem-down rule. With shift
                // -3, a stored pitch 2 gives -1 and still counts as high, while pitch 1 gives -2
                // and does not.
                allHigh = allHigh && rec.pitch + shift >= -1;
            }
            if (allHigh) {
                for (int k = 0; k < beam.Count(); ++k) EXPECT_EQ(frm.NoteSymbol(first + k).StemDirection.v(), 0);
            }
        }
    });
    // Without a single beam the checks above would all pass unseen.
    EXPECT_GT(groups, 0);
}

// A melodies file without the drawn record: the message, no exercise, and
// Stop counts no attempt.
TEST_F(TransposeMelodyLessonTest, AMissingMelodyOpensNoExercise) {
    const QString path = QDir(tqtest::Fakes().dataFolder).filePath("no_melodies.txt");
    ASSERT_TRUE(WriteEncodedFile(path, "Melody(99)\r\npulse=SimpleDuple\r\n"));
    // Records already in memory could otherwise serve the draw, and the file without them would go
    // unnoticed.
    for (Melody& m : g.Melodies) m = Melody{};
    for (int lesson : {90, 93}) {
        SCOPED_TRACE(lesson);
        // Only the layout is replaced, to hand it the path of the short file; the lesson keeps its
        // own check.
        UseTestLesson(
            lesson,
            [path](frmTonquill& f) {
                SetupTransposeMelody(f, f.ChordSymbol, f.lblAs, f.NoteSymbol, f.ClefSymbol, f.StaffLines, f.Bar,
                                     f.KeySign, f.tmMeter, f.LineBase, path);
            },
            Lessons()[lesson].check);
        // Counted before opening, so that the message read below is a new one and back() has an
        // element to return.
        const size_t before = modal().messages.size();
        Open(lesson, Mode::Test);
        ASSERT_GT(modal().messages.size(), before);
        EXPECT_EQ(modal().messages.back().title, "Melody Error");
        EXPECT_FALSE(frm.fExerciseOpen);
        // Index 0 is the template control, so an upper bound of 0 means nothing was laid out.
        EXPECT_EQ(frm.StaffLines.UBound(), 0);
        EXPECT_EQ(frm.NoteSymbol.UBound(), 0);
        PressStop();
        EXPECT_EQ(SavedLine(lesson), QString());
    }
}

TEST_F(TransposeMelodyLessonTest, AnInstrumentTaskShowsItsKeyInTheLabelsGap) {
    Open(94, Mode::Practice);
    // An instrument whose own key stands in the caption's gap.
    auto shownInstrument = [&] {
        const QString c = frm.lblAs(1).Caption;
        return c.contains("saxophone") || c.contains("clarinet") || c.contains("trumpet");
    };
    // The instrument is drawn at random, so up to 60 further exercises are tried; the ASSERT below
    // reports the last caption if none fits.
    for (int e = 0; e < 60 && !shownInstrument(); ++e) {
        PressStop();
        modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
        PressGo();
    }
    const QString caption = frm.lblAs(1).Caption;
    ASSERT_TRUE(shownInstrument()) << caption.toStdString();
    ASSERT_TRUE(frm.ChordSymbol.IsLoaded(1));
    EXPECT_TRUE(frm.ChordSymbol(1).Visible.v());
    // Flats count as negative: -3 is E flat major for the saxophones, -2 is B flat major for
    // clarinet and trumpet.
    EXPECT_EQ(frm.ChordSymbol(1).KeyScale.v(), caption.contains("saxophone") ? -3 : -2);
    // Answered with the time signature left out.
    tqtest::WriteMelodyCopy(frm, {.timeSignature = false});
    PressStop();
    EXPECT_EQ(Score(), "90%");
    // Twips to pixels at 15 to one: 964 by 320.
    QImage img(14460 / 15, 4800 / 15, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and DrawChildren alone paints no background, so the
    // fill keeps the comparison repeatable.
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/transposition/golden", "lesson94_instrument");
    if (qEnvironmentVariableIsSet("TONQUILL_SAVE_SCREENSHOTS")) frm.grab().toImage().save("lesson94_window.png");
}

// A tuplet number over a beam of the copy stands on the copy's staff, and
// the next exercise's "Key:" label keeps its own look.
TEST_F(TransposeMelodyLessonTest, ATupletNumberGoesOverTheCopysBeamAndLeavesTheKeyLabelAlone) {
    // The first seed whose melody has a beam.
    for (unsigned seed = 1; seed < 50; ++seed) {
        Open(90, Mode::Practice, seed);
        // Leaving the loop here keeps this exercise open for the rest of the test.
        if (!InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn).empty()) break;
    }
    const std::vector<int> givenBeams = InUseIndexes(frm.BeamFlag, kTranspositionBeamColumn);
    ASSERT_FALSE(givenBeams.empty());
    const double keyPoints = frm.lblAs(1).FontSize;
    tqtest::WriteMelodyCopy(frm, {.beams = false});
    // Given and copied notes, each row left to right: the k-th copies the k-th.
    auto row = [&](bool copy) {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if ((frm.NoteSymbol(i).Tag.v().toInt() >= 6) == copy) r.push_back(i);
        // Control indexes need not follow the order on the page, so Left decides.
        std::stable_sort(r.begin(), r.end(),
                         [&](int x, int y) { return frm.NoteSymbol(x).Left < frm.NoteSymbol(y).Left; });
        return r;
    };
    const std::vector<int> given = row(false), copy = row(true);
    // The k-th given note is matched with copy[k] below, which needs rows of equal length.
    ASSERT_EQ(given.size(), copy.size());
    const BeamMusic& givenBeam = frm.BeamFlag(givenBeams.front());
    std::vector<int> members;
    for (size_t k = 0; k < given.size(); ++k)
        for (int j = 1; j <= givenBeam.Count(); ++j)
            if (frm.NoteSymbol(given[k]).StemPosition() == givenBeam.Item(j).StemX) members.push_back(copy[k]);
    ASSERT_GE(members.size(), 2u);
    // Written from the palette, the copy's notes carry their own flags.
    for (int i : members) {
        frm.NoteSymbol(i).HideFlags = false;
        frm.NoteSymbol(i).StemLength = -10;
    }
    // Click positions are twips within the note itself, so its Left and Top are not added: a
    // NoteTop of 10 gives 870.
    auto press = [&](int i) {
        Note& n = frm.NoteSymbol(i);
        Click(n, 15.0 * n.NoteLeft + 95, 15.0 * n.NoteTop + 720);
    };
    ClickPaletteButton(PaletteId::Misc, "Arrow");
    for (int i : members) press(i);
    ClickPaletteButton(PaletteId::Misc, "Beam");
    // Hidden flags show that the beam was made; the tuplet step needs it.
    ASSERT_TRUE(frm.NoteSymbol(members.front()).HideFlags);
    press(members.front());
    ClickPaletteButton(PaletteId::Misc, "Tuplet");

    const QString staff = frm.NoteSymbol(members.front()).Tag;
    std::vector<const Label*> numbers;
    // The "Key:" label shares this column with the tuplet numbers, so its caption sorts it out.
    for (int t : InUseIndexes(frm.lblAs, kTupletColumn))
        if (frm.lblAs.IsLoaded(t) && frm.lblAs(t).Caption.v() != "Key:") numbers.push_back(&frm.lblAs(t));
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->Tag.v(), staff);
    EXPECT_EQ(numbers[0]->FontSize, 8);
    // Top grows downwards, so the highest note is the one with the smallest value, here with the
    // note's Top added to reach the page's coordinates.
    double highest = 1e9;
    for (int i : members) highest = std::min(highest, frm.NoteSymbol(i).Top + 15.0 * frm.NoteSymbol(i).NoteTop + 720);
    EXPECT_LT(numbers[0]->Top + numbers[0]->Height, highest) << "over its notes";
    EXPECT_GT(numbers[0]->Top, frm.StaffLines(staff.toInt()).Top - 1000) << "near its own staff";

    PressStop();
    modal().AnswerMessage(vbYes);  // "Skip to next exercise?"
    PressGo();
    ASSERT_EQ(frm.lblAs(1).Caption.v(), "Key:");
    // Compared with the size kept before the tuplet was written, as a number's small type must not
    // pass to the label of the next exercise.
    EXPECT_EQ(frm.lblAs(1).FontSize, keyPoints);
    EXPECT_FALSE(frm.lblAs(1).FontItalic);
}

}  // namespace

}  // namespace transpose_melody_test
