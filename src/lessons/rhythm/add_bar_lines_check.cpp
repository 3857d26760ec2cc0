#include "lessons/rhythm/add_bar_lines_check.h"

#include <cmath>

#include "canvas/bar_line_place.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "palettes/beams.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

const QString kWrongBarLine = QStringLiteral("Incorrect Bar line position.");
const QString kWrongMetre = QStringLiteral("Incorrect Time Signature.");

// The closing bar line stands this far inside staff 1's right edge.
constexpr double kClosingBarLineInset = 30;
// A tuplet's note counts this share of its written value; the group's last
// note one tick less, so that three eighths make a quarter.
constexpr double kTupletShare = 0.667;

constexpr int kGivenMetre = 1;
constexpr int kAnswerMetre = 2;

// The student's bar lines in place.
std::vector<int> StudentBars(const ControlArray<BarLine>& objBar) {
    std::vector<int> bars;
    for (int b : InUseIndexes(objBar, kBarColumn))
        if (objBar.IsLoaded(b)) bars.push_back(b);
    return bars;
}

// The loaded note after note l in index order, as the bar-line tool goes;
// none after the last.
const tq::Note* NextNote(const ControlArray<tq::Note>& objNote, int l) {
    for (int k = l + 1; k <= objNote.UBound(); ++k)
        if (objNote.IsLoaded(k)) return &objNote(k);
    return nullptr;
}

}  // namespace

int GetTupletNumber(int nBeam, const ControlArray<BeamMusic>& objBeam, const ControlArray<Label>& objLabel) {
    if (!objBeam.IsLoaded(nBeam)) return 0;
    for (int t = 1; t <= objLabel.UBound(); ++t)
        if (objLabel.IsLoaded(t) && IsTupletNumberOf(objLabel(t), objBeam(nBeam))) return Int(Val(objLabel(t).Caption));
    return 0;
}

void CalculateAddBarLines(frmTonquill& frm, const ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                          const ControlArray<Metre>& objTime, const ControlArray<BeamMusic>& objBeam,
                          const ControlArray<Label>& objLabel) {
    BeginGrading(frm);
    const Metre& metre = objTime(kGivenMetre);
    const int barLength = RoundHalfEven(BarLengthInQuarters(metre.Pulses, metre.noteValue) * kTicksPerQuarter);
    // Every bar line the student has in place counts, whatever its index:
    // an erased bar line leaves a gap in the indexes.
    const std::vector<int> bars = StudentBars(objBar);
    const double each = bars.empty() ? 0 : 100.0 / static_cast<double>(bars.size());

    int sum = 0;
    int tuplet = 0;
    for (int l = 1; l <= objNote.UBound(); ++l) {
        if (!objNote.IsLoaded(l)) continue;
        const tq::Note& note = objNote(l);
        if (tuplet == 0)
            for (int o = 1; o <= objBeam.UBound(); ++o)
                if (objBeam.IsLoaded(o) && objBeam(o).Left.v() == note.StemPosition() &&
                    BeamOnStaff(objBeam(o), note.Tag))
                    tuplet = GetTupletNumber(o, objBeam, objLabel);
        if (tuplet == 0) {
            sum += note.noteValue();
        } else {
            sum += Int(kTupletShare * note.noteValue());
            if (tuplet == 1) sum -= 1;
            --tuplet;
        }
        // A bar line after the note stands where the bar-line tool puts it
        // between this note and the next; after the last note it closes the
        // staff.
        const tq::Note* next = NextNote(objNote, l);
        for (int b : bars) {
            BarLine& bar = objBar(b);
            if (!next || bar.Left.v() != BarLineLeftBetween(bar, note, *next)) continue;
            const bool right = barLength > 0 && sum % barLength == 0;
            MarkItem(bar, right, kWrongBarLine);
            if (right) frm.ExerciseScore += each;
        }
    }

    const int barsWritten = barLength > 0 ? RoundHalfEven(static_cast<double>(sum) / barLength) : 0;
    const Staff& staff = frm.StaffLines(1);
    for (int b : bars)
        if (objBar(b).Left.v() == staff.Left + staff.Width - kClosingBarLineInset) frm.ExerciseScore += each;
    if (!bars.empty() && barsWritten > 0)
        frm.ExerciseScore += 0.49 - 100.0 * std::abs(barsWritten - static_cast<int>(bars.size())) / barsWritten;
    FinishGrading(frm);
}

void CalculateAddMeter(frmTonquill& frm, ControlArray<Metre>& objTime) {
    BeginGrading(frm);
    for (int m : {kGivenMetre, kAnswerMetre})
        if (objTime.IsLoaded(m)) MarkItem(objTime(m), true, {});
    if (g.SymbolInUse(kAnswerMetre, kMetreColumn) && objTime.IsLoaded(kAnswerMetre) && objTime.IsLoaded(kGivenMetre)) {
        Metre& given = objTime(kGivenMetre);
        Metre& answer = objTime(kAnswerMetre);
        const bool right = answer.Pulses == given.Pulses && answer.noteValue == given.noteValue;
        if (right) frm.ExerciseScore += 100;
        MarkItem(given, right, kWrongMetre);
        MarkItem(answer, right, kWrongMetre);
    }
    FinishGrading(frm);
}

}  // namespace tq
