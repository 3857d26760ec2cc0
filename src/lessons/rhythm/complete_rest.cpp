#include "lessons/rhythm/complete_rest.h"

#include <QRectF>

#include <algorithm>

#include "canvas/exercise_clearing.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/clear_start.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/random_rhythm.h"
#include "lessons/show_control.h"
#include "palettes/frm_time.h"
#include "platform/numeric.h"
#include "platform/random.h"
#include "shell/frm_tonquill.h"
#include "symbols/metre.h"

namespace tq {

namespace {

constexpr int kLesson = 89;
constexpr int kRestBars = 4;
constexpr int kRestSegments = 2 * kRestBars;
// The note palette's eighth: pressed so that the router takes its note
// path; the palette stays hidden, so the given notes keep the template's
// value.
constexpr int kEighthButton = 6;
// Given notes: eighth (3) or sixteenth (4), at the bar's start or this far
// in, where the flag of either keeps five pixels clear of the bar line.
constexpr int kFirstGivenCode = 3;
constexpr int kLatePlace = 2440;

// The staff segments: every segment i (from 1) stands 3100 twips after the
// last, less its shift, so that the narrow time-signature segments and the
// bars follow one another without gaps.
constexpr double kRestSegmentStep = 3100;
constexpr double kSegmentShift[kRestSegments] = {0, 2500, 2700, 5200, 5400, 7900, 8100, 10600};
constexpr int kSegmentsPerRow = 14;
constexpr int kBarsPerRow = 13;
constexpr double kRowDistance = 2020;
constexpr double kMetreSegmentWidth = 600;
constexpr double kBarWidening = 1100;
constexpr int kBarLineWidening = 40;
// A bar line stands this far inside its bar's right end.
constexpr double kRestBarLineInset = 75;

}  // namespace

std::array<MetreDraw, 4> DrawFourMetres(int counter) {
    std::array<MetreDraw, kRestBars> metres{};
    for (int k = 0; k < kRestBars; ++k) {
        // Thirteen metres can be drawn, so a different one always comes.
        MetreDraw m;
        do m = DrawMetre(kLesson, counter);
        while (std::find(metres.begin(), metres.begin() + k, m) != metres.begin() + k);
        metres[k] = m;
    }
    return metres;
}

void SetupCompleteRest(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                       ControlArray<Metre>& objTime, ControlArray<Staff>& objStaff) {
    objStaff(0).LineWidth = 300;
    objNote(0).Width = 350;
    objNote(0).NoteLeft = 0;
    objNote(0).Left = 50;
    objBar(0).Width = 90;
    objTime(0).Width = 350;
    BeginExercise(frm);
    ClearExercise({{kKeySignColumn}, {kNoteColumn, &objNote}}, {&objBar, &objTime, &objStaff});

    const Staff& model = objStaff(0);
    for (int i = 1; i <= kRestSegments; ++i) {
        Staff& s = objStaff.Load(i);
        s.Top = model.Top + Int((i - 1) / kSegmentsPerRow) * kRowDistance;
        s.Left = model.Left + ((i - 1) % kSegmentsPerRow) * kRestSegmentStep - kSegmentShift[i - 1];
        if (i % 2) {
            s.Width = kMetreSegmentWidth;
        } else {
            s.Width = model.Width + kBarWidening;
            s.LineWidth = model.LineWidth + kBarLineWidening;
        }
        ShowInFront(s);
    }
    for (int k = 1; k <= kRestBars; ++k) {
        const Staff& bar = objStaff(2 * k);
        BarLine& line = objBar.Load(k);
        line.Top = objBar(0).Top + Int((k - 1) / kBarsPerRow) * kRowDistance;
        line.Left = bar.Left + bar.Width - kRestBarLineInset;
        line.BreakBar = false;
        AddSegmentAt(line, bar);
        ShowInFront(line);
    }

    objNote(0).Note = Int(Rnd() * 2) + kFirstGivenCode;
    const int place = Int(Rnd() * 2) * kLatePlace;
    const std::array<MetreDraw, kRestBars> metres = DrawFourMetres(frm.nExerciseCounter);
    for (int k = 1; k <= kRestBars; ++k) {
        Metre& metre = LoadMetre(objTime, k, objStaff(2 * k - 1), metres[k - 1]);
        // After the first bar, the figures keep their room after the bar
        // line before them.
        if (k > 1) {
            QRectF barLine;
            for (const QRectF& r : objBar(k - 1).InkRects()) barLine |= r;
            PlaceFiguresAfter(metre, barLine.right());
        }
        ShowInFront(metre);
        // The given note: the only note of its bar, its room kept after
        // wide figures that reach into the bar.
        AddGivenNote(frm, k, 2 * k, 1, place, kEighthButton);
        KeepNotesClearOf(objNote, frm.BeamFlag, QString::number(2 * k), FiguresPixelRight(metre));
    }

    FinishExerciseLayout(frm);
    TimePalette(frm).ResetTime();
}

}  // namespace tq
