// Lesson 59's generator: seven four-voice triads on a grand staff, spread
// over the two staves by the voicing tables below.
#include <algorithm>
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
#include "layout/standard_staff.h"
#include "lessons/chord_bars.h"
#include "lessons/distinct_keys.h"
#include "lessons/exercise_frame.h"
#include "lessons/show_control.h"
#include "lessons/triads/solve_triads.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"

namespace tq {

namespace {

constexpr int kOpenChords = 7;
constexpr int kStavesInRow = kOpenChords + 1;
constexpr double kOpenLowerRowDrop = 1320;  // the bass row, and the answer rows under it
constexpr double kOpenRowStep = 400;
constexpr int kOpenNoteLeft = 150;
constexpr int kOpenNoteSpacing = 500;
constexpr int kAugmentedMask = 16;   // the fifth above the major tonic raised
constexpr int kDiminishedMask = -4;  // the third above the major tonic lowered
// The step StepTop counts from lies this far below the note's staff step.
constexpr int kStepTopBase = 5;
// A note of the lower staff stands this many steps above the same note on
// the upper staff (E4 is the upper staff's bottom line and the lower
// staff's step 12).
constexpr int kLowerStaffSteps = 12;
// The steps a note's letter is read at, and an octave of them.
constexpr int kLowestReadStep = -7;
constexpr int kHighestReadStep = 16;
constexpr int kOpenChordOctave = 7;

// A chord member (0 root, 1 third, 2 fifth) in the octave `octave` octaves
// from the reference root R.
struct Tone {
    int member;
    int octave;
    constexpr int Steps() const { return 2 * member + 7 * octave; }
};
constexpr Tone R(int octave = 0) { return {0, octave}; }
constexpr Tone T(int octave = 0) { return {1, octave}; }
constexpr Tone F(int octave = 0) { return {2, octave}; }

// The change a voicing makes to the root reference s: `low` when s is at
// most `atMost`, else `high`.
struct Shift {
    int atMost = 0;
    int low = 0;
    int high = 0;
    constexpr int Of(int s) const { return s <= atMost ? low : high; }
};
constexpr Shift kNone{};
constexpr Shift Always(int d) { return {0, d, d}; }
constexpr Shift IfAtLeast(int bound, int d) { return {bound - 1, 0, d}; }
constexpr Shift IfAtMost(int bound, int d) { return {bound, d, 0}; }
constexpr Shift Split(int atMost, int low, int high) { return {atMost, low, high}; }

enum class AddedFirst { ByDistribution, Lower, Upper };

// The four tones, the lower staff's first; the first of each staff is
// written first.
struct Voicing {
    std::array<Tone, 4> tones;
    int lowerCount;
    Shift shift;
    AddedFirst addedFirst;
};
constexpr Voicing One(Tone low, Tone u1, Tone u2, Tone u3, Shift s) {
    return {{low, u1, u2, u3}, 1, s, AddedFirst::ByDistribution};
}
constexpr Voicing Three(Tone l1, Tone l2, Tone l3, Tone up, Shift s) {
    return {{l1, l2, l3, up}, 3, s, AddedFirst::ByDistribution};
}
constexpr Voicing Two(Tone l1, Tone l2, Tone u1, Tone u2, Shift s, AddedFirst first) {
    return {{l1, l2, u1, u2}, 2, s, first};
}

using VoicingRow = std::array<Voicing, 4>;  // by first draw

// D = 0: one note on the lower staff, three on the upper; by layout.
constexpr std::array<VoicingRow, 12> kOneBelow = {{
    {One(R(-2), R(), T(), F(), IfAtLeast(1, -7)), One(R(-1), R(), T(), F(), IfAtLeast(1, -7)),
     One(T(-1), R(), T(), F(), kNone), One(F(-1), R(), T(), F(), kNone)},
    {One(R(-2), R(), T(-1), F(-1), kNone), One(R(-1), R(), T(-1), F(-1), kNone),
     One(T(-2), R(), T(-1), F(-1), Always(7)), One(F(-2), R(), T(-1), F(-1), IfAtMost(-5, 7))},
    {One(R(-2), R(), T(), F(-1), kNone), One(R(-1), R(), T(), F(-1), kNone),
     One(T(-1), R(), T(), F(-1), IfAtMost(-8, 7)), One(F(-2), R(), T(), F(-1), IfAtMost(-5, 7))},
    {One(R(-2), R(), T(-1), F(), kNone), One(R(-1), R(), T(-1), F(), kNone),
     One(T(-2), R(), T(-1), F(), IfAtMost(-4, 7)), One(F(-2), R(), T(-1), F(), IfAtMost(-5, 7))},
    {One(R(-2), R(), T(-1), F(-2), IfAtMost(1, 7)), One(R(-2), R(), T(-1), F(-2), IfAtMost(1, 7)),
     One(T(-2), R(), T(-1), F(-2), Split(-7, 14, 7)), One(F(-3), R(), T(-1), F(-2), Split(-7, 14, 7))},
    {One(R(-1), R(), T(1), F(), IfAtLeast(-1, -7)), One(R(-1), R(), T(1), F(), IfAtLeast(-1, -7)),
     One(T(-1), R(), T(1), F(), kNone), One(F(-1), R(), T(1), F(), kNone)},
    {One(R(-2), T(-1), F(-2), T(), IfAtMost(-2, 7)), One(R(-2), T(-1), F(-2), T(), IfAtMost(-2, 7)),
     One(T(-2), R(-1), F(-1), F(), IfAtMost(-3, 7)), One(F(-2), R(-1), T(-1), T(), Always(7))},
    {One(R(-2), F(-1), T(-1), T(), IfAtMost(-4, 7)), One(R(-1), F(-1), T(-1), T(), IfAtMost(-4, 7)),
     One(T(-2), R(-1), F(-2), F(-1), Split(-8, 14, 7)), One(F(-2), R(-1), T(-1), R(), Always(7))},
    {One(R(-2), F(-1), T(-1), F(), IfAtMost(-4, 7)), One(R(-1), F(-1), T(-1), F(), IfAtMost(-4, 7)),
     One(T(-2), R(-1), F(-2), R(), Split(-8, 14, 7)), One(F(-2), T(-1), R(), T(), Always(7))},
    {One(R(-1), T(), T(1), F(1), Always(-7)), One(R(-1), T(), T(1), F(1), Always(-7)),
     One(T(-2), R(-1), F(-1), R(), IfAtMost(-3, 7)), One(F(-2), T(-1), R(), R(1), IfAtMost(-5, 7))},
    {One(R(-1), F(), F(1), T(2), Split(-1, -7, -14)), One(R(), F(), F(1), T(2), Split(-1, -7, -14)),
     One(T(-2), R(-1), R(), F(), IfAtMost(-3, 7)), One(F(-2), R(-1), R(), T(), IfAtMost(-3, 7))},
    {One(R(-1), F(), T(1), F(1), Always(-7)), One(R(), F(), T(1), F(1), Always(-7)),
     One(T(-2), F(-2), F(-1), R(), Split(-6, 14, 7)), One(F(-2), T(-1), T(), R(1), IfAtMost(-6, 7))},
}};

// D = 3: three notes on the lower staff, one on the upper; by layout.
constexpr std::array<VoicingRow, 12> kThreeBelow = {{
    {Three(R(-1), T(-1), F(-1), R(), IfAtLeast(-3, -7)), Three(R(-1), T(-1), F(-1), R(), IfAtLeast(-3, -7)),
     Three(R(-1), T(-1), F(-1), T(), IfAtLeast(-3, -7)), Three(R(-1), T(-1), F(-1), F(), IfAtLeast(-3, -7))},
    {Three(R(-1), T(-2), F(-2), R(), kNone), Three(R(-1), T(-2), F(-2), R(), kNone),
     Three(R(-1), T(-2), F(-2), T(-1), IfAtMost(-5, 7)), Three(R(-1), T(-2), F(-2), F(-1), IfAtMost(-5, 7))},
    {Three(R(-1), T(-1), F(-2), R(), IfAtLeast(1, -7)), Three(R(-1), T(-1), F(-2), R(), IfAtLeast(1, -7)),
     Three(R(-1), T(-1), F(-2), T(), IfAtMost(-8, 7)), Three(R(-1), T(-1), F(-2), F(-1), kNone)},
    {Three(R(-1), T(-2), F(-1), R(), IfAtLeast(1, -7)), Three(R(-1), T(-2), F(-1), R(), IfAtLeast(1, -7)),
     Three(R(-1), T(-2), F(-1), T(), IfAtMost(-8, 7)), Three(R(-1), T(-2), F(-1), F(), IfAtMost(-8, 7))},
    {Three(R(-1), T(-2), F(-3), R(), kNone), Three(R(-1), T(-2), F(-3), R(), kNone),
     Three(R(-1), T(-2), F(-3), T(-1), IfAtMost(-5, 7)), Three(R(-1), T(-2), F(-3), F(-1), IfAtMost(-5, 7))},
    {Three(R(-1), T(), F(-1), R(1), Split(1, -7, -14)), Three(R(-1), T(), F(-1), R(1), Split(1, -7, -14)),
     Three(R(-1), T(), F(-1), T(1), IfAtLeast(-5, -7)), Three(R(-1), T(), F(-1), F(), IfAtLeast(-5, -7))},
    {Three(T(-2), F(-3), T(-1), R(), IfAtLeast(1, -7)), Three(T(-2), F(-3), T(-1), R(), IfAtLeast(1, -7)),
     Three(R(-2), F(-2), F(-1), T(), kNone), Three(T(-2), F(-2), F(-1), R(), kNone)},
    {Three(F(-2), T(-2), T(-1), R(), IfAtLeast(-1, -7)), Three(F(-2), T(-2), T(-1), R(), IfAtLeast(-1, -7)),
     Three(R(-2), F(-3), F(-2), T(-1), Split(-8, 14, 7)), Three(R(-1), T(-1), R(), F(), IfAtLeast(-3, -7))},
    {Three(F(-2), T(-2), F(-1), R(), IfAtLeast(-1, -7)), Three(F(-2), T(-2), F(-1), R(), IfAtLeast(-1, -7)),
     Three(R(-1), F(-2), R(), T(), IfAtLeast(-3, -7)), Three(T(-1), R(), T(), F(), Always(-7))},
    {Three(T(-1), T(), F(), R(1), Always(-14)), Three(T(-1), T(), F(), R(1), Always(-14)),
     Three(R(-2), F(-2), R(-1), T(-1), IfAtMost(-5, 7)), Three(T(-2), R(-1), R(), F(), kNone)},
    {Three(F(-2), F(-1), T(), R(1), Split(1, -7, -14)), Three(F(-2), F(-1), T(), R(1), Split(1, -7, -14)),
     Three(R(-2), R(-1), F(-1), T(), kNone), Three(R(-1), R(), T(), F(), IfAtLeast(-5, -7))},
    {Three(F(-2), T(-1), F(-1), R(), IfAtLeast(-2, -7)), Three(F(-1), T(), F(), R(), IfAtLeast(-2, -7)),
     Three(F(-2), F(-1), R(), T(), IfAtLeast(-4, -7)), Three(T(-2), T(-1), R(), F(), IfAtLeast(-3, -7))},
}};

// D = 1 or 2: two notes on each staff, chosen by a third draw among the
// voicings of the first draw and D.
struct SplitChoices {
    std::array<Voicing, 5> voicings;
    int count;
};
constexpr AddedFirst kLowerFirst = AddedFirst::Lower;
constexpr AddedFirst kUpperFirst = AddedFirst::Upper;
// The voicing left open for first draw 1, third draw 2: the third two
// octaves down and the root on the lower staff, the fifth and the root on
// the upper, the note added first by D.
constexpr Voicing kFirstInversionOpen = Two(T(-2), R(-1), F(-1), R(), kNone, AddedFirst::ByDistribution);
constexpr std::array<std::array<SplitChoices, 2>, 4> kTwoBelow = {{
    {{// first draw 0, either D
      {{Two(R(-2), F(-2), R(), T(-1), kNone, kUpperFirst), Two(R(-2), F(-2), T(), T(-1), kNone, kUpperFirst),
        Two(R(-2), F(-2), F(-1), T(-1), kNone, kUpperFirst)},
       3},
      {{Two(R(-2), F(-2), R(), T(-1), kNone, kUpperFirst), Two(R(-2), F(-2), T(), T(-1), kNone, kUpperFirst),
        Two(R(-2), F(-2), F(-1), T(-1), kNone, kUpperFirst)},
       3}}},
    {{// first draw 1: D 1, D 2
      {{Two(R(-1), T(-1), R(), F(), IfAtLeast(-3, -7), kLowerFirst), Two(R(-1), T(-1), T(), F(), IfAtLeast(-3, -7), kLowerFirst),
        kFirstInversionOpen},
       3},
      {{Two(R(-1), F(-1), R(), T(), IfAtLeast(-3, -7), kUpperFirst), Two(R(-1), T(-1), T(), F(), IfAtLeast(-3, -7), kUpperFirst),
        kFirstInversionOpen},
       3}}},
    {{// first draw 2: D 1, D 2
      {{Two(T(-1), F(-1), T(), R(1), IfAtLeast(-3, -7), kLowerFirst), Two(T(-1), R(), T(), F(), IfAtLeast(-5, -7), kLowerFirst),
        Two(T(-1), F(-1), R(), R(1), IfAtLeast(-3, -7), kLowerFirst), Two(T(-1), F(-1), R(), F(), IfAtLeast(-3, -7), kLowerFirst),
        Two(T(-1), R(), R(1), F(1), IfAtLeast(-5, -7), kLowerFirst)},
       5},
      {{Two(T(-1), F(-1), R(), T(), kNone, kUpperFirst), Two(T(-2), R(-1), T(), F(-1), IfAtMost(-5, 7), kUpperFirst),
        Two(T(-1), R(), F(), R(1), IfAtLeast(-5, -7), kLowerFirst), Two(T(-1), R(), F(), F(1), IfAtLeast(-5, -7), kLowerFirst)},
       4}}},
    {{// first draw 3: D 1, D 2
      {{Two(F(-1), R(), T(), F(), IfAtLeast(-3, -7), kLowerFirst), Two(F(-2), T(-1), F(), R(), IfAtLeast(-1, -7), kLowerFirst),
        Two(F(-2), T(-1), R(), F(), IfAtMost(-7, 7), kLowerFirst), Two(F(-2), R(-1), R(), T(-1), IfAtMost(-5, 7), kLowerFirst),
        Two(F(-2), R(-1), T(), T(-1), IfAtMost(-5, 7), kLowerFirst)},
       5},
      {{Two(F(-1), R(), F(), T(1), IfAtLeast(-5, -7), kUpperFirst), Two(F(-2), T(-1), R(), F(-1), IfAtMost(-9, 7), kUpperFirst),
        Two(F(-2), T(-1), R(), R(1), IfAtLeast(-3, -7), kUpperFirst), Two(F(-2), T(-1), R(), T(), IfAtMost(-9, 7), kUpperFirst),
        Two(F(-2), T(-1), R(), T(), IfAtLeast(-3, -7), kUpperFirst)},
       5}}},
}};

int ClampToRange(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

const Voicing& VoicingOf(int firstDraw, int layout, int distribution, int thirdDraw) {
    const auto fd = static_cast<size_t>(ClampToRange(firstDraw, 0, 3));
    if (distribution == 1 || distribution == 2) {
        const SplitChoices& c = kTwoBelow[fd][static_cast<size_t>(distribution - 1)];
        return c.voicings[static_cast<size_t>(ClampToRange(thirdDraw, 0, c.count - 1))];
    }
    const auto& table = distribution == 3 ? kThreeBelow : kOneBelow;
    return table[static_cast<size_t>(ClampToRange(layout, 0, 11))][fd];
}

// The first note of a staff, pressed on the staff at its step and snapped.
int WriteFirstNote(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines, int staff,
                   int step) {
    return AddNoteSymbol(frm, staff, StepTop(NoteSymbol(0), step - kStepTopBase), StaffLines, NoteSymbol, 1, kOpenNoteLeft,
                         kOpenNoteSpacing);
}

// A further note of a staff's column, added with the chord tool by a press
// inside the staff's first note at the height its own step press would have.
// The press only adds the note: whatever tool the student left pressed must
// not reach the given chord.
void AddOpenChordTone(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<Staff>& StaffLines, int first,
                  int staff, int step) {
    const double firstDepth = NoteSymbol(first).Top - StaffLines(staff).Top;
    PlaceChordNote(frm, first, NoteSymbol, 10, StepTop(NoteSymbol(0), step - kStepTopBase) - firstDepth, StaffLines,
                   kChordLimit, {.nStaffIndex = staff, .fApplyTool = false, .fNearestStep = false});
}

}  // namespace

int OpenTriadThirdDrawCount(int firstDraw, int distribution) {
    if (distribution != 1 && distribution != 2) return 1;
    return kTwoBelow[static_cast<size_t>(ClampToRange(firstDraw, 0, 3))][static_cast<size_t>(distribution - 1)].count;
}

OpenTriadVoicing VoiceOpenTriad(int key, bool minorMode, int firstDraw, int layout, int distribution,
                                int thirdDraw) {
    // The reference root R: the tonic of the key's major or of its relative
    // minor, two letters lower, near the upper staff's bottom.
    int s = TonicLetterOfMajor(key) - 8 + (minorMode ? -2 : 0);
    if (firstDraw <= 1 && s < -4) s += 7;
    const Voicing& v = VoicingOf(firstDraw, layout, distribution, thirdDraw);
    s += v.shift.Of(s);
    OpenTriadVoicing out;
    out.lowerCount = v.lowerCount;
    out.upperAddedFirst = v.addedFirst == AddedFirst::ByDistribution ? distribution == 2 : v.addedFirst == kUpperFirst;
    for (size_t k = 0; k < v.tones.size(); ++k) {
        const bool lower = static_cast<int>(k) < v.lowerCount;
        out.steps[k] = s + kStepTopBase + v.tones[k].Steps() + (lower ? kLowerStaffSteps : 0);
    }
    // A note's letter is read from its step only from step -7 to step 16
    // of its staff (the bottom line step 0): a chord that would reach higher
    // stands an octave lower, where it fits.
    const int highest = *std::max_element(out.steps.begin(), out.steps.end());
    const int lowest = *std::min_element(out.steps.begin(), out.steps.end());
    if (highest > kHighestReadStep && lowest - kOpenChordOctave >= kLowestReadStep)
        for (int& step : out.steps) step -= kOpenChordOctave;
    return out;
}

void SetupSolveOpenTriads(frmTonquill& frm, ControlArray<Note>& NoteSymbol, ControlArray<BarLine>& Bar,
                          ControlArray<tq::Clef>& ClefSymbol, ControlArray<MusicKey>& ChordSymbol,
                          ControlArray<Label>& lblAs, ControlArray<Accidental>& KeySign,
                          ControlArray<Staff>& StaffLines, ControlArray<Label>& lblMusic, ControlArray<Line>& LineBase,
                          ControlArray<Line>& lnLeger, ControlArray<Line>& lnThird, ControlArray<Label>& lblPunc) {
    BeginExercise(frm);
    NoteSymbol(0).AccidentalName = accNone;
    for (int n = 3; n <= 9; ++n) ReleaseButton(frm, PaletteId::Accidentals, n);
    ClearExercise({{kKeyNameColumn, &ChordSymbol}, {kNoteColumn}, {kTriadKindTileColumn, &lblAs},
                   {kTriadPositionTileColumn, &lblMusic}, {kMetreColumn}},
                  {&NoteSymbol, &ClefSymbol, &StaffLines, &Bar, &LineBase, &KeySign, &lnLeger, &lnThird, &lblPunc});

    // Two rows of staves, the bass row under the treble row; staff m+1 and
    // staff m+9 hold chord m.
    const Staff& staffModel = StaffLines(0);
    for (int k = 1; k <= 2 * kStavesInRow; ++k) {
        const int place = (k - 1) % kStavesInRow + 1;
        Staff& staff = StaffLines.Load(k);
        staff.Top = staffModel.Top + (k > kStavesInRow ? kOpenLowerRowDrop : 0);
        staff.Left = place == 1 ? staffModel.Left.v() : staffModel.Left + kChordBarWidth * (place - 1) - kClefBarShortening;
        if (place == 1) staff.Width = kChordClefStaffWidth;
        ShowInFront(staff);
    }
    tq::Clef& treble = ClefSymbol.Load(1);
    treble.Top = kTrebleClefTop;
    treble.Clef = clefTreble;
    ShowInFront(treble);
    tq::Clef& bass = ClefSymbol.Load(2);
    bass.Top = kLowerBassClefTop;
    bass.Clef = clefBass;
    ShowInFront(bass);
    const char* rows[] = {"Root:", "Kind:", "Position:"};
    for (int r = 1; r <= 3; ++r) {
        Label& row = lblPunc.Load(r);
        row.Caption = rows[r - 1];
        row.Top = lblPunc(0).Top + kOpenLowerRowDrop + kOpenRowStep * (r - 1);
        ShowInFront(row);
    }

    DistinctKeys keys(15, 7);
    const double x0 = lnLeger(0).X1;
    for (int m = 1; m <= kOpenChords; ++m) {
        const int upper = m + 1;
        const int lower = m + 1 + kStavesInRow;
        BarLine& bar = Bar.Load(m);
        bar.Top = Bar(0).Top;
        bar.Left = Bar(0).Left + kChordBarWidth * (m - 1) + kChordBarLineInset;
        bar.BreakBar = false;
        for (int t : {upper, lower}) AddSegmentAt(bar, StaffLines(t), RowRounding::HalfEven);
        ShowInFront(bar);

        const int key = keys.Draw();
        const bool majorMode = Int(2 * Rnd()) == 1;
        const bool altered = Int(2 * Rnd()) == 1;
        const int mask = !altered ? 0 : majorMode ? kAugmentedMask : kDiminishedMask;
        PlaceSolveAnswerLine(lnLeger.Load(m), x0, m, lnLeger(0).Y1 + kOpenLowerRowDrop);
        PlaceSolveAnswerLine(LineBase.Load(m), x0, m, LineBase(0).Y1 + kOpenLowerRowDrop + kOpenRowStep);
        PlaceSolveAnswerLine(lnThird.Load(m), x0, m, lnThird(0).Y1 + kOpenLowerRowDrop + 2 * kOpenRowStep);

        const int firstDraw = Int(Rnd() * 4);
        const int layout = Int(Rnd() * 12);
        const int distribution = Int(Rnd() * 4);
        const int thirdDraw = distribution == 1 || distribution == 2
                                  ? Int(Rnd() * OpenTriadThirdDrawCount(firstDraw, distribution))
                                  : 0;
        const OpenTriadVoicing v = VoiceOpenTriad(key, !majorMode, firstDraw, layout, distribution, thirdDraw);
        auto staffOf = [&](int k) { return k < v.lowerCount ? lower : upper; };

        const int lowerFirst = WriteFirstNote(frm, NoteSymbol, StaffLines, lower, v.steps[0]);
        const int upperFirst = WriteFirstNote(frm, NoteSymbol, StaffLines, upper, v.steps[static_cast<size_t>(v.lowerCount)]);
        if (lowerFirst == 0 || upperFirst == 0) continue;
        g.fMouseIsDown = true;
        NoteMouseMove(frm, lowerFirst, 0, 0, NoteSymbol, StaffLines(lower));
        NoteMouseMove(frm, upperFirst, 0, 0, NoteSymbol, StaffLines(upper));
        g.fMouseIsDown = false;

        // The further notes of each staff, the staff added to first by D.
        std::vector<int> lowerAdded, upperAdded;
        for (int k = 1; k < v.lowerCount; ++k) lowerAdded.push_back(k);
        for (int k = v.lowerCount + 1; k < 4; ++k) upperAdded.push_back(k);
        std::vector<int> added = v.upperAddedFirst ? upperAdded : lowerAdded;
        for (int k : v.upperAddedFirst ? lowerAdded : upperAdded) added.push_back(k);
        PressButton(frm, PaletteId::Notes, kWholeNoteTool);
        for (int k : added)
            AddOpenChordTone(frm, NoteSymbol, StaffLines, staffOf(k) == lower ? lowerFirst : upperFirst, staffOf(k),
                         v.steps[static_cast<size_t>(k)]);
        ReleaseButton(frm, PaletteId::Notes, kWholeNoteTool);

        // Every note carries its accidental, the altered fifth included.
        for (int i : InUseIndexes(NoteSymbol, kNoteColumn)) {
            if (!NoteSymbol.IsLoaded(i)) continue;
            const QString tag = NoteSymbol(i).Tag.v();
            const int row = tag == QString::number(upper) ? 1 : tag == QString::number(lower) ? 2 : 0;
            if (row == 0) continue;
            const int letter =
                LetterIndexAtStep(frm, i, NoteSymbol, ClefSymbol(row), StaffLines(row == 1 ? upper : lower));
            NoteSymbol(i).AccidentalName = EffectiveAccidentalAltered(NoteSymbol(i), letter, key, mask);
        }
        PlaceChordNote(frm, upperFirst, NoteSymbol, 0, 0, StaffLines, kChordLimit,
                       {.nStaffIndex = upper, .fApplyTool = false});
        PlaceChordNote(frm, lowerFirst, NoteSymbol, 0, 0, StaffLines, kChordLimit,
                       {.nStaffIndex = lower, .fApplyTool = false});
    }
    FinishExerciseLayout(frm);
}

}  // namespace tq
