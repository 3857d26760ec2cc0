#pragma once
// One pseudo-random generator for the whole program, seeded once per run
// (and by tests, to make exercises repeatable).
#include <cstdint>

namespace tq {

// A number in [0, 1).
double Rnd();
// Seeds the generator from the clock.
void Randomize();
// Seeds the generator with a fixed value.
void Randomize(std::uint32_t seed);

}  // namespace tq
