/*
 * Holds one rules source for the whole program and looks rules up through it, reading g.nLesson
 * afresh at each call for the current lesson.
 */
#include "canvas/canvas_rules.h"

#include "common/rules_source.h"
#include "common/state.h"

namespace tq {
namespace {

RulesSource<CanvasRules> gCanvasRulesSource;

}  // namespace

void SetCanvasRulesSource(CanvasRulesSource source) { gCanvasRulesSource.Install(source); }

const CanvasRules& CanvasRulesOf(int lesson) { return gCanvasRulesSource.Of(lesson); }

const CanvasRules& CurrentCanvasRules() { return gCanvasRulesSource.Of(g.nLesson); }

}  // namespace tq
