#include "palettes/beam_lines.h"

#include <vector>

#include "canvas/grouping_boxes.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "palettes/beams.h"
#include "platform/modal.h"

namespace tq {

namespace {

// The shortest value code a note takes: halving a sixty-fourth's half again
// would leave durations that no longer divide.
constexpr int kShortestCode = 7;
constexpr int kBeamQuarterCode = 2;
constexpr double kBeamTop = 715;

// The ticked notes and the one beam (0: none) they all lie under; false
// after a refusal or when nothing is ticked.
struct Ticked {
    std::vector<int> notes;
    int beam = 0;
};
bool GatherTicked(const ControlArray<CheckBox>& objCheck, const ControlArray<BeamMusic>& objBeam,
                  const ControlArray<tq::Note>& objNote, Ticked& ticked) {
    const TickedRun run = TickedNotes(objCheck, objNote, BoxRule{});
    if (run.outOfOrder) {
        MsgBox(QStringLiteral("Invalid selection. Choose a group of notes in sequence."), vbOKOnly | vbCritical,
               QStringLiteral("Wrong Order of Selection"));
        return false;
    }
    for (size_t k = 0; k < run.notes.size(); ++k) {
        const int beam = FindBeamOfNote(objBeam, objNote(run.notes[k]));
        if (k > 0 && beam != ticked.beam) {
            MsgBox(QStringLiteral("Invalid selection. Choose a group of notes under the same beam."),
                   vbOKOnly | vbCritical, QStringLiteral("Wrong Selection"));
            return false;
        }
        ticked.beam = beam;
    }
    ticked.notes = run.notes;
    return !ticked.notes.empty();
}

// The loaded note nearest to element i in the direction `step` (-1 lower
// indexes, +1 higher), the template left out; null when there is none.
const tq::Note* IndexNeighbour(const ControlArray<tq::Note>& objNote, int i, int step) {
    for (int j = i + step; j >= 1 && j <= objNote.UBound(); j += step)
        if (objNote.IsLoaded(j)) return &objNote(j);
    return nullptr;
}

// Every item of the beam takes its lines anew from the values of the notes at
// its stem; an item between two takes its neighbours in the note array's
// index order (the order the grouping lessons write their notes in).
void RecountItems(BeamMusic& beam, const ControlArray<tq::Note>& objNote) {
    for (int k = 1; k <= beam.Count(); ++k) {
        BeamItem& item = beam.Item(k);
        for (int i = 1; i <= objNote.UBound(); ++i) {
            if (!objNote.IsLoaded(i) || objNote(i).StemPosition() != item.StemX) continue;
            const tq::Note& self = objNote(i);
            if (k == 1) {
                item.RightBeams = ItemLines(nullptr, self, &self).second;
            } else if (k == beam.Count()) {
                item.LeftBeams = ItemLines(&self, self, nullptr).first;
            } else {
                const tq::Note* prev = IndexNeighbour(objNote, i, -1);
                const tq::Note* next = IndexNeighbour(objNote, i, +1);
                const auto [towardPrev, towardNext] = ItemLines(prev ? prev : &self, self, next ? next : &self);
                item.LeftBeams = towardPrev;
                item.RightBeams = towardNext;
            }
        }
    }
}

void NewBeam(ControlArray<BeamMusic>& objBeam, ControlArray<tq::Note>& objNote, const std::vector<int>& notes) {
    const int slot = FreeSymbolIndex(objBeam, kBeamColumn);
    if (slot == 0) return;
    g.SymbolInUse(slot, kBeamColumn) = true;
    BeamMusic& beam = objBeam.Load(slot);
    for (size_t k = 0; k < notes.size(); ++k) {
        tq::Note& n = objNote(notes[k]);
        n.HideFlags = true;
        const tq::Note* prev = k > 0 ? &objNote(notes[k - 1]) : nullptr;
        const tq::Note* next = k + 1 < notes.size() ? &objNote(notes[k + 1]) : nullptr;
        const auto [towardPrev, towardNext] = ItemLines(prev, n, next);
        beam.Add({towardPrev, towardNext, true, n.StemPosition()});
        if (k == 0) {
            beam.Left = n.StemPosition();
            beam.Top = kBeamTop;
            beam.NoteTop = n.NoteTop.v();
        }
    }
    beam.Visible = true;
    beam.ZOrder(0);
}

bool UnderBeam(const tq::Note& n, const BeamMusic& beam) {
    for (int k = 1; k <= beam.Count(); ++k)
        if (beam.Item(k).StemX == n.StemPosition()) return true;
    return false;
}

}  // namespace

void BeamAddEx(const ControlArrayBase& objStaff, ControlArray<CheckBox>& objCheck, ControlArray<BeamMusic>& objBeam,
               ControlArray<tq::Note>& objNote) {
    if (objStaff.UBound() == 0) return;
    Ticked ticked;
    if (!GatherTicked(objCheck, objBeam, objNote, ticked)) return;
    for (int i : ticked.notes)
        if (objNote(i).Note < kShortestCode) objNote(i).Note += 1;
    if (ticked.beam) {
        RecountItems(objBeam(ticked.beam), objNote);
    } else if (ticked.notes.size() == 1) {
        objNote(ticked.notes.front()).HideFlags = false;
    } else {
        NewBeam(objBeam, objNote, ticked.notes);
    }
    ClearTicks(objCheck, true);
}

void BeamRemoveEx(ControlArray<CheckBox>& objCheck, ControlArray<BeamMusic>& objBeam,
                  ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel) {
    Ticked ticked;
    if (!GatherTicked(objCheck, objBeam, objNote, ticked)) return;
    for (int i : ticked.notes)
        if (objNote(i).Note > kBeamQuarterCode) objNote(i).Note -= 1;
    if (ticked.beam) {
        BeamMusic& beam = objBeam(ticked.beam);
        for (int i = 1; i <= objNote.UBound(); ++i)
            if (objNote.IsLoaded(i) && UnderBeam(objNote(i), beam)) objNote(i).Note = kBeamQuarterCode;
        beam.Visible = false;
        for (int i : InUseIndexes(objNote, kNoteColumn))
            if (objNote.IsLoaded(i) && UnderBeam(objNote(i), beam)) objNote(i).HideFlags = false;
        RemoveTupletNumber(objLabel, beam);
        g.SymbolInUse(ticked.beam, kBeamColumn) = false;
        objBeam.Unload(ticked.beam);
    } else if (ticked.notes.size() == 1) {
        objNote(ticked.notes.front()).HideFlags = false;
    }
    ClearTicks(objCheck, true);
}

}  // namespace tq
