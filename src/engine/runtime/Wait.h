#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "engine/runtime/Coroutine.h"

namespace Tandrel {

/// A wait that the frame loop ends. The functions below make them, for any coroutine to `co_await`.
class [[nodiscard]] Wait {
public:
    enum class Phase { Update, EndOfFrame };

    Wait(Phase phase, std::function<bool()> isOver, bool isTestedAtOnce = false);

    bool await_ready() const { return m_isTestedAtOnce && m_isOver(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) {
        Enqueue(waiter.promise().Switch());
    }
    void await_resume() const;

    /// Resumes the coroutines whose wait is over, in the order in which they began to wait.
    static void ResumeDue(Phase phase);

private:
    void Enqueue(std::shared_ptr<Coroutine> waiter);
    bool IsOver();

    Phase m_phase;
    std::function<bool()> m_isOver;
    bool m_isTestedAtOnce;
    std::exception_ptr m_error;
};

Wait NextFrame();
/// Ends after this frame's updates, before anything is destroyed.
Wait EndOfFrame();
/// Game time and real time. Either wait lasts at least until the next frame.
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
/// Tests the condition at once, and then once a frame. An error in it reaches the waiter.
Wait Until(std::function<bool()> condition);

}  // namespace Tandrel
