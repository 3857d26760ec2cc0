// Lessons 17 and 20, the written scales: the exercises the generators lay
// out, the written-scale checker and its note, label and slur checks; and
// the room around signs in every lesson that writes scales by presses.
#include <QSet>
#include <QtGlobal>
#include <algorithm>
#include <map>
#include <set>
#include <gtest/gtest.h>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/scales/scale_answers.h"
#include "lessons/scales/scale_marks_check.h"
#include "lessons/scales/scale_note_checks.h"
#include "lessons/scales/write_scale_generators.h"
#include "lessons/scales/worded_scale_rows.h"
#include "lessons/scales/write_scales.h"
#include "support/golden.h"
#include "support/note_ink.h"
#include "theory/pitch.h"

namespace write_scales_test {

using namespace tq;

namespace {

// Shared by the tests of both lessons: a sweep that finds any symbol left in an error colour, and
// one prepared exercise with a single known mistake, which two tests then look at from different
// sides (the marks and the tooltips).
struct WriteScalesTest : tqtest::ScaleLessonTest {
    void ExpectNothingRed() {
        // Each array is walked from 1 because element 0 is the template the others are laid out
        // from, and gaps in the numbering are skipped: an index up to UBound need not be loaded.
        for (auto* arr : std::initializer_list<ControlArrayBase*>{&frm.NoteSymbol, &frm.ChordSymbol, &frm.ClefSymbol,
                                                                 &frm.KeySign, &frm.PhraseMark, &frm.ChordRoman,
                                                                 &frm.lblMusic})
            for (int i = 1; i <= arr->UBound(); ++i)
                if (arr->IsLoaded(i)) {
                    EXPECT_EQ(arr->Element(i).ForeColor, vbBlack) << i;
                }
    }

    // Lesson 17's six bass-clef scales written right, then one slur from the
    // second item's second note (the leading note down from the tonic),
    // where no semitone starts; graded. Returns the second item's notes.
    std::vector<int> AnswerWithAStraySlur() {
        Open(17, Mode::Practice);
        // Counter 5 is the fourth exercise: bass clef, descending, with a key signature. The two
        // false arguments below match it, the first for the direction, the second for accidentals
        // in place of a signature.
        Generate(5);
        std::vector<int> notes;
        for (int i = 1; i <= 6; ++i) {
            auto written = AnswerScaleItem(i, clefBass, false, false);
            if (i == 2) notes = written;
        }
        // Going down, a major scale has its semitones from the first note to the second and from
        // the fifth to the sixth. notes[1] starts a whole tone, so a slur from there is one too
        // many, while the right slurs stay in place.
        WriteSlur(notes[1]);
        PressStop();
        return notes;
    }
};

}  // namespace

TEST_F(WriteScalesTest, LessonSeventeenExerciseFourWrittenWholeScoresFullMarks) {
    Open(17, Mode::Practice);
    Generate(5);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
              "17. Write the following Scales in the bass clef, descending only, using the correct key signature. "
              "Mark the semitones with a slur and label the Tonic and Dominant.");
    for (int i = 1; i <= 6; ++i) AnswerScaleItem(i, clefBass, false, false);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    // Six items at 16.7 points add up to 100.2. The raw sum is kept in ExerciseScore, while the
    // label shows 100%, so both are checked.
    EXPECT_DOUBLE_EQ(frm.ExerciseScore, 100.2);
    ExpectNothingRed();
}

TEST_F(WriteScalesTest, LessonSeventeenLaysOutSixKeysOfAtMostFourSignsWithTheirNoteValues) {
    const char* const clefs[] = {"treble", "bass"};
    Open(17, Mode::Practice);
    QSet<int> keys;
    QSet<QString> captions;
    for (int counter = 2; counter <= 9; ++counter) {
        Generate(counter);
        const QString text = (*frm.lblLessonName)->toPlainText();
        // The exercise number from 0 decides the wording: odd numbers are in the bass clef, the
        // first two of each four ascend, and the first four use a signature. Counter 7 gives 5:
        // bass, ascending, with accidentals.
        const int e = counter - 2;
        EXPECT_TRUE(text.startsWith(QString("17. Write the following Scales in the %1 clef, %2 only, using ")
                                        .arg(clefs[e % 2], e % 4 < 2 ? "ascending" : "descending")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(e < 4 ? "using the correct key signature." : "using accidentals instead of a key "
                                                                               "signature."));
        EXPECT_TRUE(text.endsWith("Mark the semitones with a slur and label the Tonic and Dominant."));
        EXPECT_EQ(frm.StaffLines.UBound(), 6);
        QSet<int> exercise;
        for (int i = 1; i <= 6; ++i) {
            const MusicKey& key = frm.ChordSymbol(i);
            EXPECT_GE(key.KeyScale, -4);
            EXPECT_LE(key.KeyScale, 4);
            EXPECT_EQ(key.ScaleMode, 0);
            exercise.insert(key.KeyScale);
            captions.insert(frm.lblMusic(i).Caption);
            EXPECT_TRUE(frm.StaffLines(i).Visible && key.Visible && frm.lblMusic(i).Visible);
            // Two items a row, 7000 twips apart; the written scales' rows,
            // clear of the sentences between them.
            EXPECT_EQ(frm.StaffLines(i).Left, frm.StaffLines(0).Left + 7000 * ((i - 1) % 2));
            // Whole-number division gives the row and the remainder above gives the column: item 5
            // is in row 2, column 0, so it stands at the left, two row steps below the template.
            EXPECT_EQ(frm.StaffLines(i).Top, frm.StaffLines(0).Top + tq::LabelledScaleRowsOf(17).rowStep * ((i - 1) / 2));
            EXPECT_EQ(frm.ChordSymbol(i).Top, frm.ChordSymbol(0).Top + tq::LabelledScaleRowsOf(17).rowStep * ((i - 1) / 2));
        }
        // A set drops duplicates, so a size of six proves that no key came twice within the
        // exercise.
        EXPECT_EQ(exercise.size(), 6) << "six different keys";
        keys += exercise;
    }
    // The bounds checked above leave only the nine keys from -4 to 4, so this size means that each
    // of them came up at least once in the eight exercises.
    EXPECT_EQ(keys.size(), 9);
    // Equality of the sets works both ways: each of the five note values must have come up, and no
    // other caption may appear.
    EXPECT_EQ(captions, (QSet<QString>{"in whole notes.", "in half notes.", "in quarter notes.", "in eighth notes.",
                                       "in sixteenth notes."}));
    // One past the eighth exercise: the sentence shrinks to the lesson's number, but the six
    // staves are still laid out.
    Generate(10);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "17. ");
    EXPECT_EQ(frm.StaffLines.UBound(), 6);
}

TEST_F(WriteScalesTest, LessonTwentyNamesEachScaleByOneOfItsNotesAndItsDegree) {
    // Keys are counted in signs, with flats negative. -6 is G flat major, whose fourth degree is C
    // flat; 7 is C sharp major, whose seventh is B sharp. A note without a sharp or flat, such as
    // B in A major (3, degree 2), must give accNone and not a natural.
    struct Wording {
        int key, degree;
        const char* letter;
        int sign;
    } wordings[] = {
        {-6, 4, "C", accFlat}, {3, 2, "B", accNone}, {5, 3, "D", accSharp}, {0, 5, "G", accNone},
        {-1, 4, "B", accFlat}, {6, 7, "E", accSharp}, {7, 7, "B", accSharp}, {-7, 4, "F", accFlat},
    };
    for (const Wording& w : wordings) {
        EXPECT_EQ(LetterName(DegreeNoteLetter(w.key, w.degree)), w.letter) << w.key << " " << w.degree;
        EXPECT_EQ(DegreeNoteSign(w.key, w.degree), w.sign) << w.key << " " << w.degree;
    }

    const char* const endings[] = {"treble clef, ascending only, using the correct key signature.",
                                   "bass clef, ascending only, using the correct key signature.",
                                   "treble clef, ascending only, using accidentals instead of a key signature.",
                                   "bass clef, ascending only, using accidentals instead of a key signature."};
    Open(20, Mode::Practice);
    QSet<int> keys, degrees;
    for (int counter = 2; counter <= 5; ++counter) {
        Generate(counter);
        EXPECT_EQ((*frm.lblLessonName)->toPlainText(),
                  QString("20. Write the following Scales in the ") + endings[counter - 2]);
        QSet<int> exercise;
        for (int i = 1; i <= 6; ++i) {
            const MusicKey& key = frm.ChordSymbol(i);
            exercise.insert(key.KeyScale);
            degrees.insert(key.RomanNumber);
            EXPECT_EQ(key.DisplayStyle, 2);
            EXPECT_EQ(frm.lblMusic(i).Caption.v(),
                      "The major scale having " + LetterName(DegreeNoteLetter(key.KeyScale, key.RomanNumber)));
            // The caption names only the letter; the sign is a symbol of its own beside it. Both
            // must come from the same key and degree, or the sentence would describe another
            // scale.
            EXPECT_EQ(frm.AccidentalSymbol(i).AccidentalSign, DegreeNoteSign(key.KeyScale, key.RomanNumber));
            EXPECT_EQ(frm.lblAs(i).Caption.v(), "as the");
            EXPECT_TRUE(frm.lblAs(i).Visible && frm.AccidentalSymbol(i).Visible && key.Visible);
        }
        EXPECT_EQ(exercise.size(), 6);
        keys += exercise;
    }
    for (int k : keys) EXPECT_TRUE(k >= -7 && k <= 7) << k;
    // Only nine keys have four signs or fewer, so more than nine different ones proves that this
    // lesson also reaches keys of five signs or more.
    EXPECT_GT(keys.size(), 9);
    EXPECT_GT(degrees.size(), 4);
}

TEST_F(WriteScalesTest, AStaffWithoutAClefFailsWithoutJudgingItsNotes) {
    Open(17, Mode::Practice);
    Generate(5);
    std::vector<int> bare;
    for (int i = 1; i <= 6; ++i) {
        if (i != 3) {
            AnswerScaleItem(i, clefBass, false, false);
            continue;
        }
        // Item 3 gets its signature and its notes but no clef. The clef is passed to the helpers
        // by hand, so the notes land where the bass clef would put them and the missing clef is
        // what the checker has to object to.
        WriteSignatureFor(i, clefBass, frm.ChordSymbol(i).KeyScale);
        bare = WriteMajorScale(i, clefBass, frm.ChordSymbol(i).KeyScale, false, false, CaptionValue(i));
    }
    PressStop();
    ExpectMarked(frm.ChordSymbol(3), "Incorrect scale.");
    EXPECT_EQ(frm.lblMusic(3).ForeColor, ErrorColor);
    // Without a clef the notes have no letters to be judged by, so the verdict falls on the key
    // and its caption and the notes stay black.
    for (int n : bare) ExpectUnmarked(frm.NoteSymbol(n));
    EXPECT_EQ(Score(), "83%");  // five items of 16.7
    // Graded again, the score starts from nothing.
    PressStop();
    // The sum is compared before rounding: 83.5 after the second Stop as after the first. Had the
    // second grading added to the first, it would be 167.
    EXPECT_NEAR(frm.ExerciseScore, 5 * 16.7, 1e-9);
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 83%");
}

TEST_F(WriteScalesTest, ASlurWhereNoSemitoneStartsCostsTheSlurPoints) {
    const std::vector<int> notes = AnswerWithAStraySlur();
    // The loss is far smaller than the 16.7 points of an item: the scale itself still counts and
    // only the slur part suffers.
    EXPECT_EQ(Score(), "98%");
    ExpectUnmarked(frm.NoteSymbol(notes[0]));
    // The marks run from the note where the stray slur starts to the end of the scale, so seven of
    // the eight notes are red. The first note, which has its right slur, is checked to be unmarked
    // just above.
    for (size_t n = 1; n < 8; ++n) ExpectMarked(frm.NoteSymbol(notes[n]), "Incorrect Semitone.");
    // The stray slur stays marked; the right ones do not.
    for (int i : InUseIndexes(frm.PhraseMark, kPhraseColumn)) {
        const Phrase& slur = frm.PhraseMark(i);
        const Note& second = frm.NoteSymbol(notes[1]);
        // A slur is told by where it starts: 55 twips right of its note's drawn left edge.
        // NoteLeft is in pixels inside the note's box, hence the factor of 15 to reach twips.
        if (slur.Left == second.Left + 15.0 * second.NoteLeft + 55)
            ExpectMarked(slur, "Incorrect or missing phrase mark.");
        else
            ExpectUnmarked(slur);
    }
    ExpectUnmarked(frm.ChordSymbol(2));  // notes right: the item stands
}

// A right slur crosses the boxes of the wrong notes it joins: resting the
// pointer on its ink shows no reason (it is not wrong), while every red
// pixel still shows its own.
TEST_F(WriteScalesTest, ARightSlurOverWrongNotesTellsNoReason) {
    const std::vector<int> notes = AnswerWithAStraySlur();
    const QImage shot = FrameShot();
    // A pixel is red when its red part exceeds both others by at least 128: pure red gives 255,
    // while black, white and grey give 0. The clamping lets the search window below reach past the
    // picture's edge without reading outside it.
    auto red = [&](int x, int y) {
        const QRgb p = shot.pixel(std::clamp(x, 0, shot.width() - 1), std::clamp(y, 0, shot.height() - 1));
        return qRed(p) - std::max(qGreen(p), qBlue(p)) >= 128;
    };
    int checked = 0;
    for (int i : InUseIndexes(frm.PhraseMark, kPhraseColumn)) {
        Phrase& slur = frm.PhraseMark(i);
        // The stray slur was turned red by the grading; only the slurs still black are right ones,
        // whose ink must give no reason.
        if (slur.ForeColor != vbBlack) continue;
        // The slur is drawn alone on a transparent picture, without a window background, so that a
        // pixel's alpha tells whether this slur has ink there, whatever lies under it in the
        // frame.
        QImage ink(slur.size(), QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        slur.render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x) {
                // Pixels less than half covered are the soft edges of the curve and do not count
                // as ink.
                if (qAlpha(ink.pixel(x, y)) < 128) continue;
                const QPoint at = slur.mapTo(frm.fraLesson0, QPoint(x, y));
                bool nearRed = false;
                // Looks through the seven by seven pixels around the point. Where anything red is
                // that close, its own reason may rightly show, so such a point says nothing about
                // the slur and is left out.
                for (int dy = -3; dy <= 3 && !nearRed; ++dy)
                    for (int dx = -3; dx <= 3 && !nearRed; ++dx) nearRed = red(at.x() + dx, at.y() + dy);
                if (nearRed) continue;
                ++checked;
                EXPECT_EQ(ToolTipAt(at).toStdString(), "") << "slur " << i << " at " << at.x() << "," << at.y();
            }
    }
    // Keeps the test from passing idly: if red lay near all of the ink, the loop would have
    // compared nothing.
    EXPECT_GT(checked, 20);
    const std::map<QString, int> tips = ToolTipsOverRed();
    // The other half of the rule: no red pixel may have an empty tooltip, and the semitone reason
    // must be among those found.
    EXPECT_EQ(tips.count(QString()), 0u);
    EXPECT_GT(tips.count("Incorrect Semitone."), 0u);
}

TEST_F(WriteScalesTest, LessonTwentyExerciseTwoWrittenWholeScoresFullMarks) {
    Open(20, Mode::Practice);
    Generate(3);
    for (int i = 1; i <= 6; ++i) {
        WriteClef(i, clefBass);
        WriteSignatureFor(i, clefBass, frm.ChordSymbol(i).KeyScale);
        // Bass clef, ascending, with the signature written, so the notes need no accidentals. This
        // lesson's sentence asks for no slurs or labels, and full marks are expected without them.
        WriteMajorScale(i, clefBass, frm.ChordSymbol(i).KeyScale, true, false);
    }
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
}

// One lesson's scales written by presses over several seeds: the exercises
// it writes, and the least of each kind of case the seeds must bring.
struct SignRoomCase {
    // The counters are the values handed to Generate. The seeds are a ceiling, since a lesson may
    // stop sooner, and a least count of 0 makes no demand; keysAndClefs is compared only for
    // lessons 17 and 20.
    int lesson;
    std::vector<int> counters;
    unsigned seeds;
    size_t keysAndClefs;  // one-octave lessons: every key of the lesson in both clefs
    int legers;           // signs beside a leger line
    int flags;            // signs after the flag of a stem that points up
    int naturalSharps;    // natural-sharps beside a leger line
};

// GoogleTest finds this by the type's namespace and uses it to print the parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const SignRoomCase& c, std::ostream* os) { *os << "lesson " << c.lesson; }

struct WrittenScaleSigns : WriteScalesTest, testing::WithParamInterface<SignRoomCase> {};

// Scales written by presses as each lesson asks (clef, signature or
// accidentals, minor forms, note values, labels and slurs), over enough
// exercises that leger lines and flags come up beside signs: each sign is
// drawn whole and keeps two white pixels from the note before, and a
// signature from the first note; every note, flags and leger lines
// included, fits on the lines; each exercise scores full marks.
TEST_P(WrittenScaleSigns, KeepClearOfTheNoteBeforeAndFitTheLines) {
    const SignRoomCase& c = GetParam();
    const bool oneOctave = c.lesson == 17 || c.lesson == 20;
    std::set<std::pair<int, int>> covered;
    int signs = 0, legers = 0, flags = 0, naturalSharps = 0;
    // The one-octave lessons meet every key in both clefs only over all their
    // seeds; the others stop at the first seed by which they have met the
    // least of each case, unless TONQUILL_SMOKE_SEEDS asks for the long form.
    const bool allSeeds = oneOctave || !qgetenv("TONQUILL_SMOKE_SEEDS").isEmpty();
    // The same thresholds as the expectations after the loop, so stopping early cannot leave one
    // of them unmet. If a threshold changes, change it in both places.
    const auto enough = [&] {
        return signs > 100 && legers >= c.legers && flags >= c.flags && naturalSharps >= c.naturalSharps;
    };
    // The condition is looked at only between seeds, so a seed once begun has all its exercises
    // written and graded.
    for (unsigned seed = 1; seed <= c.seeds && (allSeeds || !enough()); ++seed) {
        Open(c.lesson, Mode::Practice, seed);
        for (int counter : c.counters) {
            Generate(counter);
            const QString text = (*frm.lblLessonName)->toPlainText();
            const int kind = text.contains("bass clef") ? clefBass : clefTreble;
            for (int i = 1; i <= (oneOctave ? 6 : 3); ++i) {
                const int key = frm.ChordSymbol(i).KeyScale;
                const std::string where = "seed " + std::to_string(seed) + " exercise " + std::to_string(counter) +
                                          " item " + std::to_string(i) + " key " + std::to_string(key);
                covered.insert({key, kind});
                std::vector<int> notes;
                if (oneOctave) {
                    // With a signature the notes would carry no signs of their own and there would
                    // be nothing to measure, so the chosen counters must bring the exercises
                    // written with accidentals.
                    ASSERT_TRUE(text.contains("instead of a key signature")) << text.toStdString();
                    if (c.lesson == 17) {
                        notes = AnswerScaleItem(i, kind, text.contains("ascending"), true);
                    } else {
                        WriteClef(i, kind);
                        notes = WriteMajorScale(i, kind, key, true, true);
                    }
                } else {
                    // Up and down makes fifteen notes, eight up and seven down, since the top note
                    // is shared; a single octave has eight.
                    notes = AnswerUpAndDownItem(i, NamedClef(), SignatureAsked());
                    // The lines end with the fifteenth note: one more finds
                    // no room.
                    const bool values = c.lesson == 18 || c.lesson == 19;
                    EXPECT_EQ(WriteNote(i, 4, values ? CaptionValue(i) : "Whole"), 0) << where;
                }
                ASSERT_EQ(notes.size(), oneOctave ? 8u : 15u) << where;
                // An index of 0 stands for a note that was not added. This has to hold before the
                // measurements below, which use the indexes to fetch notes.
                ASSERT_EQ(std::count(notes.begin(), notes.end(), 0), 0) << where << ": a note did not fit";
                const Staff& staff = frm.StaffLines(i);
                // The lines' place and width are in pixels inside the staff's box, so they are
                // multiplied by 15 and added to its Left. With a box at 60 twips and lines ending
                // at pixel 100, the end is at 1560.
                const double linesEnd = staff.Left + 15.0 * (staff.LineLeft + staff.LineWidth);
                for (int n : notes) {
                    EXPECT_LE(frm.NoteSymbol(n).InkRect().right(), linesEnd)
                        << where << ": a note's ink passes the lines' end";
                }
                // Finds the right edge of the last sign whose Tag names this staff. It stays 0
                // when the staff has no signature, and the distance to the first note is then not
                // checked.
                double signature = 0;
                for (int k : InUseIndexes(frm.KeySign, kKeySignColumn))
                    if (frm.KeySign(k).Tag.v() == QString::number(i))
                        signature = std::max(signature, frm.KeySign(k).InkRect().right());
                if (signature > 0) {
                    EXPECT_GE(frm.NoteSymbol(notes.front()).InkRect().left() - signature, 2 * 15.0) << where;
                }
                // Starts at the second note, because each sign is measured against the note before
                // it.
                for (size_t p = 1; p < notes.size(); ++p) {
                    const Note& n = frm.NoteSymbol(notes[p]);
                    const Note& before = frm.NoteSymbol(notes[p - 1]);
                    if (n.AccidentalName == accNone) continue;
                    ++signs;
                    // A leger line on either note narrows the gap: the one before may reach right
                    // towards the sign, and the note's own lies beside it.
                    if (!n.LegerRects().empty() || !before.LegerRects().empty()) {
                        ++legers;
                        if (n.AccidentalName == accNaturalSharp) ++naturalSharps;
                    }
                    // The flag of an upward stem hangs on its right side, towards the next note's
                    // sign. With the stem down it hangs from the other side of the notehead, so
                    // only upward stems are counted.
                    if (before.Note >= 3 && before.StemDirection == -1) ++flags;
                    EXPECT_GE(tqtest::WhitePixelsBeforeTheSign(n, before), 2) << where << " note " << p + 1;
                    // A note is drawn within its own box, so a sign reaching outside it would be
                    // cut off even with enough white around it.
                    for (const QRectF& sign : n.AccidentalRects())
                        EXPECT_TRUE(tqtest::InsideItsBox(n, sign)) << where << " note " << p + 1 << ": a sign cut";
                }
            }
            PressStop();
            EXPECT_EQ(Score(), "100%") << "seed " << seed << " exercise " << counter;
        }
    }
    if (oneOctave) {
        // Pairs of key and clef, each counted once however often it came: nine keys in two clefs
        // make 18 for lesson 17, fifteen keys make 30 for lesson 20. This is why these two lessons
        // run all their seeds.
        EXPECT_EQ(covered.size(), c.keysAndClefs);
    }
    EXPECT_GT(signs, 100);
    EXPECT_GE(legers, c.legers);
    EXPECT_GE(flags, c.flags);
    EXPECT_GE(naturalSharps, c.naturalSharps);
}

// Lessons 17 and 20 skip their first exercises, which use signatures. Natural-sharps are demanded
// only in five of the lessons, and flags only in 17, 18 and 19.
INSTANTIATE_TEST_SUITE_P(
    Lessons, WrittenScaleSigns,
    testing::Values(SignRoomCase{17, {6, 7, 8, 9}, 4, 2 * 9, 10, 10, 0},
                    SignRoomCase{20, {4, 5}, 12, 2 * 15, 10, 0, 0},
                    SignRoomCase{18, {2, 3, 4, 5}, 10, 0, 10, 10, 0},
                    SignRoomCase{19, {2, 3, 4, 5}, 10, 0, 10, 10, 0},
                    SignRoomCase{21, {2, 3, 4, 5}, 10, 0, 10, 0, 0},
                    SignRoomCase{22, {2, 3, 4, 5, 6, 7, 8, 9}, 10, 0, 10, 0, 0},
                    SignRoomCase{24, {2, 3, 4, 5, 6, 7, 8, 9}, 10, 0, 10, 0, 0},
                    SignRoomCase{25, {2, 3, 4, 5, 6, 7, 8, 9}, 10, 0, 10, 0, 0},
                    SignRoomCase{26, {2, 3, 4, 5}, 10, 0, 10, 0, 1},
                    SignRoomCase{27, {2, 3, 4, 5}, 10, 0, 10, 0, 0},
                    SignRoomCase{28, {2, 3, 4, 5, 6, 7, 8, 9}, 10, 0, 10, 0, 1},
                    SignRoomCase{29, {2, 3, 4, 5, 6, 7, 8, 9}, 10, 0, 10, 0, 1},
                    SignRoomCase{31, {2, 3, 4, 5, 6, 7, 8, 9}, 10, 0, 10, 0, 1},
                    SignRoomCase{32, {2, 3, 4, 5, 6, 7, 8, 9}, 10, 0, 10, 0, 1},
                    SignRoomCase{33, {2, 3, 4, 5, 6, 7, 8, 9}, 10, 0, 10, 0, 0}),
    [](const testing::TestParamInfo<SignRoomCase>& info) { return "Lesson" + std::to_string(info.param.lesson); });

// In the minor scales in sharps a natural-sharp needs more room than the
// step: taken off a written note and put back, it moves the notes after
// it. The semitone slurs already written move with the notes they start
// over, so the scale still scores full marks.
TEST_F(WriteScalesTest, SlursStayOnTheirNotesWhenANaturalSharpMovesTheRow) {
    int tried = 0;
    // Seeds are tried until two exercises with a natural-sharp have been found; the check at the
    // end fails if ten seeds do not bring them.
    for (unsigned seed = 1; seed <= 10 && tried < 2; ++seed) {
        Open(26, Mode::Practice, seed);
        for (int counter : {2, 3, 4, 5}) {
            Generate(counter);
            int naturalSharp = 0;
            std::vector<int> staffNotes;
            for (int i = 1; i <= 3; ++i) {
                // All three items are answered even after a natural-sharp has turned up, because
                // the exercise must be complete to score full marks at the end.
                const std::vector<int> notes = AnswerUpAndDownItem(i, NamedClef(), SignatureAsked());
                for (int n : notes)
                    if (!naturalSharp && frm.NoteSymbol(n).AccidentalName == accNaturalSharp) {
                        // Keeps the first natural-sharp and the notes of its staff only, as that
                        // is the row expected to move. Index 0 can stand for none found, since
                        // element 0 is the template.
                        naturalSharp = n;
                        staffNotes = notes;
                    }
            }
            if (!naturalSharp) {
                PressStop();
                continue;
            }
            ++tried;
            tq::Note& sharp = frm.NoteSymbol(naturalSharp);
            // The last note's place stands for the whole row: a shift at the natural-sharp carries
            // through to it.
            const double last = frm.NoteSymbol(staffNotes.back()).Left;
            // Each slur by the note it starts over.
            const auto slursOver = [&] {
                // Pairs each slur with a note afresh from where both stand now. A slur left behind
                // when its note moved would match no note, or another one, and the map would
                // differ. The Tag keeps apart staves whose notes share the same horizontal place.
                std::map<int, int> over;
                for (int k : InUseIndexes(frm.PhraseMark, kPhraseColumn))
                    for (int n : staffNotes) {
                        const tq::Note& note = frm.NoteSymbol(n);
                        if (frm.PhraseMark(k).Tag.v() == note.Tag.v() &&
                            frm.PhraseMark(k).Left == note.Left + 15.0 * note.NoteLeft + 55)
                            over[k] = n;
                    }
                return over;
            };
            const std::map<int, int> slurs = slursOver();
            // A scale has at least two semitones up and two down, so fewer than four pairs would
            // mean that the matching itself had failed.
            ASSERT_GE(slurs.size(), 4u);
            ClickPaletteButton(PaletteId::Notes, "Eraser");
            // The same press point as when an accidental is put on: 95 and 720 twips in from the
            // note's drawn corner. The eraser must take the sign only, which is why the note is
            // then checked to be still visible.
            Click(sharp, 15.0 * sharp.NoteLeft + 95, 15.0 * sharp.NoteTop + 720);
            ClickPaletteButton(PaletteId::Notes, "Eraser");
            ASSERT_EQ(sharp.AccidentalName, accNone);
            ASSERT_TRUE(sharp.Visible);
            EXPECT_NE(frm.NoteSymbol(staffNotes.back()).Left, last) << "the row did not close up";
            EXPECT_EQ(slursOver(), slurs);
            Tool(PaletteId::Accidentals, tqtest::AccidentalKey(accNaturalSharp));
            Click(sharp, 15.0 * sharp.NoteLeft + 95, 15.0 * sharp.NoteTop + 720);
            ASSERT_EQ(sharp.AccidentalName, accNaturalSharp);
            // Putting the sign back must restore the exact former place, not merely widen the row
            // again, or repeated changes would let the notes drift.
            EXPECT_EQ(frm.NoteSymbol(staffNotes.back()).Left, last);
            EXPECT_EQ(slursOver(), slurs);
            PressStop();
            EXPECT_EQ(Score(), "100%") << "seed " << seed << " exercise " << counter;
            ExpectNothingRed();
            // One exercise a seed is enough, so the two tried come from different seeds.
            break;
        }
    }
    EXPECT_EQ(tried, 2);
}

TEST_F(WriteScalesTest, LessonSeventeenGradedWithRightWrongAndMissingItemsLooksAsDrawn) {
    Open(17, Mode::Practice);
    Generate(2);  // treble clef, ascending, with the signature
    AnswerScaleItem(1, clefTreble, true, false);
    // Item 2: a clef of the wrong kind; item 3: no signature, a wrong note.
    WriteClef(2, clefBass);
    // The notes are placed as the treble clef asks although a bass clef stands on the staff, so
    // the clef is at fault and not the pressed places.
    WriteMajorScale(2, clefTreble, frm.ChordSymbol(2).KeyScale, true, false, CaptionValue(2));
    WriteClef(3, clefTreble);
    auto third = WriteMajorScale(3, clefTreble, frm.ChordSymbol(3).KeyScale, true, false, CaptionValue(3));
    // The sign is set on the fifth note directly, without a press, which gives the item a wrong
    // note beside its missing signature. Items 5 and 6 are left empty to show how missing answers
    // look.
    frm.NoteSymbol(third[4]).AccidentalName = accNatural;
    MarkScale(third, true);
    AnswerScaleItem(4, clefTreble, true, false);
    PressStop();
    // The form measures in twips, 15 to a pixel, so the picture is 960 by 440 pixels. It is filled
    // with white first because the frame is drawn without its window background.
    QImage img(14400 / 15, 6600 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/scales/golden", "lesson17_exercise1");
}

TEST_F(WriteScalesTest, LessonTwentyGradedWithRightAndWrongItemsLooksAsDrawn) {
    Open(20, Mode::Practice);
    Generate(2);  // treble clef, with the signature
    for (int i = 1; i <= 4; ++i) {
        WriteClef(i, clefTreble);
        const int key = frm.ChordSymbol(i).KeyScale;
        if (i != 2) WriteSignatureFor(i, clefTreble, key);
        // Item 2 has right notes with accidentals where a signature is asked. Item 3 has the right
        // signature but the scale of the key one sharp further on, such as G major where C is
        // asked. Items 1 and 4 are right, 5 and 6 stay empty.
        WriteMajorScale(i, clefTreble, i == 3 ? key + 1 : key, true, i == 2);
    }
    PressStop();
    QImage img(14400 / 15, 6600 / 15, QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    tqtest::ExpectMatchesGolden(img, "lessons/scales/golden", "lesson20_exercise1");
}

}  // namespace write_scales_test
