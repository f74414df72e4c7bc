#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/Ease.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Wait.h"

namespace Tandrel {

/// Names a change over game time, or none. The change runs whether or not the handle is kept, goes on while its target
/// is hidden, and ends silently with its target. Awaiting it waits until it is no longer active.
class Tween {
public:
    /// Calls `apply` every frame with the eased progress, from 0 to exactly 1.
    static Tween Run(const Entity& target, float seconds, std::function<void(float)> apply);
    static Tween Value(const Entity& target, float from, float to, float seconds, std::function<void(float)> set);

    /// These move the object's `position`, which on a canvas is its anchored position.
    static Tween Move(Object& object, Vec2 to, float seconds);
    static Tween MoveX(Object& object, float x, float seconds);
    static Tween Scale(Object& object, Vec2 to, float seconds);
    /// Swings `vibrato` times a second, each time turning back give or take `randomness` degrees, and dies down.
    static Tween Shake(Object& object, float seconds, float strength, int vibrato = 10, float randomness = 90);
    /// Hops by `offset` and lands where it started.
    static Tween Jump(Object& object, Vec2 offset, float seconds);

    /// Fades anything that has `Alpha` and `SetAlpha`.
    template <class T>
    static Tween Fade(T& target, float alpha, float seconds) {
        return Value(target, target.Alpha(), alpha, seconds, [&target](float value) { target.SetAlpha(value); });
    }

    /// The default is `Ease::OutQuad`.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    /// Starts over at its end, until it is killed.
    Tween Loop() const;
    /// The callback is left out once `owner` is destroyed.
    Tween OnComplete(const Entity* owner, std::function<void()> callback) const;

    bool IsActive() const;
    /// Jumps to the end and calls the completion callback.
    void Complete() const;
    /// Stops where it is.
    void Kill() const;

    Wait operator co_await() const;

    static void UpdateAll();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace Tandrel
