#include "lessons/triads/create_triad.h"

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

constexpr int kLettersInOctave = 7;

int InversionPosition(int nInversion) { return nInversion == 0 || nInversion == 1 ? nInversion : 2; }

// The treble clef's octave moves: a triad on this degree in this position
// whose root step lies past the limit moves by an octave.
struct OctaveMove {
    int degree;
    int position;
    bool whenBelow;  // true: R < limit moves up; false: R > limit moves down
    int limit;
};
constexpr std::array<OctaveMove, 4> kTrebleOctaveMoves = {{
    {1, 1, true, 0},
    {1, 2, true, -5},
    {4, 1, true, -2},
    {5, 0, false, -2},
}};
constexpr int kLowestOtherClefStep = -7;

// The steps of the third and the fifth from the root, by position.
struct CreatedChordTones {
    int third, fifth;
};
constexpr std::array<CreatedChordTones, 3> kCreatedChordTones = {{
    {2, 4},    // root position: root, third, fifth upward
    {-5, -3},  // first inversion: third and fifth under the root
    {2, -3},   // second inversion: the fifth a fourth under the root
}};

// The raised leading note, from the accidental the note has, written out
// and against a signature.
struct Raise {
    int from, written, againstSignature;
};
constexpr std::array<Raise, 3> kRaises = {{
    {accSharp, accDoubleSharp, accDoubleSharp},
    {accNone, accSharp, accSharp},
    {accFlat, accNone, accNatural},
}};

std::vector<int> NotesTagged(const ControlArray<tq::Note>& objNote, int t) {
    std::vector<int> notes;
    const QString tag = QString::number(t);
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Tag.v() == tag) notes.push_back(i);
    return notes;
}

// A note of the root's column at `steps` from the root, pressed with the
// whole-note tool inside the root at the height its step has, so it lands
// on that step whatever the snapping margins. Returns the note added.
int AddChordTone(frmTonquill& frm, int root, int t, int rootStep, int steps, ControlArray<Staff>& objStaff,
                 ControlArray<tq::Note>& objNote) {
    const std::vector<int> before = NotesTagged(objNote, t);
    const double rootDepth = objNote(root).Top - objStaff(t).Top;
    PlaceChordNote(frm, root, objNote, 10, StepTop(objNote(0), rootStep + steps) - rootDepth, objStaff, kChordLimit,
                   {.nStaffIndex = t, .fApplyTool = false, .fNearestStep = false});
    for (int i : NotesTagged(objNote, t))
        if (std::find(before.begin(), before.end(), i) == before.end()) return i;
    return 0;
}

// The note of the triad that is the leading note of a minor key: the fifth
// of III, the third of V, the root of VII.
int LeadingNoteOf(const TriadNotes& notes, int nDegree) {
    switch (nDegree) {
        case 3: return notes.fifth;
        case 5: return notes.third;
        case 7: return notes.root;
        default: return 0;
    }
}

}  // namespace

int TriadRootStep(int clefShift, int nKey, int nDegree, int nInversion, bool fIsMaj) {
    int r = TonicLetterOfMajor(nKey) - 8 + clefShift + (fIsMaj ? 0 : -2) + nDegree - 1;
    if (clefShift != 0) return r < kLowestOtherClefStep ? r + kLettersInOctave : r;
    const int position = InversionPosition(nInversion);
    for (const OctaveMove& m : kTrebleOctaveMoves) {
        if (m.degree != nDegree || m.position != position) continue;
        if (m.whenBelow && r < m.limit) return r + kLettersInOctave;
        if (!m.whenBelow && r > m.limit) return r - kLettersInOctave;
    }
    return r;
}

TriadNotes WriteTriadNotes(frmTonquill& frm, int t, int rootStep, int nInversion, ControlArray<Staff>& objStaff,
                           ControlArray<tq::Note>& objNote, const TriadPlacement& placement) {
    TriadNotes notes;
    if (!objStaff.IsLoaded(t)) return notes;
    notes.root = AddNoteSymbol(frm, t, StepTop(objNote(0), rootStep), objStaff, objNote, placement.nNoteLimit,
                               placement.nOffset, placement.nNoteOffset, {.nSpacing = placement.nSpacing.value_or(0)});
    if (notes.root == 0) return notes;
    frm.nGrabX = 0;
    frm.nGrabY = 0;
    g.fMouseIsDown = true;
    NoteMouseMove(frm, notes.root, 0, 0, objNote, objStaff(t));
    g.fMouseIsDown = false;

    const CreatedChordTones& tones = kCreatedChordTones[static_cast<size_t>(InversionPosition(nInversion))];
    PressButton(frm, PaletteId::Notes, kWholeNoteTool);
    notes.third = AddChordTone(frm, notes.root, t, rootStep, tones.third, objStaff, objNote);
    notes.fifth = AddChordTone(frm, notes.root, t, rootStep, tones.fifth, objStaff, objNote);
    ReleaseButton(frm, PaletteId::Notes, kWholeNoteTool);
    return notes;
}

void LayOutTriadColumn(frmTonquill& frm, const TriadNotes& notes, int t, ControlArray<Staff>& objStaff,
                       ControlArray<tq::Note>& objNote) {
    if (notes.root == 0) return;
    PlaceChordNote(frm, notes.root, objNote, 0, 0, objStaff, kChordLimit, {.nStaffIndex = t, .fApplyTool = false});
}

int RaisedLeadingNote(int accidental, bool fAccidental) {
    for (const Raise& r : kRaises)
        if (r.from == accidental) return fAccidental ? r.written : r.againstSignature;
    return accidental;
}

TriadNotes CreateTriad(frmTonquill& frm, int nStaffIndex, ControlArray<Staff>& objStaff, const tq::Clef& objClef,
                       ControlArray<tq::Note>& objNote, int nKey, int nDegree, int nInversion, bool fIsMaj,
                       bool fAccidental, const TriadPlacement& placement) {
    const int t = nStaffIndex + 1;
    const int rootStep =
        TriadRootStep(ClefLetterShift(objClef, objStaff, nStaffIndex), nKey, nDegree, nInversion, fIsMaj);
    const TriadNotes notes = WriteTriadNotes(frm, t, rootStep, nInversion, objStaff, objNote, placement);
    if (notes.root == 0) return notes;

    // The letters are read with the drag flag clear, so reading never moves
    // a note.
    g.fMouseIsDown = false;
    auto letterOf = [&](int i) { return LetterIndexAtStep(frm, i, objNote, objClef, objStaff(t)); };
    if (fAccidental) {
        for (int i : {notes.root, notes.third, notes.fifth})
            if (i) objNote(i).AccidentalName = EffectiveAccidental(objNote(i), letterOf(i), nKey);
    }
    if (!fIsMaj) {
        if (const int i = LeadingNoteOf(notes, nDegree)) {
            const int has = fAccidental ? objNote(i).AccidentalName.v()
                                        : EffectiveAccidental(objNote(i), letterOf(i), nKey);
            objNote(i).AccidentalName = RaisedLeadingNote(has, fAccidental);
        }
    }
    LayOutTriadColumn(frm, notes, t, objStaff, objNote);
    return notes;
}

}  // namespace tq
