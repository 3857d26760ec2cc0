/*
 * Keeps the choice of notes and beams in their ForeColor alone: a symbol is chosen while it has
 * SelectColor, and no separate list exists. A press with the Arrow enters through SelectWithArrow,
 * which tests for a beam and passes the note to one of two toggles. Ticked grouping boxes take
 * another path, which works only after WireBeamSelection has connected their click. Both paths
 * switch the same Tuplet button, so the latest one to run decides its state.
 */
#include "canvas/beam_selection.h"

#include "canvas/canvas_rules.h"
#include "canvas/grouping_boxes.h"
#include "canvas/press_words.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/palette_tools.h"
#include "palettes/palette_windows.h"
#include "platform/modal.h"

namespace tq {

namespace {

// Short notes only: eighths and shorter carry flags and beams.
constexpr int kLongestBeamable = 2;  // value codes up to the quarter are not selected

// Compares stems only, not staves: callers check the Tags as well, since notes on two staves can
// share a stem x. A StemDirection other than -1 matches an item with StemUp false.
bool BeamItemHolds(const BeamItem& item, const tq::Note& note) {
    return item.StemX == note.StemPosition() && item.StemUp == (note.StemDirection == -1);
}

bool HasItemOf(const BeamMusic& beam, const tq::Note& note) {
    for (int k = 1; k <= beam.Count(); ++k)
        if (BeamItemHolds(beam.Item(k), note)) return true;
    return false;
}

void EnableTuplet(LessonFrame& frm, bool enabled) { EnableButton(frm, PaletteId::Misc, kTupletButton, enabled); }

}  // namespace

bool IsBeamed(int, const tq::Note& objNote, const ControlArray<BeamMusic>& objBeam, int objID, bool fHideFlags) {
    if (fHideFlags && !objNote.HideFlags) return false;
    for (int b : InUseIndexes(objBeam, objID)) {
        if (!objBeam.IsLoaded(b)) continue;
        const BeamMusic& beam = objBeam(b);
        if (beam.Tag.v() == objNote.Tag.v() && HasItemOf(beam, objNote)) return true;
    }
    return false;
}

void ToggleNoteColor(LessonFrame& frm, int Index) {
    if (!frm.NoteSymbol.IsLoaded(Index) || Index < 1) return;
    tq::Note& note = frm.NoteSymbol(Index);
    if (!ButtonPressed(frm, PaletteId::Misc, kArrowButton)) return;
    // The Arrow chooses notes to beam: say why one is not chosen.
    if (note.Tag.v().toInt() <= 5 * frm.nGivenStaves) {
        // The test reads the Tag, not the index: with nGivenStaves at 2, Tags 1 to 10 are refused.
        RefusePress(frm, QStringLiteral("Given notes cannot be chosen."));
        return;
    }
    if (note.Note <= kLongestBeamable) {
        RefusePress(frm, QStringLiteral("Only eighth notes and shorter are beamed: this note cannot be chosen."));
        return;
    }
    // This scan comes before any colour is changed, so a refusal leaves the choice as it was.
    for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
        if (!frm.NoteSymbol.IsLoaded(i)) continue;
        const tq::Note& other = frm.NoteSymbol(i);
        if (other.Tag.v() != note.Tag.v() && other.ForeColor == SelectColor) {
            MsgBox(QStringLiteral("Beaming across bar lines not allowed."), vbOKOnly | vbCritical,
                   QStringLiteral("Beaming Error"));
            return;
        }
    }
    // One press chooses a note whatever colour a grading left on it; the
    // mark goes with its colour.
    if (note.ForeColor == SelectColor) {
        note.ForeColor = vbBlack;
    } else {
        note.ForeColor = SelectColor;
        note.ToolTipText = QString();
    }
}

void ToggleBeamColor(LessonFrame& frm, int Index, ControlArray<tq::Note>& objNote, ControlArray<BeamMusic>& objBeam,
                     int objIndex) {
    if (Index < 1 || !objNote.IsLoaded(Index)) return;
    const tq::Note& note = objNote(Index);
    // Read before any recolouring, because the pressed note's old state decides the new colour of
    // its whole beam.
    const bool wasSelected = note.ForeColor == SelectColor;
    // A choice runs along one staff: what is chosen on another ends.
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).Tag.v() != note.Tag.v()) objNote(i).ForeColor = vbBlack;
    BeamMusic* found = nullptr;
    for (int b : InUseIndexes(objBeam, objIndex)) {
        if (!objBeam.IsLoaded(b)) continue;
        BeamMusic& beam = objBeam(b);
        if (beam.Tag.v() != note.Tag.v()) beam.ForeColor = vbBlack;
        else if (HasItemOf(beam, note)) found = &beam;
    }
    const OleColor colour = wasSelected ? vbBlack : SelectColor;
    if (found) {
        for (int k = 1; k <= found->Count(); ++k) {
            // The beam stores stems, not note indexes, so each item's note is found again by Tag
            // and stem; the first match takes the colour and ends the search.
            for (int i : InUseIndexes(objNote, kNoteColumn)) {
                if (!objNote.IsLoaded(i)) continue;
                tq::Note& n = objNote(i);
                if (n.Tag.v() != found->Tag.v() || !BeamItemHolds(found->Item(k), n)) continue;
                n.ForeColor = colour;
                if (colour == SelectColor) n.ToolTipText = QString();
                break;
            }
        }
        found->ForeColor = colour;
    }
    // Clearing one beam may leave another on the staff chosen, so all beams in the column are
    // looked at again instead of going by the colour just set.
    bool beamChosen = false;
    for (int b : InUseIndexes(objBeam, objIndex))
        beamChosen = beamChosen || (objBeam.IsLoaded(b) && objBeam(b).ForeColor == SelectColor);
    EnableTuplet(frm, beamChosen);
}

void EndChoice(LessonFrame& frm) {
    bool any = false;
    for (int i = 1; i <= frm.NoteSymbol.UBound(); ++i) {
        // Only SelectColor is undone here; a symbol in any other colour, such as a grading's red,
        // keeps it.
        if (!frm.NoteSymbol.IsLoaded(i) || frm.NoteSymbol(i).ForeColor != SelectColor) continue;
        frm.NoteSymbol(i).ForeColor = vbBlack;
        any = true;
    }
    for (int b = 1; b <= frm.BeamFlag.UBound(); ++b) {
        if (!frm.BeamFlag.IsLoaded(b) || frm.BeamFlag(b).ForeColor != SelectColor) continue;
        frm.BeamFlag(b).ForeColor = vbBlack;
        any = true;
    }
    if (any && ExistingPalette(PaletteId::Misc)) EnableTuplet(frm, false);
}

void SelectWithArrow(LessonFrame& frm, int Index, int objIndex) {
    if (!ButtonPressed(frm, PaletteId::Misc, kArrowButton) || Index < 1 || !frm.NoteSymbol.IsLoaded(Index)) return;
    // IsBeamed runs with its default fHideFlags, so a note that shows its flag goes to
    // ToggleNoteColor even if a beam item stands at its stem.
    if (IsBeamed(Index, frm.NoteSymbol(Index), frm.BeamFlag, objIndex))
        ToggleBeamColor(frm, Index, frm.NoteSymbol, frm.BeamFlag, objIndex);
    else
        ToggleNoteColor(frm, Index);
}

void chkGroup_Click(LessonFrame& frm, int) {
    if (!CurrentCanvasRules().groupingBoxes) return;
    const ControlArray<CheckBox>& boxes = frm.chkGroup;
    int first = 0;
    for (int b = 1; b <= boxes.UBound() && first == 0; ++b)
        if (boxes.IsLoaded(b) && boxes(b).Value == 1) first = b;
    if (first) {
        const CheckBox& box = boxes(first);
        for (int i : InUseIndexes(frm.NoteSymbol, kNoteColumn)) {
            if (!frm.NoteSymbol.IsLoaded(i)) continue;
            const tq::Note& n = frm.NoteSymbol(i);
            // A box carries no note index: it belongs to the note with exactly its Left and a Top
            // kBoxBelowNote above its own.
            if (n.Left.v() != box.Left.v() || n.Top + kBoxBelowNote != box.Top.v()) continue;
            // A box over a beamed note asks for a tuplet, not a group.
            if (n.HideFlags) {
                // Returning here leaves the Enabled state of the boxes untouched.
                EnableTuplet(frm, true);
                return;
            }
            break;
        }
    }
    EnableTuplet(frm, false);
    // With no box ticked s is 0 and every box is enabled; if the first ticked box has Tag 2, only
    // boxes with Tag 2 stay enabled.
    const int s = first ? boxes(first).Tag.v().toInt() : 0;
    for (int b = 1; b <= boxes.UBound(); ++b)
        if (boxes.IsLoaded(b)) boxes(b).Enabled = s < 1 || boxes(b).Tag.v().toInt() == s;
}

void WireBeamSelection(LessonFrame& frm) {
    frm.chkGroup.Click = [&frm](int i) { chkGroup_Click(frm, i); };
}

}  // namespace tq
