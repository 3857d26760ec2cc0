#include "lessons/rhythm/write_rhythm_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/note_grouping.h"
#include "palettes/beams.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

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

// One staff segment graded as one bar. Its notes are timed (a tuplet's at
// their real length) and judged by the beams a textbook writes; beyond that
// two rules of the lesson's own hold: a note shorter than a quarter and than
// the beat that begins a beat is not left flagged before a flagged note, and
// in a beat of a half note or longer a beam that starts on the beat and
// stops short of a whole number of beats is followed by a quarter or a
// longer note. The notes at fault turn red with their reason; where the
// bar's time is wrong, the notes past its end (or its last note, when it
// falls short) turn red "Incorrect Rhythms.", and every note of a bar that
// repeats the one before.
class BarWalk {
public:
    BarWalk(const Metre& metre, std::vector<tq::Note*> notes, const ControlArray<BeamMusic>& objBeam,
            const ControlArray<Label>& objLabel)
        : metre_(metre), grouping_(GroupingMetreOf(metre.Pulses, metre.noteValue)), notes_(std::move(notes)),
          beams_(objBeam), labels_(objLabel), reasons_(notes_.size()) {}

    // True when the bar earns; `repeated` when its rhythm is the staff
    // before's.
    bool Grade(bool repeated) {
        for (tq::Note* n : notes_) MarkItem(*n, true, {});
        if (grouping_.beat <= 0) return false;
        Time();
        const std::vector<bool> against = GroupedAgainstTheBeat(grouping_, timed_);
        for (size_t i = 0; i < notes_.size(); ++i)
            if (against[i]) reasons_[i] = kWrongRhythmGrouping;
        FlaggedOnTheBeat();
        LongBeatGroups();
        bool right = std::all_of(reasons_.begin(), reasons_.end(), [](const QString& r) { return r.isEmpty(); });
        // A bar that does not add up is told so first: the notes past its
        // end, or the last of a bar that falls short, say so whatever else
        // is wrong with them.
        if (total_ != grouping_.bar) {
            right = false;
            for (size_t i = 0; i < notes_.size(); ++i) {
                const bool past = timed_[i].start + timed_[i].length > grouping_.bar;
                if (total_ > grouping_.bar ? past : i + 1 == notes_.size()) reasons_[i] = kWrongBar;
            }
        }
        if (repeated) {
            right = false;
            for (size_t i = 0; i < notes_.size(); ++i) Flag(i, kWrongBar);
        }
        for (size_t i = 0; i < notes_.size(); ++i)
            if (!reasons_[i].isEmpty()) MarkItem(*notes_[i], false, reasons_[i]);
        return right;
    }

private:
    // A reason for a note that has none yet.
    void Flag(size_t i, const QString& reason) {
        if (i < reasons_.size() && reasons_[i].isEmpty()) reasons_[i] = reason;
    }

    // Each note's place and real length; each beam found at its first note
    // takes the notes it counts, a tuplet number over it stretching or
    // squeezing them together.
    void Time() {
        timed_.assign(notes_.size(), {});
        groups_.clear();
        int t = 0;
        for (size_t i = 0; i < notes_.size();) {
            tq::Note& n = *notes_[i];
            const int b = n.HideFlags ? BeamStartingAt(beams_, n) : 0;
            if (!b) {
                timed_[i] = {t, n.noteValue(), n.noteValue(), -1};
                t += n.noteValue();
                ++i;
                continue;
            }
            const BeamMusic& beam = beams_(b);
            const size_t count = std::min(static_cast<size_t>(std::max(beam.Count(), 1)), notes_.size() - i);
            int sum = 0;
            for (size_t k = i; k < i + count; ++k) sum += notes_[k]->noteValue();
            const Label* number = TupletOver(labels_, beam);
            const int real = sum + (number ? TupletCorrection(number->Caption, sum, metre_.Pulses) : 0);
            groups_.push_back({i, count, real});
            long long written = 0;
            for (size_t k = i; k < i + count; ++k) {
                const int start = t + (sum > 0 ? static_cast<int>(written * real / sum) : 0);
                written += notes_[k]->noteValue();
                const int end = t + (sum > 0 ? static_cast<int>(written * real / sum) : 0);
                timed_[k] = {start, end - start, notes_[k]->noteValue(), static_cast<int>(i)};
            }
            t += real;
            i += count;
        }
        total_ = t;
    }

    // A note shorter than a quarter and than the beat, beginning a beat,
    // with neither it nor the note after it beamed. The bar's last note has
    // nothing to be beamed with, and a note before the syncopation a
    // textbook writes as one note (the eighth of eighth, quarter, eighth in
    // 2/4) has nothing it could be beamed with either.
    void FlaggedOnTheBeat() {
        const int beat = grouping_.beat;
        for (size_t i = 0; i + 1 < notes_.size(); ++i) {
            const tq::Note& n = *notes_[i];
            const GroupedNote& next = timed_[i + 1];
            if (SyncopationAsOneNote(beat, grouping_.compound, next.start, next.length)) continue;
            if (n.noteValue() < beat && n.noteValue() < kTicksPerQuarter && timed_[i].start % beat == 0 &&
                !n.HideFlags && !notes_[i + 1]->HideFlags)
                reasons_[i] = reasons_[i + 1] = kWrongRhythmGrouping;
        }
    }

    // In a beat of a half note or more, a beam from the beat's start that
    // ends inside a beat is followed by a quarter or longer note, or by none,
    // unless it fills the first piece of a beat beamed piece by piece (the
    // first quarter's eighths of 6/4). The fault is the beam's, never the
    // notes' values.
    void LongBeatGroups() {
        const int beat = grouping_.beat;
        if (beat < kLongBeat) return;
        const int piece = BeamPiece(grouping_);
        for (const Group& g : groups_) {
            const tq::Note* after = g.first + g.count < notes_.size() ? notes_[g.first + g.count] : nullptr;
            if (timed_[g.first].start % beat != 0 || g.real % beat == 0 || !after || after->Note <= kLongestGroupedCode)
                continue;
            if (piece > 0 && g.real == piece) continue;
            reasons_[g.first] = kWrongRhythmGrouping;
            if (g.count > 1) reasons_[g.first + 1] = kWrongRhythmGrouping;
        }
    }

    struct Group {
        size_t first, count;
        int real;  // ticks, a tuplet at its real length
    };

    const Metre& metre_;
    const GroupingMetre grouping_;
    std::vector<tq::Note*> notes_;
    const ControlArray<BeamMusic>& beams_;
    const ControlArray<Label>& labels_;
    std::vector<QString> reasons_;
    std::vector<GroupedNote> timed_;
    std::vector<Group> groups_;
    int total_ = 0;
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
        if (BarWalk(metre, std::move(notes), objBeam, objLabel).Grade(repeated))
            frm.ExerciseScore += kBarScore;
        else
            MarkItem(metre, false, kWrongBar);
    }
    if (frm.fExerciseOpen) frm.BarFine->ForeColor = vbBlack;
    FinishGrading(frm);
}

}  // namespace tq
