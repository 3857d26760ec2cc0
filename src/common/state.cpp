/*
 * Holds the single process-wide state object that state.h declares extern.
 */
#include "common/state.h"

namespace tq {
Shared g;
}
