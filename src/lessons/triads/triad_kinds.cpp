#include "layout/standard_staff.h"
#include "lessons/triads/triad_kinds.h"

#include <array>

#include "canvas/adding_symbols.h"
#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "layout/chords_layout.h"
#include "layout/template_writes.h"
#include "lessons/chord_bars.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/expected_chord.h"
#include "lessons/triads/chord_checks.h"
#include "lessons/triads/triad_items.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"

namespace tq {

namespace {

constexpr int kRows = 4;
constexpr int kKindColumnCount = 4;
constexpr int kStavesPerRow = kKindColumnCount + 1;
// Each row keeps to itself its staff and three leger lines either way with
// the space past the last (1800 twips, the staff's press reach) and a step
// more, so that heads on the outermost places of two rows keep white
// between them; every row stays on the 75-twip step grid.
constexpr double kKindRowStep = 1875;
constexpr double kWideClefStaffWidth = 900;
// The column headings stand this far above the label template: at the
// frame's top, two white pixels over a note in the space above the first
// row's third leger line.
constexpr double kHeadingRise = 2055;
constexpr double kHeadingInset = 1500;
constexpr double kBarWeight = 6.25;
// The given note: at most one per bar, 150 twips into it.
constexpr int kNoteLimit = 1;
constexpr int kNoteLeft = 150;
constexpr int kKindNoteSpacing = 500;
// The rows' keys: first drawn among -4..7, redrawn among all fifteen.
constexpr int kFirstDrawSpan = 12;
constexpr int kFirstDrawWidest = 4;
constexpr int kWidestKindKey = 7;
constexpr int kFifthAboveRoot = 4;  // steps

// The first row's staff: its Top and its height (its box reaches below its
// third leger line).
constexpr double kKindFirstRowTop = 465;
constexpr double kKindStaffHeight = 1995;

// The lesson's own template layout.
const Group& Templates() {
    static const Group kTemplates = {
        {Tpl::StaffLines,
         {{Mb::Top, kKindFirstRowTop}, {Mb::Width, 1800}, {Mb::Height, kKindStaffHeight}, {Mb::Left, 120}, {Mb::LineTop, 30}}},
        ChordNote(1100),
        LabelAt(Tpl::lblAs, 200, 2070),
        LabelAt(Tpl::lblLetter, 1020, 400),
        {Tpl::Bar, {{Mb::Top, 930}, {Mb::Left, 2435}, {Mb::Height, 8500}}},
        {Tpl::ClefSymbol, {{Mb::Top, kTrebleClefTop}, {Mb::Left, 285}}},
        {Tpl::ChordSymbol, {{Mb::Top, 2070}, {Mb::Left, 2300}}},
        {Tpl::ChordRoman, {{Mb::Top, 2070}, {Mb::Left, 770}, {Mb::Width, 1500}, {Mb::Height, 300}}},
        {Tpl::lblMusic, {{Mb::Top, 2070}, {Mb::FontSize, 12}, {Mb::Left, 1500}, {Mb::FontBold, 1}}},
        {Tpl::LineBase, {{Mb::X1, 2300}, {Mb::X2, 3775}, {Mb::Y1, 2300}, {Mb::Y2, 2300}}},
        {Tpl::KeySign, {{Mb::Width, 135}, {Mb::Height, 495}}},
        {Tpl::lnLeger, {{Mb::X1, 1000}, {Mb::X2, 2500}, {Mb::Y1, 2300}, {Mb::Y2, 2300}}},
        {Tpl::lblPunc, {{Mb::Top, 2100}, {Mb::Left, 550}}},
        {Tpl::AccidentalSymbol, {{Mb::Left, 1500}, {Mb::Top, 1900}}},
        {Tpl::lnThird, {{Mb::Y1, 2300}, {Mb::Y2, 2300}}},
    };
    return kTemplates;
}

// The columns: heading per terminology, and the alterations of the row's
// tonic triad (bits over the root: 1 root, 4 third, 16 fifth) with the given
// note as root (above) or as fifth (below).
struct KindColumn {
    std::array<const char*, 3> headings;
    KindAlteration above, below;
};
constexpr std::array<KindColumn, kKindColumnCount> kKindColumns = {{
    {{"+", "M", "maj"}, {0, 0}, {0, 0}},
    {{"-", "m", "min"}, {0, 4}, {0, 4}},
    {{"x", "A", "aug"}, {16, 0}, {0, 5}},
    {{"\u00b0", "d", "dim"}, {0, 20}, {1, 0}},
}};

const char* kAbove =
    "Write four different kinds of triads, in root position, ABOVE each of the following notes as indicated.";
const char* kBelow =
    "Write four different kinds of triads, in root position, BELOW each of the following notes as indicated.";

int KindStaffOf(int row, int column) { return kStavesPerRow * (row - 1) + 1 + column; }

// The step of the given note, from the bottom line's step as StepTop counts
// it: the key's tonic (treble C -7 .. B -1; bass C -2, D -1, E -7 .. B -3),
// or the fifth above it.
int GivenKindStep(int key, bool treble, bool below) {
    const int tonic = TonicLetterOfMajor(key);
    int s = treble ? tonic - 8 : tonic - 10;
    if (!treble && s < -7) s += 7;
    return below ? s + kFifthAboveRoot : s;
}

}  // namespace

double TriadKindRowsDepth() { return kKindFirstRowTop + (kRows - 1) * kKindRowStep + kKindStaffHeight; }

QString TriadKindHeading(int column, int term) {
    if (column < 1 || column > kKindColumnCount || term < 1 || term > 3) return {};
    return QString::fromUtf8(kKindColumns[static_cast<size_t>(column - 1)].headings[static_cast<size_t>(term - 1)]);
}

KindAlteration ColumnAlteration(int column, bool below) {
    if (column < 1 || column > kKindColumnCount) return {0, 0};
    const KindColumn& k = kKindColumns[static_cast<size_t>(column - 1)];
    return below ? k.below : k.above;
}

void SetupWriteTriadKinds(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                          ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Label>& lblAs, ControlArray<Staff>& StaffLines,
                          ControlArray<Label>& lblMusic) {
    WriteTemplates(frm, Templates());
    NoteSymbol(0).AccidentalOffset = 0;
    ChordSymbol(0).ChordNotes = 21;
    BeginExercise(frm);
    for (int n = 3; n <= 9; ++n) ReleaseButton(frm, PaletteId::Accidentals, n);
    const int counter = frm.nExerciseCounter;
    const bool treble = counter % 2 == 0;
    ClefSymbol(0).Top = ClefTopOnStaff(treble);
    ClefSymbol(0).Clef = treble ? clefTreble : clefBass;
    const bool below = counter >= 4;
    WriteInstruction(frm, below ? kBelow : kAbove);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &NoteSymbol}},
                  {&Bar, &ClefSymbol, &ChordSymbol, &lblAs, &StaffLines, &lblMusic});

    const Staff& staffModel = StaffLines(0);
    for (int i = 1; i <= kRows * kStavesPerRow; ++i) {
        Staff& staff = StaffLines.Load(i);
        staff.Top = staffModel.Top + Int((i - 1) / kStavesPerRow) * kKindRowStep;
        staff.Left = staffModel.Left + ((i - 1) % kStavesPerRow) * kChordBarWidth;
        if ((i - 1) % kStavesPerRow == 0)
            staff.Width = kWideClefStaffWidth;
        else
            staff.Left = staff.Left - kClefBarShortening;
        ShowInFront(staff);
    }
    for (int r = 1; r <= kRows; ++r) {
        tq::Clef& clef = ClefSymbol.Load(r);
        clef.Top = ClefSymbol(0).Top + (r - 1) * kKindRowStep;
        ShowInFront(clef);
        Label& heading = lblAs.Load(r);
        heading.Top = lblAs(0).Top - kHeadingRise;
        heading.Left = lblAs(0).Left + (r - 1) * kChordBarWidth + kHeadingInset;
        heading.Caption = TriadKindHeading(r, g.nIntervalTerm);
        ShowInFront(heading);
    }
    // One bar line per column crosses all four rows.
    for (int c = 1; c <= kKindColumnCount; ++c) {
        BarLine& bar = Bar.Load(c);
        bar.Top = Bar(0).Top;
        bar.Left = Bar(0).Left + (c - 1) * kChordBarWidth + kChordBarLineInset;
        for (int r = 1; r <= kRows; ++r) {
            const Staff& staff = StaffLines(KindStaffOf(r, c));
            AddSegmentAt(bar, staff, RowRounding::HalfEven);
        }
        ShowInFront(bar);
    }

    DistinctKeys keys(2 * kWidestKindKey + 1, kWidestKindKey);
    for (int r = 1; r <= kRows; ++r) {
        const int key = keys.Draw(Int(Rnd() * kFirstDrawSpan) - kFirstDrawWidest);
        const int step = GivenKindStep(key, treble, below);
        for (int c = 1; c <= kKindColumnCount; ++c) {
            const int staff = KindStaffOf(r, c);
            const int k = AddNoteSymbol(frm, staff, StepTop(NoteSymbol(0), step), StaffLines, NoteSymbol, kNoteLimit,
                                        kNoteLeft, 0, {.nSpacing = kKindNoteSpacing});
            if (k == 0) continue;
            g.fMouseIsDown = true;
            NoteMouseMove(frm, k, 0, 0, NoteSymbol, StaffLines(staff));
            g.fMouseIsDown = false;
            Note& note = NoteSymbol(k);
            const int letter = LetterIndexAtStep(frm, k, NoteSymbol, ClefSymbol(r), StaffLines(staff));
            note.AccidentalName = EffectiveAccidental(note, letter, key);
        }
        DescribeChord(ChordSymbol.Load(r + 1), key, false, 1, 21, 0);
    }
    ChordSymbol.Load(1);
    FinishExerciseLayout(frm);
}

void CalculateWriteTriadKinds(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<MusicKey>& ChordSymbol,
                              ControlArray<Staff>& StaffLines, ControlArray<tq::Clef>& ClefSymbol) {
    BeginGrading(frm);
    const bool below = (*frm.lblLessonName)->toPlainText().contains("BELOW", Qt::CaseInsensitive);
    const int last = StaffLines.UBound();
    for (int i = 2; i <= last; ++i) {
        if ((i - 1) % kStavesPerRow == 0) continue;
        const int q = (i - 1) / kStavesPerRow;
        const int c = (i - 1) % kStavesPerRow;
        if (!StaffLines.IsLoaded(i) || !ChordSymbol.IsLoaded(q + 2) || !ClefSymbol.IsLoaded(q + 1)) continue;
        MusicKey& key = ChordSymbol(q + 2);
        const KindAlteration a = ColumnAlteration(c, below);
        key.ChordRaisedNotes = a.raised;
        key.ChordLoweredNotes = a.lowered;
        if (CheckTriad(frm, i, NoteSymbol, ClefSymbol(q + 1), StaffLines(i), key, 0)) frm.ExerciseScore += kBarWeight;
    }
    FinishGrading(frm);
}

}  // namespace tq
