#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <list>
#include <memory>

namespace Tandrel {

/// A coroutine's switch, shared by everything that may resume it. It stays safe to use after the coroutine is gone.
class Coroutine {
public:
    /// Whether it has neither ended nor been stopped.
    bool IsActive() const { return m_handle && !m_isStopped; }
    void Resume();
    /// Ends the coroutine where it waits, or at its next wait when it is running right now.
    void Stop();

    /// Ends every coroutine. The engine calls it as it shuts down.
    static void StopAll();
    static bool IsStoppingAll();

private:
    friend class PromiseBase;

    std::coroutine_handle<> m_handle;
    bool m_isRunning = false;
    bool m_isStopped = false;
};

/// What the promises of `Task`, `Fire` and `Routine` have in common.
class PromiseBase {
public:
    PromiseBase() = default;

    /// A member coroutine's first argument is its object. When that is shared (every component is), the coroutine
    /// takes a share, so that `this` stays readable until it ends.
    template <class First, class... Rest>
    explicit PromiseBase(First& first, Rest&...) {
        if constexpr (requires { first.weak_from_this(); }) m_self = first.weak_from_this().lock();
    }

    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    const std::shared_ptr<Coroutine>& Switch() const { return m_coroutine; }

protected:
    void Attach(std::coroutine_handle<> handle);

private:
    std::shared_ptr<const void> m_self;
    std::shared_ptr<Coroutine> m_coroutine = std::make_shared<Coroutine>();
    std::list<std::shared_ptr<Coroutine>>::iterator m_entry;
};

/// Runs a step when the scope is left, on every path: the way to make a button usable again or close a job after a
/// wait that may fail. An error in the step is logged. The step is left out when the game is shutting down.
class Finally {
public:
    explicit Finally(std::function<void()> step) : m_step(std::move(step)) {}
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;
    ~Finally();

private:
    std::function<void()> m_step;
};

}  // namespace Tandrel
