#include "palettes/inversion_cadence_palettes.h"

#include <array>
#include <vector>

#include "lesson_frame/lesson_frame.h"
#include "palettes/answer_tiles.h"
#include "palettes/palette_rules.h"
#include "palettes/palette_toolbar.h"

namespace tq {
namespace {

// A key's value is its place in its list, from 0; a key not in the list (the
// inversion palette's Eraser) has none and adds nothing.
constexpr std::array<const char*, 4> kPositionKeys = {"Root", "First", "Second", "Third"};
constexpr std::array<const char*, 7> kCadenceKeys = {"Perfect", "Plagal", "Imperfect", "VtoI",
                                                     "IVtoI",   "ItoV",   "IVtoV"};

// The lesson's step for the key's value.
const NameTileStep* StepOf(const std::vector<NameTileStep>& steps, int value) {
    for (const NameTileStep& s : steps)
        if (value >= s.first && value <= s.last && s.tiles && s.lines) return &s;
    return nullptr;
}

}  // namespace

void InversionKeyDispatch(LessonFrame& frm, PaletteToolbar&, const QString& key) {
    const int position = KeyPosition(kPositionKeys, key) - 1;
    if (const NameTileStep* s = StepOf(CurrentPaletteRules().inversionSteps, position))
        AddInversionLabel(frm.*s->tiles, frm.*s->lines, position, s->column);
}

void CadenceKeyDispatch(LessonFrame& frm, PaletteToolbar&, const QString& key) {
    const int cadence = KeyPosition(kCadenceKeys, key) - 1;
    if (const NameTileStep* s = StepOf(CurrentPaletteRules().cadenceSteps, cadence))
        AddCadenceLabel(frm.*s->tiles, frm.*s->lines, cadence, s->column);
}

}  // namespace tq
