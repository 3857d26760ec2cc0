#include "lessons/rhythm/add_rest_check.h"

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/rest_rules.h"
#include "platform/colors.h"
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

}  // namespace

bool CheckBarFilled(int nBar, const ControlArray<BarLine>& objBar, ControlArray<tq::Note>& objNote, int nKind,
                    int nUnit) {
    if (nBar < 1 || nBar > objBar.UBound() || !objBar.IsLoaded(nBar)) return false;
    if (nBar > 1 && !objBar.IsLoaded(nBar - 1)) return false;
    const double right = objBar(nBar).Left;
    std::vector<int> members;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i) || !objNote(i).Visible) continue;
        const double left = objNote(i).Left;
        const bool inside = nBar == 1 ? left <= right : objBar(nBar - 1).Left <= left && left <= right;
        if (inside) members.push_back(i);
    }
    return CheckRestBar(objNote, members, nKind, nUnit, kIncorrectRhythms);
}

bool CheckStaffFilled(int nStaff, ControlArray<tq::Note>& objNote, int nKind, int nUnit) {
    const QString tag = QString::number(nStaff);
    std::vector<int> members;
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Visible && objNote(i).Tag.v() == tag) members.push_back(i);
    return CheckRestBar(objNote, members, nKind, nUnit, kIncorrectRhythm);
}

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
    const RestPassEnd end = PassOverRests(objNote, order, m, {}, [&](int bars, bool valid) {
        if (valid) valid = CheckBarFilled(bars, objBar, objNote, m.kind, m.unit);
        if (valid)
            frm.ExerciseScore += each;
        else
            MarkItem(metre, false, kIncorrectRhythms);
    });
    // Symbols that stop short of the next bar line, with no bar passed over
    // since the last whole one.
    if (m.barLength > 0 && end.total % m.barLength != 0 && end.total / m.barLength == end.barsCompleted)
        MarkItem(metre, false, kMissingRhythms);
    frm.ExerciseScore += kRoundingAllowance;
    FinishGrading(frm);
}

void CalculateAddRestPerStaff(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<Metre>& objTime) {
    BeginGrading(frm);
    for (int k = 1; k <= objTime.UBound(); ++k) {
        if (!objTime.IsLoaded(k)) continue;
        const RestMetre m = RestMetreOf(objTime(k));
        const QString tag = BarStaffTag(k);
        const std::vector<int> order =
            RestPassOrder(objNote, [&](const tq::Note& n) { return n.Tag.v() == tag; });
        const RestPassOptions options{.table = RestTable::NoFinestRow, .onlyBeforeRest = true};
        const RestPassEnd end = PassOverRests(objNote, order, m, options, [&](int, bool valid) {
            if (valid) valid = CheckStaffFilled(2 * k, objNote, m.kind, m.unit);
            if (valid)
                frm.ExerciseScore += kStaffBarWeight;
            else
                MarkAll(objNote, order, kIncorrectRhythm);
        });
        if (m.barLength <= 0 || end.total % m.barLength != 0) MarkAll(objNote, order, kIncorrectRhythm);
    }
    FinishGrading(frm);
}

}  // namespace tq
