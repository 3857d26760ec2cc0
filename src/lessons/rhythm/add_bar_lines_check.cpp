#include "lessons/rhythm/add_bar_lines_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/bar_line_place.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lessons/exercise_frame.h"
#include "lessons/rhythm/add_bar_lines.h"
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

// The given rhythm's staff.
const QString kGivenStaffTag = QStringLiteral("1");

// The span a beam may not cross in a metre: its beat; where the beat is
// shorter than a quarter (3/8, 4/8), the quarter, or the whole bar when the
// bar is not whole quarters.
int BeamedUnit(int kind, int code) {
    const int beat = RoundHalfEven(BeatLengthInTicks(kind, code));
    const int bar = RoundHalfEven(BarLengthInQuarters(kind, code) * kTicksPerQuarter);
    if (kind > 3 || beat >= kTicksPerQuarter) return beat;
    return bar % kTicksPerQuarter == 0 ? kTicksPerQuarter : bar;
}

// Whether the given rhythm, written in metre `given`, reads as well in
// `answer`: its bars last one bar of the answer, every beamed run stays
// inside one beamed unit of it, and a triplet (a simple metre's split in
// three) stands only in simple time. Times are in thirds of a tick, so that
// a triplet's notes count two thirds of their value exactly.
bool GivenRhythmFits(const ControlArray<tq::Note>& objNote, const ControlArray<BeamMusic>& objBeam,
                     const ControlArray<Label>& objLabel, const Metre& given, const Metre& answer) {
    const auto barOf = [](const Metre& m) {
        return RoundHalfEven(BarLengthInQuarters(m.Pulses, m.noteValue) * kTicksPerQuarter);
    };
    if (barOf(given) != barOf(answer) || barOf(answer) <= 0) return false;
    const long long unit = 3LL * BeamedUnit(answer.Pulses, answer.noteValue);
    const bool compound = answer.Pulses > 3;
    if (unit <= 0) return false;

    std::vector<const tq::Note*> notes;
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Tag.v() == kGivenStaffTag) notes.push_back(&objNote(i));
    std::stable_sort(notes.begin(), notes.end(), [](const tq::Note* a, const tq::Note* b) { return a->Left < b->Left; });

    long long time = 0;
    int tripletLeft = 0;  // notes still to come under a triplet's number
    long long groupStart = 0;
    int groupLeft = 0;  // notes still to come under the open beam
    for (size_t k = 0; k < notes.size(); ++k) {
        const tq::Note& n = *notes[k];
        if (groupLeft == 0)
            if (const int b = n.HideFlags ? BeamStartingAt(objBeam, n) : 0) {
                groupLeft = objBeam(b).Count();
                groupStart = time;
                if (GetTupletNumber(b, objBeam, objLabel) == 3) {
                    if (compound) return false;
                    tripletLeft = groupLeft;
                }
            }
        time += (tripletLeft > 0 ? 2LL : 3LL) * n.noteValue();
        if (tripletLeft > 0) --tripletLeft;
        if (groupLeft > 0 && --groupLeft == 0 && groupStart / unit != (time - 1) / unit) return false;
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
