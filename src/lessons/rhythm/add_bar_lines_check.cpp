#include "lessons/rhythm/add_bar_lines_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/bar_line_place.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/add_bar_lines.h"
#include "lessons/rhythm/random_rhythm.h"
#include "palettes/beams.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

const QString kWrongBarLine = QStringLiteral("Incorrect Bar line position.");
const QString kMissingBarLine = QStringLiteral("Missing bar line.");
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

// The given rhythm's staff.
const QString kGivenStaffTag = QStringLiteral("1");

// A given note or rest as it is read: where it starts and how long it
// lasts, in thirds of a tick so that a triplet's notes (two thirds of their
// value) count whole; its written value; the beamed group it belongs to.
struct ReadNote {
    long long start = 0, length = 0;
    int ticks = 0;
    bool rest = false;
    int group = 0;  // 0: under no beam
    bool triplet = false;
};

std::vector<ReadNote> ReadGivenRhythm(const ControlArray<tq::Note>& objNote, const ControlArray<BeamMusic>& objBeam,
                                      const ControlArray<Label>& objLabel) {
    std::vector<const tq::Note*> notes;
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Tag.v() == kGivenStaffTag) notes.push_back(&objNote(i));
    std::stable_sort(notes.begin(), notes.end(), [](const tq::Note* a, const tq::Note* b) { return a->Left < b->Left; });
    std::vector<ReadNote> read;
    long long time = 0;
    int groups = 0, groupLeft = 0;  // notes still to come under the open beam
    bool triplet = false;
    for (const tq::Note* n : notes) {
        if (groupLeft == 0)
            if (const int b = n->HideFlags && !n->rest ? BeamStartingAt(objBeam, *n) : 0) {
                groupLeft = objBeam(b).Count();
                triplet = GetTupletNumber(b, objBeam, objLabel) == 3;
                ++groups;
            }
        ReadNote r;
        r.start = time;
        r.ticks = n->noteValue();
        r.rest = n->rest;
        r.group = groupLeft > 0 ? groups : 0;
        r.triplet = groupLeft > 0 && triplet;
        r.length = (r.triplet ? 2LL : 3LL) * r.ticks;
        time += r.length;
        if (groupLeft > 0) --groupLeft;
        read.push_back(r);
    }
    return read;
}

// Whether a beamed group from `s` to `e` ticks into its bar stays where a
// textbook beams in `plan`: inside one span of a beam (a beat; the quarter
// of 4/8, the bar of 3/8), across the whole bar of 4/8, or, eighths alone,
// over whole beats inside half a bar of 4/4.
bool GroupKeepsToBeats(const BeatPlan& plan, int s, int e, bool eighthsOnly) {
    const int span = plan.BeamSpan();
    if (s / span == (e - 1) / span) return true;
    if (!plan.compound && plan.beat < kTicksPerQuarter && s == 0 && e == plan.bar) return true;
    const int half = plan.bar / 2;
    return plan.fourBeats && plan.beat == kTicksPerQuarter && eighthsOnly && s % plan.beat == 0 &&
           e % plan.beat == 0 && s / half == (e - 1) / half;
}

// Whether the given rhythm, written in metre `given`, reads as a textbook
// writes it in `answer`: its bars last one bar of the answer; every note
// and rest keeps to the answer's beats (BeatPlan); every beamed group stays
// where the answer beams, and neighbouring notes shorter than a quarter
// inside one quarter (the bar of 3/8, a compound beat) share a beam; a
// triplet (a simple metre's split in three) stands only in simple time.
bool GivenRhythmFits(const ControlArray<tq::Note>& objNote, const ControlArray<BeamMusic>& objBeam,
                     const ControlArray<Label>& objLabel, const Metre& given, const Metre& answer) {
    const BeatPlan plan = BeatPlanOf(answer.Pulses, answer.noteValue);
    if (BeatPlanOf(given.Pulses, given.noteValue).bar != plan.bar || plan.bar <= 0 || plan.beat <= 0) return false;
    const long long bar3 = 3LL * plan.bar;
    const long long together3 = 3LL * (plan.compound ? plan.beat : plan.bar % kTicksPerQuarter ? plan.bar : kTicksPerQuarter);
    const std::vector<ReadNote> notes = ReadGivenRhythm(objNote, objBeam, objLabel);
    for (size_t k = 0; k < notes.size(); ++k) {
        const ReadNote& n = notes[k];
        if (n.triplet) {
            if (plan.compound) return false;
            continue;
        }
        if (n.start % 3 != 0) return false;
        const int at = static_cast<int>((n.start % bar3) / 3), ticks = static_cast<int>(n.length / 3);
        if (!plan.Keeps(at, ticks) || (n.rest && !plan.KeepsRest(at, ticks))) return false;
        // A short note beside another inside one span shares its beam.
        if (k + 1 < notes.size()) {
            const ReadNote& next = notes[k + 1];
            const bool bothShort = !n.rest && !next.rest && !next.triplet && n.ticks < kTicksPerQuarter &&
                                   next.ticks < kTicksPerQuarter;
            if (bothShort && n.start / together3 == (next.start + next.length - 1) / together3 &&
                (n.group == 0 || n.group != next.group))
                return false;
        }
    }
    for (size_t k = 0; k < notes.size();) {
        size_t j = k;
        while (notes[k].group && j + 1 < notes.size() && notes[j + 1].group == notes[k].group) ++j;
        if (notes[k].group && !notes[k].triplet) {
            bool eighthsOnly = true;
            for (size_t i = k; i <= j; ++i) eighthsOnly = eighthsOnly && notes[i].ticks == kTicksPerQuarter / 2;
            const int s = static_cast<int>((notes[k].start % bar3) / 3);
            const int e = s + static_cast<int>((notes[j].start + notes[j].length - notes[k].start) / 3);
            if (!GroupKeepsToBeats(plan, s, e, eighthsOnly)) return false;
        }
        k = j + 1;
    }
    return true;
}

}  // namespace

int GetTupletNumber(int nBeam, const ControlArray<BeamMusic>& objBeam, const ControlArray<Label>& objLabel) {
    if (!objBeam.IsLoaded(nBeam)) return 0;
    for (int t = 1; t <= objLabel.UBound(); ++t)
        if (objLabel.IsLoaded(t) && IsTupletNumberOf(objLabel(t), objBeam(nBeam))) return Int(Val(objLabel(t).Caption));
    return 0;
}

void CalculateAddBarLines(frmTonquill& frm, ControlArray<tq::Note>& objNote, ControlArray<BarLine>& objBar,
                          const ControlArray<Metre>& objTime, const ControlArray<BeamMusic>& objBeam,
                          const ControlArray<Label>& objLabel) {
    BeginGrading(frm);
    const Metre& metre = objTime(kGivenMetre);
    const int barLength = RoundHalfEven(BarLengthInQuarters(metre.Pulses, metre.noteValue) * kTicksPerQuarter);
    // Every bar line the student has in place counts, whatever its index:
    // an erased bar line leaves a gap in the indexes.
    const std::vector<int> bars = StudentBars(objBar);
    const double each = bars.empty() ? 0 : 100.0 / static_cast<double>(bars.size());
    const Staff& staff = frm.StaffLines(1);
    const auto closes = [&](const BarLine& bar) { return bar.Left.v() == staff.Left + staff.Width - kClosingBarLineInset; };

    // The notes that end a bar, and whether a bar line stands after each;
    // the student's wrong bar lines with the time they stand at.
    struct BarEnd {
        int note;
        int time;
        bool lined = false;
    };
    std::vector<BarEnd> barEnds;
    std::vector<std::pair<int, int>> wrongLines;  // time, bar line

    int sum = 0;
    int tuplet = 0;
    for (int l = 1; l <= objNote.UBound(); ++l) {
        if (!objNote.IsLoaded(l)) continue;
        tq::Note& note = objNote(l);
        MarkItem(note, true, {});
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
        const bool endsBar = barLength > 0 && sum % barLength == 0;
        if (endsBar) barEnds.push_back({l, sum});
        // A bar line after the note stands where the bar-line tool puts it
        // between this note and the next; after the last note it closes the
        // staff.
        const tq::Note* next = NextNote(objNote, l);
        for (int b : bars) {
            BarLine& bar = objBar(b);
            const bool after = next ? bar.Left.v() == BarLineLeftBetween(bar, note, *next) : closes(bar);
            if (!after) continue;
            if (endsBar) barEnds.back().lined = true;
            if (!next) continue;  // the closing bar line is scored below
            MarkItem(bar, endsBar, kWrongBarLine);
            if (endsBar)
                frm.ExerciseScore += each;
            else
                wrongLines.emplace_back(sum, b);
        }
    }

    const int barsWritten = barLength > 0 ? RoundHalfEven(static_cast<double>(sum) / barLength) : 0;
    for (int b : bars)
        if (closes(objBar(b))) frm.ExerciseScore += each;
    if (!bars.empty() && barsWritten > 0)
        frm.ExerciseScore += 0.49 - 100.0 * std::abs(barsWritten - static_cast<int>(bars.size())) / barsWritten;

    // A bar's end with no bar line shows why marks were lost: its last note
    // turns red, unless a wrong bar line of the student's stands for that
    // one (a note early inside the bar, or a note late inside the next),
    // which is red already. With no bar line at all nothing is marked.
    if (!bars.empty()) {
        std::vector<bool> covered(barEnds.size(), false);
        for (const auto& [time, b] : wrongLines) {
            // The bar ends on either side of the wrong bar line, the nearer first.
            int best = -1;
            for (size_t k = 0; k < barEnds.size(); ++k) {
                if (barEnds[k].lined || covered[k]) continue;
                const int before = k > 0 ? barEnds[k - 1].time : 0;
                if (time <= before || time >= barEnds[k].time + barLength) continue;
                if (best < 0 || std::abs(barEnds[k].time - time) < std::abs(barEnds[static_cast<size_t>(best)].time - time))
                    best = static_cast<int>(k);
            }
            if (best >= 0) covered[static_cast<size_t>(best)] = true;
        }
        for (size_t k = 0; k < barEnds.size(); ++k)
            if (!barEnds[k].lined && !covered[k]) MarkItem(objNote(barEnds[k].note), false, kMissingBarLine);
    }
    FinishGrading(frm);
}

void CalculateAddMeter(frmTonquill& frm, ControlArray<Metre>& objTime) {
    BeginGrading(frm);
    for (int m : {kGivenMetre, kAnswerMetre})
        if (objTime.IsLoaded(m)) MarkItem(objTime(m), true, {});
    if (g.SymbolInUse(kAnswerMetre, kMetreColumn) && objTime.IsLoaded(kAnswerMetre) && objTime.IsLoaded(kGivenMetre)) {
        Metre& given = objTime(kGivenMetre);
        Metre& answer = objTime(kAnswerMetre);
        // The hidden metre, or another the lesson teaches in which the
        // rhythm reads the same (2/4 and 4/8, 3/4 and 6/8 where no beam
        // tells them apart).
        const bool right = (answer.Pulses == given.Pulses && answer.noteValue == given.noteValue) ||
                           (LessonDrawsMetre(g.nLesson, {answer.Pulses, answer.noteValue}) &&
                            GivenRhythmFits(frm.NoteSymbol, frm.BeamFlag, frm.lblAs, given, answer));
        if (right) frm.ExerciseScore += 100;
        MarkItem(given, right, kWrongMetre);
        MarkItem(answer, right, kWrongMetre);
    }
    FinishGrading(frm);
}

}  // namespace tq
