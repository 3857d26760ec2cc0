#include "palettes/inversion_cadence_palettes.h"

#include <array>
#include <vector>

#include "common/state.h"
#include "palettes/answer_tiles.h"
#include "shell/frm_tonquill.h"

namespace tq {
namespace {

// The value of a key: its position in the list, from 0; -1 when it is not
// there (the inversion palette's Eraser).
template <size_t N>
int ValueOf(const std::array<const char*, N>& keys, const QString& key) {
    for (size_t i = 0; i < N; ++i)
        if (key == QLatin1String(keys[i])) return static_cast<int>(i);
    return -1;
}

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
    const int position = ValueOf(kPositionKeys, key);
    if (const NameStep* s = StepOf(InversionSteps(), position))
        AddInversionLabel(frm.*s->tiles, frm.*s->lines, position, s->column);
}

void CadenceKeyDispatch(frmTonquill& frm, PaletteToolbar&, const QString& key) {
    const int cadence = ValueOf(kCadenceKeys, key);
    if (const NameStep* s = StepOf(CadenceSteps(), cadence))
        AddCadenceLabel(frm.*s->tiles, frm.*s->lines, cadence, s->column);
}

}  // namespace tq
