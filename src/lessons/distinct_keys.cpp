/*
 * Redraws by rejection until a key is absent from drawn_, the memory both overloads share.
 */
#include "lessons/distinct_keys.h"

#include <algorithm>

#include "platform/numeric.h"
#include "platform/random.h"

namespace tq {

int DistinctKeys::Draw() { return Draw(Int(Rnd() * span_ - widest_)); }

int DistinctKeys::Draw(int firstTry) {
    int key = firstTry;
    while (std::find(drawn_.begin(), drawn_.end(), key) != drawn_.end()) key = Int(Rnd() * span_ - widest_);
    // A passed-in first try is recorded too, so later draws avoid it.
    drawn_.push_back(key);
    return key;
}

}  // namespace tq
