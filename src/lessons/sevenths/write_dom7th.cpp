#include "layout/standard_staff.h"
#include "lessons/sevenths/write_dom7th.h"

#include <array>

#include "canvas/exercise_clearing.h"
#include "common/colors.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "canvas/symbols_in_use.h"

namespace tq {

namespace {

constexpr int kInversionBars = 4;
constexpr int kSegments = kInversionBars + 1;  // the clef's short segment, then a segment a bar

// The clef drawn for an exercise, set on the template before ClefSymbol(1)
// is loaded from it. A C clef 420 twips above the staff's top line is the
// alto clef, 570 above it the tenor clef.
struct SeventhClefPlace {
    int kind;
    double top;
};
constexpr std::array<SeventhClefPlace, 4> kSeventhClefs = {{
    {clefBass, kBassClefTop},
    {clefC, 495},  // alto
    {clefC, 345},  // tenor
    {clefTreble, kTrebleClefTop},
}};

// The segments: the first carries the clef alone; the second is wider and
// reaches back under the key signature; the others follow it.
constexpr double kClefSegmentWidth = 600;
constexpr double kSignatureRoom = 400;
constexpr int kSignatureLineWidth = 5;  // pixels
constexpr double kSignatureSegmentBack = 1300;
constexpr double kSegmentBack = 900;
constexpr double kFinalBarBack = 90;

// Lesson 73's key, shown under the clef.
constexpr double kDom7thKeyLeft = 500;
constexpr double kKeyTop = 2070;

// Lesson 76: the letter of the lowest note, by the draw -2..4; the bars'
// labels; the answer lines and the row labels under the bars.
constexpr std::array<const char*, 7> kLowestLetters = {"F ", "C ", "G ", "D ", "A ", "E ", "B "};
constexpr int kLowestLetterDrawn = -2;  // the draw of kLowestLetters[0]
constexpr std::array<const char*, kInversionBars> kDom7thInversionCaptions = {"root position", "1st inversion", "2nd inversion",
                                                              "3rd inversion"};
constexpr double kDom7thLabelInset = 1100;
constexpr double kFirstLineDrop = 700;
constexpr double kSecondLineDrop = 1200;
constexpr double kKeyLineStart = -800;
constexpr double kKeyLineEnd = 100;
constexpr double kNoteWidth = 1500;
constexpr int kWrittenNoteLeft = 65;
constexpr double kSecondKeyWidth = 1200;

QString LowestNoteInstruction(const char* letter, bool twoKeys, bool major) {
    const char* ending = twoKeys ? "as the lowest note. Name two keys for each."
                         : major ? "as the lowest note. Name the major key for each."
                                 : "as the lowest note. Name the minor key for each.";
    return QStringLiteral("Write inversions of Dominant sevenths using ") + QString::fromLatin1(letter) +
           QString::fromLatin1(ending);
}

void LayOutSegments(ControlArray<Staff>& StaffLines) {
    const Staff& model = StaffLines(0);
    for (int i = 1; i <= kSegments; ++i) {
        Staff& staff = StaffLines.Load(i);
        staff.Top = model.Top;
        staff.Left = model.Left + (i - 1) * kChordBarWidth;
        if (i == 1) {
            staff.Width = kClefSegmentWidth;
        } else if (i == 2) {
            staff.Width = staff.Width + kSignatureRoom;
            staff.LineWidth = staff.LineWidth + kSignatureLineWidth;
            staff.Left = staff.Left - kSignatureSegmentBack;
        } else {
            staff.Left = staff.Left - kSegmentBack;
        }
        // The final double bar line stands back from the end of its
        // segment, its thick line at the lines' end: the last segment runs
        // on as far, so that its chord has the room before the bar line the
        // others have (a second's displaced head reaches far right).
        if (i == kSegments) {
            staff.Width = staff.Width + kFinalBarBack;
            staff.LineWidth = staff.LineWidth + static_cast<int>(kFinalBarBack / kTwipsPerPixel);
        }
        ShowInFront(staff);
    }
}

// Bar i closes segment i + 1; the last is the final bar line.
void LayOutBar(ControlArray<BarLine>& Bar, const ControlArray<Staff>& StaffLines, int i) {
    const Staff& segment = StaffLines(i + 1);
    BarLine& bar = Bar.Load(i);
    bar.Top = Bar(0).Top;
    bar.Left = segment.Left + segment.Width;
    if (i == kInversionBars) {
        bar.BarLineType = 1;
        bar.Left = bar.Left - kFinalBarBack;
    }
    AddSegmentAt(bar, segment, RowRounding::Down);
    ShowInFront(bar);
}

// Lesson 76: bar i's position label and its answer line(s).
void LayOutAnswerLines(int i, bool twoKeys, ControlArray<Label>& lblAs, ControlArray<Line>& LineBase,
                       ControlArray<Line>& lnLeger) {
    const double across = kChordBarWidth * (i - 1);
    Label& label = lblAs.Load(i);
    label.Top = lblAs(0).Top;
    label.Left = lblAs(0).Left + across + kDom7thLabelInset;
    label.Caption = QString::fromLatin1(kDom7thInversionCaptions[static_cast<size_t>(i - 1)]);
    ShowInFront(label);

    const double x1 = LineBase(0).X1 + across + kKeyLineStart;
    const double x2 = LineBase(0).X1 + across + kKeyLineEnd;
    Line& first = LineBase.Load(i);
    first.SetEnds(x1, LineBase(0).Y1 + kFirstLineDrop, x2, LineBase(0).Y1 + kFirstLineDrop);
    ShowInFront(first);
    if (twoKeys) {
        // Under the first line, level with its row label "2."; measured from
        // the first line's template, which this lesson's layout sets, and
        // not from the second line's, which keeps whatever the lesson before
        // left on it.
        Line& second = lnLeger.Load(i);
        second.SetEnds(x1, LineBase(0).Y1 + kSecondLineDrop, x2, LineBase(0).Y1 + kSecondLineDrop);
        ShowInFront(second);
    }
}

// Lesson 76: the row labels, "key:" or, with two keys, a blue "key:  1."
// (the row the palette fills first) over "          2.".
void LayOutRowLabels(bool twoKeys, ControlArray<Label>& lblAs) {
    Label& first = lblAs.Load(5);
    first.Top = lblAs(0).Top + kFirstLineDrop;
    first.Left = lblAs(0).Left;
    if (twoKeys) {
        first.Caption = QStringLiteral("key:  1.");
        first.ForeColor = ActiveColor;
        Label& second = lblAs.Load(6);
        second.Top = lblAs(0).Top + kSecondLineDrop;
        second.Left = lblAs(0).Left;
        second.Caption = QStringLiteral("          2.");
        ShowInFront(second);
    } else {
        first.Caption = QStringLiteral("key:");
    }
    ShowInFront(first);
}

}  // namespace

void SetupWriteDom7thInversions(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                                ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                                ControlArray<Staff>& StaffLines, ControlArray<Accidental>& KeySign,
                                ControlArray<Label>& lblAs, ControlArray<MusicKey>& ChordRoman,
                                ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger) {
    const bool lowestNote = g.nLesson == 76;
    BeginExercise(frm);
    // The second key names of lesson 76 are key names, tested for their
    // mark.
    MusicKey& secondKey = ChordRoman(0);
    secondKey.DisplayStyle = 0;
    secondKey.ForcedKey = true;
    secondKey.Width = kSecondKeyWidth;
    if (lowestNote) {
        NoteSymbol(0).Width = kNoteWidth;
        NoteSymbol(0).NoteLeft = kWrittenNoteLeft;
    }
    const SeventhClefPlace& clef = kSeventhClefs[static_cast<size_t>(Int(Rnd() * kSeventhClefs.size()))];
    ClefSymbol(0).Top = clef.top;
    ClefSymbol(0).Clef = clef.kind;

    bool major = Int(Rnd() * 2) != 0;
    bool twoKeys = Int(Rnd() * 2) == 0;
    if (lowestNote) {
        const int d = Int(Rnd() * 7 - 2);
        // The dominant sevenths on F and C are of major keys only (B flat
        // and F); their minor keys lie outside the signatures.
        if (d < 0) {
            twoKeys = false;
            major = true;
        }
        WriteInstruction(frm, LowestNoteInstruction(kLowestLetters[static_cast<size_t>(d - kLowestLetterDrawn)],
                                                    twoKeys, major));
    }
    ClearExercise({{kKeySignColumn, &KeySign}, {kNoteColumn, &NoteSymbol}, {kClefColumn}, {kRomanColumn, &ChordRoman},
                   {kMetreColumn}},
                  {&Bar, &ClefSymbol, &ChordSymbol, &StaffLines, &lblAs, &LineBase, &lnLeger});

    LayOutSegments(StaffLines);
    ShowInFront(ClefSymbol.Load(1));
    for (int i = 1; i <= kInversionBars; ++i) {
        LayOutBar(Bar, StaffLines, i);
        if (lowestNote) LayOutAnswerLines(i, twoKeys, lblAs, LineBase, lnLeger);
    }
    if (lowestNote) {
        LayOutRowLabels(twoKeys, lblAs);
    } else {
        // The key, described whole as the chord on its dominant, so that
        // nothing another lesson left on the template reaches it.
        MusicKey& key = ChordSymbol.Load(1);
        DescribeChord(key, Int(Rnd() * 15 - 7), !major, kDominant, kRootPosition, 0);
        key.Left = kDom7thKeyLeft;
        key.Top = kKeyTop;
        ShowInFront(key);
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
