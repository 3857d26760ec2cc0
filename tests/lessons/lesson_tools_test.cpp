// The tools a right answer needs are tools the student has. In the lessons
// whose answers depend on what the generator draws (notes in its keys, the
// one value equal to a drawn group), many exercises are laid out as Go lays
// them out, the answer key each leaves behind is worked out with the theory
// routines, and every tool that answer is written with must be a visible,
// enabled button of a shown palette. A generator that draws a wider key,
// another mode or a longer value than its palettes allow fails here at once.
//
// And the notes a right answer needs can be pressed where they are written.
// In each lesson whose staves place the pressed note at the staff's next
// place or beat (and preview it there), the pointer is put on the head of
// every step from three leger lines below each staff to three above it, as
// the window system puts it: the widget under the pointer must be a staff or
// a symbol that passes presses to the staff under it, never a caption or the
// frame; the preview must show the note on that step, and the press must add
// it there. The lessons come from the lesson rows, so a lesson that gains
// such a staff is covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/note_pitch.h"
#include "canvas/press_rules.h"
#include "canvas/staff_press.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lesson_table/lesson_dispatch.h"
#include "lessons/cadences/identify_cadences_check.h"
#include "lessons/cadences/write_cadences.h"
#include "lessons/intervals/interval_names.h"
#include "lessons/lessons.h"
#include "lessons/scales/degree_items.h"
#include "lessons/scales/scale_answers.h"
#include "lessons/scales/write_scale_generators.h"
#include "palettes/palette_windows.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "support/lesson_fixture.h"
#include "symbols/accidental.h"
#include "symbols/bar_line.h"
#include "symbols/clef.h"
#include "symbols/note.h"
#include "symbols/staff.h"
#include "theory/chord_spelling.h"
#include "theory/keys.h"
#include "theory/pitch.h"

namespace tqtest {
namespace lesson_tools_test {

using namespace tq;

namespace {

// The accidental written on `letter` so that it sounds as `sounding` (a code
// of AlteredAccidental: none and natural both sound natural), under the
// signature of `signatureKey`, or with no signature when that is null.
int Written(int letter, int sounding, const int* signatureKey) {
    const int given = signatureKey ? SignatureAccidental(letter, *signatureKey) : accNone;
    const bool natural = sounding == accNone || sounding == accNatural;
    if (sounding == given || (natural && given == accNone)) return accNone;
    return natural ? accNatural : sounding;
}

// The accidentals of the triad `chord` describes.
void TriadNeeds(const MusicKey& chord, const int* signatureKey, std::set<int>& needs) {
    const int root = chord.GetRootNote();
    for (int k = 0; k < 3; ++k) {
        const int letter = LetterAbove(root, 2 * k);
        needs.insert(Written(letter, chord.GetNoteAccidental(letter), signatureKey));
    }
}

// Written cadences: the tonic, subdominant and dominant chords of each key,
// under the key's signature.
std::set<int> CadenceNeeds(frmTonquill& frm) {
    std::set<int> needs;
    const int keys = g.nLesson == 72 ? 1 : WriteCadencesKeyCount(g.nLesson);
    for (int k = 1; k <= keys; ++k) {
        MusicKey& key = frm.ChordSymbol(k);
        const int roman = key.RomanNumber, raised = key.ChordRaisedNotes;
        const int signature = key.KeyScale;
        for (int degree : {1, 4, 5}) {
            ExpectCadenceChord(key, degree);
            TriadNeeds(key, &signature, needs);
        }
        key.RomanNumber = roman;
        key.ChordRaisedNotes = raised;
    }
    return needs;
}

// Lesson 77: bare dominant sevenths of each chord's key, written without a
// signature, the leading note raised in minor.
std::set<int> BareSeventhNeeds(frmTonquill& frm) {
    std::set<int> needs;
    for (int c = 1; c <= frm.KeySign.UBound(); ++c) {
        if (!frm.KeySign.IsLoaded(c)) continue;
        const int key = frm.KeySign(c).KeyNewMajor;
        const bool minor = frm.KeySign(c).Tag.v() == "minor";
        const int root = LetterAbove(TonicLetterOfMajor(key), minor ? 2 : 4);
        for (int k = 0; k < 4; ++k) {
            const int letter = LetterAbove(root, 2 * k);
            needs.insert(Written(letter, AlteredAccidental(SignatureAccidental(letter, key), minor && k == 1, false),
                                 nullptr));
        }
    }
    return needs;
}

// Lessons 13-15: the asked degree of each item's key, under its signature
// in 13 and 14, with accidentals in 15.
std::set<int> DegreeNoteNeeds(frmTonquill& frm) {
    std::set<int> needs;
    for (int i = 1; i <= frm.ChordRoman.UBound(); ++i) {
        if (!frm.ChordRoman.IsLoaded(i) || !frm.ChordSymbol.IsLoaded(i)) continue;
        const int letter = AskedLetter(frm.ChordSymbol, frm.ChordRoman, i);
        const int signature = frm.ChordSymbol(i).KeyScale;
        const int* written = g.nLesson == 15 ? nullptr : &signature;
        needs.insert(Written(letter, frm.ChordRoman(i).GetNoteAccidental(letter), written));
    }
    return needs;
}

// A tool: a palette and its button's key.
using Tool = std::pair<PaletteId, QString>;

std::set<Tool> AccidentalTools(const std::set<int>& codes) {
    std::set<Tool> tools;
    for (int code : codes)
        if (code != accNone)
            tools.insert({PaletteId::Accidentals, code <= 7 ? AccidentalKey(code) : QStringLiteral("no accidental")});
    return tools;
}

const char* const kValueKeys[] = {"Whole", "Half", "Quarter", "Eighth", "Sixteenth", "ThirtySecondth", "SixtyFourth"};

// Lesson 8: each group is answered by the one note or rest, plain or
// dotted, of the group's length, from its own palette.
std::set<Tool> EqualValueNeeds(frmTonquill& frm) {
    std::map<int, int> lengths;
    std::map<int, bool> rests;
    for (int k = 1; k <= frm.NoteSymbol.UBound(); ++k) {
        if (!frm.NoteSymbol.IsLoaded(k)) continue;
        const Note& n = frm.NoteSymbol(k);
        lengths[n.Tag.v().toInt()] += n.noteValue();
        rests[n.Tag.v().toInt()] = n.rest;
    }
    std::set<Tool> tools;
    for (const auto& [group, length] : lengths) {
        const PaletteId palette = rests[group] ? PaletteId::Rests : PaletteId::Notes;
        QString value = QStringLiteral("no single value of length %1").arg(length);
        bool dotted = false;
        for (int code = 0; code < 7; ++code)
            for (bool dot : {false, true})
                if ((8192 >> code) + (dot ? 4096 >> code : 0) == length) {
                    value = kValueKeys[code];
                    dotted = dot;
                }
        tools.insert({palette, value});
        if (dotted) tools.insert({palette, QStringLiteral("Dot")});
    }
    return tools;
}

// The instruction asks for the key signature, not accidentals instead.
bool SignatureAsked(frmTonquill& frm) {
    return (*frm.lblLessonName)->toPlainText().contains(QLatin1String("correct key signature"));
}

// The written scales, each up an octave and down again: the clef the
// instruction names, the signs of every note, the note value a caption asks,
// and the Tonic and Dominant labels and semitone slurs of the lessons that
// grade them.
std::set<Tool> ScaleNeeds(frmTonquill& frm) {
    const int lesson = g.nLesson;
    const QString instruction = (*frm.lblLessonName)->toPlainText();
    std::set<Tool> tools;
    const bool c = instruction.contains(QLatin1String("alto")) || instruction.contains(QLatin1String("tenor"));
    tools.insert({PaletteId::Clef, c ? "C_Clef" : instruction.contains(QLatin1String("bass")) ? "Bass" : "Treble"});
    const bool fromDegree = lesson == 22 || lesson == 28 || lesson == 32;
    std::set<int> signs;
    for (int item = 1; item <= frm.ChordSymbol.UBound(); ++item) {
        if (!frm.ChordSymbol.IsLoaded(item)) continue;
        for (const ScaleNote& n : ScaleUpAndDown(frm, item, SignatureAsked(frm), fromDegree)) signs.insert(n.write);
        QString value = QStringLiteral("Whole");
        if ((lesson == 18 || lesson == 19) && frm.lblMusic.IsLoaded(item))
            for (int code = 0; code < 5; ++code)
                if (frm.lblMusic(item).Caption.v() == NoteValueCaption(code)) value = kValueKeys[code];
        tools.insert({PaletteId::Notes, value});
    }
    const std::set<Tool> accidentals = AccidentalTools(signs);
    tools.insert(accidentals.begin(), accidentals.end());
    if (lesson == 18 || lesson == 24) {
        tools.insert({PaletteId::Roman, "I"});
        tools.insert({PaletteId::Roman, "V"});
    }
    if (lesson != 24 && lesson != 27 && lesson < 31) {
        tools.insert({PaletteId::Misc, "UpSlur"});
        tools.insert({PaletteId::Misc, "DownSlur"});
    }
    return tools;
}

// Written triads (53, 58, 62): each bar's expected chord, under its key's
// signature where the instruction asks for one.
std::set<int> TriadBarNeeds(frmTonquill& frm) {
    std::set<int> needs;
    const bool signature = SignatureAsked(frm);
    for (int b = 2; b <= frm.ChordSymbol.UBound(); ++b) {
        if (!frm.ChordSymbol.IsLoaded(b)) continue;
        const int key = frm.ChordSymbol(b).KeyScale;
        TriadNeeds(frm.ChordSymbol(b), signature ? &key : nullptr, needs);
    }
    return needs;
}

// Intervals written above or below given notes (38, 42, 45): the sign that
// spells each column's interval on each row's given note, as the checker
// names the pair.
std::set<int> WrittenIntervalNeeds(frmTonquill& frm) {
    std::set<int> needs;
    const bool below = (*frm.lblLessonName)->toPlainText().contains(QLatin1String("below"), Qt::CaseInsensitive);
    for (int j = 1; j <= frm.NoteSymbol2.UBound(); ++j) {
        if (!frm.NoteSymbol2.IsLoaded(j)) continue;
        const Note& given = frm.NoteSymbol2(j);
        const int row = given.Tag.v().toInt();
        const int column = (j - 1) % 13 + 1;
        const QString name = frm.lblLetter(column).Caption;
        const int number = name.endsWith(u'U') ? 1 : name.right(1).toInt();
        const int letter = LetterIndexAtStep(frm, j, frm.NoteSymbol2, frm.ClefSymbol(row), frm.StaffLines(row));
        const int sign = given.AccidentalName;
        const int pitch = PitchOfLetter(letter, sign);
        const int other = below ? LetterAbove(letter, -(number - 1)) : LetterAbove(letter, number - 1);
        int found = -1;
        for (int code : {accNone, accSharp, accFlat, accDoubleFlat, accDoubleSharp, accNatural}) {
            const int otherPitch = PitchOfLetter(other, code);
            // A unison reads the given note as the lower one.
            const bool up = !below || number == 1;
            const int term = g.nIntervalTerm;
            const QString written = up ? IntervalNameOfPitches(number - 1, pitch, otherPitch, code == accNone, term)
                                       : IntervalNameOfPitches(number - 1, otherPitch, pitch, sign == accNone, term);
            if (written == name) {
                found = code;
                break;
            }
        }
        // No sign at all spells it: a code no button has, so the test fails.
        needs.insert(found < 0 ? 99 : found);
    }
    return needs;
}

template <std::set<int> (*Needs)(frmTonquill&)>
std::set<Tool> Accidentals(frmTonquill& frm) {
    return AccidentalTools(Needs(frm));
}

using NeedsOf = std::set<Tool> (*)(frmTonquill&);

// The lessons derived here and how each one's answer key is read.
NeedsOf NeedsOfLesson(int lesson) {
    switch (lesson) {
    case 8: return EqualValueNeeds;
    case 13: case 14: case 15: return Accidentals<DegreeNoteNeeds>;
    case 38: case 42: case 45: return Accidentals<WrittenIntervalNeeds>;
    case 53: case 58: case 62: return Accidentals<TriadBarNeeds>;
    case 68: case 70: case 71: case 72: return Accidentals<CadenceNeeds>;
    case 77: return Accidentals<BareSeventhNeeds>;
    default: return ScaleNeeds;
    }
}
const int kDerivedLessons[] = {8,  13, 14, 15, 18, 19, 21, 22, 24, 25, 26, 27, 28, 31, 32,
                               33, 38, 42, 45, 53, 58, 62, 68, 70, 71, 72, 77};

// Exercises laid out per lesson: each exercise counter several times, and
// enough draws to reach the sharp minor keys asserted below.
constexpr std::uint32_t kSeeds = 48;

// Each lesson is a test of its own, so that the shards share them.
class LessonTools : public LessonTest, public testing::WithParamInterface<int> {};

}  // namespace

TEST_P(LessonTools, EveryToolARightAnswerNeedsIsOnAShownPalette) {
    const int lesson = GetParam();
    const NeedsOf needsOf = NeedsOfLesson(lesson);
    Open(lesson, Mode::Practice);
    std::set<Tool> needs;
    std::set<std::string> missing;
    // Every exercise of the lesson (counters 2 up to its finish), many times
    // over.
    const int exercises = std::max(1, CurrentLesson().rules.finalCounter - 2);
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        frm.nExerciseCounter = 2 + static_cast<int>(seed) % exercises;
        Randomize(seed);
        CurrentLesson().generate(frm);
        // Checked at every exercise: lesson 8 lays out its palettes for each
        // exercise itself.
        for (const Tool& tool : needsOf(frm)) {
            needs.insert(tool);
            if (!StudentCanChoose(tool.first, tool.second))
                missing.insert(QStringLiteral("%1 %2 (exercise %3)")
                                   .arg(QString::fromLatin1(InfoOf(tool.first).name), tool.second)
                                   .arg(frm.nExerciseCounter)
                                   .toStdString());
        }
    }
    EXPECT_TRUE(missing.empty()) << "needed but not offered: " << testing::PrintToString(missing);
    // These draw minor keys of five to seven sharps: their answers raise a
    // leading note to a double sharp.
    if (std::set<int>{14, 15, 70, 71, 72, 77}.count(lesson)) {
        EXPECT_TRUE(needs.count({PaletteId::Accidentals, AccidentalKey(accDoubleSharp)}));
    }
}

INSTANTIATE_TEST_SUITE_P(Derived, LessonTools, testing::ValuesIn(kDerivedLessons),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

namespace {

// Three leger lines each way: the bottom line is step 0, the top line 8.
constexpr int kLowestStep = -6;
constexpr int kHighestStep = 14;

// Whether the lesson's View menu offers the Notes palette: where it does
// not (a scale to complete from given notes), no answer writes a note.
bool OffersNoteValues(const LessonRow& row) {
    for (char c : row.palettes.viewEntries)
        if (const PaletteInfo* p = PaletteOfLetter(QChar(c)); p && p->id == PaletteId::Notes) return true;
    return false;
}

// The lessons whose staff presses place the notes the student writes by
// places or beats: the ones that preview the note a press adds. Read from
// the program's rows, filled here: the test cases are listed before any test
// fills the table.
std::vector<int> PlacingLessons() {
    LessonDispatch rows;
    RegisterLessons(rows);
    std::vector<int> lessons;
    for (int l = 1; l <= kLessonCount; ++l) {
        if (!OffersNoteValues(rows[l])) continue;
        for (const StaffPressRow& row : rows[l].canvas.staffPresses)
            if (row.call == StaffCall::Router && (row.mask & kMaskNotes) && (row.evenSpacing || row.chordFillsBar)) {
                lessons.push_back(l);
                break;
            }
    }
    return lessons;
}

// Where `staff`'s lines start and end as drawn (clipped at its box), in
// twips of the lesson frame.
double LinesStart(const Staff& staff) { return staff.Left + 15.0 * staff.LineLeft; }
double LinesEnd(const Staff& staff) {
    return staff.Left + std::min<double>(staff.Width, 15.0 * (staff.LineLeft + staff.LineWidth));
}

// The step of `staff` on which note `n`'s head stands (a space note with
// leger lines stands 15 twips nearer the staff: the nearest step still).
int StepOf(const Note& n, const Staff& staff) {
    const double centre = n.Top + 15.0 * n.NoteTop + 720;
    return 8 - static_cast<int>(std::lround((centre - (staff.Top + 15.0 * staff.LineTop)) / (7.5 * staff.LineSpace)));
}

// A widget a press reaches the staff through: a staff (the staff itself, or
// one whose box overlaps it and passes the press on), or a symbol written on
// it, whose press goes to the staff under the pointer.
bool PassesToStaff(const QWidget* w) {
    return ExactlyA<Staff>(w) || ExactlyA<Note>(w) || dynamic_cast<const tq::Clef*>(w) ||
           dynamic_cast<const Accidental*>(w) || dynamic_cast<const BarLine*>(w);
}

// The staves of the exercise a press writes notes on, shown.
std::vector<int> PressedStaves(frmTonquill& frm) {
    std::vector<int> staves;
    for (int s = 1; s <= frm.StaffLines.UBound(); ++s)
        if (frm.StaffLines.IsLoaded(s) && frm.StaffLines(s).Visible && StaffPressRowFor(frm, s)) staves.push_back(s);
    return staves;
}

// Whether a note of staff `staff` already stands on `step` with its head
// over x: a chord there takes no second head on that step.
bool HeldAt(frmTonquill& frm, int staff, double x, int step) {
    const Staff& lines = frm.StaffLines(staff);
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        const Note& n = frm.NoteSymbol(i);
        const QRectF head = n.HeadRect();
        // A head displaced beside its column (a second) stands a head's
        // width aside: the column's step is held there too.
        if (n.Visible && n.Tag.v() == QString::number(staff) && head.left() - head.width() <= x &&
            x <= head.right() + head.width() && StepOf(n, lines) == step)
            return true;
    }
    return false;
}

// Whether another shown staff that takes presses, beside staff `staff` at
// x, has its middle line nearer to height y: a note there is that staff's.
bool NearerAnotherStaff(frmTonquill& frm, int staff, double x, double y) {
    const auto distance = [y](const Staff& s) { return std::abs(y - StepY(s, 4)); };
    for (int s : PressedStaves(frm)) {
        const Staff& other = frm.StaffLines(s);
        if (s != staff && x >= other.Left && x < other.Left + other.Width &&
            distance(other) < distance(frm.StaffLines(staff)))
            return true;
    }
    return false;
}

// Whether the box (Top, Height) of another shown staff that takes presses
// holds the point: between the two staves of a grand staff the boxes share
// the space, and a point off a head's centre there may go to either. (Past
// the boxes, where only the staves' reaches meet, the nearer staff takes
// it.)
bool InAnotherStaffsBox(frmTonquill& frm, int staff, double x, double y) {
    for (int s : PressedStaves(frm)) {
        const Staff& other = frm.StaffLines(s);
        if (s != staff && x >= other.Left && x < other.Left + other.Width && y >= other.Top &&
            y < other.Top + other.Height)
            return true;
    }
    return false;
}

class StaffReach : public LessonTest, public testing::WithParamInterface<int> {};

}  // namespace

TEST(StaffReachLessons, TheRowsNameTheScaleAndCadenceLessons) {
    // The derivation finds the lessons it is meant for (a row rename that
    // empties it would pass every reach test without trying one).
    const std::vector<int> lessons = PlacingLessons();
    for (int l : {17, 20, 29, 33, 36, 68, 72}) EXPECT_NE(std::find(lessons.begin(), lessons.end(), l), lessons.end()) << l;
}

TEST_P(StaffReach, EveryStepFromThreeLegerLinesBelowToThreeAboveCanBePressed) {
    const int lesson = GetParam();
    Open(lesson, Mode::Practice);
    const std::vector<int> staves = PressedStaves(frm);
    ASSERT_FALSE(staves.empty());
    // The same exercise afresh, so that no limit of notes or beats stops a
    // press and every press meets the places (and given chords) found.
    const auto sameExerciseAfresh = [this] {
        Randomize(20261214u);
        CurrentLesson().generate(frm);
    };
    std::vector<std::string> faults;
    for (int s : staves) {
        // Pressed where the staff's next note goes, with a value the staff
        // takes there: the first value, and the first point of its middle
        // line from the start of its lines, over which the preview shows a
        // note (the next place or beat, or the column of a given chord the
        // note joins) give the place. (A whole note fits no bar of 3/4.)
        sameExerciseAfresh();
        const Staff& first = frm.StaffLines(s);
        bool previewed = false;
        for (const char* key : kValueKeys) {
            if (previewed || !StudentCanChoose(PaletteId::Notes, key)) continue;
            ClickPaletteButton(PaletteId::Notes, key);
            for (double x = LinesStart(first); !previewed && x < LinesEnd(first); x += 15) {
                HoverAt(x, StepY(first, 4));
                previewed = frm.NotePreview && frm.NotePreview->Visible;
            }
        }
        ASSERT_TRUE(previewed) << "staff " << s << ": no preview along its middle line";
        const double x = frm.NotePreview->HeadRect().center().x();
        // Each step is pressed on its head's centre and two fifths of a step
        // further from the middle line, where the pointer is still nearest
        // that step: the head of a note on the third leger line is pressed
        // whole (off the centre, only where no other staff shares the
        // space).
        for (int step = kLowestStep; step <= kHighestStep; ++step)
            for (const double nudge : {0.0, 0.4}) {
                sameExerciseAfresh();
                const Staff& staff = frm.StaffLines(s);
                const double y = StepY(staff, step) + (step < 4 ? 1 : -1) * nudge * 7.5 * staff.LineSpace;
                if (NearerAnotherStaff(frm, s, x, y) || HeldAt(frm, s, x, step) ||
                    (nudge > 0 && InAnotherStaffsBox(frm, s, x, y)))
                    continue;
                const std::string at = "staff " + std::to_string(s) + " step " + std::to_string(step) +
                                       (nudge > 0 ? " off centre: " : ": ");
                const QWidget* under = HoverAt(x, y);
                if (!PassesToStaff(under)) {
                    faults.push_back(at + "under the pointer " + under->metaObject()->className() + " " +
                                     under->objectName().toStdString());
                    continue;
                }
                const bool shown = frm.NotePreview && frm.NotePreview->Visible && StepOf(*frm.NotePreview, staff) == step;
                const std::vector<int> before = InUseIndexes(frm.NoteSymbol, kNoteColumn);
                ClickAt(x, y);
                if (!shown) {
                    faults.push_back(at + "no preview on the step, under the pointer " +
                                     under->objectName().toStdString() + "; the press wrote " +
                                     std::to_string(InUseIndexes(frm.NoteSymbol, kNoteColumn).size() - before.size()) +
                                     " note(s)");
                    continue;
                }
                int added = 0;
                for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn))
                    if (std::find(before.begin(), before.end(), i) == before.end()) added = i;
                if (added == 0)
                    faults.push_back(at + "the press added no note");
                else if (StepOf(frm.NoteSymbol(added), staff) != step)
                    faults.push_back(at + "the note went to step " +
                                     std::to_string(StepOf(frm.NoteSymbol(added), staff)));
            }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(Derived, StaffReach, testing::ValuesIn(PlacingLessons()),
                         [](const testing::TestParamInfo<int>& info) { return "Lesson" + std::to_string(info.param); });

}  // namespace lesson_tools_test
}  // namespace tqtest
