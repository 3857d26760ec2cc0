#include "lessons/rhythm/regroup_check.h"

#include <algorithm>
#include <map>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/note_grouping.h"
#include "palettes/beams.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/copy_reading.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

const QString kWrongRegroupedValue = QStringLiteral("Incorrect note value.");
const QString kWrongGrouping = QStringLiteral("Incorrect Note grouping.");
const QString kCopyBarWrong = QStringLiteral("Incorrect Rhythms.");

constexpr int kGivenStaff = 1;
constexpr int kAnswerStaff = 2;
constexpr int kTargetMetre = 2;
constexpr double kFullScore = 100;
constexpr double kScoreRounding = 0.49;

// The notes in use tagged with the staff, ordered by Left.
std::vector<tq::Note*> NotesOn(ControlArray<tq::Note>& objNote, int staff) {
    std::vector<tq::Note*> notes;
    const QString tag = QString::number(staff);
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Tag.v() == tag) notes.push_back(&objNote(i));
    std::stable_sort(notes.begin(), notes.end(), [](const tq::Note* a, const tq::Note* b) { return a->Left < b->Left; });
    return notes;
}

// The number of bars of the given rhythm: one bar line for each, the
// closing one included.
int GivenBars(const ControlArray<BarLine>& objBar) {
    int bars = 0;
    for (int b = 1; b <= objBar.UBound(); ++b)
        if (objBar.IsLoaded(b)) ++bars;
    return bars;
}

// One grading of the copy: each beat of the given rhythm, in the target
// metre, earns its share when every given note in it is copied with its
// value, no note is added in it, and no copied note in it is grouped
// against the beat; so a fault costs its own beats and no others.
class RegroupGrading {
public:
    RegroupGrading(const std::vector<tq::Note*>& given, const std::vector<tq::Note*>& copy, const Metre& target,
                   const ControlArray<BeamMusic>& objBeam, int bars)
        : given_(given), copy_(copy), beams_(objBeam), metre_(GroupingMetreOf(target.Pulses, target.noteValue)),
          reasons_(copy.size()) {
        for (const tq::Note* n : given_) {
            givenStart_.push_back(givenEnd_);
            givenEnd_ += n->noteValue();
        }
        if (metre_.beat > 0) beatRight_.assign(static_cast<size_t>(bars * (metre_.bar / metre_.beat)), true);
    }

    // The share of the beats earned, 0..1.
    double Grade() {
        if (beatRight_.empty()) return 0;
        std::vector<int> givenTicks, copyTicks;
        for (const tq::Note* n : given_) givenTicks.push_back(n->noteValue());
        for (const tq::Note* n : copy_) copyTicks.push_back(n->noteValue());
        reading_ = ReadCopy(givenTicks, copyTicks);
        copyBar_ = BarsOfCopy(givenTicks, copyTicks, metre_.bar);
        JudgeValues();
        JudgeBars();
        JudgeGrouping();
        const auto right = std::count(beatRight_.begin(), beatRight_.end(), true);
        return static_cast<double>(right) / static_cast<double>(beatRight_.size());
    }

    const QString& Reason(size_t j) const { return reasons_[j]; }
    bool AnyGroupingFault() const { return groupingFault_; }
    bool AnyBarWrong() const { return barWrong_; }

private:
    int BarOf(int tick) const { return metre_.bar > 0 ? tick / metre_.bar : 0; }
    // The beats of [start, end) lose their share (an empty span the beat it
    // closes).
    void LoseBeats(int start, int end) {
        const int last = end > start ? end - 1 : std::max(start - 1, 0);
        for (int b = std::min(start, last) / metre_.beat; b <= last / metre_.beat; ++b)
            if (b >= 0 && static_cast<size_t>(b) < beatRight_.size()) beatRight_[static_cast<size_t>(b)] = false;
    }
    void Flag(size_t j, const QString& reason) {
        if (j < reasons_.size() && reasons_[j].isEmpty()) reasons_[j] = reason;
    }

    void JudgeValues() {
        const std::vector<int>& of = reading_.given;
        std::vector<int> barOf(copy_.size(), 0);  // the given bar each copied note stands for
        int at = 0;                               // where the copied notes so far end, in given time
        for (size_t j = 0; j < copy_.size(); ++j) {
            if (of[j] < 0) {
                // An added note closes the beat of the copied note before it,
                // after the whole rhythm its last beat.
                barOf[j] = BarOf(std::max(at - 1, 0));
                Flag(j, kWrongRegroupedValue);
                LoseBeats(at, at);
                continue;
            }
            const size_t i = static_cast<size_t>(of[j]);
            barOf[j] = BarOf(givenStart_[i]);
            at = givenStart_[i] + given_[i]->noteValue();
            if (copy_[j]->noteValue() != given_[i]->noteValue()) {
                Flag(j, kWrongRegroupedValue);
                LoseBeats(givenStart_[i], at);
            }
        }
        // A note left out of a bar the copy reaches, where nothing else in
        // that bar is red: the copied note after the gap in that bar turns
        // red (the one before it, where the gap ends the bar). A bar the
        // copy leaves out marks nothing.
        for (size_t i = 0; i < given_.size(); ++i) {
            if (reading_.copied[i] >= 0) continue;
            LoseBeats(givenStart_[i], givenStart_[i] + given_[i]->noteValue());
            const int bar = BarOf(givenStart_[i]);
            bool shown = false;
            for (size_t j = 0; j < copy_.size(); ++j) shown = shown || (barOf[j] == bar && !reasons_[j].isEmpty());
            int after = -1, before = -1;
            for (size_t k = i + 1; k < given_.size() && BarOf(givenStart_[k]) == bar && after < 0; ++k)
                after = reading_.copied[k];
            for (size_t k = i; k-- > 0 && BarOf(givenStart_[k]) == bar && before < 0;) before = reading_.copied[k];
            const int mark = after >= 0 ? after : before;
            if (!shown && mark >= 0) Flag(static_cast<size_t>(mark), kWrongRegroupedValue);
        }
    }

    // Each bar of the copy, as its notes stand in the bars (BarsOfCopy),
    // holds a bar of the metre: where it holds more, the notes that end past
    // its end are marked, where less its last note (each unless marked
    // already).
    void JudgeBars() {
        std::map<int, int> held;  // bar, ticks its notes hold so far
        std::map<int, size_t> last;
        for (size_t j = 0; j < copy_.size(); ++j) {
            const int bar = copyBar_[j];
            held[bar] += copy_[j]->noteValue();
            last[bar] = j;
            if (held[bar] > metre_.bar) Flag(j, kCopyBarWrong);
        }
        for (const auto& [bar, ticks] : held) {
            if (ticks == metre_.bar) continue;
            barWrong_ = true;
            if (ticks < metre_.bar) Flag(last[bar], kCopyBarWrong);
        }
    }

    // The copied notes judged by their beams at the times of the given notes
    // they copy; added notes take no part.
    void JudgeGrouping() {
        std::vector<GroupedNote> timed;
        std::vector<size_t> copyOf;
        std::vector<int> beamOf(copy_.size(), -1);
        for (size_t j = 0; j < copy_.size(); ++j) {
            const tq::Note& n = *copy_[j];
            const int b = n.HideFlags && beamOf[j] < 0 ? BeamStartingAt(beams_, n) : 0;
            if (!b) continue;
            const size_t count = static_cast<size_t>(std::max(beams_(b).Count(), 1));
            for (size_t k = j; k < j + count && k < copy_.size(); ++k) beamOf[k] = static_cast<int>(j);
        }
        for (size_t j = 0; j < copy_.size(); ++j) {
            const int i = reading_.given[j];
            if (i < 0) continue;
            const size_t g = static_cast<size_t>(i);
            timed.push_back({givenStart_[g], given_[g]->noteValue(), copy_[j]->noteValue(), beamOf[j]});
            copyOf.push_back(j);
        }
        const std::vector<bool> against = GroupedAgainstTheBeat(metre_, timed);
        for (size_t k = 0; k < timed.size(); ++k) {
            if (!against[k]) continue;
            groupingFault_ = true;
            Flag(copyOf[k], kWrongGrouping);
            LoseBeats(timed[k].start, timed[k].start + timed[k].length);
        }
    }

    const std::vector<tq::Note*>& given_;
    const std::vector<tq::Note*>& copy_;
    const ControlArray<BeamMusic>& beams_;
    const GroupingMetre metre_;
    std::vector<int> givenStart_;
    int givenEnd_ = 0;
    std::vector<bool> beatRight_;
    CopyReading reading_;
    std::vector<int> copyBar_;  // the bar each copied note stands in
    std::vector<QString> reasons_;
    bool groupingFault_ = false;
    bool barWrong_ = false;
};

}  // namespace

void CalculateRegroup(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, const ControlArray<BeamMusic>& objBeam) {
    BeginGrading(frm);
    const std::vector<tq::Note*> given = NotesOn(objNote, kGivenStaff);
    const std::vector<tq::Note*> copy = NotesOn(objNote, kAnswerStaff);
    for (tq::Note* n : copy) MarkItem(*n, true, {});
    if (objTime.IsLoaded(kTargetMetre)) MarkItem(objTime(kTargetMetre), true, {});
    const int bars = GivenBars(objBar);
    if (!objTime.IsLoaded(kTargetMetre) || copy.empty() || bars == 0) {
        FinishGrading(frm);
        return;
    }
    Metre& target = objTime(kTargetMetre);
    RegroupGrading grading(given, copy, target, objBeam, bars);
    frm.ExerciseScore += kFullScore * grading.Grade();
    for (size_t j = 0; j < copy.size(); ++j)
        if (!grading.Reason(j).isEmpty()) MarkItem(*copy[j], false, grading.Reason(j));
    // A bar that does not add up is told first.
    if (grading.AnyBarWrong())
        MarkItem(target, false, kCopyBarWrong);
    else if (grading.AnyGroupingFault())
        MarkItem(target, false, kWrongGrouping);
    frm.ExerciseScore += kScoreRounding;
    FinishGrading(frm);
}

}  // namespace tq
