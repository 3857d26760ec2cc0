/*
 * Lays out two rows of seven staves with clefs and bar lines, then draws two random triads and
 * states each in words. Staves are loaded before the bar lines because each bar line takes a
 * segment from an upper staff and the one under it. In the item loop, one set of draws feeds the
 * caption, the accidental after it and a hidden ChordSymbol. CalculateWriteOpenArrangements later
 * reads the captions and hidden chords back, so together they hold the answer.
 */
#include "layout/standard_staff.h"
#include "lessons/triads/open_arrangements.h"

#include <array>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/follow_on.h"
#include "lessons/triads/triad_items.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/pitch.h"

namespace tq {

namespace {

constexpr int kArrangementItems = 2;
// One clef staff plus three bars for each of the two items: 1 + 2 * 3.
constexpr int kRowStaves = 7;
constexpr double kStaffHeight = 1575;
constexpr double kLowerRowDrop = 1320;
constexpr double kGroupEndWidth = 150;
constexpr double kItemTextDrop = 1500;
constexpr double kGroupLabelRise = 1500;
constexpr double kGroupLabelStep = 5700;
constexpr double kGroupLabelInset = 600;

// The position words.
constexpr std::array<const char*, 3> kPositionTexts = {
    "The root position of the ",
    "The first inversion of the ",
    "The second inversion of the ",
};

// The sign of the item's letter in its key: the tonic of a major key from
// G flat down and of a minor key from E flat down is flat, of F sharp (C
// sharp) major and F sharp minor on sharp.
int LetterSign(int key, bool major) {
    // The two offsets let major and minor share the same bounds. In major, keys from 6 up give 1
    // and keys from -2 down give 2; in minor the turning points are 3 and -5. Key -3 gives d = 6
    // and so 2 in major, but d = 9 and so 0 in minor.
    const int d = key + (major ? 9 : 12);
    return d >= 15 ? 1 : d <= 7 ? 2 : 0;
}

}  // namespace

void SetupWriteOpenArrangements(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                                ControlArray<tq::Clef>& ClefSymbol, ControlArray<Label>& lblAs,
                                ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                                ControlArray<Accidental>& AccidentalSymbol, ControlArray<MusicKey>& ChordSymbol) {
    StaffLines(0).Height = kStaffHeight;
    BeginExercise(frm);
    ClearExercise({{kKeySignColumn, &KeySign}, {kNoteColumn, &NoteSymbol}},
                  {&lblAs, &ClefSymbol, &StaffLines, &Bar, &AccidentalSymbol, &ChordSymbol});

    const Staff& staffModel = StaffLines(0);
    for (int u = 1; u <= 2 * kRowStaves; ++u) {
        Staff& staff = StaffLines.Load(u);
        const int column = (u - 1) % kRowStaves;
        staff.Top = staffModel.Top + (u > kRowStaves ? kLowerRowDrop : 0);
        // Column 0 holds the clef and gets its own width below, so every later column moves left
        // by the same shortening.
        staff.Left = staffModel.Left + kChordBarWidth * column - (column > 0 ? kClefBarShortening : 0);
        if (column == 0) staff.Width = kChordClefStaffWidth;
        ShowInFront(staff);
    }
    tq::Clef& upper = ClefSymbol.Load(1);
    upper.Clef = clefTreble;
    upper.Top = kTrebleClefTop;
    ShowInFront(upper);
    tq::Clef& lower = ClefSymbol.Load(2);
    lower.Clef = clefBass;
    lower.Top = kLowerBassClefTop;
    ShowInFront(lower);

    for (int b = 1; b <= 2 * 3; ++b) {
        BarLine& bar = Bar.Load(b);
        bar.Top = Bar(0).Top;
        bar.Left = Bar(0).Left + kChordBarWidth * (b - 1) + kChordBarLineInset;
        bar.BreakBar = false;
        if (b % 3 == 0) {
            bar.BarLineType = 1;
            bar.Width = kGroupEndWidth;
        }
        // Bar line b closes the bar on staff b + 1 and on the staff under it: b = 3 joins staves 4
        // and 11, the end of item 1.
        for (int u : {b + 1, b + 1 + kRowStaves})
            AddSegmentAt(bar, StaffLines(u), RowRounding::HalfEven);
        ShowInFront(bar);
    }

    DistinctKeys keys(15, 7);
    for (int g = 1; g <= kArrangementItems; ++g) {
        const int firstTry = Int(Rnd() * 15 - 7);
        const int position = Int(Rnd() * 3);
        const int key = keys.Draw(firstTry);
        const bool major = Int(2 * Rnd()) == 1;
        const bool plain = Int(2 * Rnd()) == 1;
        // When the triad is not plain, the mode also picks the alteration: major becomes
        // augmented, minor diminished.
        const QString kind = plain ? (major ? "major " : "minor ") : (major ? "augmented " : "diminished ");
        // Letters count from C = 1, and each key step moves four letters on. The 28 keeps the
        // operand of % from going negative at key -7. Key -3 gives 16 % 7 + 1 = 3, E; its relative
        // minor is (3 + 4) % 7 + 1 = 1, C.
        const int majorLetter = (4 * key + 28) % 7 + 1;
        const int letter = major ? majorLetter : (majorLetter + 4) % 7 + 1;
        const char* text = kPositionTexts[static_cast<size_t>(position)];

        Label& item = lblAs.Load(g);
        item.Top = lblAs(0).Top + kItemLineStep * (g - 1) + kItemTextDrop;
        item.Left = lblAs(0).Left;
        // The checker searches this caption for "root", "first", "augmented" and "diminished", so
        // rewording it changes the grading.
        item.Caption = ItemLetter(g) + " " + QString::fromLatin1(text) + kind + "triad of " + LetterName(letter);
        Label& group = lblAs.Load(g + kArrangementItems);
        group.Top = lblAs(0).Top - kGroupLabelRise;
        group.Left = lblAs(0).Left + kGroupLabelStep * (g - 1) + kGroupLabelInset;
        group.Caption = ItemLetter(g);
        ShowInFront(item);
        ShowInFront(group);

        // The letter's sign follows the text, wherever our font ends it, on
        // its line.
        Accidental& sign = AccidentalSymbol.Load(g);
        sign.AccidentalSign = LetterSign(key, major);
        KeyNameSentence(item).Then(sign);
        ShowInFront(sign);

        MusicKey& expected = ChordSymbol.Load(g);
        // The chord is stored without its alteration, even for an augmented or diminished item;
        // the checker adds that from the caption.
        DescribeChord(expected, key, !major, 1, 21, 0);
        expected.Visible = false;
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
