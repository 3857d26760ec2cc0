#pragma once
// Lessons 83 and 86 answered as the student answers them: the given quarters
// halved and beamed by ticking the grouping boxes under them and pressing
// Beam, a triplet's "3" put over its beam with Tuplet.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lessons/rhythm/textbook_rhythm.h"
#include "palettes/palette_windows.h"
#include "support/lesson_fixture.h"

namespace tqtest {

template <class Fixture>
class BoxGrouping : public Fixture {
protected:
    // Ticks the boxes and presses Beam: the ticked notes are halved, beamed
    // together or joined to the beam one of them is under (a lone note only
    // halved).
    void BeamBoxes(const std::vector<int>& boxes) {
        for (int b : boxes) this->Click(this->frm.chkGroup(b), 60, 60);
        this->ClickPaletteButton(tq::PaletteId::Misc, "Beam");
    }
    // A "3" over the beam of the note over `box`.
    void Triplet(int box) {
        this->Click(this->frm.chkGroup(box), 60, 60);
        this->ClickPaletteButton(tq::PaletteId::Misc, "Tuplet");
    }
    // The boxes of a staff's notes, left to right.
    std::vector<int> BoxesOf(int staff) {
        auto& boxes = this->frm.chkGroup;
        std::vector<int> r;
        for (int b = 1; b <= boxes.UBound(); ++b)
            if (boxes.IsLoaded(b) && boxes(b).Tag.v() == QString::number(staff)) r.push_back(b);
        std::stable_sort(r.begin(), r.end(), [&boxes](int a, int b) { return boxes(a).Left < boxes(b).Left; });
        return r;
    }
    // Turns the quarters over `boxes` into `values`: each note halved as
    // often as its value asks, the notes still to halve that stand side by
    // side ticked together (or, `flagged`, each on its own, so that none is
    // beamed).
    void Enter(const std::vector<int>& boxes, const std::vector<int>& values, bool flagged = false) {
        for (int level = 1; level <= 3; ++level) {
            std::vector<int> ticked;
            for (size_t j = 0; j <= values.size(); ++j) {
                const bool halve = j < values.size() && values[j] <= (2048 >> level);
                if (halve && !(flagged && !ticked.empty())) {
                    ticked.push_back(boxes[j]);
                    continue;
                }
                if (!ticked.empty()) BeamBoxes(ticked);
                ticked.clear();
                if (halve) ticked.push_back(boxes[j]);
            }
        }
    }
    // Groups the quarters of a staff into a textbook bar of metre m, unit by
    // unit; false when they cannot make one.
    bool GroupAsTextbook(int staff, const textbook::MetreFacts& m) {
        const std::vector<int> boxes = BoxesOf(staff);
        const std::vector<std::vector<int>> groups = textbook::BarGroups(m, static_cast<int>(boxes.size()));
        size_t at = 0;
        for (const std::vector<int>& g : groups) {
            Enter(std::vector<int>(boxes.begin() + static_cast<long>(at), boxes.begin() + static_cast<long>(at + g.size())),
                  g);
            at += g.size();
        }
        return !groups.empty();
    }
};

}  // namespace tqtest
