#pragma once

#include <cstdint>

/// The game's one seeded source of random numbers. Not for ids or secrets.
namespace Tandrel::Random {

void Seed(std::uint32_t seed);
/// At least `min` and below `max`; `min` when the range is empty.
int Range(int min, int max);
float Range(float min, float max);

}  // namespace Tandrel::Random
