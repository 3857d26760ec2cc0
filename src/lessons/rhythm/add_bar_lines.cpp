#include "lessons/rhythm/add_bar_lines.h"

#include "canvas/exercise_clearing.h"
#include "canvas/hit_tests.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/random_rhythm.h"
#include "lessons/show_control.h"
#include "palettes/frm_time.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "platform/twips.h"
#include "shell/frm_tonquill.h"
#include "symbols/metre.h"

namespace tq {

namespace {

constexpr int kAddBarLines = 80;
constexpr int kRegroup = 88;
// The answer staff of the regroup lesson stands this far below staff 1.
constexpr double kAnswerStaffDrop = 1300;
// A time signature stands this far below its staff's top.
constexpr double kMetreTop = 350;
// A closing bar line stands this far inside the staff's right edge.
constexpr double kClosingLineInset = 30;

bool HidesMetre(int lesson) { return lesson == 81 || lesson == 85; }

// The ranges a lesson draws its metre from: kind Int(r x count) + 1, then the
// beat's value Int(r x 3) + the base, which compound kinds (above 3) take
// from their own base.
// The bar-line and rest lessons set right all three unusual metres, the
// two-bar rhythm lessons only 2/8.
struct MetreRange {
    int lesson;
    int kinds;
    int valueBase;
    int compoundValueBase;
    int fixes;  // how many rows of kMetreFixes apply
};
constexpr MetreRange kMetreRanges[] = {
    {80, 3, 1, 1, 3}, {81, 3, 1, 1, 3}, {82, 3, 1, 1, 3}, {84, 6, 1, 2, 3}, {85, 6, 1, 2, 3}, {89, 6, 1, 2, 3},
    {79, 3, 1, 1, 1}, {83, 3, 1, 1, 1}, {86, 6, 1, 2, 1}, {87, 6, 1, 2, 1},
};

// The regroup lesson alternates 3/4 and 6/8 by the exercise counter.
constexpr MetreDraw kThreeFourMetre{2, 2};
constexpr MetreDraw kSixEight{4, 3};

// Metres set right after the draw; the first row that applies decides.
struct MetreFix {
    int fromKind, toKind;  // kinds the row applies to
    int value;             // the value code it applies to
    MetreDraw becomes;     // 0 keeps the drawn member
};
constexpr MetreFix kMetreFixes[] = {
    {1, 1, 3, {0, 2}},  // 2/8 becomes 2/4
    {2, 6, 1, {1, 0}},  // 3/2 and 4/2 become 2/2 (a half-note beat only with two beats)
    {5, 6, 2, {3, 0}},  // 9/4 and 12/4 become 4/4
};

// The bar line's segment over each staff it spans.
void SpanStaves(BarLine& bar, ControlArray<Staff>& objStaff, int staves) {
    for (int s = 1; s <= staves; ++s)
        if (objStaff.IsLoaded(s)) AddSegmentAt(bar, objStaff(s));
}

}  // namespace

Metre& LoadMetre(ControlArray<Metre>& objTime, int index, const Staff& staff, MetreDraw m) {
    Metre& metre = objTime.Load(index);
    metre.Left = staff.Left;
    metre.Top = staff.Top + kMetreTop;
    metre.Pulses = m.pulses;
    metre.noteValue = m.value;
    PlaceFiguresAfter(metre, staff.Left + PixelsToTwips(staff.LineLeft));
    return metre;
}

void SetRhythmTemplates(ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar, ControlArray<Metre>& objTime,
                        ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam, ControlArray<Label>& objLabel) {
    objStaff(0).LineWidth = 900;
    objStaff(0).Width = 13000;
    objNote(0).Width = 350;
    objNote(0).NoteLeft = 0;
    objBeam(0).Width = 2000;
    objBeam(0).Top = 715;
    objBar(0).Width = 90;
    Label& tuplet = objLabel(0);
    tuplet.FontSize = 8;
    tuplet.FontBold = false;
    tuplet.FontItalic = true;
    tuplet.Top = 500;
    objTime(0).Width = 350;
}

namespace {

// A drawn metre set right by the first of the range's fixes that applies.
MetreDraw SetRight(MetreDraw m, int fixes) {
    for (int f = 0; f < fixes; ++f) {
        const MetreFix& fix = kMetreFixes[f];
        if (m.pulses < fix.fromKind || m.pulses > fix.toKind || m.value != fix.value) continue;
        if (fix.becomes.pulses) m.pulses = fix.becomes.pulses;
        if (fix.becomes.value) m.value = fix.becomes.value;
        break;
    }
    return m;
}

}  // namespace

MetreDraw DrawMetre(int lesson, int counter) {
    if (lesson == kRegroup) return counter % 2 ? kSixEight : kThreeFourMetre;
    MetreDraw m{};
    int fixes = 0;
    for (const MetreRange& range : kMetreRanges) {
        if (range.lesson != lesson) continue;
        m.pulses = Int(Rnd() * range.kinds) + 1;
        m.value = Int(Rnd() * 3) + (m.pulses > 3 ? range.compoundValueBase : range.valueBase);
        fixes = range.fixes;
    }
    return SetRight(m, fixes);
}

bool LessonDrawsMetre(int lesson, MetreDraw m) {
    if (lesson == kRegroup) return m == kSixEight || m == kThreeFourMetre;
    for (const MetreRange& range : kMetreRanges) {
        if (range.lesson != lesson) continue;
        for (int kind = 1; kind <= range.kinds; ++kind) {
            const int base = kind > 3 ? range.compoundValueBase : range.valueBase;
            for (int value = base; value < base + 3; ++value)
                if (SetRight({kind, value}, range.fixes) == m) return true;
        }
    }
    return false;
}

void SetupAddBarLines(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam,
                      ControlArray<Label>& objLabel) {
    const int lesson = g.nLesson;
    SetRhythmTemplates(objNote, objBar, objTime, objStaff, objBeam, objLabel);
    objBar(0).Height = 8500;
    BeginExercise(frm);

    // The student's symbols are cleared by their column, everything else
    // unloaded whole.
    if (lesson == kAddBarLines)
        ClearExercise({{kBarColumn, &objBar}, {kNoteColumn}}, {&objNote, &objBeam, &objTime, &objStaff, &objLabel});
    else if (HidesMetre(lesson))
        ClearExercise({{kKeySignColumn}, {kNoteColumn}, {kClefColumn}, {kRomanColumn}, {kMetreColumn, &objTime}},
                      {&objNote, &objBeam, &objBar, &objStaff, &objLabel});
    else
        ClearExercise({{kKeySignColumn}, {kNoteColumn, &objNote}, {kBeamColumn, &objBeam}, {kRomanColumn},
                       {kMetreColumn}},
                      {&objTime, &objBar, &objStaff, &objLabel, &frm.chkGroup});

    Staff& staff = objStaff.Load(1);
    ShowInFront(staff);
    const int staves = lesson == kRegroup ? 2 : 1;
    if (lesson == kRegroup) {
        Staff& answer = objStaff.Load(2);
        answer.Top = objStaff(0).Top + kAnswerStaffDrop;
        ShowInFront(answer);
    }

    const MetreDraw drawn = DrawMetre(lesson, frm.nExerciseCounter);
    Metre& given = LoadMetre(objTime, 1, staff, drawn);
    if (HidesMetre(lesson)) {
        // Hidden but in use, so that the student's time signature is tmMeter(2).
        g.SymbolInUse(1, kMetreColumn) = true;
    } else {
        ShowInFront(given);
    }
    if (lesson == kRegroup) ShowInFront(LoadMetre(objTime, 2, objStaff(2), drawn == kThreeFourMetre ? kSixEight : kThreeFourMetre));

    const RandomRhythm rhythm = AddRandomRhythm(frm, objNote, objBar, objTime, objStaff, objBeam, objLabel);
    if (rhythm.lastNote > 0) {
        // The staff ends where a bar line after the last note's room stands
        // (the student's closing bar line in lesson 80).
        for (int s = 1; s <= staves; ++s)
            objStaff(s).Width = rhythm.closingLeft + kClosingLineInset - objStaff(s).Left;
        if (lesson != kAddBarLines) {
            // The closing bar line at the staff's end.
            BarLine& closing = objBar.Load(rhythm.lastBar + 1);
            // Its line on the staff's end, where the lines stop.
            closing.Width = 2 * kClosingLineInset;
            closing.Top = objBar(0).Top;
            closing.Left = rhythm.closingLeft;
            closing.Left = RightLimitBefore(objNote, closing, objStaff);
            SpanStaves(closing, objStaff, staves);
            closing.Enabled = true;
            ShowInFront(closing);
            // However far the last bar's notes run, the staff's lines reach
            // the closing bar line.
            for (int s = 1; s <= staves; ++s) {
                Staff& st = objStaff(s);
                const int reach = Int((closing.Left + closing.Width / 2 - st.Left) / 15 + 0.5) - st.LineLeft;
                if (reach > st.LineWidth) st.LineWidth = reach;
            }
        }
    }

    FinishExerciseLayout(frm);
    TimePalette(frm).ResetTime();
    PressButton(frm, PaletteId::Misc, kBarLineButton);
}

}  // namespace tq
