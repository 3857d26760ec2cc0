// Lessons 67 and 69, identifying cadences: the exercises the generator lays
// out over many seeds, the chords a cadence answer names, and grading of
// kind, pair and key answers placed with the palettes and the mouse.
#include <gtest/gtest.h>

#include <QImage>
#include <QRectF>

#include <optional>
#include <set>
#include <vector>

#include "canvas/note_pitch.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/cadences/cadence_staves.h"
#include "lessons/cadences/identify_cadences.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/key_name_presses.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_writer.h"
#include "platform/random.h"
#include "support/golden.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"

namespace tqtest {
namespace identify_cadences_test {

using namespace tq;

namespace {

const QString kIncorrectKey = QStringLiteral("Incorrect Key.");

// The kinds as drawn: perfect, plagal, imperfect I-V, imperfect IV-V; the
// Cadence palette's kind button and pair button of each.
constexpr int kPerfect = 0, kPlagal = 1, kImperfectIV = 3;
const char* const kKindButtons[] = {"Perfect", "Plagal", "Imperfect", "Imperfect"};
const char* const kPairButtons[] = {"VtoI", "IVtoI", "ItoV", "IVtoV"};

// A chord as it stands on the staves: its notes, the letter of its bass
// and the position of its three upper voices over that root.
struct WrittenChord {
    std::vector<int> upper, lower;
    int bassLetter = 0;
    int upperPosition = -1;
};

// A cadence read from the staves alone: its signature, and the kind and
// mode that its two bass notes give under that signature.
struct ReadCadence {
    int key = 0;
    bool minor = false;
    int kind = -1;
    WrittenChord first, second;
};

class IdentifyCadencesTest : public TriadLessonTest {
protected:
    WrittenChord ChordOn(int upperStaff) {
        WrittenChord chord;
        const int lowerStaff = CadenceLowerStaff(upperStaff);
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            const Note& n = frm.NoteSymbol(i);
            if (n.rest) continue;
            if (n.Tag.v() == QString::number(upperStaff)) chord.upper.push_back(i);
            if (n.Tag.v() == QString::number(lowerStaff)) chord.lower.push_back(i);
        }
        if (chord.lower.size() != 1 || chord.upper.empty()) return chord;
        chord.bassLetter = LetterIndexAtStep(frm, chord.lower[0], frm.NoteSymbol, frm.ClefSymbol(2),
                                             frm.StaffLines(lowerStaff));
        int lowest = chord.upper[0];
        for (int i : chord.upper)
            if (frm.NoteSymbol(i).Top > frm.NoteSymbol(lowest).Top) lowest = i;
        const int lowestLetter =
            LetterIndexAtStep(frm, lowest, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(upperStaff));
        chord.upperPosition = LettersBetween(chord.bassLetter, lowestLetter) / 2;
        return chord;
    }

    ReadCadence Read(int c) {
        ReadCadence r;
        r.key = frm.KeySign(c).KeyNewMajor;
        r.first = ChordOn(CadenceFirstBarStaff(c));
        r.second = ChordOn(CadenceFirstBarStaff(c) + 1);
        // The bass notes' letters above the major tonic, by kind: the major
        // key's, then the relative minor's (its tonic five letters up).
        struct Shape {
            int first, second, kind;
            bool minor;
        };
        static constexpr Shape kShapes[] = {{4, 0, 0, false}, {3, 0, 1, false}, {0, 4, 2, false}, {3, 4, 3, false},
                                            {2, 5, 0, true},  {1, 5, 1, true},  {5, 2, 2, true},  {1, 2, 3, true}};
        const int tonic = TonicLetterOfMajor(r.key);
        const int d1 = LettersBetween(tonic, r.first.bassLetter);
        const int d2 = LettersBetween(tonic, r.second.bassLetter);
        for (const Shape& s : kShapes)
            if (s.first == d1 && s.second == d2) {
                r.kind = s.kind;
                r.minor = s.minor;
            }
        return r;
    }

    // Answers cadence c: its kind tile (and in lesson 69 its pair tile),
    // then its key name, each on the next free line of its row.
    void AnswerKind(int kind, bool pair) {
        ClickPaletteButton(PaletteId::Cadence, kKindButtons[kind]);
        if (pair) ClickPaletteButton(PaletteId::Cadence, kPairButtons[kind]);
    }

    std::vector<int> keyNames;
    void AnswerAll(bool pairs) {
        for (int c = 1; c <= kCadenceCount; ++c) AnswerKind(Read(c).kind, pairs);
        for (int c = 1; c <= kCadenceCount; ++c) keyNames.push_back(NameKey(Read(c).key, Read(c).minor));
    }

    void ExpectNothingRed() {
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) ExpectUnmarked(frm.NoteSymbol(i));
        for (int i : InUseIndexes(frm.ChordSymbol, 1)) ExpectUnmarked(frm.ChordSymbol(i));
    }

    void Generate(int lesson, unsigned seed) {
        Randomize(seed);
        Lessons()[lesson].generate(frm);
    }
};

// Ticks of a whole bar under the cadence's metre.
int BarTicks(const Metre& metre) {
    const int beats = metre.Pulses == 2 ? 3 : 2;
    return beats * (8192 >> metre.noteValue);
}

// The grand staff the cadence lessons share: the segments of a row abut,
// the bass row stands under the treble row at the same Lefts, and each bar
// line spans both rows just inside its bar, a double one after a cadence.
TEST_F(IdentifyCadencesTest, TheGrandStaffsSegmentsAbutAndBarLinesSpanBothRows) {
    Open(67, Mode::Practice);
    const double widths[] = {600, 2800, 1300, 2800, 1300, 2800, 1300};
    for (int i = 1; i <= kCadenceStavesPerRow; ++i) {
        SCOPED_TRACE(i);
        const Staff& upper = frm.StaffLines(i);
        const Staff& lower = frm.StaffLines(CadenceLowerStaff(i));
        EXPECT_EQ(upper.Top, 465);
        EXPECT_EQ(lower.Top, 1785);
        EXPECT_EQ(lower.Left.v(), upper.Left.v());
        EXPECT_EQ(upper.Width, widths[i - 1]);
        if (i > 1) {
            EXPECT_EQ(upper.Left.v(), frm.StaffLines(i - 1).Left + frm.StaffLines(i - 1).Width);
        }
    }
    EXPECT_EQ(frm.StaffLines(1).Left, 120);
    EXPECT_EQ(frm.ClefSymbol(1).Top, 645);
    EXPECT_EQ(frm.ClefSymbol(2).Top, 1680);
    for (int b = 1; b <= 6; ++b) {
        SCOPED_TRACE(b);
        const Staff& bar = frm.StaffLines(b + 1);
        const BarLine& line = frm.Bar(b);
        EXPECT_EQ(line.Left.v(), bar.Left + bar.Width - 75);
        EXPECT_EQ(line.SegmentCount(), 2);
        EXPECT_FALSE(line.BreakBar);
        EXPECT_EQ(line.BarLineType, b % 2 == 0 ? 1 : 0);
    }
}

TEST_F(IdentifyCadencesTest, ExercisesHoldThreeCadencesOfTheirLessonsKinds) {
    for (int lesson : {67, 69}) {
        Open(lesson, Mode::Practice);
        std::set<int> keys, kinds, modes, metres;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << "lesson " << lesson << " seed " << seed);
            Generate(lesson, seed);
            ASSERT_EQ(frm.StaffLines.UBound(), 14);
            ASSERT_EQ(frm.Bar.UBound(), 6);
            EXPECT_EQ(frm.ClefSymbol(2).Clef, clefBass);
            EXPECT_EQ(frm.lblMusic(1).Caption, "kind of cadence:");
            EXPECT_EQ(frm.lblMusic(2).Caption, "key:");
            EXPECT_EQ(frm.lblMusic.UBound(), lesson == 69 ? 3 : 2);
            if (lesson == 69) {
                EXPECT_EQ(frm.lblMusic(3).Caption, "Roman number:");
            }
            for (int c = 1; c <= kCadenceCount; ++c) {
                SCOPED_TRACE(c);
                const int upper = CadenceFirstBarStaff(c);
                const Metre& metre = frm.tmMeter(c);
                EXPECT_EQ(frm.KeySign(c + 3).KeyNewMajor.v(), frm.KeySign(c).KeyNewMajor.v());
                EXPECT_EQ(frm.tmMeter(c + 3).noteValue.v(), metre.noteValue.v());
                EXPECT_EQ(frm.tmMeter(c + 3).Pulses.v(), metre.Pulses.v());
                metres.insert(10 * metre.Pulses + metre.noteValue);
                // Each staff's time signature stands clear of its key
                // signature, whatever the number of signs and the figures.
                for (int e : {c, c + 3}) {
                    const QRectF signs = frm.KeySign(e).InkRect();
                    if (signs.isNull()) continue;
                    EXPECT_GE(frm.tmMeter(e).InkRect().left() - signs.right(), 60.0) << "key " << frm.KeySign(e).KeyNewMajor.v();
                }
                for (const auto& line : {&frm.LineBase, &frm.lnLeger})
                    EXPECT_EQ((*line)(c).X1, 2800 + 4100 * (c - 1));

                // The first bar: a rest a beat (two in 3/4) on each staff,
                // then the one-beat chord; the second bar one chord that
                // fills it.
                for (int staff : {upper, CadenceLowerStaff(upper)}) {
                    int rests = 0;
                    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
                        const Note& n = frm.NoteSymbol(i);
                        if (!n.rest) continue;
                        EXPECT_NE(n.Tag.v(), QString::number(staff + 1)) << "a rest in the second bar";
                        if (n.Tag.v() != QString::number(staff)) continue;
                        ++rests;
                        EXPECT_EQ(n.Note.v(), metre.noteValue.v());
                    }
                    EXPECT_EQ(rests, metre.Pulses == 2 ? 2 : 1);
                }
                const ReadCadence r = Read(c);
                for (const WrittenChord* chord : {&r.first, &r.second}) {
                    ASSERT_EQ(chord->upper.size(), 3u);
                    ASSERT_EQ(chord->lower.size(), 1u);
                    std::vector<int> notes = chord->upper;
                    notes.push_back(chord->lower[0]);
                    for (int i : notes) {
                        const Note& n = frm.NoteSymbol(i);
                        EXPECT_EQ(n.RhythmicOffset, BarTicks(metre));
                        EXPECT_EQ(n.noteValue(), chord == &r.first ? 8192 >> metre.noteValue : BarTicks(metre));
                    }
                }
                ASSERT_NE(r.kind, -1) << "the bass notes make no cadence";
                keys.insert(r.key);
                kinds.insert(r.kind);
                modes.insert(r.minor);
                // The upper voices: the second chord's position one lower
                // than the first's (perfect, imperfect IV-V) or two lower.
                const int lower = r.kind == kPerfect || r.kind == kImperfectIV ? 1 : 2;
                EXPECT_EQ((r.first.upperPosition + 3 - lower) % 3, r.second.upperPosition);

                // Both chords are the root-position four-part chords of the
                // key's degrees, read under the signature at the bar's end;
                // a minor dominant's third is written raised.
                const CadenceKind& kind = kCadenceKinds[static_cast<size_t>(r.kind)];
                for (int bar = 0; bar < 2; ++bar) {
                    const int degree = bar == 0 ? kind.firstDegree : kind.secondDegree;
                    MusicKey expected;
                    expected.KeyScale = r.key;
                    expected.ScaleMode = r.minor ? 1 : 0;
                    expected.RomanNumber = degree;
                    expected.ChordRaisedNotes = degree == 5 && r.minor ? 4 : 0;
                    EXPECT_TRUE(CheckFourPartTriad(frm, upper + bar, frm.NoteSymbol, frm.ClefSymbol, frm.StaffLines,
                                                   expected, 0, r.key, metre.Pulses == 2 ? 3 : 2, metre.noteValue))
                        << "bar " << bar + 1;
                    if (degree != 5 || !r.minor) continue;
                    const int leading = LetterAbove(expected.GetRootNote(), 2);
                    const WrittenChord& chord = bar == 0 ? r.first : r.second;
                    int raised = 0;
                    for (int i : chord.upper)
                        if (LetterIndexAtStep(frm, i, frm.NoteSymbol, frm.ClefSymbol(1), frm.StaffLines(upper + bar)) ==
                            leading)
                            raised = frm.NoteSymbol(i).AccidentalName;
                    EXPECT_EQ(raised, SignatureAccidental(leading, r.key) == accFlat ? accNatural : accSharp);
                }
            }
        }
        EXPECT_EQ(keys, (std::set<int>{-4, -3, -2, -1, 0, 1, 2, 3, 4}));
        EXPECT_EQ(kinds, (lesson == 67 ? std::set<int>{0, 1} : std::set<int>{0, 1, 2, 3}));
        EXPECT_EQ(modes.size(), 2u);
        EXPECT_EQ(metres, (std::set<int>{11, 22, 12}));
    }
}

TEST(CadenceAnswerDegrees, KindAndPairTilesNameTheChords) {
    using D = CadenceDegrees;
    struct Row {
        CadenceAnswers answers;
        QStringList kinds;
        std::optional<QString> pair;
        D degrees;
    };
    const auto k67 = CadenceAnswers::Kind, k69 = CadenceAnswers::KindAndNumerals;
    const Row rows[] = {
        {k67, {"Perfect"}, std::nullopt, {5, 1}},
        {k67, {"Plagal"}, std::nullopt, {4, 1}},
        {k67, {"Imperfect"}, std::nullopt, {1, 5}},
        {k67, {"IV-V"}, std::nullopt, {4, 5}},
        {k67, {"V-I"}, std::nullopt, {5, 1}},
        {k67, {}, std::nullopt, {1, 1}},
        {k67, {"Perfect", "Plagal"}, std::nullopt, {4, 1}},  // a later tile overrides
        {k69, {"Plagal"}, "IV-I", {4, 1}},
        {k69, {"Plagal"}, "V-I", {1, 1}},
        {k69, {"Perfect"}, "V-I", {5, 1}},
        {k69, {"Perfect"}, "IV-I", {1, 1}},
        {k69, {"Imperfect"}, "I-V", {1, 5}},
        {k69, {"Imperfect"}, "IV-V", {4, 5}},
        {k69, {"Imperfect"}, "V-I", {5, 5}},
        {k69, {"Imperfect"}, std::nullopt, {1, 1}},  // no pair: the kind does not count
        {k69, {}, "V-I", {1, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.answers == k67 ? "67 " : "69 ") << r.kinds.join(",").toStdString()
                                        << " / " << r.pair.value_or("-").toStdString());
        const D d = DegreesOfCadenceAnswer(r.answers, r.kinds, r.pair);
        EXPECT_EQ(d.first, r.degrees.first);
        EXPECT_EQ(d.second, r.degrees.second);
    }
}

TEST(CadenceAnswerColumns, ATileCountsOnItsLinesFifteenTwipCell) {
    // 2800 lies in the cell 2790..2805, 6900 starts its own.
    EXPECT_TRUE(StandsUnderCadence(2800, 2800));
    EXPECT_TRUE(StandsUnderCadence(2790, 2800));
    EXPECT_TRUE(StandsUnderCadence(2804.9, 2800));
    EXPECT_TRUE(StandsUnderCadence(6914, 6900));
    EXPECT_FALSE(StandsUnderCadence(2805, 2800));
    EXPECT_FALSE(StandsUnderCadence(2789.9, 2800));
    EXPECT_FALSE(StandsUnderCadence(6900, 2800));
}

TEST_F(IdentifyCadencesTest, Lesson67AllNamedRightInTestModeScoresAndSaves) {
    Open(67, Mode::Test);
    AnswerAll(false);
    PressStop();
    EXPECT_EQ(Score(), "100%");
    ExpectNothingRed();
    EXPECT_EQ(SavedLine(67), "L3S100M1Q1");
}

TEST_F(IdentifyCadencesTest, Lesson67WrongKindFailsItsKeyNameAlone) {
    Open(67, Mode::Practice);
    for (int c = 1; c <= kCadenceCount; ++c) AnswerKind(c == 2 ? 1 - Read(c).kind : Read(c).kind, false);
    for (int c = 1; c <= kCadenceCount; ++c) keyNames.push_back(NameKey(Read(c).key, Read(c).minor));
    PressStop();
    EXPECT_EQ(Score(), "66%");
    ExpectMarked(frm.ChordSymbol(keyNames[1]), kInvalidCadence);
    ExpectUnmarked(frm.ChordSymbol(keyNames[0]));
    ExpectUnmarked(frm.ChordSymbol(keyNames[2]));
    EXPECT_EQ(SavedLine(67), "");
}

// A cadence named by its own kind but in a key whose cadence is not the one
// drawn: the chords are read as drawn, under the cadence's signature, so the
// name is an invalid cadence and each chord that is not the named key's is
// red, the one that is staying black, whatever letters the two keys share.
class CadenceInAnotherKeyTest : public KeyNamePresses<IdentifyCadencesTest> {};

TEST_F(CadenceInAnotherKeyTest, TheChordsThatDifferFromTheNamedKeysAreRed) {
    struct Row {
        int lesson;
        int signature;  // the cadence drawn: its signature, mode and kind
        bool minor;
        int kind;
        int named;  // the key name pressed: its signature and mode
        bool namedMinor;
        bool firstRed, secondRed;
        const char* what;
    };
    const Row rows[] = {
        {67, -4, true, kPerfect, -1, false, false, true, "f minor's C-E natural-G, F-A flat-C named F major"},
        {67, 1, true, kPerfect, 4, false, false, true, "e minor's B-D sharp-F sharp, E-G-B named E major"},
        {69, 2, true, kPerfect, 5, false, false, true, "b minor's F sharp-A sharp-C sharp, B-D-F sharp named B major"},
        {67, 0, false, kPlagal, -3, true, true, true, "C major's F-A-C, C-E-G named c minor"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        int cadence = 0;
        OpenUntil(r.lesson, Mode::Practice, [&] {
            cadence = 0;
            for (int c = 1; c <= kCadenceCount; ++c) {
                const ReadCadence read = Read(c);
                if (read.key == r.signature && read.minor == r.minor && read.kind == r.kind) cadence = c;
            }
            return cadence != 0;
        });
        for (int c = 1; c <= kCadenceCount; ++c) AnswerKind(Read(c).kind, r.lesson == 69);
        std::vector<int> names;
        for (int c = 1; c <= kCadenceCount; ++c)
            names.push_back(c == cadence ? PressKeyName(r.named, r.namedMinor) : PressKeyName(Read(c).key, Read(c).minor));
        PressStop();
        EXPECT_EQ(Score(), "66%");
        const MusicKey& name = frm.ChordSymbol(names[static_cast<size_t>(cadence - 1)]);
        ExpectMarked(name, kInvalidCadence);
        const ReadCadence read = Read(cadence);
        std::vector<const Control*> spoilt{&name};
        for (const auto& [chord, red] : {std::pair{&read.first, r.firstRed}, std::pair{&read.second, r.secondRed}}) {
            std::vector<int> notes = chord->upper;
            notes.insert(notes.end(), chord->lower.begin(), chord->lower.end());
            for (int i : notes) {
                SCOPED_TRACE(chord == &read.first ? "first chord" : "second chord");
                ExpectVerdict(frm.NoteSymbol(i), red, kIncorrectTriad);
                if (red) spoilt.push_back(&frm.NoteSymbol(i));
            }
        }
        ExpectSpoiltAlone(spoilt, 2 * 33.33334);
    }
}

// Two key names laid one on another under a cadence: the one in front (the
// one the student sees) answers, the one behind is red and earns nothing,
// whatever their indexes.
TEST_F(IdentifyCadencesTest, Lesson67TheKeyNameInFrontUnderACadenceAnswers) {
    OpenUntil(67, Mode::Practice, [&] { return Read(1).key != Read(2).key; });
    AnswerAll(false);
    MusicKey& behind = frm.ChordSymbol(keyNames[0]);
    MusicKey& front = frm.ChordSymbol(keyNames[1]);  // cadence 2's key, over cadence 1's name
    front.Left = behind.Left.v();
    front.Top = behind.Top.v();
    front.ZOrder(0);
    PressStop();
    EXPECT_EQ(Score(), "33%");
    ExpectMarked(behind, kIncorrectKey);
    EXPECT_EQ(front.ForeColor, ErrorColor) << "cadence 2's key does not name cadence 1";
    ExpectUnmarked(frm.ChordSymbol(keyNames[2]));
}

// A kind tile dropped on a cadence's answered line takes its place; the
// tile that stood there goes where the dropped one was picked up, the next
// cadence's line. The two cadences are graded by the kinds they show, and
// dragged back both are as they were.
TEST_F(IdentifyCadencesTest, Lesson67AKindDroppedOnAnAnsweredLineTakesItsPlace) {
    OpenUntil(67, Mode::Practice, [&] { return Read(1).kind + Read(2).kind == kPerfect + kPlagal; });
    AnswerAll(false);
    // The kind tile under cadence c.
    auto kindOf = [&](int c) {
        std::vector<int> under;
        for (int t : tqtest::LoadedInUse(frm.lblAs, kCadenceKindColumn))
            if (StandsUnderCadence(frm.lblAs(t).Left, frm.LineBase(c).X1)) under.push_back(t);
        return under;
    };
    const std::vector<int> first = kindOf(1), second = kindOf(2);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    Label& kind2 = frm.lblAs(second[0]);
    const double top2 = kind2.Top;
    Drag(kind2, frm.LineBase(1).X1 + 300, frm.LineBase(1).Y1 - 300);
    EXPECT_EQ(kindOf(1), second);
    EXPECT_EQ(kindOf(2), first);
    EXPECT_EQ(frm.lblAs(first[0]).Top, top2);
    PressStop();
    EXPECT_EQ(Score(), "33%");
    ExpectMarked(frm.ChordSymbol(keyNames[0]), kInvalidCadence);
    ExpectMarked(frm.ChordSymbol(keyNames[1]), kInvalidCadence);
    ExpectUnmarked(frm.ChordSymbol(keyNames[2]));

    Drag(kind2, frm.LineBase(2).X1 + 300, frm.LineBase(2).Y1 - 300);
    EXPECT_EQ(kindOf(1), first);
    EXPECT_EQ(kindOf(2), second);
    PressStop();
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    ExpectNothingRed();
}

// Lesson 69: a pair tile dropped on a cadence's answered pair line takes
// the place the palette gives pairs there, so the cadence is graded by the
// pair it shows; the pair that stood there goes where the dropped one was
// picked up. Dragged back, both are as they were.
TEST_F(IdentifyCadencesTest, Lesson69APairDroppedOnAnAnsweredLineTakesItsPlace) {
    OpenUntil(69, Mode::Practice, [&] { return Read(1).kind + Read(2).kind == kPerfect + kPlagal; });
    AnswerAll(true);
    auto pairOf = [&](int c) {
        std::vector<int> under;
        for (int t : tqtest::LoadedInUse(frm.lblPunc, kCadencePairColumn))
            if (StandsUnderCadence(frm.lblPunc(t).Left, frm.lnThird(c).X1)) under.push_back(t);
        return under;
    };
    const std::vector<int> first = pairOf(1), second = pairOf(2);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    Label& pair2 = frm.lblPunc(second[0]);
    Drag(pair2, frm.lnThird(1).X1 + 300, frm.lnThird(1).Y1 - 300);
    EXPECT_EQ(pairOf(1), second);
    EXPECT_EQ(pairOf(2), first);
    PressStop();
    EXPECT_EQ(Score(), "33%");
    ExpectMarked(frm.ChordSymbol(keyNames[0]), kInvalidCadence);
    ExpectMarked(frm.ChordSymbol(keyNames[1]), kInvalidCadence);

    Drag(pair2, frm.lnThird(2).X1 + 300, frm.lnThird(2).Y1 - 300);
    EXPECT_EQ(pairOf(1), first);
    EXPECT_EQ(pairOf(2), second);
    PressStop();
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    ExpectNothingRed();
}

// A key name dropped beside every answer column answers nothing: it is
// neither graded nor marked.
TEST_F(IdentifyCadencesTest, AKeyNameOffEveryColumnCountsForNothing) {
    Open(67, Mode::Practice);
    AnswerAll(false);
    MusicKey& off = frm.ChordSymbol(keyNames[2]);
    Drag(off, frm.lnLeger(3).X1 + 40, frm.lnLeger(3).Y1 + 600);
    ASSERT_FALSE(StandsUnderCadence(off.Left, frm.lnLeger(3).X1));
    PressStop();
    EXPECT_EQ(Score(), "66%");
    ExpectUnmarked(off);
}

TEST_F(IdentifyCadencesTest, NoAnswersScoreNothing) {
    for (int lesson : {67, 69}) {
        Open(lesson, Mode::Practice);
        PressStop();
        EXPECT_EQ(Score(), "0%");
        ExpectNothingRed();
    }
}

TEST_F(IdentifyCadencesTest, Lesson69AllRightWithKindAndPairTiles) {
    // Over a few exercises, so that every kind is answered.
    Open(69, Mode::Practice);
    std::set<int> kinds;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Generate(69, seed);
        keyNames.clear();
        AnswerAll(true);
        for (int c = 1; c <= kCadenceCount; ++c) kinds.insert(Read(c).kind);
        PressStop();
        EXPECT_EQ(Score(), "100%");
        ExpectNothingRed();
    }
    EXPECT_EQ(kinds.size(), 4u);
}

// In lesson 69 a kind tile needs the pair tile of its cadence; added after
// the first grading, the pair changes only the score's tool tip.
TEST_F(IdentifyCadencesTest, Lesson69KindWithoutItsPairIsAnInvalidCadence) {
    Open(69, Mode::Test);
    for (int c = 1; c <= kCadenceCount; ++c) AnswerKind(Read(c).kind, c != 3);
    for (int c = 1; c <= kCadenceCount; ++c) keyNames.push_back(NameKey(Read(c).key, Read(c).minor));
    PressStop();
    EXPECT_EQ(Score(), "66%");
    ExpectMarked(frm.ChordSymbol(keyNames[2]), kInvalidCadence);
    const QString saved = SavedLine(69);
    EXPECT_EQ(saved, "L2S67M1Q1");  // below the pass mark: the exercise stays

    ClickPaletteButton(PaletteId::Cadence, kPairButtons[Read(3).kind]);
    PressStop();
    EXPECT_EQ(Score(), "66%");
    EXPECT_EQ(frm.lblScore->ToolTipText.v(), "Updated Score: 100%");
    ExpectUnmarked(frm.ChordSymbol(keyNames[2]));
    EXPECT_EQ(SavedLine(69), saved);

    // Go lays out fresh cadences with none of the answers left.
    PressGo();
    EXPECT_EQ(Score(), "0%");
    EXPECT_TRUE(InUseIndexes(frm.ChordSymbol, 1).empty());
    EXPECT_TRUE(InUseIndexes(frm.lblAs, 3).empty());
    EXPECT_TRUE(InUseIndexes(frm.lblPunc, 4).empty());
    EXPECT_EQ(frm.StaffLines.UBound(), 14);
    for (int c = 1; c <= kCadenceCount; ++c) EXPECT_NE(Read(c).kind, -1);
}

// One exercise of lesson 69 as the student sees it after Stop: the second
// cadence's key name in the wrong mode.
TEST_F(IdentifyCadencesTest, Lesson69ExerciseGradedLooksAsDrawn) {
    Open(69, Mode::Practice);
    for (int c = 1; c <= kCadenceCount; ++c) AnswerKind(Read(c).kind, true);
    for (int c = 1; c <= kCadenceCount; ++c)
        keyNames.push_back(NameKey(Read(c).key, c == 2 ? !Read(c).minor : Read(c).minor));
    PressStop();
    ASSERT_EQ(Score(), "66%");
    ExpectMarked(frm.ChordSymbol(keyNames[1]), kInvalidCadence);
    QImage img(frm.fraLesson0->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    frm.fraLesson0->render(&img, QPoint(), QRegion(img.rect()), QWidget::DrawChildren);
    ExpectMatchesGolden(img, "lessons/cadences/golden", "lesson69_exercise1");
    if (qEnvironmentVariableIsSet("TONQUILL_SAVE_SCREENSHOTS")) frm.grab().toImage().save("lesson69_window.png");
}

}  // namespace

}  // namespace identify_cadences_test
}  // namespace tqtest
