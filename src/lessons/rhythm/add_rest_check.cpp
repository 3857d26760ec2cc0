#include "lessons/rhythm/add_rest_check.h"

#include "common/colors.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/rest_rules.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

const QString kIncorrectRhythms = QStringLiteral("Incorrect Rhythms");
const QString kMissingRhythms = QStringLiteral("Missing Rhythms");
const QString kIncorrectRhythm = QStringLiteral("Incorrect rhythm.");

constexpr int kGivenMetreIndex = 1;
// Lesson 89: what each of its bars is worth.
constexpr double kStaffBarWeight = 25;
// Added to the rest exercise's score so that three bars of 33.33 show 100.
constexpr double kRoundingAllowance = 0.49;

// The staff segment of bar k of lesson 89.
QString BarStaffTag(int k) { return QString::number(2 * k); }

void MarkAll(ControlArray<tq::Note>& objNote, const std::vector<int>& symbols, const QString& reason) {
    for (int i : symbols) MarkItem(objNote(i), false, reason);
}

// Whether a bar's rests keep the rule and its symbols make one bar; a bar
// whose rests break the rule is not given to the bar check, which would
// take back their marks.
bool BarPasses(ControlArray<tq::Note>& objNote, const std::vector<int>& bar, const RestMetre& m, RestTable table,
               const QString& reason) {
    return RestsKeptInBar(objNote, bar, m, table) && CheckRestBar(objNote, bar, m, reason);
}

long BarTicksOf(const ControlArray<tq::Note>& objNote, const std::vector<int>& symbols) {
    long total = 0;
    for (int i : symbols) total += objNote(i).noteValue();
    return total;
}

}  // namespace

void CalculateAddRest(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime) {
    BeginGrading(frm);
    if (!objTime.IsLoaded(kGivenMetreIndex)) {
        FinishGrading(frm);
        return;
    }
    Metre& metre = objTime(kGivenMetreIndex);
    MarkItem(metre, true, {});
    const RestMetre m = RestMetreOf(metre);
    const double each = objBar.UBound() > 0 ? 100.0 / objBar.UBound() : 0;
    const std::vector<int> order = RestPassOrder(objNote, [](const tq::Note& n) { return n.Visible.v(); });
    // Bar b holds what stands after bar line b - 1, up to and on bar line b.
    double barStart = -1e300;
    bool lastShort = false;
    for (int b = 1; b <= objBar.UBound(); ++b) {
        if (!objBar.IsLoaded(b)) continue;
        const double barEnd = objBar(b).Left;
        std::vector<int> bar;
        for (int i : order)
            if (barStart < objNote(i).Left && objNote(i).Left <= barEnd) bar.push_back(i);
        barStart = barEnd;
        if (BarPasses(objNote, bar, m, RestTable::Full, kIncorrectRhythms))
            frm.ExerciseScore += each;
        else
            MarkItem(metre, false, kIncorrectRhythms);
        lastShort = BarTicksOf(objNote, bar) < m.barLength;
    }
    if (lastShort) MarkItem(metre, false, kMissingRhythms);
    frm.ExerciseScore += kRoundingAllowance;
    FinishGrading(frm);
}

void CalculateAddRestPerStaff(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<Metre>& objTime) {
    BeginGrading(frm);
    for (int k = 1; k <= objTime.UBound(); ++k) {
        if (!objTime.IsLoaded(k)) continue;
        const RestMetre m = RestMetreOf(objTime(k));
        const QString tag = BarStaffTag(k);
        const std::vector<int> bar =
            RestPassOrder(objNote, [&](const tq::Note& n) { return n.Visible && n.Tag.v() == tag; });
        if (BarPasses(objNote, bar, m, RestTable::NoFinestRow, kIncorrectRhythm))
            frm.ExerciseScore += kStaffBarWeight;
        else
            MarkAll(objNote, bar, kIncorrectRhythm);
    }
    FinishGrading(frm);
}

}  // namespace tq
