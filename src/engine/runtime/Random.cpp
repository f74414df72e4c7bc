/*
 * Draws all numbers from one generator that lasts for a run and has its default seed until `Seed`
 * is called.
 */
#include "engine/runtime/Random.h"

#include <random>

#include "engine/runtime/RunLocal.h"

namespace Tandrel::Random {
namespace {

RunLocal<std::mt19937> source;

}  // namespace

void Seed(std::uint32_t seed) {
    source->seed(seed);
}

int Range(int min, int max) {
    // This distribution includes both ends, hence `max - 1`: 0 and 3 give 0, 1 or 2.
    return min < max ? std::uniform_int_distribution(min, max - 1)(*source) : min;
}

float Range(float min, float max) {
    return min < max ? std::uniform_real_distribution(min, max)(*source) : min;
}

}  // namespace Tandrel::Random
