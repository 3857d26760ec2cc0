/*
 * Lays out check boxes under the notes that can start a group and turns ticked boxes back into
 * note indexes. A box keeps no link to its note: the lookup works from position alone, so the
 * offset in BoxRule has to equal the nAdjust the boxes were laid out with, and a note moved
 * sideways afterwards is no longer found. Box numbers follow the notes from left to right, and the
 * tick reader relies on that order to judge whether the ticks form one run.
 */
#include "canvas/grouping_boxes.h"

#include "canvas/adding_symbols.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"

namespace tq {

namespace {

// Where the boxes stand: at a fixed height, or this far below a staff.
constexpr double kBoxTop = 3070;
constexpr double kBoxBelowStaff = 2650;
// A box laid out by the grouping lessons stands this far below its note;
// notes whose box would stand below kLowBox need not match it exactly.
constexpr double kLowBox = 3500;
// The value codes that carry flags and may start a group.
constexpr int kShortestGrouped = 7;
// Codes grow as values get shorter, so the longest value is the lower bound of the range test.
constexpr int kLongestGrouped = 3;

bool FirstOfBeam(const tq::Note& note, const ControlArray<BeamMusic>& objBeam, int objIndex) {
    for (int b : InUseIndexes(objBeam, objIndex)) {
        if (!objBeam.IsLoaded(b)) continue;
        const BeamMusic& beam = objBeam(b);
        if (beam.Left.v() == note.StemPosition() && beam.Tag.v() == note.Tag.v()) return true;
    }
    return false;
}

}  // namespace

void AddCheckBoxesToNotes(LessonFrame& frm, const ControlArray<tq::Note>& objNote, double nAdjust, int nStaffIndex,
                          int objIndex, int nStaffsPerLine) {
    // The old boxes go before the staff is checked, so a staff that is not loaded leaves no boxes
    // at all.
    frm.chkGroup.UnloadAll();
    double top = kBoxTop;
    if (nStaffIndex > 0) {
        if (!frm.StaffLines.IsLoaded(nStaffIndex)) return;
        top = frm.StaffLines(nStaffIndex).Top + kBoxBelowStaff;
    }
    std::vector<tq::Note*> notes;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        tq::Note& n = objNote(i);
        const int staff = n.Tag.v().toInt();
        // Both ends count: staff 2 with nStaffsPerLine 20 takes staves 2 to 22.
        if (nStaffIndex > 0 && (staff < nStaffIndex || staff > nStaffIndex + nStaffsPerLine)) continue;
        notes.push_back(&n);
    }
    OrderByLeft(notes);
    int k = 0;
    for (const tq::Note* note : notes) {
        const tq::Note& n = *note;
        if (n.Note < kLongestGrouped || n.Note > kShortestGrouped) continue;
        if (n.HideFlags && !FirstOfBeam(n, frm.BeamFlag, objIndex)) continue;
        CheckBox& box = frm.chkGroup.Load(++k);
        box.Top = top;
        box.Left = n.Left + nAdjust;
        box.Visible = true;
        box.ZOrder(0);
    }
}

// The limit is strict: Top 700 gives 3500 and is not low, 701 is.
bool NoteLowOnFrame(const tq::Note& note) { return note.Top + kBoxBelowNote > kLowBox; }

int NoteUnderBox(const CheckBox& box, const ControlArray<tq::Note>& objNote, const BoxRule& rule) {
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i)) continue;
        const tq::Note& n = objNote(i);
        // Exact comparison: a note at Left 1200 laid out with nAdjust 40 has its box at 1240, and
        // only offset 40 leads back to 1200.
        if (box.Left - rule.offset != n.Left) continue;
        if (rule.nearBox && !(NoteLowOnFrame(n) || box.Top == n.Top + kBoxBelowNote)) continue;
        return i;
    }
    return 0;
}

TickedRun TickedNotes(const ControlArray<CheckBox>& objCheck, const ControlArray<tq::Note>& objNote,
                      const BoxRule& rule) {
    TickedRun run;
    bool inSequence = true;
    for (int b = 1; b <= objCheck.UBound(); ++b) {
        if (!objCheck.IsLoaded(b)) continue;
        if (objCheck(b).Value != 1) {
            // Unticked boxes ahead of the first note found do not close the run. Ticks 0,1,1,0
            // pass, while 1,0,1 stops at the third box with one note gathered.
            if (!run.notes.empty()) inSequence = false;
            continue;
        }
        if (!inSequence) {
            run.outOfOrder = true;
            return run;
        }
        if (const int i = NoteUnderBox(objCheck(b), objNote, rule)) run.notes.push_back(i);
    }
    return run;
}

void ClearTicks(ControlArray<CheckBox>& objCheck, bool fEnable) {
    int changed = 0;
    for (int b = 1; b <= objCheck.UBound(); ++b) {
        if (!objCheck.IsLoaded(b)) continue;
        CheckBox& box = objCheck(b);
        if (fEnable) box.Enabled = true;
        if (box.Value != 0) changed = b;
        box.Value = 0;
    }
    // Called once, after the loop, with the highest index that held a value: boxes 2 and 5 ticked
    // give Click(5). With nothing ticked the handler is not called.
    if (changed && objCheck.Click) objCheck.Click(changed);
}

}  // namespace tq
