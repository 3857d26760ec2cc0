#include "palettes/inversion_cadence_palettes.h"

#include <array>
#include <vector>

#include "common/state.h"
#include "palettes/answer_tiles.h"
#include "palettes/palette_toolbar.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// A key's value is its place in its list, from 0; a key not in the list (the
// inversion palette's Eraser) has none and adds nothing.
constexpr std::array<const char*, 4> kPositionKeys = {"Root", "First", "Second", "Third"};
constexpr std::array<const char*, 7> kCadenceKeys = {"Perfect", "Plagal", "Imperfect", "VtoI",
                                                     "IVtoI",   "ItoV",   "IVtoV"};

using TileArray = ControlArray<Label> frmTonquill::*;
using LineArray = ControlArray<Line> frmTonquill::*;

// Where a lesson puts the tiles of the values first..last.
struct NameStep {
    std::vector<int> lessons;
    int first, last;
    TileArray tiles;
    LineArray lines;
    int column;  // in use
};

const std::vector<NameStep>& InversionSteps() {
    static const std::vector<NameStep> kSteps = {
        {{57, 59}, 0, 3, &frmTonquill::lblMusic, &frmTonquill::lnThird, 4},
        {{74, 78}, 0, 3, &frmTonquill::lblMusic, &frmTonquill::lnThird, 3},
    };
    return kSteps;
}

// In lesson 69 the cadence names and the chord progressions are two answers.
const std::vector<NameStep>& CadenceSteps() {
    static const std::vector<NameStep> kSteps = {
        {{67, 72}, 0, 6, &frmTonquill::lblAs, &frmTonquill::LineBase, 3},
        {{69}, 0, 2, &frmTonquill::lblAs, &frmTonquill::LineBase, 3},
        {{69}, 3, 6, &frmTonquill::lblPunc, &frmTonquill::lnThird, 4},
    };
    return kSteps;
}

const NameStep* StepOf(const std::vector<NameStep>& steps, int value) {
    for (const NameStep& s : steps)
        for (int l : s.lessons)
            if (l == g.nLesson && value >= s.first && value <= s.last) return &s;
    return nullptr;
}

}  // namespace

void InversionKeyDispatch(frmTonquill& frm, PaletteToolbar&, const QString& key) {
    const int position = KeyPosition(kPositionKeys, key) - 1;
    if (const NameStep* s = StepOf(InversionSteps(), position))
        AddInversionLabel(frm.*s->tiles, frm.*s->lines, position, s->column);
}

void CadenceKeyDispatch(frmTonquill& frm, PaletteToolbar&, const QString& key) {
    const int cadence = KeyPosition(kCadenceKeys, key) - 1;
    if (const NameStep* s = StepOf(CadenceSteps(), cadence))
        AddCadenceLabel(frm.*s->tiles, frm.*s->lines, cadence, s->column);
}

}  // namespace tq
