/*
 * Runs timed changes by calling a function with a progress value until the time is up. Each handle
 * shares a `State` with the entry in `running`, so the setters work on a tween that is already
 * listed. `UpdateAll` works out progress from the clock, applies it, and drops tweens that are
 * over or whose target is gone.
 */
#include "engine/runtime/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/runtime/Changes.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel {

// `Run` fills the first four fields by position, so their order matters.
struct Tween::State {
    Ref<const Entity> target;
    std::function<void(float)> apply;
    double start = 0;
    float seconds = 0;
    Ease ease = Ease::OutQuad;
    bool loops = false;
    bool isOver = false;
    Ref<const Entity> completionOwner;
    std::function<void()> onComplete;
};

namespace {

constexpr double kRoundingSlack = 1e-6;
constexpr float kMostSwings = 1000;

RunLocal<std::vector<Tween>> running;

}  // namespace

Tween Tween::Run(const Entity& target, float seconds, std::function<void(float)> apply) {
    Tween tween;
    tween.m_state = std::make_shared<State>(State{target, std::move(apply), Clock::Time(), seconds});
    running->push_back(tween);
    return tween;
}

Tween Tween::Value(const Entity& target, float from, float to, float seconds, std::function<void(float)> set) {
    // `std::lerp` gives exactly `to` at 1, so the last call leaves no rounding error.
    return Run(target, seconds, [from, to, set = std::move(set)](float t) { set(std::lerp(from, to, t)); });
}

Tween Tween::Move(Object& object, Vec2 to, float seconds) {
    // Interpolates back from `to`, so the weight is 0 at the end.
    return Run(object, seconds,
               [&object, from = object.position, to](float t) { object.position = Lerp(to, from, 1 - t); });
}

Tween Tween::MoveX(Object& object, float x, float seconds) {
    return Value(object, object.position.x, x, seconds, [&object](float value) { object.position.x = value; });
}

Tween Tween::Scale(Object& object, Vec2 to, float seconds) {
    return Run(object, seconds, [&object, from = object.scale, to](float t) { object.scale = Lerp(to, from, 1 - t); });
}

Tween Tween::Shake(Object& object, float seconds, float strength, int vibrato, float randomness) {
    // Half a second at a vibrato of 10 gives 5 swings. At least two are needed to go out and come
    // back.
    const int swings = static_cast<int>(std::clamp(seconds * float(vibrato), 2.f, kMostSwings));
    std::vector<Vec2> points{object.position};
    float angle = Random::Range(0.f, 360.f);
    for (int i = 1; i < swings; ++i) {
        // With 5 swings the offsets have 1, 0.8, 0.6 and 0.4 of the strength. The start and end
        // points are the object's own position.
        points.push_back(object.position + Direction(angle) * (strength * float(swings - i + 1) / float(swings)));
        angle += 180 + Random::Range(-randomness, randomness);
    }
    points.push_back(object.position);

    const auto apply = [&object, points = std::move(points), swings](float t) {
        // At t = 1 the product equals `swings`, one past the last swing, so it is capped and the
        // share becomes 1. With 5 swings, t = 0.5 is halfway through swing 2.
        const int swing = std::min(static_cast<int>(t * float(swings)), swings - 1);
        const float share = Eased(Ease::OutQuad, t * float(swings) - float(swing));
        object.position = Lerp(points[swing + 1], points[swing], 1 - share);
    };
    // Each swing is eased on its own, so the progress as a whole stays linear.
    return Run(object, seconds, apply).SetEase(Ease::Linear);
}

Tween Tween::Jump(Object& object, Vec2 offset, float seconds) {
    const auto apply = [&object, from = object.position, offset](float t) {
        // A parabola: 0.75 of the offset at t = 0.25, all of it at 0.5 and none at 1.
        object.position = from + offset * (4 * t * (1 - t));
    };
    return Run(object, seconds, apply).SetEase(Ease::Linear);
}

Tween Tween::SetEase(Ease ease) const {
    if (m_state) m_state->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Delays add up, and `UpdateAll` skips the tween until its start. Starting values were read
    // when the tween was made, not when the delay ends.
    if (m_state) m_state->start += seconds;
    return *this;
}

Tween Tween::Loop() const {
    if (m_state) m_state->loops = true;
    return *this;
}

Tween Tween::OnComplete(const Entity* owner, std::function<void()> callback) const {
    if (!m_state) return *this;
    m_state->completionOwner = owner;
    m_state->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return m_state && !m_state->isOver && m_state->target;
}

void Tween::Complete() const {
    if (!IsActive()) return;
    // The callback may replace the handle that this was called on.
    const auto state = m_state;
    // Set before any callback runs, so a nested `Complete` returns at once and the callback runs
    // only once.
    state->isOver = true;
    state->apply(1);
    if (state->completionOwner) std::exchange(state->onComplete, nullptr)();
}

void Tween::Kill() const {
    if (m_state) m_state->isOver = true;
}

Wait Tween::operator co_await() const {
    return Until([tween = *this] { return !tween.IsActive(); });
}

void Tween::UpdateAll() {
    if (!running->empty()) Changes::Note();
    // Goes through a copy, because callbacks may start tweens and so grow `running`. Those get
    // their first update in the next call.
    for (const Tween& tween : std::vector(*running)) {
        const State& state = *tween.m_state;
        double elapsed = Clock::Time() - state.start;
        if (!tween.IsActive() || elapsed < 0) continue;
        // A loop of 2 seconds is at 1 second when 5 have passed.
        if (state.loops && state.seconds > 0) elapsed = std::fmod(elapsed, state.seconds);
        try {
            // The slack lets a tween end in the frame that falls short of its length only by
            // rounding. A tween without length completes on its first update after any delay, even
            // if it loops.
            if (state.seconds <= 0 || (!state.loops && elapsed + kRoundingSlack >= state.seconds)) {
                tween.Complete();
            } else {
                state.apply(Eased(state.ease, static_cast<float>(elapsed) / state.seconds));
            }
        } catch (const std::exception& error) {
            Log::Exception(error);
            // A tween that throws is ended, so it does not fail again every frame, and the others
            // still get their update.
            tween.Kill();
        }
    }
    std::erase_if(*running, [](const Tween& tween) { return !tween.IsActive(); });
}

}  // namespace Tandrel
