#include "palettes/palette_rules.h"

#include "common/state.h"

namespace tq {
namespace {

const PaletteRules& NoPaletteRules(int) {
    static const PaletteRules none;
    return none;
}

PaletteRulesSource gPaletteRulesSource = NoPaletteRules;

}  // namespace

void SetPaletteRulesSource(PaletteRulesSource source) { gPaletteRulesSource = source ? source : NoPaletteRules; }

const PaletteRules& PaletteRulesOf(int lesson) { return gPaletteRulesSource(lesson); }

const PaletteRules& CurrentPaletteRules() { return gPaletteRulesSource(g.nLesson); }

}  // namespace tq
