#pragma once

namespace tq {

// Why an exercise is graded. A press on the final bar line grades as Stop.
enum class GradingReason { Stop, TimeOut, Leaving };

}  // namespace tq
