// Lessons 37, 39, 43 and 48: the exercises the generators lay out, and the
// grading of interval names the student puts on the answer lines with the
// intervals palette.
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "lessons/intervals/name_intervals.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "players/player_file.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "support/golden.h"
#include "support/lesson_fixture.h"
#include "theory/data_files.h"
#include "theory/accidentals.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace name_intervals_test {

using namespace tq;
using P = PaletteId;

namespace {

struct NameIntervalsTest : tqtest::IntervalLessonTest {
    int Items() const { return g.nLesson == 48 ? 15 : g.nLesson == 39 ? 16 : 13; }

    // The name item i asks for, in the player's terminology.
    QString RightName(int i) {
        if (g.nLesson == 48) {
            const Note& a = frm.NoteSymbol(i);
            const Note& b = frm.NoteSymbol(i + 1);
            return IntervalNameOnStaff(frm, ValueOfLowerNote(a, b, i, i + 1), frm.NoteSymbol,
                                       ValueOfUpperNote(a, b, i, i + 1), frm.NoteSymbol, frm.ClefSymbol(1),
                                       frm.StaffLines(1), frm.KeySign(1).KeyNewMajor.v());
        }
        if (g.nLesson == 39) {
            const int k = (i - 1) / 8 + 1;
            return IntervalNameOnStaff(frm, i, frm.NoteSymbol, i, frm.NoteSymbol2, frm.ClefSymbol(k),
                                       frm.StaffLines(k), frm.KeySign(i).KeyNewMajor.v());
        }
        return IntervalNameOnStaff(frm, i, frm.NoteSymbol, i, frm.NoteSymbol2, frm.ClefSymbol(1), frm.StaffLines(1));
    }
    // A name of the same number with another quality.
    static QString WrongName(const QString& right) {
        const QString number = right.right(1);
        const QString major = QualitySymbol(g.nIntervalTerm, kMajorInterval);
        return (right.startsWith(major.trimmed()) ? QualitySymbol(g.nIntervalTerm, kMinorInterval) : major) + number;
    }

    void ExpectItem(int i, const QString& reason) {
        std::vector<const Note*> notes{&frm.NoteSymbol(i)};
        if (g.nLesson != 48) notes.push_back(&frm.NoteSymbol2(i));
        for (const Note* n : notes) {
            if (reason.isEmpty())
                ExpectUnmarked(*n);
            else
                ExpectMarked(*n, reason);
        }
    }
};

// The fifteen major tonics, as Spelled writes them.
const QSet<QString> kMajorTonics = {"C", "G", "D", "A", "E", "B", "F#", "C#", "F", "Bb", "Eb", "Ab", "Db", "Gb", "Cb"};

}  // namespace

TEST_F(NameIntervalsTest, EachExerciseHasItsClef) {
    struct Case {
        int lesson, counter, clef;
        double clefTop, keyTop;
    };
    const Case cases[] = {
        {37, 2, clefTreble, 645, 0}, {37, 3, clefBass, 360, 0}, {43, 2, clefTreble, 645, 0},
        {43, 3, clefBass, 360, 0},   {43, 4, clefC, 495, 0},    {43, 5, clefC, 345, 0},
        {39, 2, clefTreble, 645, 630}, {39, 3, clefBass, 345, 780}, {48, 2, clefTreble, 645, 630},
        {48, 3, clefBass, 345, 780},
    };
    for (const Case& c : cases) {
        Open(c.lesson, Mode::Practice);
        // Counters beyond the lesson's exercises keep the treble clef.
        for (int counter : {c.counter, 9}) {
            Generate(counter);
            const int staves = c.lesson == 39 ? 2 : 1;
            ASSERT_EQ(frm.StaffLines.UBound(), staves);
            for (int k = 1; k <= staves; ++k) {
                const bool treble = counter == 9;
                EXPECT_EQ(frm.ClefSymbol(k).Clef, treble ? clefTreble : c.clef) << c.lesson << " " << counter;
                EXPECT_EQ(frm.ClefSymbol(k).Top, (treble ? 645 : c.clefTop) + 2025 * (k - 1)) << c.lesson;
                EXPECT_EQ(frm.StaffLines(k).Top, 465 + 2025 * (k - 1));
                EXPECT_TRUE(frm.StaffLines(k).Visible && frm.ClefSymbol(k).Visible);
            }
            if (c.keyTop > 0 && counter != 9) { EXPECT_EQ(frm.KeySign(1).Top, c.keyTop) << c.lesson; }
            // Read under the clef, every given first note is a major key's
            // tonic: the notes stand where the clef puts the letters.
            for (int i = 1; i <= (c.lesson == 48 ? 1 : Items()); ++i) {
                const QString tonic = Spelled(frm.NoteSymbol, i, c.lesson == 39 ? (i - 1) / 8 + 1 : 1);
                if (c.lesson == 39 || c.lesson == 48) {
                    const int key = frm.KeySign(i).KeyNewMajor;
                    EXPECT_EQ(LetterIndex(tonic), TonicLetterOfMajor(key)) << c.lesson << " " << counter << " " << i;
                } else {
                    EXPECT_TRUE(kMajorTonics.contains(tonic)) << c.lesson << " " << counter << " " << tonic.toStdString();
                }
            }
        }
    }
    tqtest::FlushDeletes();
}

TEST_F(NameIntervalsTest, HarmonicItemsStandInThirteenColumns) {
    Open(43, Mode::Practice);
    EXPECT_TRUE(frm.fExerciseOpen);
    EXPECT_EQ((*frm.lblLessonName)->toPlainText(), "43. Name the following intervals.");
    ASSERT_EQ(frm.NoteSymbol.UBound(), 13);
    for (ControlArrayBase* a : std::initializer_list<ControlArrayBase*>{&frm.NoteSymbol2, &frm.Bar, &frm.LineBase})
        EXPECT_EQ(a->UBound(), 13) << a->Name().toStdString();
    for (int m = 1; m <= 13; ++m) {
        const double shift = 1000.0 * (m - 1);
        EXPECT_EQ(frm.NoteSymbol(m).Left, 970 + shift);
        EXPECT_EQ(frm.NoteSymbol2(m).Left, 970 + shift);
        // Two pixels left of the template's 1935; where the intervals
        // beside it crowd it, moved by whole pixels into the middle of the
        // white between them.
        const double moved = frm.Bar(m).Left - (1905 + shift);
        EXPECT_EQ(std::fmod(moved, 15.0), 0);
        EXPECT_LE(std::abs(moved), 90);
        EXPECT_EQ(frm.Bar(m).SegmentCount(), 1);
        EXPECT_EQ(frm.LineBase(m).X1, 1170 + shift);
        EXPECT_EQ(frm.LineBase(m).X2, 1845 + shift);
        EXPECT_EQ(frm.LineBase(m).Y1, 2430);
        for (const Control* c : std::initializer_list<const Control*>{&frm.NoteSymbol(m), &frm.NoteSymbol2(m),
                                                                       &frm.Bar(m), &frm.LineBase(m)})
            EXPECT_TRUE(c->Visible);
        EXPECT_FALSE(g.SymbolInUse(m, kNoteColumn));
    }
    tqtest::FlushDeletes();
}

// Lesson 37 keeps to keys of up to four flats or sharps and to perfect,
// major and minor intervals; lesson 43 draws from every key and also alters
// to diminished and augmented. A unison is perfect in both.
TEST_F(NameIntervalsTest, QualitiesAndKeysOfEachHarmonicLesson) {
    const QRegularExpression plain("^(P|M|m)[U2-8]$");
    for (int lesson : {37, 43}) {
        Open(lesson, Mode::Practice);
        g.nIntervalTerm = 2;  // the player's file chose terminology 1
        QSet<QChar> qualities;
        QSet<QString> tonics;
        for (int n = 0; n < 12; ++n) {
            Generate(2 + n % 2);
            for (int m = 1; m <= 13; ++m) {
                const QString name = RightName(m);
                qualities.insert(name.at(0));
                tonics.insert(Spelled(frm.NoteSymbol, m));
                if (lesson == 37) { EXPECT_TRUE(plain.match(name).hasMatch()) << name.toStdString(); }
                if (frm.NoteSymbol(m).Top == frm.NoteSymbol2(m).Top) {
                    EXPECT_EQ(name, "PU");
                    EXPECT_EQ(frm.NoteSymbol2(m).AccidentalName, 0);
                }
            }
        }
        if (lesson == 37) {
            EXPECT_EQ(qualities, (QSet<QChar>{'P', 'M', 'm'}));
            EXPECT_EQ(tonics, (QSet<QString>{"C", "G", "D", "A", "E", "F", "Bb", "Eb", "Ab"}));
        } else {
            EXPECT_EQ(qualities, (QSet<QChar>{'P', 'M', 'm', 'd', 'A'}));
            EXPECT_EQ(tonics, kMajorTonics);
        }
    }
    tqtest::FlushDeletes();
}

TEST_F(NameIntervalsTest, MelodicItemsEachHaveTheirOwnKey) {
    const QRegularExpression plain("^(P|\\+|-)[U2-8]$");
    Open(39, Mode::Practice);
    QSet<int> keys;
    for (int n = 0; n < 8; ++n) {
        Generate(2 + n % 2);
        ASSERT_EQ(frm.NoteSymbol.UBound(), 16);
        for (int i = 1; i <= 16; ++i) {
            const int k = (i - 1) / 8 + 1, c = (i - 1) % 8;
            const Accidental& sign = frm.KeySign(i);
            keys.insert(sign.KeyNewMajor);
            EXPECT_EQ(sign.Left, 850 + 1660.0 * c);
            EXPECT_EQ(sign.KeySignatureMode, 1);
            EXPECT_EQ(frm.NoteSymbol(i).Left, 1070 + 1660.0 * c);
            // A sign on the second note moves it right, in whole pixels, clear
            // of the first.
            const double moved = frm.NoteSymbol2(i).Left - (1470 + 1660.0 * c);
            if (frm.NoteSymbol2(i).AccidentalName == 0) { EXPECT_EQ(moved, 0); }
            EXPECT_GE(moved, 0);
            EXPECT_EQ(std::fmod(moved, 15.0), 0);
            EXPECT_EQ(frm.NoteSymbol(i).AccidentalName, 0) << "the signature sharpens or flattens the tonic";
            EXPECT_EQ(frm.NoteSymbol(i).AccidentalOffset, 2);
            EXPECT_EQ(frm.LineBase(i).X1, 1370 + 1660.0 * c);
            EXPECT_EQ(frm.LineBase(i).Y1, 2490 + 2025.0 * (k - 1));
            EXPECT_EQ(frm.Bar(i).Top, 930 + 2025.0 * (k - 1));
            const QString name = RightName(i);
            EXPECT_TRUE(plain.match(name).hasMatch()) << name.toStdString();
            if (frm.NoteSymbol(i).Top == frm.NoteSymbol2(i).Top) { EXPECT_EQ(frm.NoteSymbol2(i).AccidentalName, 0); }
        }
    }
    EXPECT_EQ(keys, (QSet<int>{-4, -3, -2, -1, 0, 1, 2, 3, 4}));
    tqtest::FlushDeletes();
}

// Lesson 48: a line of sixteen notes from the key's tonic, an answer line
// between each two, and the final bar line at the staff's end. A note on
// the step of an earlier note that carried an accidental has one itself,
// so that no written accidental seems to last; a note after one with an
// accidental is never altered, only spelled as the key says.
// Every step of lesson 48's line is an interval the palette can name: no
// doubly augmented or diminished one (B flat to E sharp) is drawn.
TEST_F(NameIntervalsTest, Lesson48DrawsOnlyStepsThePaletteNames) {
    Open(48, Mode::Practice);
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Randomize(seed);
        Generate(2 + static_cast<int>(seed % 2));
        for (int i = 1; i <= 15; ++i)
            EXPECT_TRUE(PaletteCanName(RightName(i))) << "seed " << seed << " step " << i << " "
                                                      << RightName(i).toStdString();
    }
    tqtest::FlushDeletes();
}

TEST_F(NameIntervalsTest, TheLineOfLesson48) {
    Open(48, Mode::Practice);
    QSet<int> keys;
    int restored = 0;
    for (int n = 0; n < 64; ++n) {
        Generate(2 + n % 2);
        ASSERT_EQ(frm.NoteSymbol.UBound(), 16);
        ASSERT_EQ(frm.LineBase.UBound(), 15);
        EXPECT_EQ(frm.KeySign.UBound(), 1);
        EXPECT_FALSE(frm.NoteSymbol2.IsLoaded(1));
        const int key = frm.KeySign(1).KeyNewMajor;
        keys.insert(key);
        EXPECT_EQ(LetterIndex(Spelled(frm.NoteSymbol, 1)), TonicLetterOfMajor(key));
        ASSERT_TRUE(frm.BarFine->Visible);
        EXPECT_EQ(frm.BarFine->Top, 915);
        EXPECT_EQ(frm.BarFine->Left, 120 + 15 * 925 - 180);
        EXPECT_EQ(frm.BarFine->SegmentCount(), 1);
        for (int i = 1; i <= 16; ++i) {
            const Note& note = frm.NoteSymbol(i);
            const double head = note.Left + 15.0 * note.NoteLeft;
            EXPECT_EQ(note.Left, 1070 + 800.0 * (i - 1));
            if (i <= 15) {
                const Line& line = frm.LineBase(i);
                EXPECT_EQ(line.X1, 1620 + 800.0 * (i - 1));
                EXPECT_GT(line.X1, head) << "line " << i << " after note " << i;
                EXPECT_LT(line.X2, frm.NoteSymbol(i + 1).Left + 15.0 * frm.NoteSymbol(i + 1).NoteLeft);
            }
            const int letter = LetterIndex(LetterFromNote(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(1)));
            const int fromKey = EffectiveAccidental(0, letter, key);
            const int writtenOut = fromKey == 0 ? accNatural : fromKey;
            for (int j = i - 1; j >= 1; --j) {
                if (frm.NoteSymbol(j).Top != note.Top) continue;
                if (frm.NoteSymbol(j).AccidentalName != 0) {
                    EXPECT_NE(note.AccidentalName, 0) << "note " << i << " after note " << j;
                    ++restored;
                }
                break;
            }
            if (i >= 2 && frm.NoteSymbol(i - 1).AccidentalName != 0) {
                EXPECT_TRUE(note.AccidentalName == 0 || note.AccidentalName == writtenOut) << i;
            }
        }
    }
    EXPECT_EQ(keys, (QSet<int>{-4, -3, -2, -1, 0, 1, 2, 3, 4}));
    EXPECT_GT(restored, 0);
    tqtest::FlushDeletes();
}

TEST_F(NameIntervalsTest, Lesson43AltoExerciseAllRight) {
    OpenAt(43, 3, Mode::Practice);
    ASSERT_EQ(frm.ClefSymbol(1).Clef, clefC);
    ASSERT_EQ(frm.ClefSymbol(1).Top, 495);  // alto
    for (int m = 1; m <= 13; ++m) Answer(RightName(m));
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int m = 1; m <= 13; ++m) ExpectItem(m, {});
    for (int t = 1; t <= 13; ++t) EXPECT_NE(frm.lblLetter(t).ForeColor, ErrorColor);
    tqtest::FlushDeletes();
}

TEST_F(NameIntervalsTest, Lesson43TwoWrongAndOneMissing) {
    OpenAt(43, 3, Mode::Test);
    Answer(WrongName(RightName(1)));
    Answer(WrongName(RightName(2)));
    for (int m = 3; m <= 12; ++m) Answer(RightName(m));
    PressStop();
    EXPECT_EQ(Score(), "76%");  // ten of thirteen at 7.693
    ExpectItem(1, "Incorrect Interval.");
    ExpectItem(2, "Incorrect Interval.");
    for (int m = 3; m <= 12; ++m) ExpectItem(m, {});
    ExpectItem(13, "Missing Interval.");
    EXPECT_EQ(SavedLine(43), "L3S77M3Q1");  // below the lower bound: back to exercise 2
    tqtest::FlushDeletes();
}

// A tile dropped on an answered line takes its place; the tile that stood
// there goes where the dropped one was picked up (the free line the palette
// put it on), so each line shows one tile and Stop judges the ones shown.
// Dragged back, both are as they were; a second Stop judges again and
// changes only the score's tool tip.
TEST_F(NameIntervalsTest, ATileDroppedOnAnAnsweredLineTakesItsPlace) {
    Open(37, Mode::Test);
    for (int m = 1; m <= 12; ++m) Answer(RightName(m));
    Label& first = frm.lblLetter(1);
    Label& extra = Answer(WrongName(RightName(1)));  // on line 13
    const Line& line1 = frm.LineBase(1);
    const Line& line13 = frm.LineBase(13);
    Drag(extra, line1.X1 + 130, line1.Y1 - 230);
    EXPECT_EQ(extra.Left, line1.X1);
    EXPECT_TRUE(TileOnAnswerLine(first, line13)) << "the earlier tile went where the new one was";
    PressStop();
    const bool firstNames13 = RightName(1) == RightName(13);
    EXPECT_EQ(Score(), firstNames13 ? "92%" : "84%");  // twelve or eleven lines
    ExpectItem(1, "Incorrect Interval.");
    ExpectItem(13, firstNames13 ? QString() : QStringLiteral("Incorrect Interval."));
    for (Label* tile : {&extra, &first}) EXPECT_EQ(tile->ToolTipText.v(), QString()) << "no second answer";
    const QString saved = SavedLine(37);

    Drag(extra, line13.X1 + 130, line13.Y1 - 230);
    EXPECT_TRUE(TileOnAnswerLine(extra, line13));
    EXPECT_TRUE(TileOnAnswerLine(first, line1));
    PressStop();
    EXPECT_EQ(Score(), firstNames13 ? "92%" : "84%");
    const bool extraNames13 = WrongName(RightName(1)) == RightName(13);
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), extraNames13 ? "Updated Score: 100%" : "Updated Score: 92%");
    ExpectItem(1, {});
    ExpectItem(13, extraNames13 ? QString() : QStringLiteral("Incorrect Interval."));
    EXPECT_EQ(SavedLine(37), saved);
    tqtest::FlushDeletes();
}

TEST_F(NameIntervalsTest, Lesson48OneWrongStep) {
    Open(48, Mode::Test);
    EXPECT_EQ(modal().messages.back().prompt, "Starting lesson 48 exercise 1");
    for (int i = 1; i <= 15; ++i) Answer(i == 7 ? WrongName(RightName(i)) : RightName(i));
    PressStop();
    EXPECT_EQ(Score(), "93%");  // fourteen of fifteen at 6.6667
    ExpectMarked(frm.NoteSymbol(7), "Incorrect Interval this to next note.");
    for (int i : {1, 6, 8, 15, 16}) ExpectUnmarked(frm.NoteSymbol(i));
    EXPECT_EQ(SavedLine(48), "L3S93M1Q1");
    tqtest::FlushDeletes();
}

TEST_F(NameIntervalsTest, Lesson39InTheThirdTerminology) {
    Open(39, Mode::Practice);
    frm.mnuIntervalTerm[3]->trigger();
    ASSERT_EQ(g.nIntervalTerm, 3);
    for (int i = 1; i <= 16; ++i) Answer(RightName(i));
    EXPECT_TRUE(frm.lblLetter(1).Caption.v().contains(' '));
    PressStop();
    EXPECT_EQ(Score(), "100%");
    for (int i = 1; i <= 16; ++i) ExpectItem(i, {});
    tqtest::FlushDeletes();
}

// A tile beside its line, by a twip or by a 30-twip band, answers nothing.
TEST_F(NameIntervalsTest, ATileBesideItsLineAnswersNothing) {
    Open(37, Mode::Practice);
    Label& left = Answer(RightName(1));
    Label& low = Answer(RightName(2));
    Answer(RightName(3));
    left.Left = left.Left + 1;
    low.Top = low.Top + 30;
    PressStop();
    EXPECT_EQ(Score(), "7%");
    ExpectItem(1, "Missing Interval.");
    ExpectItem(2, "Missing Interval.");
    ExpectItem(3, {});
    for (int m = 4; m <= 13; ++m) ExpectItem(m, "Missing Interval.");
    tqtest::FlushDeletes();
}

// Two successive notes on one letter a chromatic semitone apart (C then C
// flat, or C then C sharp) make an augmented unison whichever way the line
// goes; a falling one, counted from the first note, may also be named a
// diminished unison. Lines of lesson 48 holding such a step are drawn in
// both clefs and every step named with the palette: all right, whichever
// of the right names the unison gets.
TEST_F(NameIntervalsTest, Lesson48NamesAChromaticStepOnOneLetterAnAugmentedUnison) {
    struct Case {
        const char* what;
        int counted;  // the quality the count from the first note gives
        int named;
    };
    const Case cases[] = {{"falling, named augmented", kDiminishedInterval, kAugmentedInterval},
                          {"falling, named diminished", kDiminishedInterval, kDiminishedInterval},
                          {"rising, named augmented", kAugmentedInterval, kAugmentedInterval}};
    for (const int term : {1, 2}) {
        for (const Case& c : cases) {
            Open(48, Mode::Practice);
            frm.mnuIntervalTerm[term]->trigger();
            ASSERT_EQ(g.nIntervalTerm, term);
            const QString counted = QualitySymbol(term, c.counted) + "U";
            int step = 0;
            unsigned seed = 0;
            while (step == 0 && seed < 400) {
                Randomize(++seed);
                Generate(2 + static_cast<int>(seed % 2));
                for (int i = 1; i <= 15 && step == 0; ++i)
                    if (RightName(i) == counted) step = i;
            }
            SCOPED_TRACE(testing::Message() << c.what << ", terminology " << term << ", seed " << seed << ", step "
                                            << step);
            ASSERT_GT(step, 0) << "no line with such a step";
            const Note& first = frm.NoteSymbol(step);
            const Note& second = frm.NoteSymbol(step + 1);
            ASSERT_EQ(first.Top, second.Top) << "one letter";
            for (int i = 1; i <= 15; ++i) Answer(i == step ? QualitySymbol(term, c.named) + "U" : RightName(i));
            PressStop();
            EXPECT_EQ(Score(), "100%");
            ExpectUnmarked(frm.NoteSymbol(step));
            tqtest::FlushDeletes();
        }
    }
}

// Stop without a tile: every item is missing, lesson 48's last note too
// is left alone.
TEST_F(NameIntervalsTest, NoTilesAllMissing) {
    for (int lesson : {39, 48}) {
        Open(lesson, Mode::Practice);
        PressStop();
        EXPECT_EQ(Score(), "0%") << lesson;
        for (int i = 1; i <= Items(); ++i) ExpectItem(i, "Missing Interval.");
        if (lesson == 48) ExpectUnmarked(frm.NoteSymbol(16));
    }
    tqtest::FlushDeletes();
}

// Lesson 52's key step, on an exercise laid out by hand: one interval, the
// key's label and line, and the key asked (B minor) on the templates.
struct KeyStep : NameIntervalsTest {
    static constexpr int kLesson = 52;
    KeyStep() {
        UseTestLesson(
            kLesson,
            [](frmTonquill& f) {
                BeginExercise(f);
                Staff& staff = f.StaffLines.Load(1);
                staff.Visible = true;
                f.ClefSymbol.Load(1).Visible = true;
                for (ControlArray<Note>* notes : {&f.NoteSymbol, &f.NoteSymbol2}) {
                    Note& n = notes->Load(1);
                    n.Top = notes == &f.NoteSymbol ? 645 : 495;  // C-E
                    n.Visible = true;
                }
                Line& line = f.LineBase.Load(1);
                line.SetEnds(1170, 2430, 1845, 2430);
                line.Visible = true;
                Label& key = f.lblMusic.Load(1);
                key.Caption = "Key:";
                key.Left = 500;
                key.Top = 2750;
                key.Visible = true;
                f.lnLeger.Load(1).SetEnds(1000, 3000, 2500, 3000);
                f.ChordSymbol(0).KeyScale = 2;
                f.ChordRoman(0).ScaleMode = 1;
                FinishExerciseLayout(f);
            },
            [](frmTonquill& f) {
                CalculateNameIntervals(f, f.NoteSymbol, f.NoteSymbol2, f.ClefSymbol, f.lblLetter, f.LineBase,
                                       f.StaffLines, &f.KeySign, &f.lnLeger, &f.ChordSymbol);
            });
    }
    MusicKey& PutKey(int keyScale, int scaleMode) {
        const int i = FreeSymbolIndex(frm.ChordSymbol, 3);
        MusicKey& k = frm.ChordSymbol.Load(i);
        g.SymbolInUse(i, 3) = true;
        k.KeyScale = keyScale;
        k.ScaleMode = scaleMode;
        k.Visible = true;
        return k;
    }
};

TEST_F(KeyStep, TheKeyNameIsJudgedByKeyAndMode) {
    Open(kLesson, Mode::Practice);
    g.nIntervalTerm = 2;
    Answer("M3");
    PressStop();
    EXPECT_EQ(Score(), "16%");
    ExpectMarked(frm.lblMusic(1), "Missing Key Name.");
    ExpectItem(1, {});

    MusicKey& major = PutKey(2, 0);  // D major: the other mode
    PressStop();
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 16%");
    ExpectMarked(major, "Incorrect key name.");
    ExpectUnmarked(frm.lblMusic(1));
    ExpectLostMarksShown();

    major.ScaleMode = 1;  // B minor
    MusicKey& second = PutKey(2, 1);
    PressStop();
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 33%");
    // One key name answers: the one in front.
    ExpectUnmarked(second);
    ExpectMarked(major, "Incorrect key name.");
    tqtest::FlushDeletes();
}

TEST_F(NameIntervalsTest, PicturesOfLessons43And48) {
    OpenAt(43, 3, Mode::Practice);
    g.nIntervalTerm = 2;
    Answer(RightName(1));
    Answer(WrongName(RightName(2)));
    Answer(RightName(3));
    PressStop();
    HideListScreen();
    tqtest::ExpectMatchesGolden(Picture(14400, 2700), "lessons/intervals/golden", "lesson43_exercise3");

    Open(48, Mode::Practice);
    g.nIntervalTerm = 2;
    for (int i = 1; i <= 4; ++i) Answer(RightName(i));
    Answer(WrongName(RightName(5)));
    PressStop();
    HideListScreen();
    tqtest::ExpectMatchesGolden(Picture(14400, 2700), "lessons/intervals/golden", "lesson48_exercise1");
    tqtest::FlushDeletes();
}

}  // namespace name_intervals_test
