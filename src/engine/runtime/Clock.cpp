/*
 * Moves game time and real time forward in `BeginFrame` and answers from the stored state, so both
 * stand still between frames. The wall clock follows the system's until `SetNow` ties it to real
 * time.
 */
#include "engine/runtime/Clock.h"

#include <algorithm>
#include <optional>

#include "engine/runtime/RunLocal.h"

namespace Tandrel::Clock {
namespace {

/// After a stall, animations go on from where they were instead of jumping to their ends.
constexpr double kLongestFrame = 0.25;

struct State {
    std::uint64_t frame = 0;
    double time = 0;
    double realTime = 0;
    float deltaTime = 0;
    float realDeltaTime = 0;
    float timeScale = 1;
    // The wall time at real time 0. While it is empty, `Now` asks the system.
    std::optional<WallTime> wallTimeAtStart;
};

RunLocal<State> state;

WallTime::duration SinceStart() {
    return std::chrono::round<WallTime::duration>(std::chrono::duration<double>(state->realTime));
}

}  // namespace

std::uint64_t Frame() {
    return state->frame;
}

double Time() {
    return state->time;
}

float DeltaTime() {
    return state->deltaTime;
}

double RealTime() {
    return state->realTime;
}

float RealDeltaTime() {
    return state->realDeltaTime;
}

float TimeScale() {
    return state->timeScale;
}

void SetTimeScale(float scale) {
    state->timeScale = std::max(0.f, scale);
}

WallTime Now() {
    return state->wallTimeAtStart ? *state->wallTimeAtStart + SinceStart() : std::chrono::system_clock::now();
}

void SetNow(WallTime now) {
    // Ten seconds into the run this stores `now` minus 10 s, so `Now` gives `now` at once, and
    // `now` plus 5 s five real seconds later.
    state->wallTimeAtStart = now - SinceStart();
}

void BeginFrame(double realSeconds) {
    // The cap comes before the scale: a 2 s stall at scale 0.5 moves game time by 0.125 s, but
    // real time by the full 2 s.
    const double seconds = std::min(realSeconds, kLongestFrame) * state->timeScale;
    ++state->frame;
    state->time += seconds;
    state->realTime += realSeconds;
    state->deltaTime = static_cast<float>(seconds);
    state->realDeltaTime = static_cast<float>(realSeconds);
}

}  // namespace Tandrel::Clock
