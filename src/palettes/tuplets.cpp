#include "palettes/tuplets.h"

#include <algorithm>
#include <cmath>

#include "canvas/beam_selection.h"
#include "canvas/grouping_boxes.h"
#include "canvas/symbols_in_use.h"
#include "common/colors.h"
#include "common/state.h"
#include "lesson_frame/lesson_frame.h"
#include "palettes/beams.h"
#include "platform/numeric.h"

namespace tq {

namespace {

constexpr double kNumberPoints = 8;
// Larger than any note's duration.
constexpr int kNoShortest = 32000;

// The tile's own look: the template lblAs(0) is left alone, as other tiles
// of the lesson (the transposition lessons' "Key:") are copies of it too.
void SetNumberLook(Label& tile) {
    tile.FontSize = kNumberPoints;
    tile.FontBold = false;
    tile.FontItalic = true;
}

// The lowest index free for a number. Key-signature signs share column 1
// with the numbers and may hold the indexes after the last tile, so the
// search runs past them up to the column's last index.
int FreeNumberIndex(const ControlArray<Label>& objLabel) {
    for (int i = 1; i <= kMaxSymbolIndex; ++i)
        if (!g.SymbolInUse(i, kTupletColumn) && !objLabel.IsLoaded(i)) return i;
    return 0;
}

// The group's length counted in its shortest note, halved when even.
QString TupletNumber(const BeamMusic& beam, const ControlArray<tq::Note>& objNote) {
    int sum = 0;
    int shortest = kNoShortest;
    for (int k = 1; k <= beam.Count(); ++k) {
        const tq::Note* n = NoteOfItem(objNote, beam, k);
        if (!n) continue;
        sum += n->noteValue();
        shortest = std::min(shortest, n->noteValue());
    }
    const double length = static_cast<double>(sum) / shortest;
    const double half = length / 2;
    return QString::number(RoundHalfEven(half == std::floor(half) ? half : length));
}

void ToggleNumber(const BeamMusic& beam, const ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel) {
    if (RemoveTupletNumber(objLabel, beam)) return;
    const QString number = TupletNumber(beam, objNote);
    const int slot = FreeNumberIndex(objLabel);
    if (slot == 0) return;
    g.SymbolInUse(slot, kTupletColumn) = true;
    Label& tile = objLabel.Load(slot);
    SetNumberLook(tile);
    tile.Caption = number;
    PlaceTupletNumber(tile, beam, objNote);
    tile.Visible = true;
    tile.ZOrder(0);
}

}  // namespace

void AddTuplet(const ControlArrayBase& objStaff, ControlArray<CheckBox>& objCheck, ControlArray<BeamMusic>& objBeam,
               ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel) {
    if (objStaff.UBound() == 0) return;
    int anchor = 0;
    for (int b = 1; b <= objCheck.UBound() && !anchor; ++b)
        if (objCheck.IsLoaded(b) && objCheck(b).Value == 1) anchor = NoteUnderBox(objCheck(b), objNote, BoxRule{});
    if (!anchor) return;
    const int beam = FindBeamOfNote(objBeam, objNote(anchor));
    ClearTicks(objCheck, false);
    if (beam) ToggleNumber(objBeam(beam), objNote, objLabel);
}

void Tuplit(LessonFrame& frm, const ControlArrayBase& objStaff, ControlArray<BeamMusic>& objBeam,
            ControlArray<tq::Note>& objNote, ControlArray<Label>& objLabel, int objIndex) {
    if (objStaff.UBound() == 0) return;
    int anchor = 0;
    for (int i : InUseIndexes(objNote, kNoteColumn)) {
        if (!objNote.IsLoaded(i) || objNote(i).ForeColor != SelectColor) continue;
        if (!anchor || objNote(i).Left < objNote(anchor).Left) anchor = i;
    }
    if (!anchor) return;
    if (const int beam = BeamStartingAt(objBeam, objNote(anchor), objIndex))
        ToggleNumber(objBeam(beam), objNote, objLabel);
    EndChoice(frm);
}

}  // namespace tq
