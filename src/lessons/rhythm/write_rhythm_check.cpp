#include "lessons/rhythm/write_rhythm_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "lessons/exercise_frame.h"
#include "palettes/beams.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

const QString kWrongValue = QStringLiteral("Incorrect Note value.");
const QString kWrongRhythmGrouping = QStringLiteral("Incorrect Note grouping.");
const QString kWrongBar = QStringLiteral("Incorrect Rhythms.");

constexpr double kBarScore = 25;
constexpr int kStavesPerMetre = 3;
// Beats this long (a half note and more) let a beamed group that starts on
// the beat end inside it, before a quarter or a longer note.
constexpr int kLongBeat = 4096;
constexpr int kLongestGroupedCode = Quarter;  // value codes up to this one close a group early

// The share of a beamed group a tuplet number takes away (or, negative,
// adds), in simple and in compound metres; a number not in the table takes
// 1/n.
struct TupletRow {
    const char* caption;
    double simple;
    double compound;
};
constexpr TupletRow kTupletShares[] = {
    {"2", -1.0 / 2, -1.0 / 2},
    {"5", 1.0 / 5, 2.0 / 5},
    {"7", 1.0 / 7, 3.0 / 7},
};

bool Compound(int metreKind) { return metreKind >= CompoundDuple; }

// The notes of one staff segment that take part, ordered by Left.
std::vector<tq::Note*> NotesOfStaff(ControlArray<tq::Note>& objNote, int staff) {
    std::vector<tq::Note*> notes;
    const QString tag = QString::number(staff);
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        tq::Note& n = objNote(i);
        if (n.Visible && n.Tag.v() == tag) notes.push_back(&n);
    }
    std::stable_sort(notes.begin(), notes.end(), [](const tq::Note* a, const tq::Note* b) { return a->Left < b->Left; });
    return notes;
}

// The first tuplet number in use that belongs to the beam.
const Label* TupletOver(const ControlArray<Label>& objLabel, const BeamMusic& beam) {
    for (int t : InUseIndexes(objLabel, kTupletColumn))
        if (objLabel.IsLoaded(t) && IsTupletNumberOf(objLabel(t), beam)) return &objLabel(t);
    return nullptr;
}

bool SameRhythm(const std::vector<int>& a, const std::vector<int>& b) { return a == b; }

// One staff segment graded as one bar; its notes' durations, in order, go to
// `rhythm` for the next staff to be compared with.
class BarWalk {
public:
    BarWalk(const Metre& metre, std::vector<tq::Note*> notes, const ControlArray<BeamMusic>& objBeam,
            const ControlArray<Label>& objLabel)
        : metre_(metre), notes_(std::move(notes)), beams_(objBeam), labels_(objLabel),
          beat_(RoundHalfEven(BeatLengthInTicks(metre.Pulses, metre.noteValue))),
          bar_(RoundHalfEven(BarLengthInQuarters(metre.Pulses, metre.noteValue) * kTicksPerQuarter)) {}

    // True when the bar earns; `staffRight` false when the staff already
    // failed (a repeated rhythm).
    bool Grade(bool staffRight) {
        staffRight_ = staffRight;
        if (beat_ <= 0) return false;
        for (tq::Note* n : notes_) MarkItem(*n, true, {});
        for (size_t i = 0; i < notes_.size(); ++i) Step(i);
        return running_ == bar_ && groupSum_ == 0 && staffRight_;
    }

private:
    tq::Note* At(size_t i) const { return i < notes_.size() ? notes_[i] : nullptr; }
    void MarkPair(size_t i, const QString& reason) {
        MarkItem(*notes_[i], false, reason);
        if (tq::Note* next = At(i + 1)) MarkItem(*next, false, reason);
    }

    void Step(size_t i) {
        tq::Note& n = *notes_[i];
        int correction = 0;
        const int b = n.HideFlags ? BeamStartingAt(beams_, n) : 0;
        const BeamMusic* beam = b ? &beams_(b) : nullptr;
        if (beam) {
            const size_t count = static_cast<size_t>(beam->Count());
            int sum = 0;
            for (size_t k = i; k < i + count && k < notes_.size(); ++k) sum += notes_[k]->noteValue();
            if (const Label* number = TupletOver(labels_, *beam))
                correction = TupletCorrection(number->Caption, sum, metre_.Pulses);
            const bool fresh = groupSum_ == 0;
            groupSum_ += sum + correction;
            if (beat_ >= kLongBeat) LongBeatGroup(i, count);
            if (fresh && SpansEighthBeats(running_, groupSum_)) groupSum_ = 0;
        }
        if (groupSum_ == beat_) {
            const int end = running_ + groupSum_;
            if (end % beat_ != 0 || end / beat_ != expectedBeat_) {
                MarkPair(i, kWrongRhythmGrouping);
                groupSum_ = kGroupFault;
            } else {
                groupSum_ = 0;
            }
        }
        const tq::Note* next = At(i + 1);
        if (n.noteValue() < beat_ && n.noteValue() < kTicksPerQuarter && running_ % beat_ == 0 && !n.HideFlags &&
            !(next && next->HideFlags)) {
            groupSum_ = kGroupFault;
            MarkPair(i, kWrongRhythmGrouping);
        }
        running_ += n.noteValue() + correction;
        expectedBeat_ = Int(static_cast<double>(running_ + groupSum_) / beat_) + 1;
    }

    // In a beat of a half note or more a group may end inside the beat it
    // started on when a quarter or longer note (or nothing) follows it.
    void LongBeatGroup(size_t i, size_t count) {
        const int offset = running_ % beat_;
        groupSum_ += offset;
        if (groupSum_ % beat_ == 0) {
            groupSum_ = 0;
        } else if (offset == 0) {
            const tq::Note* after = At(i + count);
            if (!after || after->Note <= kLongestGroupedCode) {
                groupSum_ = 0;
            } else {
                MarkItem(*notes_[i], false, kWrongValue);
                if (tq::Note* second = At(i + 1)) MarkItem(*second, false, kWrongValue);
                staffRight_ = false;
                groupSum_ = kGroupFault;
            }
        }
    }

    // Where the beat is an eighth (3/8, 4/8) eighths are beamed by the
    // quarter, or across the whole bar: a group that starts on a quarter of
    // a bar of whole quarters and lasts one, or that fills the bar, is
    // grouped right though it spans several beats.
    bool SpansEighthBeats(int start, int value) const {
        if (Compound(metre_.Pulses) || beat_ >= kTicksPerQuarter || value <= beat_) return false;
        const bool quarter = value == kTicksPerQuarter && bar_ % kTicksPerQuarter == 0 && start % kTicksPerQuarter == 0;
        const bool wholeBar = value == bar_ && start == 0;
        return quarter || wholeBar;
    }

    // The group sum after a grouping fault: it never closes again.
    static constexpr int kGroupFault = 99;

    const Metre& metre_;
    std::vector<tq::Note*> notes_;
    const ControlArray<BeamMusic>& beams_;
    const ControlArray<Label>& labels_;
    const int beat_;
    const int bar_;
    bool staffRight_ = true;
    int running_ = 0;
    int groupSum_ = 0;
    int expectedBeat_ = 1;
};

}  // namespace

int TupletCorrection(const QString& caption, int sum, int metreKind) {
    for (const TupletRow& row : kTupletShares)
        if (caption == row.caption) return RoundHalfEven(-sum * (Compound(metreKind) ? row.compound : row.simple));
    const double n = Val(caption);
    if (n == 0 || !std::isfinite(n)) return 0;
    return RoundHalfEven(-sum / n);
}

void CalculateWriteRhythm(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<Metre>& objTime,
                          const ControlArray<Staff>& objStaff, const ControlArray<BeamMusic>& objBeam,
                          const ControlArray<Label>& objLabel) {
    BeginGrading(frm);
    for (int m : {1, 2})
        if (objTime.IsLoaded(m)) MarkItem(objTime(m), true, {});
    std::vector<int> previous;  // the durations of the staff before
    for (int h = 1; h <= objStaff.UBound(); ++h) {
        std::vector<tq::Note*> notes = NotesOfStaff(objNote, h);
        std::vector<int> rhythm;
        for (const tq::Note* n : notes) rhythm.push_back(n->noteValue());
        const bool repeated = !notes.empty() && SameRhythm(rhythm, previous);
        previous = rhythm;
        if (notes.empty()) continue;
        const int metreIndex = (h - 1) / kStavesPerMetre + 1;
        if (!objTime.IsLoaded(metreIndex)) continue;
        Metre& metre = objTime(metreIndex);
        if (BarWalk(metre, std::move(notes), objBeam, objLabel).Grade(!repeated))
            frm.ExerciseScore += kBarScore;
        else
            MarkItem(metre, false, kWrongBar);
    }
    if (frm.fExerciseOpen) frm.BarFine->ForeColor = vbBlack;
    FinishGrading(frm);
}

}  // namespace tq
