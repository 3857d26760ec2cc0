#include "platform/random.h"

#include <chrono>
#include <random>

namespace tq {
namespace {
std::mt19937& Engine() {
    static std::mt19937 e(12345u);
    return e;
}
}  // namespace

double Rnd() {
    // 24 random bits: the value is exact in single precision, so it stays
    // below 1 even where it is kept in a float.
    return static_cast<double>(Engine()() >> 8) / 16777216.0;
}

void Randomize() {
    Randomize(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void Randomize(std::uint32_t seed) { Engine().seed(seed); }

}  // namespace tq
