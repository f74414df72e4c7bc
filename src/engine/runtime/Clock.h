#pragma once

#include <chrono>
#include <cstdint>

/// The game's one clock: frame time, real time and the wall clock. Only the engine's frame moves it, so tests that step
/// frames own all three.
namespace Tandrel::Clock {

using WallTime = std::chrono::system_clock::time_point;

/// The number of the running frame; 0 before the first.
std::uint64_t Frame();
/// Game time in seconds, which follows the time scale, and the running frame's share of it.
double Time();
float DeltaTime();
/// Seconds since the run began, whatever the time scale, and the running frame's share of them.
double RealTime();
float RealDeltaTime();

float TimeScale();
void SetTimeScale(float scale);

WallTime Now();
/// Cuts the wall clock loose from the system's: it reads `now`, and goes on with real time.
void SetNow(WallTime now);

void BeginFrame(double realSeconds);

}  // namespace Tandrel::Clock
