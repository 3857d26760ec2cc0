#include "canvas/canvas_rules.h"

#include "common/state.h"

namespace tq {
namespace {

const CanvasRules& NoCanvasRules(int) {
    static const CanvasRules none;
    return none;
}

CanvasRulesSource gCanvasRulesSource = NoCanvasRules;

}  // namespace

void SetCanvasRulesSource(CanvasRulesSource source) { gCanvasRulesSource = source ? source : NoCanvasRules; }

const CanvasRules& CanvasRulesOf(int lesson) { return gCanvasRulesSource(lesson); }

const CanvasRules& CurrentCanvasRules() { return gCanvasRulesSource(g.nLesson); }

}  // namespace tq
