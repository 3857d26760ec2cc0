#include "palettes/tuplets.h"

#include <algorithm>
#include <cmath>

#include "canvas/beam_selection.h"
#include "canvas/grouping_boxes.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "palettes/beams.h"
#include "platform/numeric.h"
#include "shell/frm_tonquill.h"

namespace tq {

namespace {

constexpr double kNumberTop = 500;
constexpr double kNumberPoints = 8;
// Larger than any note's duration.
constexpr int kNoShortest = 32000;

void SetNumberLook(Label& model) {
    model.FontSize = kNumberPoints;
    model.FontBold = false;
    model.FontItalic = true;
    model.Top = kNumberTop;
}

const tq::Note* FirstNoteAtStem(const ControlArray<tq::Note>& objNote, int stemX) {
    for (int i : InUseIndexes(objNote, kNoteColumn))
        if (objNote.IsLoaded(i) && objNote(i).StemPosition() == stemX) return &objNote(i);
    return nullptr;
}

// The group's length counted in its shortest note, halved when even.
QString TupletNumber(const BeamMusic& beam, const ControlArray<tq::Note>& objNote) {
    int sum = 0;
    int shortest = kNoShortest;
    for (int k = 1; k <= beam.Count(); ++k) {
        const tq::Note* n = FirstNoteAtStem(objNote, beam.Item(k).StemX);
        if (!n) continue;
        sum += n->noteValue();
        shortest = std::min(shortest, n->noteValue());
    }
    const double length = static_cast<double>(sum) / shortest;
    const double half = length / 2;
    return QString::number(RoundHalfEven(half == std::floor(half) ? half : length));
}

void ToggleNumber(const BeamMusic& beam, const ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel) {
    const int centre = TupletCentre(beam);
    if (RemoveTupletNumber(objLabel, centre)) return;
    const QString number = TupletNumber(beam, objNote);
    const int slot = FreeSymbolIndex(objLabel, kTupletColumn);
    if (slot == 0) return;
    g.SymbolInUse(slot, kTupletColumn) = true;
    Label& tile = objLabel.Load(slot);
    tile.Left = centre;
    tile.Caption = number;
    tile.Visible = true;
    tile.ZOrder(0);
}

}  // namespace

void AddTuplet(const ControlArrayBase& objStaff, ControlArray<CheckBox>& objCheck, ControlArray<BeamMusic>& objBeam,
               ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel) {
    SetNumberLook(objLabel(0));
    if (objStaff.UBound() == 0) return;
    int anchor = 0;
    for (int b = 1; b <= objCheck.UBound() && !anchor; ++b)
        if (objCheck.IsLoaded(b) && objCheck(b).Value == 1) anchor = NoteUnderBox(objCheck(b), objNote, BoxRule{});
    if (!anchor) return;
    const int beam = FindBeamOfNote(objBeam, objNote(anchor));
    ClearTicks(objCheck, false);
    if (beam) ToggleNumber(objBeam(beam), objNote, objLabel);
}

void Tuplit(frmTonquill& frm, const ControlArrayBase& objStaff, ControlArray<BeamMusic>& objBeam,
            ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel, int objIndex) {
    SetNumberLook(objLabel(0));
    if (objStaff.UBound() == 0) return;
    int anchor = 0;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i) || objNote(i).ForeColor != SelectColor) continue;
        if (!anchor || objNote(i).Left < objNote(anchor).Left) anchor = i;
    }
    if (!anchor) return;
    for (int b : InUseIndexes(objBeam, objIndex)) {
        const BeamMusic* beam = objBeam.IsLoaded(b) ? &objBeam(b) : nullptr;
        if (!beam || beam->Count() == 0 || beam->Left.v() != objNote(anchor).StemPosition()) continue;
        ToggleNumber(*beam, objNote, objLabel);
        break;
    }
    ToggleBeamColor(frm, anchor, objNote, objBeam, objIndex);
}

}  // namespace tq
