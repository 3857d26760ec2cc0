/*
 * Looks up palette rules by lesson number through one file-wide source that the installer sets.
 */
#include "palettes/palette_rules.h"

#include "common/rules_source.h"
#include "common/state.h"

namespace tq {
namespace {

RulesSource<PaletteRules> gPaletteRulesSource;

}  // namespace

void SetPaletteRulesSource(PaletteRulesSource source) { gPaletteRulesSource.Install(source); }

const PaletteRules& PaletteRulesOf(int lesson) { return gPaletteRulesSource.Of(lesson); }

// Reads g.nLesson at each call, so the lookup uses the lesson set at that moment.
const PaletteRules& CurrentPaletteRules() { return gPaletteRulesSource.Of(g.nLesson); }

}  // namespace tq
