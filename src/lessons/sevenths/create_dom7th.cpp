#include "lessons/sevenths/create_dom7th.h"

#include <algorithm>
#include <array>
#include <vector>

#include "canvas/adding_symbols.h"
#include "canvas/chord_placement.h"
#include "canvas/note_pitch.h"
#include "canvas/staff_geometry.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
#include "common/values.h"
#include "lessons/chord_bars.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "shell/frm_tonquill.h"
#include "theory/keys.h"

namespace tq {

namespace {

constexpr int kColumnLimit = 4;
constexpr int kPressX = 10;
// The lowest step a chord's note may take: five steps under the bottom line
// (steps count from the staff's third space, as StepTop does).
constexpr int kLowestStep = -10;

// The steps of the third, the fifth and the seventh from the root, by
// position: stacked upward from the root, or with the members below the
// bass moved an octave down.
constexpr std::array<std::array<int, 3>, 4> kMemberSteps = {{
    {2, 4, 6},     // root position: root, third, fifth, seventh
    {-5, -3, -1},  // first inversion: third, fifth, seventh, root
    {2, -3, -1},   // second inversion: fifth, seventh, root, third
    {2, 4, -1},    // third inversion: seventh, root, third, fifth
}};

std::vector<int> NotesOnStaff(const ControlArray<Note>& objNote, int staff) {
    std::vector<int> notes;
    const QString tag = QString::number(staff);
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Tag.v() == tag) notes.push_back(i);
    return notes;
}

// The note of the staff that is not among `before`; 0 when none was added.
int AddedNote(const ControlArray<Note>& objNote, int staff, const std::vector<int>& before) {
    for (int i : NotesOnStaff(objNote, staff))
        if (std::find(before.begin(), before.end(), i) == before.end()) return i;
    return 0;
}

}  // namespace

int RaisedAgainstSignature(int signatureSign) {
    switch (signatureSign) {
    case accSharp: return accDoubleSharp;
    case accNone: return accSharp;
    case accFlat: return accNatural;
    default: return -1;
    }
}

bool CreateDom7th(frmTonquill& frm, int nStaffIndex, ControlArray<Staff>& objStaff, const tq::Clef& objClef,
                  ControlArray<Note>& objNote, int nKey, int nInversion, bool fIsMaj, bool fAccidental, int nLeft,
                  const Dom7thLayout& layout) {
    const int t = nStaffIndex + 1;
    const int clefShift = ClefLetterShift(objClef, objStaff, nStaffIndex);
    // The dominant lies four letters above the tonic, the minor tonic two
    // below the major one; this is its step an octave down.
    int s = TonicLetterOfMajor(nKey) - 4 + clefShift + (fIsMaj ? 0 : -2);
    const bool position0 = nInversion == 0;
    if (objClef.Clef == clefTreble) {
        if (position0 && s > -2) s -= 7;
    } else if (s < -7) {
        s += 7;
    }

    // A first inversion from a low root would hang its lowest notes into
    // the answer rows under the staff: such a chord goes an octave up.
    const size_t position = nInversion >= 0 && nInversion <= 2 ? static_cast<size_t>(nInversion) : 3;
    const std::array<int, 3>& steps = kMemberSteps[position];
    if (s + std::min(0, *std::min_element(steps.begin(), steps.end())) < kLowestStep) s += 7;

    const int root = AddNoteSymbol(frm, t, StepTop(objNote(0), s), objStaff, objNote, layout.nNoteLimit,
                                   layout.nOffset, layout.nNoteOffset, {.nSpacing = layout.nSpacing.value_or(0)});
    if (root == 0) return false;
    const Staff& staff = objStaff(t);
    SnapPlacedNote(frm, root, objNote, staff);

    // The members added at their steps, pressed inside the root at the
    // height the root's own press had for that step. The presses only add
    // notes: whatever tool the student left pressed (a sign, a letter) must
    // not reach the given chord.
    std::array<int, 4> members = {root, 0, 0, 0};  // root, third, fifth, seventh
    const double rootDepth = objNote(root).Top - staff.Top;
    PressButton(frm, PaletteId::Notes, kWholeNoteTool);
    for (size_t k = 0; k < steps.size(); ++k) {
        const std::vector<int> before = NotesOnStaff(objNote, t);
        PlaceChordNote(frm, root, objNote, kPressX, StepTop(objNote(0), s + steps[k]) - rootDepth, objStaff,
                       kColumnLimit, {.nStaffIndex = t, .fApplyTool = false, .nHeadLeft = nLeft, .fNearestStep = false});
        members[k + 1] = AddedNote(objNote, t, before);
    }
    ReleaseButton(frm, PaletteId::Notes, kWholeNoteTool);

    auto letterOf = [&](int i) { return LetterIndexAtStep(frm, i, objNote, objClef, staff); };
    if (fAccidental && !layout.fHideAcc) {
        for (int i : members) {
            if (i == 0) continue;
            objNote(i).AccidentalName = EffectiveAccidentalInMode(objNote(i), letterOf(i), nKey, !fIsMaj);
        }
    } else if (!fIsMaj && !layout.fHideAcc && members[1]) {
        // Under the key signature only the leading note, the third, needs
        // its sign.
        Note& third = objNote(members[1]);
        g.fMouseIsDown = true;
        const int letter = letterOf(members[1]);
        g.fMouseIsDown = false;
        const int raised = RaisedAgainstSignature(EffectiveAccidental(third, letter, nKey));
        if (raised >= 0) third.AccidentalName = raised;
    }

    PlaceChordNote(frm, root, objNote, 0, 0, objStaff, kColumnLimit,
                   {.nStaffIndex = t, .fApplyTool = false, .nHeadLeft = nLeft});
    return true;
}

}  // namespace tq
