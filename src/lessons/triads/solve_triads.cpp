#include "layout/standard_staff.h"
#include "lessons/triads/solve_triads.h"

#include <array>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/exercise_clearing.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/show_control.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"

namespace tq {

namespace {

constexpr int kChords = 7;
constexpr double kLineStart = 800;  // the answer lines of a chord, from the line template's X1
constexpr double kLineEnd = 1700;
constexpr double kRowStep = 400;  // "Root:", "Kind:", "Position:" rows
constexpr double kBassSignatureDrop = 150;
constexpr int kRootNoteLeft = 600;
constexpr int kNoteSpacing = 500;

// The two notes added to the root's column in each position, in staff
// steps from the root: a third and a fifth above, a sixth and a fourth
// below, or a third above and a fourth below. They are pressed inside the
// root note at the height the root's own step press would have for their
// step, so they land on it whatever the snapping margins.
struct ChordTones {
    int first, second;
};
constexpr std::array<ChordTones, 3> kChordTones = {{
    {2, 4},    // root position: root, third, fifth upward
    {-5, -3},  // first inversion: third, fifth, root
    {2, -3},   // second inversion: fifth, root, third
}};

// The notes in use on staff t, lowest index first.
std::vector<int> ChordNotesOf(const ControlArray<Note>& NoteSymbol, int t) {
    std::vector<int> notes;
    for (int i : InUseIndexes(NoteSymbol, kNoteColumn))
        if (NoteSymbol.IsLoaded(i) && NoteSymbol(i).Tag.v() == QString::number(t)) notes.push_back(i);
    return notes;
}

}  // namespace

int WriteClosedTriad(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines, int t,
                     int step, int position, int noteLeft) {
    const int root =
        AddNoteSymbol(frm, t, StepTop(NoteSymbol(0), step), StaffLines, NoteSymbol, 1, noteLeft, kNoteSpacing);
    if (root == 0) return 0;
    SnapPlacedNote(frm, root, NoteSymbol, StaffLines(t));
    PressButton(frm, PaletteId::Notes, kWholeNoteTool);
    const ChordTones& tones = kChordTones[static_cast<size_t>(position)];
    const double rootDepth = NoteSymbol(root).Top - StaffLines(t).Top;
    // These presses only add notes: whatever tool the student left pressed
    // must not reach the given chord.
    for (int steps : {tones.first, tones.second})
        PlaceChordNote(frm, root, NoteSymbol, 10, StepTop(NoteSymbol(0), step + steps) - rootDepth, StaffLines,
                       kChordLimit, {.nStaffIndex = t, .fApplyTool = false, .fNearestStep = false});
    ReleaseButton(frm, PaletteId::Notes, kWholeNoteTool);
    return root;
}

void PlaceSolveAnswerLine(Line& line, double x0, int m, double y) {
    const double left = x0 + kChordBarWidth * (m - 1);
    line.SetEnds(left + kLineStart, y, left + kLineEnd, y);
    ShowInFront(line);
}

void SetupSolveTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                      ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                      ControlArray<Label>& lblAs, ControlArray<Accidental>& KeySign, ControlArray<Staff>& StaffLines,
                      ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase, ControlArray<Line>& lnLeger,
                      ControlArray<Line>& lnThird, ControlArray<Label>& lblPunc) {
    BeginExercise(frm);
    for (int n = 3; n <= 9; ++n) ReleaseButton(frm, PaletteId::Accidentals, n);
    const int counter = frm.nExerciseCounter;
    const bool treble = counter % 2 == 0;
    const bool signatures = counter > 3;
    ClefSymbol(0).Top = ClefTopOnStaff(treble);
    ClefSymbol(0).Clef = treble ? clefTreble : clefBass;
    const int clefOffset = treble ? 0 : -2;
    ClearExercise({{kKeyNameColumn, &ChordSymbol}, {kNoteColumn}, {kTriadKindTileColumn, &lblAs},
                   {kTriadPositionTileColumn, &lblMusic}, {kMetreColumn}},
                  {&NoteSymbol, &ClefSymbol, &StaffLines, &Bar, &LineBase, &KeySign, &lnLeger, &lnThird, &lblPunc});

    const Staff& staffModel = StaffLines(0);
    for (int k = 1; k <= kChords + 1; ++k) {
        Staff& staff = StaffLines.Load(k);
        staff.Top = staffModel.Top;
        staff.Left = k == 1 ? staffModel.Left.v() : staffModel.Left + kChordBarWidth * (k - 1) - kClefBarShortening;
        if (k == 1) staff.Width = kChordClefStaffWidth;
        ShowInFront(staff);
    }
    ShowInFront(ClefSymbol.Load(1));
    const char* rows[] = {"Root:", "Kind:", "Position:"};
    for (int r = 1; r <= 3; ++r) {
        Label& row = lblPunc.Load(r);
        row.Caption = rows[r - 1];
        row.Top = lblPunc(0).Top + kRowStep * (r - 1);
        ShowInFront(row);
    }

    DistinctKeys keys(15, 7);
    const double x0 = lnLeger(0).X1;
    for (int m = 1; m <= kChords; ++m) {
        const int t = m + 1;
        BarLine& bar = Bar.Load(m);
        bar.Top = Bar(0).Top;
        bar.Left = Bar(0).Left + kChordBarWidth * (m - 1) + kChordBarLineInset;
        AddSegmentAt(bar, StaffLines(t), RowRounding::HalfEven);
        ShowInFront(bar);

        const int key = keys.Draw();
        const int modeOffset = Int(2 * Rnd()) == 1 ? 0 : -2;  // minor: the relative minor, two letters lower
        PlaceSolveAnswerLine(lnLeger.Load(m), x0, m, lnLeger(0).Y1);
        PlaceSolveAnswerLine(LineBase.Load(m), x0, m, LineBase(0).Y1 + kRowStep);
        PlaceSolveAnswerLine(lnThird.Load(m), x0, m, lnThird(0).Y1 + 2 * kRowStep);
        if (signatures) {
            Accidental& signature = KeySign.Load(m);
            signature.Left = KeySign(0).Left + kChordBarWidth * (m - 1) + kChordBarLineInset;
            signature.Top = KeySign(0).Top + (treble ? 0 : kBassSignatureDrop);
            signature.KeyNewMajor = key;
            ShowInFront(signature);
        }

        int step = TonicLetterOfMajor(key) - 8 + clefOffset + modeOffset;
        if (step < -4) step += 7;
        const int position = Int(Rnd() * 3);

        const int root = WriteClosedTriad(frm, NoteSymbol, StaffLines, t, step, position, kRootNoteLeft);
        if (root == 0) continue;

        if (!signatures) {
            for (int i : ChordNotesOf(NoteSymbol, t)) {
                const int letter = LetterIndexAtStep(frm, i, NoteSymbol, ClefSymbol(1), StaffLines(t));
                NoteSymbol(i).AccidentalName = EffectiveAccidental(NoteSymbol(i), letter, key);
            }
        }
        PlaceChordNote(frm, root, NoteSymbol, 0, 0, StaffLines, kChordLimit,
                       {.nStaffIndex = t, .fApplyTool = false});
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
