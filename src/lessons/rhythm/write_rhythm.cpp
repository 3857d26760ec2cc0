#include "lessons/rhythm/write_rhythm.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "canvas/adding_symbols.h"
#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "lessons/show_control.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "symbols/metre.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

constexpr int kRhythmSegments = 6;

// The segments of the row, from the template staff's Left: a narrow one for
// each time signature, the bars kWrittenBarWidth wide with lines 40 pixels
// longer than the template's.
struct Segment {
    double offset;  // from the template's Left
    bool narrow;
};
constexpr Segment kSegmentTable[kRhythmSegments] = {
    {0, true}, {600, false}, {3700, false}, {6800, true}, {7400, false}, {10500, false},
};
constexpr double kNarrowWidth = 600;
constexpr int kWrittenBarLineWidening = 40;

// Bar line b stands at the right end of segment b + 1, 75 twips inside it,
// and spans that segment; the ends of each metre's pair are double lines.
struct BarLineRow {
    bool end;      // BarLineType 1, Width 150
    bool visible;  // the one between the second metre and its first bar is not
};
constexpr BarLineRow kBarLineTable[] = {
    {false, true}, {true, true}, {false, false}, {false, true}, {true, true},
};
constexpr double kWrittenBarLineInset = 75;
constexpr int kEndBarType = 1;
constexpr double kEndBarWidth = 150;

// The time signatures stand over segments 1 and 4.
constexpr int kMetreStaff[] = {1, 4};
constexpr double kTimeSignatureLeft = 160;
constexpr double kTimeSignatureTop = 350;

// The given quarters: base + extra - 4 a bar staff, and more on staves 2
// and 6 when the bar lasts more than five quarters.
struct GivenRow {
    int staff;
    int extra;
    int extraWhenLong;  // 0: the plain extra holds
};
constexpr GivenRow kGivenTable[] = {{2, 0, 2}, {3, 1, 0}, {5, 2, 0}, {6, 0, 1}};
constexpr double kLongBarQuarters = 5;
constexpr int kCompoundGroupLesson = 86;
constexpr int kBaseCompound = 11;
constexpr int kBaseSimple = 9;

// Where the given quarters stand: far enough apart that a quarter halved
// twice (a sixteenth left unbeamed) keeps two white pixels between its
// flags and the next note. The compound bars hold up to nine: they start
// nearer their bar line to keep that room before the next one.
constexpr double kGivenPressHeight = 825;
constexpr int kGivenNoteLimit = 9;
constexpr int kGivenFirstNoteSimple = 300;
constexpr int kGivenFirstNoteCompound = 150;
constexpr int kSpacingSimple = 500;
constexpr int kSpacingCompound = 450;
constexpr double kRhythmBoxBelowNote = 2800;

constexpr double kRhythmNoteWidth = 350;
constexpr int kGivenQuarterCode = Quarter;

double BarQuarters(const MetreDraw& m) { return BarLengthInQuarters(m.pulses, m.value); }

// The fewest notes, each a quarter or a quarter halved, that fill a bar beat
// by beat: a beat of two quarters takes two, a dotted beat shorter than a
// quarter (6/16, 9/16, 12/16) an eighth and a sixteenth.
int FewestNotesByBeat(const MetreDraw& m) {
    const int beat = RoundHalfEven(BeatLengthInTicks(m.pulses, m.value));
    if (beat <= 0) return 0;
    const int beats = RoundHalfEven(BarQuarters(m) * kTicksPerQuarter) / beat;
    int perBeat = beat / kTicksPerQuarter;
    for (int part = beat % kTicksPerQuarter; part != 0; part &= part - 1) ++perBeat;
    return beats * perBeat;
}

// A bar the given quarters cannot fill: halving every note by beaming can
// shorten it at will, but nothing makes a quarter longer, and each beat
// takes its own notes.
bool GivenNotesFill(int lesson, const MetreDraw& m, int firstStaff) {
    const double fewest = std::max(BarQuarters(m), static_cast<double>(FewestNotesByBeat(m)));
    for (const GivenRow& row : kGivenTable)
        if (row.staff >= firstStaff && row.staff < firstStaff + 2 &&
            GivenQuarters(lesson, row.staff, BarQuarters(m)) < fewest)
            return false;
    return true;
}

// The two metres of the exercise: different, and in the grouping lessons
// each fillable by the quarters its bars are given.
void DrawMetres(int lesson, int counter, bool grouping, MetreDraw& first, MetreDraw& second) {
    do {
        first = DrawMetre(lesson, counter);
    } while (grouping && !GivenNotesFill(lesson, first, 2));
    do {
        second = DrawMetre(lesson, counter);
    } while (second == first || (grouping && !GivenNotesFill(lesson, second, 5)));
}

void RhythmTemplates(ControlArray<tq::Note>& objNote, ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff,
               ControlArray<BeamMusic>& objBeam, bool grouping) {
    objStaff(0).LineWidth = 300;
    objNote(0).Width = kRhythmNoteWidth;
    objNote(0).NoteLeft = 0;
    if (grouping) objNote(0).Note = kGivenQuarterCode;
    objBeam(0).Width = 2000;
    objBeam(0).Height = grouping ? 600 : 450;
    objTime(0).Width = 350;
}

// The staves, bar lines and time signatures of the row.
void LayRow(frmTonquill& frm, ControlArray<BarLine>& objBar, ControlArray<Metre>& objTime,
            ControlArray<Staff>& objStaff, bool grouping) {
    const Staff& tpl = objStaff(0);
    for (int i = 1; i <= kRhythmSegments; ++i) {
        const Segment& seg = kSegmentTable[i - 1];
        Staff& s = objStaff.Load(i);
        s.Left = tpl.Left + seg.offset;
        s.Width = seg.narrow ? kNarrowWidth : kWrittenBarWidth;
        if (!seg.narrow) s.LineWidth = tpl.LineWidth + kWrittenBarLineWidening;
        ShowInFront(s);
    }
    for (int b = 1; b <= static_cast<int>(std::size(kBarLineTable)); ++b) {
        const BarLineRow& row = kBarLineTable[b - 1];
        const Staff& s = objStaff(b + 1);
        BarLine& bar = objBar.Load(b);
        if (row.end) {
            bar.BarLineType = kEndBarType;
            bar.Width = kEndBarWidth;
        }
        bar.Left = s.Left + s.Width - kWrittenBarLineInset;
        bar.BreakBar = false;
        AddSegmentAt(bar, s);
        bar.Visible = row.visible;
        bar.ZOrder(0);
    }
    MetreDraw drawn[2];
    DrawMetres(g.nLesson, frm.nExerciseCounter, grouping, drawn[0], drawn[1]);
    for (int m = 1; m <= 2; ++m) {
        const Staff& s = objStaff(kMetreStaff[m - 1]);
        Metre& metre = objTime.Load(m);
        metre.ZOrder(0);
        metre.Left = s.Left + kTimeSignatureLeft;
        metre.Top = s.Top + kTimeSignatureTop;
        metre.Pulses = drawn[m - 1].pulses;
        metre.noteValue = drawn[m - 1].value;
        // The first after the staff's start, the second after the double
        // bar line that ends the first metre's bars.
        PlaceFiguresAfter(metre, InkBeforeTimeSignature(frm, s, metre.Left, -std::numeric_limits<double>::infinity()));
        metre.Visible = true;
    }
}

// The given quarters of each bar, each with its grouping box.
void AddGivenNotes(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<Metre>& objTime,
                   ControlArray<Staff>& objStaff) {
    const int lesson = g.nLesson;
    NoteOptions options;
    const bool compound = lesson == kCompoundGroupLesson;
    options.nSpacing = compound ? kSpacingCompound : kSpacingSimple;
    options.fValueAdjust = true;
    int boxes = 0;
    for (const GivenRow& row : kGivenTable) {
        const Metre& metre = objTime(row.staff < kMetreStaff[1] ? 1 : 2);
        const int quarters = GivenQuarters(lesson, row.staff, BarLengthInQuarters(metre.Pulses, metre.noteValue));
        for (int k = 0; k < quarters; ++k) {
            const int i = AddNoteSymbol(frm, row.staff, kGivenPressHeight, objStaff, objNote, kGivenNoteLimit,
                                        compound ? kGivenFirstNoteCompound : kGivenFirstNoteSimple, 0, options);
            if (i == 0) break;
            const tq::Note& note = objNote(i);
            CheckBox& box = frm.chkGroup.Load(++boxes);
            box.Top = note.Top + kRhythmBoxBelowNote;
            box.Left = note.Left;
            box.Tag = note.Tag.v();
            ShowInFront(box);
        }
    }
}

void SetupRow(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
              ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam,
              ControlArray<Label>& objLabel, bool grouping) {
    RhythmTemplates(objNote, objTime, objStaff, objBeam, grouping);
    BeginExercise(frm);
    // The student's notes and beams go by their columns, the rest whole;
    // the grouping lessons' notes are all given, so they go whole.
    if (grouping)
        ClearExercise({{kKeySignColumn}, {kNoteColumn}, {kBeamColumn, &objBeam}, {kRomanColumn}, {kMetreColumn}},
                      {&objNote, &objBar, &objTime, &objStaff, &frm.chkGroup, &objLabel});
    else
        ClearExercise({{kKeySignColumn}, {kNoteColumn, &objNote}, {kBeamColumn, &objBeam}, {kRomanColumn},
                       {kMetreColumn}},
                      {&objBar, &objTime, &objStaff, &frm.chkGroup, &objLabel});
    LayRow(frm, objBar, objTime, objStaff, grouping);
    if (grouping) AddGivenNotes(frm, objNote, objTime, objStaff);
    FinishExerciseLayout(frm);
}

}  // namespace

int GivenQuarters(int lesson, int staff, double barQuarters) {
    const int base = lesson == kCompoundGroupLesson ? kBaseCompound : kBaseSimple;
    for (const GivenRow& row : kGivenTable) {
        if (row.staff != staff) continue;
        const int extra = row.extraWhenLong && barQuarters > kLongBarQuarters ? row.extraWhenLong : row.extra;
        return base + extra - 4;
    }
    return 0;
}

void SetupWriteRhythm(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam,
                      ControlArray<Label>& objLabel) {
    SetupRow(frm, objNote, objBar, objTime, objStaff, objBeam, objLabel, false);
}

void SetupGroupRhythm(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff, ControlArray<BeamMusic>& objBeam,
                      ControlArray<Label>& objLabel) {
    SetupRow(frm, objNote, objBar, objTime, objStaff, objBeam, objLabel, true);
}

}  // namespace tq
