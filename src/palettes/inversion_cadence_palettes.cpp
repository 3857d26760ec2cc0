#include "palettes/inversion_cadence_palettes.h"

#include <array>
#include <vector>

#include "canvas/press_words.h"
#include "canvas/symbols_in_use.h"
#include "common/state.h"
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

const QString kEveryLineNamed =
    QStringLiteral("Every answer line holds a name: erase one with the Eraser to write another there.");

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
    const NameTileStep* s = StepOf(CurrentPaletteRules().cadenceSteps, cadence);
    if (!s) return;
    ControlArray<Label>& tiles = frm.*s->tiles;
    const ControlArray<Line>& lines = frm.*s->lines;
    if (AddCadenceLabel(tiles, lines, cadence, s->column)) return;
    // Where the step has one answer line and a tile stands on it, the name
    // pressed now is the student's answer: it takes the place of the name
    // there, as a tile dropped on a line does. Where several lines are full,
    // which name to replace is not plain: the student is told how to make
    // room.
    int answerLines = 0;
    for (int l = 1; l <= lines.UBound(); ++l)
        if (lines.IsLoaded(l)) ++answerLines;
    std::vector<int> standing;
    for (int t : InUseIndexes(tiles, s->column))
        if (tiles.IsLoaded(t) && tiles(t).Visible) standing.push_back(t);
    if (answerLines == 1 && standing.size() == 1) {
        const int t = standing.front();
        tiles.Unload(t);
        g.SymbolInUse(t, s->column) = false;
        if (AddCadenceLabel(tiles, lines, cadence, s->column)) return;
    }
    RefusePress(frm, kEveryLineNamed);
}

}  // namespace tq
