#include "lessons/clear_start.h"

#include <cmath>
#include <optional>
#include <vector>

#include "canvas/symbols_in_use.h"

namespace tq {

double KeepNotesClearOf(ControlArray<Note>& notes, ControlArray<BeamMusic>& beams, const QString& tag,
                        double inkRight) {
    std::vector<Note*> staff;
    std::optional<double> left;
    for (int i : InUseIndexes(notes, kNoteColumn)) {
        if (!notes.IsLoaded(i) || notes(i).Tag.v() != tag) continue;
        Note& n = notes(i);
        staff.push_back(&n);
        if (!n.Visible) continue;
        const double ink = n.InkRect().left();
        left = std::min(left.value_or(ink), ink);
    }
    if (!left) return 0;
    const double shortfall = inkRight + kClearBeforeNotes - *left;
    if (shortfall <= 0) return 0;
    const double dx = 15.0 * std::ceil(shortfall / 15.0);
    for (Note* n : staff) n->Left = n->Left + dx;
    for (int b = 1; b <= beams.UBound(); ++b) {
        if (!beams.IsLoaded(b) || beams(b).Tag.v() != tag) continue;
        BeamMusic& beam = beams(b);
        for (int k = 1; k <= beam.Count(); ++k) beam.Item(k).StemX += static_cast<int>(dx);
        beam.Left = beam.Left + dx;  // last: the beam's painted area follows its items
    }
    return dx;
}

}  // namespace tq
