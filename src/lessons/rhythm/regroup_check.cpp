#include "lessons/rhythm/regroup_check.h"

#include <algorithm>
#include <vector>

#include "canvas/symbols_in_use.h"
#include "lessons/exercise_frame.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"
#include "theory/rhythm.h"

namespace tq {

namespace {

const QString kWrongRegroupedValue = QStringLiteral("Incorrect note value.");
const QString kWrongGrouping = QStringLiteral("Incorrect Note grouping.");

constexpr int kGivenStaff = 1;
constexpr int kAnswerStaff = 2;
constexpr int kTargetMetre = 2;
// Both metres of the lesson, 3/4 and 6/8, have bars of this many ticks.
constexpr double kBarTicks = 6144;
// A beam belongs to a group only when it stands this far below its first
// note's Top (stems up).
constexpr double kBeamBelowNote = 450;
// The value of the group being judged after a wrong grouping.
constexpr int kGroupFault = 99;

// The notes in use tagged with the staff, ordered by Left.
std::vector<tq::Note*> NotesOn(ControlArray<tq::Note>& objNote, int staff) {
    std::vector<tq::Note*> notes;
    const QString tag = QString::number(staff);
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Tag.v() == tag) notes.push_back(&objNote(i));
    std::stable_sort(notes.begin(), notes.end(), [](const tq::Note* a, const tq::Note* b) { return a->Left < b->Left; });
    return notes;
}

const BeamMusic* GroupStartingAt(const ControlArray<BeamMusic>& objBeam, const tq::Note& note) {
    for (int b : InUseIndexes(objBeam, kBeamColumn)) {
        if (!objBeam.IsLoaded(b)) continue;
        const BeamMusic& beam = objBeam(b);
        if (beam.Left.v() == note.StemPosition() && beam.Top.v() == note.Top.v() + kBeamBelowNote) return &beam;
    }
    return nullptr;
}

// The number of bars of the given rhythm: one bar line for each, the
// closing one included.
int GivenBars(const ControlArray<BarLine>& objBar) {
    int bars = 0;
    for (int b = 1; b <= objBar.UBound(); ++b)
        if (objBar.IsLoaded(b)) ++bars;
    return bars;
}

}  // namespace

void CalculateRegroup(frmTonquill& frm, ControlArray<tq::Note>& objNote, const ControlArray<BarLine>& objBar,
                      ControlArray<Metre>& objTime, const ControlArray<BeamMusic>& objBeam) {
    BeginGrading(frm);
    const std::vector<tq::Note*> given = NotesOn(objNote, kGivenStaff);
    const std::vector<tq::Note*> answer = NotesOn(objNote, kAnswerStaff);
    for (tq::Note* n : answer) MarkItem(*n, true, {});
    const int bars = GivenBars(objBar);
    if (!objTime.IsLoaded(kTargetMetre) || answer.empty() || bars == 0) {
        if (objTime.IsLoaded(kTargetMetre)) MarkItem(objTime(kTargetMetre), true, {});
        FinishGrading(frm);
        return;
    }
    Metre& target = objTime(kTargetMetre);
    MarkItem(target, true, {});
    const int beat = RoundHalfEven(BeatLengthInTicks(target.Pulses, target.noteValue));
    const int beatsPerBar = beat > 0 ? RoundHalfEven(kBarTicks / beat) : 0;
    if (beatsPerBar == 0) {
        FinishGrading(frm);
        return;
    }
    const double perBeat = 100.0 / (bars * beatsPerBar);

    int position = 0;    // ticks since the last credited beat
    int total = 0;       // ticks since the first note
    int beatNumber = 1;  // the beat the next one-beat group must fill
    int pending = 0;     // the beamed group being judged
    bool allRight = true;
    auto creditWholeBeats = [&] {
        while (position >= beat) {
            position -= beat;
            frm.ExerciseScore += perBeat;
        }
    };
    auto markGrouping = [&](tq::Note& a, tq::Note* b) {
        MarkItem(a, false, kWrongGrouping);
        if (b) MarkItem(*b, false, kWrongGrouping);
        MarkItem(target, false, kWrongGrouping);
        pending = kGroupFault;
        allRight = false;
    };

    for (size_t t = 0; t < answer.size(); ++t) {
        tq::Note& n = *answer[t];
        tq::Note* next = t + 1 < answer.size() ? answer[t + 1] : nullptr;
        // Each note copies the given note in its place; one beyond them has
        // nothing to copy.
        if (t >= given.size() || n.noteValue() != given[t]->noteValue()) {
            MarkItem(n, false, kWrongRegroupedValue);
            allRight = false;
        }
        if (const BeamMusic* beam = n.HideFlags ? GroupStartingAt(objBeam, n) : nullptr) {
            pending = 0;
            for (size_t k = t; k < t + static_cast<size_t>(beam->Count()) && k < answer.size(); ++k)
                pending += answer[k]->noteValue();
            if (pending == beat) {
                if ((position + pending) % beat == 0 && (total + pending) / beat == beatNumber)
                    pending = 0;
                else
                    markGrouping(n, next);
            } else if (total / beat != (total + pending - 1) / beat && (total % beat != 0 || pending % beat != 0)) {
                // A beam that runs from one beat into the next, but for whole
                // beats from a beat's start: a textbook never beams so.
                markGrouping(n, next);
            }
        }
        // Two short notes beginning a beat belong under one beam, when both
        // lie in that beat: a beam never runs on into the next beat.
        if (next && n.noteValue() < kTicksPerQuarter && next->noteValue() < kTicksPerQuarter &&
            position % beat == 0 && n.noteValue() + next->noteValue() <= beat && !n.HideFlags && !next->HideFlags)
            markGrouping(n, next);
        position += n.noteValue();
        total += n.noteValue();
        beatNumber = Int(static_cast<double>(pending + total) / beat) + 1;
        if (pending < beat && position % beat == 0 && allRight) {
            creditWholeBeats();
            pending = 0;
        }
    }
    if (position % beat == 0 && allRight) creditWholeBeats();
    frm.ExerciseScore += 0.49;
    FinishGrading(frm);
}

}  // namespace tq
