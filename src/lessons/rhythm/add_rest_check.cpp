#include "lessons/rhythm/add_rest_check.h"

#include <algorithm>

#include "canvas/adding_symbols.h"
#include "common/colors.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/add_rest.h"
#include "lessons/rhythm/rest_rules.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

const QString kIncorrectRhythms = QStringLiteral("Incorrect Rhythms");
const QString kMissingRhythms = QStringLiteral("Missing Rhythms");
const QString kIncorrectRhythm = QStringLiteral("Incorrect rhythm.");
const QString kIncorrectRestValues = QStringLiteral("Incorrect rest values.");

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

// A bracket as the checker reads it: its line (its hooks beside it) and the
// silence its hidden notes take.
struct GradedBracket {
    int line = 0;
    double from = 0, to = 0;
    BracketSilence silence;
};

std::vector<GradedBracket> GradedBrackets(const ControlArray<Line>& objLine) {
    std::vector<GradedBracket> brackets;
    const int n = objLine.UBound() / 3;
    for (int k = 1; k <= n; ++k) {
        if (!objLine.IsLoaded(k)) continue;
        const Line& line = objLine(k);
        if (const std::optional<BracketSilence> silence = BracketSilenceOf(line))
            brackets.push_back({k, std::min(line.X1.v(), line.X2.v()), std::max(line.X1.v(), line.X2.v()), *silence});
    }
    return brackets;
}

// A bracket's line and its two hooks, black or red with `reason`.
void MarkBracket(ControlArray<Line>& objLine, int k, bool right, const QString& reason) {
    const int n = objLine.UBound() / 3;
    for (int i : {k, n + 2 * k - 1, n + 2 * k}) {
        if (!objLine.IsLoaded(i)) continue;
        Line& line = objLine(i);
        MarkItem(line, right, reason);
        line.BorderColor = line.ForeColor.v();
    }
}

// How a bracket's rests fill its silence.
struct BracketVerdict {
    bool kept = true;      // every rest keeps the rule at its place
    bool unfilled = false;  // the rests leave part of the silence
};

// Judges the rests under one bracket from where its silence starts, each at
// its own place: a rest that breaks the rule, or runs on past the silence,
// turns red with the bracket's later rests.
BracketVerdict JudgeBracket(const std::vector<tq::Note*>& rests, const BracketSilence& silence, const RestMetre& m) {
    const int end = silence.start + silence.ticks;
    int pos = silence.start;
    int previous = 0;
    BracketVerdict verdict;
    for (tq::Note* rest : rests) {
        const int value = rest->noteValue();
        const RestPlace place{.offset = pos % m.beatLength,
                              .previousRest = previous,
                              .silence = end - pos,
                              .barPosition = pos};
        if (value > end - pos || !RestValueKept(m, place, value)) verdict.kept = false;
        if (!verdict.kept) MarkItem(*rest, false, kIncorrectRestValues);
        previous = value;
        pos += value;
    }
    verdict.unfilled = pos < end;
    return verdict;
}

}  // namespace

void CalculateAddRest(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, ControlArray<Line>& objLine) {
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
    const std::vector<GradedBracket> brackets = GradedBrackets(objLine);
    for (const GradedBracket& b : brackets) MarkBracket(objLine, b.line, true, {});
    // Bar b holds what stands after bar line b - 1, up to and on bar line b.
    double barStart = -1e300;
    bool lastShort = false;
    for (int b = 1; b <= objBar.UBound(); ++b) {
        if (!objBar.IsLoaded(b)) continue;
        const double barEnd = objBar(b).Left;
        const auto inBar = [&](double x) { return barStart < x && x <= barEnd; };
        bool passes = true;
        // Each bracket's rests from where its silence starts.
        std::vector<const tq::Note*> underBrackets;
        for (const GradedBracket& bracket : brackets) {
            if (!inBar((bracket.from + bracket.to) / 2)) continue;
            const std::vector<tq::Note*> rests = RestsUnderBracket(objNote, objLine(bracket.line));
            underBrackets.insert(underBrackets.end(), rests.begin(), rests.end());
            const BracketVerdict verdict = JudgeBracket(rests, bracket.silence, m);
            if (!verdict.kept || verdict.unfilled) passes = false;
            // Where the silence is left short, the bracket itself shows it.
            if (verdict.unfilled) MarkBracket(objLine, bracket.line, false, kMissingRhythms);
        }
        // What the bar holds by its time signature: the shown notes and the
        // rests; a rest under no bracket has no place in it.
        long total = 0;
        for (int i : order) {
            tq::Note& n = objNote(i);
            if (!inBar(n.Left)) continue;
            total += n.noteValue();
            if (n.rest && std::find(underBrackets.begin(), underBrackets.end(), &n) == underBrackets.end()) {
                MarkItem(n, false, kIncorrectRestValues);
                passes = false;
            }
        }
        barStart = barEnd;
        if (total != m.barLength) passes = false;
        if (passes)
            frm.ExerciseScore += each;
        else
            MarkItem(metre, false, kIncorrectRhythms);
        lastShort = total < m.barLength;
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
