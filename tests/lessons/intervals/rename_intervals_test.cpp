// Lessons 40, 41, 44, 46 and 47: the exercises the generator lays out, the
// checkers on hand-laid items, and whole exercises answered with the mouse.
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/exercise_frame.h"
#include "lessons/intervals/interval_lesson_fixture.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/intervals/interval_on_staff.h"
#include "lessons/intervals/rename_intervals.h"
#include "palettes/palette_tools.h"
#include "platform/random.h"
#include "support/golden.h"
#include "support/note_ink.h"
#include "theory/chord_spelling.h"
#include "theory/note_pairs.h"
#include "theory/pitch.h"

namespace rename_intervals_test {

using namespace tq;
using P = PaletteId;

namespace {

constexpr double kRowShift = 2250;
constexpr double kBottomLine = 1050;  // on a segment, twips below its Top
constexpr double kHeadY = 1020;       // a note's head centre below its Top

const char* ToolOf(int accidental) {
    switch (accidental) {
        case accSharp: return "Sharp";
        case accFlat: return "Flat";
        case accDoubleFlat: return "Double Flat";
        case accDoubleSharp: return "Double Sharp";
        case accNatural: return "Natural";
        default: return nullptr;
    }
}

double HeadX(const Note& note) {
    const double mirror = note.MirroredNoteHead ? (note.StemDirection == -1 ? 225 : -225) : 0;
    return 15.0 * note.NoteLeft + 95 + mirror;
}

// A note to lay by hand: its step (as the generator counts them, from the
// note template: step 3 is the bottom line of the staff) and accidental.
struct HandNote {
    int step;
    int accidental = accNone;
};

struct RenameIntervalsTest : tqtest::IntervalLessonTest {
    // --- Hand-laid items ---------------------------------------------------

    // Item i's given notes.
    void LayGiven(int i, HandNote lower, HandNote upper) {
        Note& lo = frm.NoteSymbol2(2 * i - 1);
        Note& up = frm.NoteSymbol2(2 * i);
        lo.Top = StepTop(frm.NoteSymbol2(0), lower.step);
        lo.AccidentalName = lower.accidental;
        up.Top = StepTop(frm.NoteSymbol2(0), upper.step);
        up.AccidentalName = upper.accidental;
    }
    // A note of the student's on segment s (Tag s), at a step of that row.
    int LayStudent(int s, HandNote n, int headLeft = 30) {
        const int k = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
        Note& note = frm.NoteSymbol.Load(k);
        g.SymbolInUse(k, kNoteColumn) = true;
        const int row = (s - 1) / 14;
        const int column = (s - 1) % 14;
        note.Tag = QString::number(s);
        note.Left = frm.NoteSymbol(0).Left + 1000.0 * (column - 1);
        note.Top = StepTop(frm.NoteSymbol(0), n.step) + kRowShift * row;
        note.AccidentalName = n.accidental;
        note.NoteLeft = headLeft;
        note.Visible = true;
        return k;
    }
    // A tile of the student's on answer line m.
    Label& LayTile(int m, const QString& caption) {
        const int t = FreeSymbolIndex(frm.lblLetter, 1);
        Label& tile = frm.lblLetter.Load(t);
        g.SymbolInUse(t, 1) = true;
        tile.Caption = caption;
        tile.Left = frm.LineBase(m).X1.v();
        tile.Top = frm.LineBase(m).Y1 - tile.Height - 15;
        tile.Visible = true;
        return tile;
    }
    void Grade() { Lessons()[g.nLesson].check(frm); }
    void ExpectScore(double points) { EXPECT_NEAR(frm.ExerciseScore, points, 1e-6); }

    // --- The student's way -------------------------------------------------

    void Tool(P palette, const char* key, int index) {
        if (!ButtonPressed(frm, palette, index)) ClickPaletteButton(palette, key);
    }
    std::vector<int> InUse() {
        std::vector<int> r;
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
            if (frm.NoteSymbol.IsLoaded(i)) r.push_back(i);
        return r;
    }
    int Added(const std::vector<int>& before) {
        for (int i : InUse())
            if (std::find(before.begin(), before.end(), i) == before.end()) return i;
        return 0;
    }
    void Sign(int k, int code) {
        const char* tool = ToolOf(code);
        if (!tool) return;
        ClickPaletteButton(P::Accidentals, tool);
        Note& n = frm.NoteSymbol(k);
        Click(n, HeadX(n), kHeadY);
        EXPECT_EQ(n.AccidentalName, code);
    }
    // Two notes on lower segment s: the first by a press on the segment at
    // `step`, the second by a press on its head `steps` higher; then each
    // note's accidental, by the role the checker reads it in (lower, upper).
    struct Written {
        int lower = 0;
        int upper = 0;
    };
    Written WritePair(int s, int step, int steps, int lowerSign, int upperSign) {
        Tool(P::Notes, "Whole", 3);
        std::vector<int> before = InUse();
        Click(frm.StaffLines(s), 500, kBottomLine - 75.0 * (step - 3));
        const int first = Added(before);
        EXPECT_NE(first, 0) << "no note on segment " << s;
        if (first == 0) return {};
        before = InUse();
        Note& f = frm.NoteSymbol(first);
        Click(f, HeadX(f), kHeadY - 75.0 * steps);
        const int second = Added(before);
        EXPECT_NE(second, 0) << "no second note on segment " << s;
        if (second == 0) return {};
        // In a unison the upper note is the right head; the heads keep
        // their places as the signs are written.
        const Written w{ValueOfLowerNote(frm.NoteSymbol(first), frm.NoteSymbol(second), first, second),
                        ValueOfUpperNote(frm.NoteSymbol(first), frm.NoteSymbol(second), first, second)};
        Sign(w.lower, lowerSign);
        Sign(w.upper, upperSign);
        return w;
    }
    // A note written on given note k of lesson 41, `steps` above it.
    int WriteOnGiven(int k, int steps, int sign) {
        Tool(P::Notes, "Whole", 3);
        Note& given = frm.NoteSymbol2(k);
        const std::vector<int> before = InUse();
        Click(given, HeadX(given), kHeadY - 75.0 * steps);
        const int n = Added(before);
        EXPECT_NE(n, 0) << "no note on given note " << k;
        if (n != 0) Sign(n, sign);
        return n;
    }

    // --- Whole exercises -----------------------------------------------------

    const tq::Clef& GivenClef() { return g.nLesson == 44 ? frm.ClefSymbol2(1) : frm.ClefSymbol(1); }
    int GivenLetter(int j) {
        const int i = g.nLesson == 41 ? j : (j + 1) / 2;
        return LetterIndexAtStep(frm, j, frm.NoteSymbol2, GivenClef(), frm.StaffLines(i + 1));
    }
    QString GivenName(int i) {
        return IntervalNameOnStaff(frm, 2 * i - 1, frm.NoteSymbol2, 2 * i, frm.NoteSymbol2, GivenClef(),
                                   frm.StaffLines(i + 1));
    }
    // The clef the lower row is read in, and the step offset of its letters.
    const tq::Clef* AnswerClef() {
        if (g.nLesson != 44) return &frm.ClefSymbol(2);
        for (int c : InUseIndexes(frm.ClefSymbol, kClefColumn))
            if (frm.ClefSymbol.IsLoaded(c)) return &frm.ClefSymbol(c);
        return nullptr;
    }
    int Offset(const tq::Clef& clef, double staffTop) {
        if (clef.Clef == clefTreble) return 0;
        if (clef.Clef == clefBass) return -2;
        return clef.Top == staffTop + 450 - 570 ? 1 : -1;
    }
    // Lesson 44: the clef the instruction names, written on the lower row's
    // first segment with the clef palette.
    void WriteNamedClef() {
        const QString text = (*frm.lblLessonName)->toPlainText();
        struct Named {
            const char* word;
            const char* tool;
            int index;
            double y;
        };
        const Named named[] = {{"Tenor", "C_Clef", 3, 600}, {"Alto", "C_Clef", 3, 750},
                               {"Treble", "Treble", 1, 900}, {"Bass", "Bass", 2, 600}};
        for (const Named& n : named) {
            if (!text.contains(QStringLiteral(" %1 clef").arg(n.word))) continue;
            ClickPaletteButton(P::Clef, n.tool);
            Click(frm.StaffLines(15), 300, n.y);
        }
        ASSERT_NE(AnswerClef(), nullptr) << "no clef written";
    }
    // The student's lower and upper notes of item i's change, as letters
    // and accidentals, and the steps between them.
    struct Change {
        int lowerLetter, lowerSign, upperLetter, upperSign, steps;
    };
    Change ChangeOf(int i) {
        const Note& lo = frm.NoteSymbol2(2 * i - 1);
        const Note& up = frm.NoteSymbol2(2 * i);
        const int lower = GivenLetter(2 * i - 1);
        const int upper = GivenLetter(2 * i);
        const int d = StepsBetween(lo, up);
        if (g.nLesson == 46) {
            // The upper note under the next letter up, else the next down.
            const int pitch = PitchOfLetter(upper, up.AccidentalName);
            for (int dir : {1, -1}) {
                const int letter = LetterAbove(upper, dir == 1 ? 1 : 6);
                for (int code : {accNone, accSharp, accFlat, accDoubleFlat, accDoubleSharp})
                    if (PitchOfLetter(letter, code) == pitch) return {lower, accNone, letter, code, d + dir};
            }
            ADD_FAILURE() << "no respelling of item " << i;
            return {lower, accNone, upper, up.AccidentalName, d};
        }
        if (d == 0) return {lower, lo.AccidentalName, lower, lo.AccidentalName, 7};
        const int steps = (7 - d % 7) % 7;
        int upperSign = lo.AccidentalName;
        // A unison of two spellings: the plain upper note needs its natural.
        if (steps == 0 && upperSign == accNone && up.AccidentalName != accNone) upperSign = accNatural;
        return {upper, up.AccidentalName, lower, upperSign, steps};
    }
    // The step on the lower row at which `letter` stands, low on the staff.
    int LowStep(int letter, const tq::Clef& clef) {
        const int o = Offset(clef, frm.StaffLines(16).Top);
        return o + letter;
    }
    // Item i's change on its lower segment; `lower` steps the lower note
    // that far down (its upper note stays).
    Written WriteChange(int i, int lower = 0) {
        const tq::Clef* clef = AnswerClef();
        if (!clef) return {};
        const Change c = ChangeOf(i);
        return WritePair(i + 15, LowStep(c.lowerLetter, *clef) - lower, c.steps + lower, c.lowerSign, c.upperSign);
    }
    QString NameOf(const Written& w, int s) {
        return IntervalNameOnStaff(frm, w.lower, frm.NoteSymbol, w.upper, frm.NoteSymbol, *AnswerClef(),
                                   frm.StaffLines(s));
    }
    // Answers every item of the exercise; item `wrong` has its changed
    // lower note a step too low.
    std::vector<Written> AnswerAll(int wrong = 0) {
        std::vector<Written> written(14);
        for (int i = 1; i <= 13; ++i) Answer(GivenName(i));
        if (g.nLesson == 44) WriteNamedClef();
        for (int i = 1; i <= 13; ++i) written[static_cast<size_t>(i)] = WriteChange(i, i == wrong ? 1 : 0);
        for (int i = 1; i <= 13; ++i) {
            if (i == wrong) {
                Answer(InvertIntervalName(GivenName(i), g.nIntervalTerm));
                continue;
            }
            const QString name = NameOf(written[static_cast<size_t>(i)], i + 15);
            if (g.nLesson != 46) { EXPECT_EQ(name, InvertIntervalName(GivenName(i), g.nIntervalTerm)) << "item " << i; }
            Answer(name);
        }
        return written;
    }

    // Lesson 41: the accidental that makes the student's note n form `name`
    // with the given note; the note keeps it.
    int SignThat(std::function<bool()> right, Note& n) {
        for (int code : {accNone, accSharp, accFlat, accDoubleFlat, accDoubleSharp, accNatural}) {
            n.AccidentalName = code;
            if (right()) {
                n.AccidentalName = accNone;
                return code;
            }
        }
        n.AccidentalName = accNone;
        ADD_FAILURE() << "no accidental";
        return accNone;
    }
    struct Answer41 {
        int written = 0;
        Written inversion;
    };
    Answer41 Answer41Item(int k, bool invert = true) {
        Answer41 a;
        const QString asked = frm.lblLetter2(k).Caption.v();
        const int number = IntervalNumber(asked);
        a.written = WriteOnGiven(k, number - 1, accNone);
        if (a.written == 0) return a;
        Note& w = frm.NoteSymbol(a.written);
        Sign(a.written, SignThat([&] {
            return CheckIntervalName(frm, k, frm.NoteSymbol2, a.written, frm.NoteSymbol, frm.ClefSymbol(1),
                                     frm.StaffLines(k + 1), asked);
        }, w));
        if (!invert) return a;
        const int letter = LetterIndexAtStep(frm, a.written, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(k + 1));
        const int steps = number == 1 ? 7 : 8 - number;
        a.inversion = WritePair(k + 15, LowStep(letter, frm.ClefSymbol(2)), steps, w.AccidentalName, accNone);
        if (a.inversion.upper == 0) return a;
        const QString inverted = InvertIntervalName(asked, g.nIntervalTerm);
        Note& up = frm.NoteSymbol(a.inversion.upper);
        Sign(a.inversion.upper, SignThat([&] {
            return NameOf(a.inversion, k + 15) == inverted &&
                   PitchAtStep(frm, a.inversion.upper, frm.NoteSymbol, frm.ClefSymbol(2), frm.StaffLines(k + 15)) ==
                       PitchAtStep(frm, k, frm.NoteSymbol2, frm.ClefSymbol(1), frm.StaffLines(k + 1));
        }, up));
        return a;
    }
    void ExpectNothingRed() {
        for (int j = 1; j <= frm.NoteSymbol2.UBound(); ++j)
            if (frm.NoteSymbol2.IsLoaded(j)) ExpectUnmarked(frm.NoteSymbol2(j));
        for (int n : InUse()) ExpectUnmarked(frm.NoteSymbol(n));
        for (int t = 1; t <= frm.lblLetter.UBound(); ++t)
            if (frm.lblLetter.IsLoaded(t)) { EXPECT_NE(frm.lblLetter(t).ForeColor.v(), ErrorColor) << "tile " << t; }
        if (frm.ClefSymbol2.IsLoaded(1)) ExpectUnmarked(frm.ClefSymbol2(1));
    }

    // The letter and accidental of given note j, as "F#".
    QString GivenSpelled(int j) {
        static const char* kSigns[] = {"", "#", "b", "bb", "x", "n", "n#", "nb"};
        const int i = g.nLesson == 41 ? j : (j + 1) / 2;
        const tq::Clef& clef = g.nLesson == 44 ? frm.ClefSymbol2(1) : frm.ClefSymbol(1);
        return LetterFromNote(frm, j, frm.NoteSymbol2, clef, frm.StaffLines(i + 1)) +
               kSigns[frm.NoteSymbol2(j).AccidentalName.v()];
    }
};

// --- Pure rules ------------------------------------------------------------

TEST(RenameIntervalRules, AlterationTable) {
    struct Case {
        int fromKey, distance, r, expected;
    };
    const Case cases[] = {
        {accNone, 2, 0, accNone},        {accSharp, 2, 0, accSharp},      {accFlat, 5, 0, accFlat},
        {accNone, 2, 1, accFlat},        {accSharp, 4, 1, accNone},       {accFlat, 7, 1, accDoubleFlat},
        {accNone, 1, 2, accDoubleFlat},  {accSharp, 6, 2, accFlat},       {accFlat, 2, 2, accFlat},
        {accNone, 3, 2, accNone},        {accSharp, 7, 2, accSharp},      {accFlat, 0, 2, accFlat},
        {accNone, 4, 3, accSharp},       {accSharp, 1, 3, accDoubleSharp}, {accFlat, 6, 3, accNone},
        {accNone, 8, 2, accDoubleFlat},  // a ninth diminishes as a second
        {accNone, 11, 2, accNone},       // an eleventh stays as a fourth
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlteredUpperAccidental(c.fromKey, c.distance, c.r), c.expected)
            << c.fromKey << " d " << c.distance << " r " << c.r;
}

TEST(RenameIntervalRules, EnharmonicUpperNote) {
    struct Case {
        int letter, distance, r1, r2, expected;
    };
    const Case cases[] = {
        {5, 2, 1, 0, accSharp}, {5, 2, 0, 1, accFlat},  {5, 7, 1, 0, accFlat},   // G: never natural
        {1, 7, 1, 0, accFlat},  {1, 7, 1, 1, accNone},  {1, 7, 0, 1, accNone},   // C octave: flat or natural
        {4, 3, 1, 1, accFlat},  {4, 3, 0, 0, accSharp},                          // F a fourth up
        {3, 4, 1, 1, accNone},  {3, 4, 0, 0, accSharp},                          // E a fifth up
        {7, 2, 1, 0, accSharp}, {7, 2, 0, 1, accNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnharmonicUpperAccidental(c.letter, c.distance, c.r1, c.r2), c.expected)
            << c.letter << " d " << c.distance << " r1 " << c.r1 << " r2 " << c.r2;
}

TEST(RenameIntervalRules, CompoundDistances) {
    for (int letter = 1; letter <= 7; ++letter) {
        QSet<int> seen;
        for (int d = 0; d <= 7; ++d) {
            for (double rnd : {0.0, 0.5, 0.999}) {
                const int c = CompoundDistance(d, letter, rnd);
                EXPECT_GE(c, 8) << letter << " " << d;
                EXPECT_LE(c, 14);
                EXPECT_LE(letter + c, 15);
                seen.insert(c);
            }
        }
        if (letter == 7) { EXPECT_EQ(seen, QSet<int>({8})); }
        if (letter == 1) { EXPECT_TRUE(seen.contains(14)); }
    }
}

// --- Generator ---------------------------------------------------------------

TEST_F(RenameIntervalsTest, TwoRowsOfSegmentsBarsAndClefs) {
    struct Case {
        int lesson, counter, clef;
        double clefTop;
    };
    const Case cases[] = {{40, 2, clefTreble, 645}, {40, 3, clefBass, 360}, {41, 3, clefBass, 360},
                          {46, 2, clefTreble, 645}, {47, 3, clefBass, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lesson << " counter " << c.counter);
        Open(c.lesson, Mode::Practice);
        Generate(c.counter);
        ASSERT_EQ(frm.StaffLines.UBound(), 28);
        for (int j = 1; j <= 28; ++j) {
            const int col = (j - 1) % 14;
            EXPECT_EQ(frm.StaffLines(j).Left, 120 + 1000.0 * col - (col > 0 ? 150 : 0));
            EXPECT_EQ(frm.StaffLines(j).Top, 465 + kRowShift * ((j - 1) / 14));
        }
        ASSERT_EQ(frm.ClefSymbol.UBound(), 2);
        EXPECT_EQ(frm.ClefSymbol(1).Clef, c.clef);
        EXPECT_EQ(frm.ClefSymbol(2).Clef, c.clef);
        EXPECT_EQ(frm.ClefSymbol(1).Top, c.clefTop);
        EXPECT_EQ(frm.ClefSymbol(2).Top, c.clefTop + kRowShift);
        ASSERT_EQ(frm.Bar.UBound(), 13);
        for (int i = 1; i <= 13; ++i) {
            // Two pixels left of the template's 1935; where the intervals
            // beside it crowd it, moved by whole pixels into the middle of
            // the white between them.
            const double moved = frm.Bar(i).Left - (1905 + 1000.0 * (i - 1));
            EXPECT_EQ(std::fmod(moved, 15.0), 0);
            EXPECT_LE(std::abs(moved), 90);
            EXPECT_EQ(frm.Bar(i).SegmentCount(), 2);
        }
        const bool l41 = c.lesson == 41;
        ASSERT_EQ(frm.NoteSymbol2.UBound(), l41 ? 13 : 26);
        for (int j = 1; j <= frm.NoteSymbol2.UBound(); ++j) {
            const int i = l41 ? j : (j + 1) / 2;
            EXPECT_EQ(frm.NoteSymbol2(j).Tag.v(), QString::number(i + 1));
            EXPECT_EQ(frm.NoteSymbol2(j).Left, 970 + 1000.0 * (i - 1));
            EXPECT_FALSE(g.SymbolInUse(j, kNoteColumn));
        }
        ASSERT_EQ(frm.LineBase.UBound(), l41 ? 13 : 26);
        for (int m = 1; m <= frm.LineBase.UBound(); ++m) {
            const int p = m - 1 + (l41 ? 13 : 0);
            EXPECT_EQ(frm.LineBase(m).X1, 1170 + 1000.0 * (p % 13));
            EXPECT_EQ(frm.LineBase(m).Y1, 2505 + kRowShift * (p / 13));
        }
        if (l41) {
            ASSERT_EQ(frm.lblLetter2.UBound(), 13);
            QSet<QString> names;
            for (int i = 1; i <= 13; ++i) {
                EXPECT_EQ(frm.lblLetter2(i).Left, 1020 + 1000.0 * (i - 1) + 130);
                names.insert(frm.lblLetter2(i).Caption.v());
            }
            EXPECT_GE(names.size(), 12) << "the first twelve names differ";
        }
    }
    tqtest::FlushDeletes();
}

// Lesson 44: the given clef and the instruction's clef are two draws, each
// of the four clefs alike and neither tied to the other, so that about three
// exercises in four ask for a clef other than the given one (and the two may
// agree); the lower row has no clef. TONQUILL_SMOKE_SEEDS draws that many
// times as many exercises and bounds the spread of the whole table.
TEST_F(RenameIntervalsTest, Lesson44ClefsAndInstruction) {
    const QByteArray smoke = qgetenv("TONQUILL_SMOKE_SEEDS");
    const int exercises = 96 * (smoke.isEmpty() ? 1 : std::clamp(smoke.toInt(), 1, 100));
    const char* const kWords[] = {"Tenor", "Treble", "Bass", "Alto"};
    Open(44, Mode::Practice);
    std::array<std::array<int, 4>, 4> table{};  // [asked][given]
    QSet<int> givenTops;
    int differ = 0;
    for (int n = 0; n < exercises; ++n) {
        Generate(2 + n % 4);
        const QString text = (*frm.lblLessonName)->toPlainText();
        int asked = -1;
        for (int w = 0; w < 4; ++w)
            if (text == QStringLiteral("44. Name the following intervals. Invert them in the %1 clef and rename them.")
                            .arg(kWords[w]))
                asked = w;
        ASSERT_NE(asked, -1) << text.toStdString();
        EXPECT_EQ(frm.ClefSymbol.UBound(), 0) << "no clef on either row but the given one";
        ASSERT_EQ(frm.ClefSymbol2.UBound(), 1);
        const tq::Clef& clef = frm.ClefSymbol2(1);
        givenTops.insert(static_cast<int>(clef.Top.v()));
        const int given = clef.Clef == clefTreble ? 1 : clef.Clef == clefBass ? 2 : clef.Top == 345 ? 0 : 3;
        ++table[static_cast<size_t>(asked)][static_cast<size_t>(given)];
        differ += asked != given;
        if (n % 16 == 15) tqtest::DeliverPostedEvents();
    }
    EXPECT_EQ(givenTops, QSet<int>({645, 360, 345, 495}));
    // Every pair of asked and given clef comes up, and the asked clef differs
    // from the given one as often as two free draws make it (3/4).
    double chiSquare = 0;
    for (int a = 0; a < 4; ++a)
        for (int c = 0; c < 4; ++c) {
            const int seen = table[static_cast<size_t>(a)][static_cast<size_t>(c)];
            EXPECT_GT(seen, 0) << "asked " << kWords[a] << " with given " << kWords[c];
            const double expected = exercises / 16.0;
            chiSquare += (seen - expected) * (seen - expected) / expected;
        }
    EXPECT_NEAR(double(differ) / exercises, 0.75, 0.1);
    // 15 degrees of freedom: exceeded by chance once in a thousand draws.
    EXPECT_LT(chiSquare, 37.7);
    tqtest::FlushDeletes();
}

// The given intervals by lesson, over many exercises.
TEST_F(RenameIntervalsTest, GivenIntervalsByLesson) {
    for (int lesson : {40, 44, 46, 47}) {
        SCOPED_TRACE(lesson);
        Open(lesson, Mode::Practice);
        QSet<int> distances;
        bool unison = false;
        for (int n = 0; n < 40; ++n) {
            Generate(2);
            for (int i = 1; i <= 13; ++i) {
                const Note& lo = frm.NoteSymbol2(2 * i - 1);
                const Note& up = frm.NoteSymbol2(2 * i);
                const int d = StepsBetween(lo, up);
                distances.insert(d);
                EXPECT_LE(up.Top, lo.Top);
                if (lesson == 46) {
                    EXPECT_NE(d, 0) << "no unison";
                    EXPECT_EQ(lo.AccidentalName, accNone) << "lower notes natural";
                    if (d == 7) { EXPECT_NE(up.AccidentalName, accSharp) << "an octave's upper note is never sharp"; }
                    const QString upper = GivenSpelled(2 * i);
                    if (up.AccidentalName == accNone) {
                        EXPECT_TRUE(QStringList({"C", "E", "F", "B"}).contains(upper)) << upper.toStdString();
                    }
                }
                if (lesson == 47) {
                    EXPECT_GE(d, 8);
                    EXPECT_LE(d, 14);
                    const int letter = LetterIndexAtStep(frm, 2 * i - 1, frm.NoteSymbol2, frm.ClefSymbol(1),
                                                         frm.StaffLines(i + 1));
                    EXPECT_LE(letter + d, 15);
                    if (letter == 7) { EXPECT_EQ(d, 8); }
                }
                if (d == 0) {
                    unison = true;
                    EXPECT_EQ(up.AccidentalName, accNone) << "a unison's upper note is plain";
                    EXPECT_EQ(up.NoteLeft, 44) << "and shifted";
                }
                if (d == 1 && up.AccidentalName != accNone) {
                    EXPECT_EQ(up.NoteLeft, 44);
                    EXPECT_EQ(lo.AccidentalOffset, 15);
                    EXPECT_EQ(up.AccidentalOffset, 16);
                }
            }
        }
        if (lesson == 40 || lesson == 44) {
            EXPECT_TRUE(unison);
            EXPECT_EQ(distances, QSet<int>({0, 1, 2, 3, 4, 5, 6, 7}));
        }
        if (lesson == 46) { EXPECT_EQ(distances, QSet<int>({1, 2, 3, 4, 5, 6, 7})); }
        if (lesson == 47) { EXPECT_EQ(distances, QSet<int>({8, 9, 10, 11, 12, 13, 14})); }
    }
    tqtest::FlushDeletes();
}

// Lesson 46 gives only intervals the palette can name: no doubly augmented
// fourth (F to B sharp) is drawn.
TEST_F(RenameIntervalsTest, Lesson46GivesOnlyIntervalsThePaletteNames) {
    Open(46, Mode::Practice);
    for (unsigned seed = 1; seed <= 120; ++seed) {
        Randomize(seed);
        Generate(2 + static_cast<int>(seed % 2));
        for (int i = 1; i <= 13; ++i)
            EXPECT_TRUE(PaletteCanName(GivenName(i)))
                << "seed " << seed << " item " << i << " " << GivenSpelled(2 * i - 1).toStdString() << "-"
                << GivenSpelled(2 * i).toStdString();
    }
    tqtest::FlushDeletes();
}

// Lesson 41: every name can be written on its given note with one of the
// palette's accidentals (no triple flat above G flat or C flat).
TEST_F(RenameIntervalsTest, Lesson41NamesCanBeWritten) {
    Open(41, Mode::Practice);
    for (int n = 0; n < 30; ++n) {
        Generate(2 + n % 2);
        for (int k = 1; k <= 13; ++k) {
            const QString asked = frm.lblLetter2(k).Caption.v();
            const int j = FreeSymbolIndex(frm.NoteSymbol, kNoteColumn);
            Note& note = frm.NoteSymbol.Load(j);
            note.Tag = frm.NoteSymbol2(k).Tag.v();
            note.Left = frm.NoteSymbol2(k).Left.v();
            note.Top = frm.NoteSymbol2(k).Top - 75.0 * (IntervalNumber(asked) - 1);
            bool found = false;
            for (int code : {accNone, accSharp, accFlat, accDoubleFlat, accDoubleSharp}) {
                note.AccidentalName = code;
                found = found || CheckIntervalName(frm, k, frm.NoteSymbol2, j, frm.NoteSymbol, frm.ClefSymbol(1),
                                                   frm.StaffLines(k + 1), asked);
            }
            frm.NoteSymbol.Unload(j);
            EXPECT_TRUE(found) << asked.toStdString() << " on " << GivenSpelled(k).toStdString();
        }
    }
    tqtest::FlushDeletes();
}

// The tonics run from C flat (key -7) to C sharp (key 7).
TEST_F(RenameIntervalsTest, TonicsFromCFlatToCSharp) {
    Open(40, Mode::Practice);
    QSet<QString> tonics;
    for (int n = 0; n < 30; ++n) {
        Generate(2);
        for (int i = 1; i <= 13; ++i) tonics.insert(GivenSpelled(2 * i - 1));
    }
    EXPECT_EQ(tonics, QSet<QString>({"Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "B", "F#", "C#"}));
    tqtest::FlushDeletes();
}

// --- Checkers on hand-laid items -------------------------------------------

// Lesson 40, treble clef: given D-B flat named "m6"; the inversion B flat
// with the D above, named "M3".
TEST_F(RenameIntervalsTest, Lesson40InversionChecks) {
    struct Case {
        const char* what;
        HandNote lower, upper;  // the student's, on the lower row
        double score;
        const char* lowerMark;
        const char* upperMark;
    };
    const Case cases[] = {
        {"full item", {0, accFlat}, {2}, 3 * 2.57, nullptr, nullptr},
        {"B natural", {0}, {2}, 2.57, "Incorrect note in interval.", nullptr},
        {"C for D above", {0, accFlat}, {1}, 2.57, "Incorrect interval.", "Incorrect note in interval."},
        {"the given interval again", {2}, {7, accFlat}, 2.57, "Incorrect Inversion.", "Incorrect Inversion."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(40, Mode::Practice);
        g.nIntervalTerm = 2;
        Generate(2);
        LayGiven(1, {2}, {7, accFlat});
        const int lo = LayStudent(16, c.lower);
        const int up = LayStudent(16, c.upper);
        LayTile(1, "m6");
        LayTile(14, "M3");
        Grade();
        ExpectScore(c.score);
        ExpectUnmarked(frm.NoteSymbol2(1));
        ExpectUnmarked(frm.NoteSymbol2(2));
        for (auto [n, mark] : {std::pair{lo, c.lowerMark}, std::pair{up, c.upperMark}}) {
            if (mark)
                ExpectMarked(frm.NoteSymbol(n), mark);
            else
                ExpectUnmarked(frm.NoteSymbol(n));
        }
        tqtest::FlushDeletes();
    }
}

// Names: a wrong given name marks the given notes, a second tile on a line
// is red and worth nothing; a segment without two notes marks the given
// notes; a student's note on an upper segment is neither graded nor reset.
TEST_F(RenameIntervalsTest, NamesAndMissingNotes) {
    Open(40, Mode::Practice);
    g.nIntervalTerm = 2;
    Generate(2);
    LayGiven(1, {2}, {7, accFlat});  // D-Bb
    LayGiven(2, {1}, {5});           // C-G
    LayGiven(3, {4}, {6});           // F-A
    LayGiven(4, {1}, {3});           // C-E
    // Item 1: right, with a second right tile laid over the first on each
    // line: the one in front answers.
    LayStudent(16, {0, accFlat});
    LayStudent(16, {2});
    Label& behind = LayTile(1, "m6");
    LayTile(1, "m6");
    Label& behind2 = LayTile(14, "M3");
    LayTile(14, "M3");
    // Item 2: a wrong given name, one note below.
    LayTile(2, "P4");
    LayStudent(17, {5});
    // Item 3: nothing below; a red note of the student's on its upper
    // segment stays as it is.
    const int stray = LayStudent(4, {8});
    frm.NoteSymbol(stray).ForeColor = ErrorColor;
    // Item 4: the given name left out, the inversion right and named.
    LayStudent(19, {3});
    LayStudent(19, {8});
    LayTile(17, "m6");
    Grade();
    ExpectScore(5 * 2.57);
    ExpectMarked(behind, "Incorrect Interval.");
    ExpectMarked(behind2, "Incorrect Interval.");
    for (int j : {3, 4, 5, 6}) ExpectMarked(frm.NoteSymbol2(j), "Missing notes.");
    EXPECT_EQ(frm.NoteSymbol(stray).ForeColor.v(), ErrorColor);
    EXPECT_EQ(frm.NoteSymbol(stray).ToolTipText.v(), "");
    ExpectUnmarked(frm.NoteSymbol2(7));
    ExpectUnmarked(frm.NoteSymbol2(8));
    tqtest::FlushDeletes();
}

// Lesson 47: given C and the E a tenth above named "M3"; inverted E-C named
// "m6".
TEST_F(RenameIntervalsTest, Lesson47CompoundInversion) {
    Open(47, Mode::Practice);
    g.nIntervalTerm = 2;
    Generate(2);
    LayGiven(1, {1}, {10});
    const int lo = LayStudent(16, {3});
    const int up = LayStudent(16, {8});
    LayTile(1, "M3");
    LayTile(14, "m6");
    Grade();
    ExpectScore(3 * 2.57);
    ExpectUnmarked(frm.NoteSymbol(lo));
    ExpectUnmarked(frm.NoteSymbol(up));
    tqtest::FlushDeletes();
}

// Lesson 46: given F-A sharp named "A3", rewritten F-B flat named "P4"; a
// lower note spelled E sharp keeps the pitch but not the letter. A change
// written as a unison is read as written: E-F flat becomes a plain E-E, while
// a plain E-E for E-F sounds E where F is asked.
TEST_F(RenameIntervalsTest, Lesson46EnharmonicChange) {
    struct Case {
        const char* what;
        HandNote givenLower, givenUpper, lower, upper;
        const char *givenName, *changedName;
        double score;
        const char *lowerMark, *upperMark;
    };
    const Case cases[] = {
        {"full item", {4}, {6, accSharp}, {4}, {7, accFlat}, "A3", "P4", 3 * 2.57, nullptr, nullptr},
        {"E sharp below", {4}, {6, accSharp}, {3, accSharp}, {7, accFlat}, "A3", "P4", 2.57, "Incorrect interval.",
         "Incorrect interval."},
        {"A sharp kept", {4}, {6, accSharp}, {4}, {6, accSharp}, "A3", "P4", 2.57, "Incorrect Inversion.",
         "Incorrect Inversion."},
        {"E-F flat as a plain unison", {3}, {4, accFlat}, {3}, {3}, "d2", "PU", 3 * 2.57, nullptr, nullptr},
        {"E-F as a plain unison", {3}, {4}, {3}, {3}, "m2", "PU", 2.57, nullptr, "Incorrect note in interval."},
        {"E-F as E-E sharp", {3}, {4}, {3}, {3, accSharp}, "m2", "AU", 3 * 2.57, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(46, Mode::Practice);
        g.nIntervalTerm = 2;
        Generate(2);
        LayGiven(1, c.givenLower, c.givenUpper);
        const int lo = LayStudent(16, c.lower);
        // A second note on the same line stands to the right of the first.
        const int up = LayStudent(16, c.upper, c.upper.step == c.lower.step ? 300 : 30);
        LayTile(1, c.givenName);
        LayTile(14, c.changedName);
        Grade();
        ExpectScore(c.score);
        for (const auto& [n, mark] : {std::pair{lo, c.lowerMark}, std::pair{up, c.upperMark}}) {
            if (mark)
                ExpectMarked(frm.NoteSymbol(n), mark);
            else
                ExpectUnmarked(frm.NoteSymbol(n));
        }
        tqtest::FlushDeletes();
    }
}

// Lesson 44: the inversion counts only under one clef that reads as the
// clef the instruction names; the given clef says when it is missing.
TEST_F(RenameIntervalsTest, Lesson44AnswerClef) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> clefs;  // Clef and Top above the lower row's Top
        double score;
        bool missing;
    };
    // Row 2's staff Top is 465 + 2250; the tenor place is 570 above its top
    // line, 120 above its Top.
    const Case cases[] = {
        {"tenor clef", {{clefC, -120}}, 3 * 2.57, false},
        {"alto clef where the tenor is named", {{clefC, 30}}, 2.57, true},
        {"treble clef where the tenor is named", {{clefTreble, 180}}, 2.57, true},
        {"no clef", {}, 2.57, true},
        {"two clefs", {{clefC, -120}, {clefC, -120}}, 2.57, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(44, Mode::Practice);
        g.nIntervalTerm = 2;
        Generate(2);
        WriteInstruction(frm, "Name the following intervals. Invert them in the Tenor clef and rename them.");
        frm.ClefSymbol2(1).Clef = clefTreble;
        frm.ClefSymbol2(1).Top = 645;
        LayGiven(1, {2}, {7, accFlat});  // D-Bb in the treble clef
        for (const auto& [kind, top] : c.clefs) {
            const int k = FreeSymbolIndex(frm.ClefSymbol, kClefColumn);
            tq::Clef& clef = frm.ClefSymbol.Load(k);
            g.SymbolInUse(k, kClefColumn) = true;
            clef.Clef = kind;
            clef.Top = frm.StaffLines(15).Top + top;
            clef.Tag = QString("15");
        }
        // Bb and D above in the tenor clef: each letter a step higher.
        LayStudent(16, {1, accFlat});
        LayStudent(16, {3});
        LayTile(1, "m6");
        LayTile(14, "M3");
        Grade();
        ExpectScore(c.score);
        if (c.missing)
            ExpectMarked(frm.ClefSymbol2(1), "Missing Clef Sign.");
        else
            ExpectUnmarked(frm.ClefSymbol2(1));
        tqtest::FlushDeletes();
    }
}

// Lesson 41: D named "m6" answered by the B flat above, inverted B flat-D
// named "M3"; the perfect octave's inversion as a plain unison.
TEST_F(RenameIntervalsTest, Lesson41WrittenAndInverted) {
    Open(41, Mode::Practice);
    g.nIntervalTerm = 2;
    Generate(2);
    auto layGiven = [&](int k, HandNote n, const QString& name) {
        frm.NoteSymbol2(k).Top = StepTop(frm.NoteSymbol2(0), n.step);
        frm.NoteSymbol2(k).AccidentalName = n.accidental;
        frm.lblLetter2(k).Caption = name;
    };
    layGiven(1, {2}, "m6");
    layGiven(2, {1, accSharp}, "P8");
    layGiven(3, {2}, "m6");
    layGiven(4, {2}, "M3");
    // Item 1 right.
    const int w1 = LayStudent(2, {7, accFlat});
    LayStudent(16, {0, accFlat});
    LayStudent(16, {2});
    LayTile(1, "M3");
    // Item 2: C sharp octave; the inversion C sharp with a plain C beside it.
    const int w2 = LayStudent(3, {8, accSharp});
    LayStudent(17, {1, accSharp});
    LayStudent(17, {1}, 44);
    LayTile(2, "PU");
    // Item 3: written below the given note at the distance of a minor sixth
    // above (F sharp), and a second note; inversion missing.
    const int w3 = LayStudent(4, {-3, accSharp});
    const int w3b = LayStudent(4, {7, accFlat});
    // Item 4: the named interval again on the lower row.
    const int i4a = LayStudent(19, {2});
    const int i4b = LayStudent(19, {4, accSharp});
    Grade();
    ExpectScore(6 * 2.57);  // items 1 and 2 whole
    ExpectUnmarked(frm.NoteSymbol(w1));
    ExpectUnmarked(frm.NoteSymbol(w2));
    ExpectMarked(frm.NoteSymbol2(3), "Missing Interval or Inversion.");
    // The written note shows the given note's mark; a second one earns
    // nothing.
    ExpectMarked(frm.NoteSymbol(w3), "Missing Interval or Inversion.");
    ExpectMarked(frm.NoteSymbol(w3b), "Incorrect Interval.");
    ExpectUnmarked(frm.NoteSymbol2(4));
    ExpectMarked(frm.NoteSymbol(i4a), "Incorrect Inversion.");
    ExpectMarked(frm.NoteSymbol(i4b), "Incorrect Inversion.");
    tqtest::FlushDeletes();
}

// Lesson 41: a perfect octave above a given sharp or flat, inverted as a
// unison engraved under one sign: two heads on one step, the sign written on
// the first head or on the second. Each item is right whole.
TEST_F(RenameIntervalsTest, Lesson41UnisonInversionUnderOneSign) {
    Open(41, Mode::Practice);
    Generate(2);
    struct Case {
        HandNote given;
        bool signOnFirst;
    };
    const Case cases[] = {{{0, accFlat}, true}, {{4, accSharp}, true}, {{2, accFlat}, false}, {{5, accSharp}, false}};
    const QString octave = QualitySymbol(g.nIntervalTerm, kPerfectInterval) + "8";
    std::vector<Written> inversions;
    for (int k = 1; k <= 4; ++k) {
        const Case& c = cases[k - 1];
        frm.NoteSymbol2(k).Top = StepTop(frm.NoteSymbol2(0), c.given.step);
        frm.NoteSymbol2(k).AccidentalName = c.given.accidental;
        frm.lblLetter2(k).Caption = octave;
        const int written = WriteOnGiven(k, 7, c.given.accidental);
        ASSERT_NE(written, 0);
        const int letter = LetterIndexAtStep(frm, written, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(k + 1));
        const int sign = c.given.accidental;
        inversions.push_back(WritePair(k + 15, LowStep(letter, frm.ClefSymbol(2)), 0, c.signOnFirst ? sign : accNone,
                                       c.signOnFirst ? accNone : sign));
    }
    for (int k = 1; k <= 4; ++k) Answer(InvertIntervalName(octave, g.nIntervalTerm));
    PressStop();
    EXPECT_NEAR(frm.ExerciseScore, 4 * 3 * 2.57, 1e-6);
    for (const Written& w : inversions) {
        ExpectUnmarked(frm.NoteSymbol(w.lower));
        ExpectUnmarked(frm.NoteSymbol(w.upper));
    }
    tqtest::FlushDeletes();
}

// Lesson 44's lower row written full of unisons, a natural on the right
// head and a natural or a flat on the left: where a bar line stood aside for
// the pair before, the next column is narrower, and its pair, side by side,
// still keeps two white pixels, as drawn, from the bar lines on both sides
// (the left head's sign may reach left of its note's box).
TEST_F(RenameIntervalsTest, AFullRowOfUnisonsWithNaturalsKeepsClearOfTheBarLines) {
    struct Case {
        unsigned seed;
        int leftSign;
    };
    const Case cases[] = {{3, accFlat}, {4, accNatural}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", left sign " << c.leftSign);
        Open(44, Mode::Practice, c.seed);
        for (int item = 1; item <= 13; ++item) {
            const Written w = WritePair(item + 15, 7, 0, accNone, accNone);
            ASSERT_NE(w.upper, 0) << "item " << item;
            const Note& a = frm.NoteSymbol(w.lower);
            const Note& b = frm.NoteSymbol(w.upper);
            ASSERT_EQ(a.Top.v(), b.Top.v()) << "a unison";
            const bool aLeft = a.HeadRect().left() < b.HeadRect().left();
            Sign(aLeft ? w.lower : w.upper, c.leftSign);
            Sign(aLeft ? w.upper : w.lower, accNatural);
        }
        for (int k = 1; k <= frm.Bar.UBound(); ++k) {
            if (!frm.Bar.IsLoaded(k) || !frm.Bar(k).Visible) continue;
            for (int j : InUse())
                EXPECT_GE(tqtest::WhitePixelsBetweenWhole(frm.Bar(k), frm.NoteSymbol(j)), 2)
                    << "Bar(" << k << ") and the note on segment " << frm.NoteSymbol(j).Tag.v().toStdString();
        }
    }
}

// A press with the note tool on a written note's sign, where the sign
// reaches back over the clef segment that opens the row, is a press on that
// note's own column (here full already): it never writes a note on the clef
// segment.
TEST_F(RenameIntervalsTest, ANotePressedOnASignOverTheClefSegmentGoesToTheSignsColumn) {
    Open(44, Mode::Practice, 20261212);
    const Written w = WritePair(16, -2, 2, accDoubleFlat, accDoubleFlat);
    ASSERT_NE(w.upper, 0);
    const Staff& clefSegment = frm.StaffLines(15);
    const double segmentRight = clefSegment.Left + clefSegment.Width;
    Tool(P::Notes, "Whole", 3);
    int pressed = 0;
    for (int k : {w.lower, w.upper}) {
        Note& n = frm.NoteSymbol(k);
        for (const QRectF& sign : n.AccidentalRects()) {
            if (sign.left() >= segmentRight) continue;
            const QPointF p(sign.left() + 30, sign.center().y());
            Click(n, p.x() - n.Left, p.y() - n.Top);
            ++pressed;
            for (int i : InUse())
                EXPECT_NE(frm.NoteSymbol(i).Tag.v(), QStringLiteral("15"))
                    << "NoteSymbol(" << i << ") written on the clef segment";
        }
    }
    EXPECT_GT(pressed, 0) << "no sign reached over the clef segment";
}

// --- Whole exercises through the mouse ---------------------------------------

TEST_F(RenameIntervalsTest, EachLessonFullyAnswered) {
    struct Case {
        int lesson, exercise;
    };
    const Case cases[] = {{40, 1}, {40, 2}, {44, 1}, {44, 3}, {46, 2}, {47, 1}, {47, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lesson << " exercise " << c.exercise);
        OpenAt(c.lesson, c.exercise, Mode::Practice);
        AnswerAll();
        PressStop();
        EXPECT_EQ(Score(), "100%");
        ExpectNothingRed();
        PressStop();
        EXPECT_EQ(Score(), "100%");
        EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
        ExpectNothingRed();
        tqtest::FlushDeletes();
    }
}

// Lesson 40: an augmented or diminished octave inverts to two notes on one
// letter a chromatic semitone apart, written by presses as the left and
// right heads of a unison. Named with the palette they are an augmented
// unison, whichever head sounds higher; where the count from the left head
// falls (C sharp, then C), the diminished unison stays right too.
TEST_F(RenameIntervalsTest, ChromaticUnisonInversionNamedAugmentedEitherWay) {
    struct Case {
        const char* what;
        int upperSign;  // of the given C an octave above C
        const char* name;
    };
    const Case cases[] = {{"C to C sharp: C sharp, then C, augmented", accSharp, "AU"},
                          {"C to C sharp: C sharp, then C, diminished", accSharp, "dU"},
                          {"C to C flat: C flat, then C, augmented", accFlat, "AU"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(40, Mode::Practice);
        frm.mnuIntervalTerm[2]->trigger();
        ASSERT_EQ(g.nIntervalTerm, 2);
        Generate(2);
        LayGiven(1, {1}, {8, c.upperSign});
        for (int i = 1; i <= 13; ++i) Answer(GivenName(i));
        const Written w = WriteChange(1);
        ASSERT_NE(w.upper, 0);
        ASSERT_EQ(frm.NoteSymbol(w.lower).Top.v(), frm.NoteSymbol(w.upper).Top.v()) << "a unison";
        Answer(c.name);
        PressStop();
        EXPECT_NEAR(frm.ExerciseScore, 15 * 2.57, 1e-6) << "thirteen given names, the inversion and its name";
        ExpectUnmarked(frm.NoteSymbol(w.lower));
        ExpectUnmarked(frm.NoteSymbol(w.upper));
        tqtest::FlushDeletes();
    }
}

TEST_F(RenameIntervalsTest, Lesson41FullyAnswered) {
    for (int exercise : {1, 2}) {
        SCOPED_TRACE(exercise);
        OpenAt(41, exercise, Mode::Practice);
        for (int k = 1; k <= 13; ++k) Answer41Item(k);
        for (int k = 1; k <= 13; ++k) Answer(InvertIntervalName(frm.lblLetter2(k).Caption.v(), g.nIntervalTerm));
        PressStop();
        EXPECT_EQ(Score(), "100%");
        ExpectNothingRed();
        PressStop();
        EXPECT_EQ(Score(), "100%");
        ExpectNothingRed();
        tqtest::FlushDeletes();
    }
}

// One inversion of lesson 47 wrong: its notes and name earn nothing, the
// given name still counts.
TEST_F(RenameIntervalsTest, Lesson47OneInversionWrong) {
    OpenAt(47, 1, Mode::Test);
    const std::vector<Written> written = AnswerAll(5);
    const Written& w = written[5];
    PressStop();
    EXPECT_EQ(Score(), "95%");
    ExpectUnmarked(frm.NoteSymbol2(9));
    ExpectUnmarked(frm.NoteSymbol2(10));
    EXPECT_EQ(frm.NoteSymbol(w.lower).ForeColor.v(), ErrorColor);
    tqtest::FlushDeletes();
}

// Lesson 41 graded with an inversion missing, then finished and graded
// again: the earlier marks are gone.
TEST_F(RenameIntervalsTest, Lesson41RegradedAfterFinishing) {
    OpenAt(41, 1, Mode::Practice);
    std::vector<Answer41> answers(14);
    for (int k = 1; k <= 13; ++k) answers[static_cast<size_t>(k)] = Answer41Item(k, k != 4);
    for (int k = 1; k <= 13; ++k) Answer(InvertIntervalName(frm.lblLetter2(k).Caption.v(), g.nIntervalTerm));
    PressStop();
    EXPECT_EQ(Score(), "95%");  // item 4 keeps its written note only
    ExpectMarked(frm.NoteSymbol2(4), "Missing Interval or Inversion.");
    ExpectMarked(frm.NoteSymbol(answers[4].written), "Missing Interval or Inversion.");
    // The inversion of item 4 written now.
    const QString asked = frm.lblLetter2(4).Caption.v();
    const int number = IntervalNumber(asked);
    const int letter = LetterIndexAtStep(frm, answers[4].written, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(5));
    Note& w = frm.NoteSymbol(answers[4].written);
    Written inv = WritePair(19, LowStep(letter, frm.ClefSymbol(2)), number == 1 ? 7 : 8 - number, w.AccidentalName, accNone);
    Sign(inv.upper, SignThat([&] {
        return NameOf(inv, 19) == InvertIntervalName(asked, g.nIntervalTerm) &&
               PitchAtStep(frm, inv.upper, frm.NoteSymbol, frm.ClefSymbol(2), frm.StaffLines(19)) ==
                   PitchAtStep(frm, 4, frm.NoteSymbol2, frm.ClefSymbol(1), frm.StaffLines(5));
    }, frm.NoteSymbol(inv.upper)));
    PressStop();
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    ExpectUnmarked(frm.NoteSymbol2(4));
    ExpectUnmarked(frm.NoteSymbol(answers[4].written));
    ExpectNothingRed();
    tqtest::FlushDeletes();
}

TEST_F(RenameIntervalsTest, PictureOfLesson44) {
    OpenAt(44, 2, Mode::Practice);
    for (int i = 1; i <= 6; ++i) Answer(GivenName(i));
    WriteNamedClef();
    for (int i = 1; i <= 5; ++i) WriteChange(i);
    PressStop();
    HideListScreen();
    tqtest::ExpectMatchesGolden(Picture(14400, 5400), "lessons/intervals/golden", "lesson44_exercise2");
    tqtest::FlushDeletes();
}

}  // namespace

}  // namespace rename_intervals_test
