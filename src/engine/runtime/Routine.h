#pragma once

#include <coroutine>
#include <memory>
#include <utility>

#include "engine/runtime/Coroutine.h"
#include "engine/runtime/Wait.h"

namespace Tandrel {

/// A coroutine that belongs to the component that passes it to `Start`. It is not resumed once that component is
/// destroyed or its object is hidden; an error ends it and is logged.
class [[nodiscard]] Routine {
public:
    struct promise_type : PromiseBase {
        using PromiseBase::PromiseBase;

        Routine get_return_object();
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

private:
    friend class Component;

    explicit Routine(std::shared_ptr<Coroutine> coroutine) : m_coroutine(std::move(coroutine)) {}

    std::shared_ptr<Coroutine> m_coroutine;
};

/// Names a started routine, or none. Awaiting it waits until the routine has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<Coroutine> coroutine) : m_coroutine(std::move(coroutine)) {}

    bool IsRunning() const { return m_coroutine && m_coroutine->IsActive(); }
    /// Does nothing when there is no routine, or it has ended.
    void Stop() const;

    Wait operator co_await() const;

private:
    std::shared_ptr<Coroutine> m_coroutine;
};

}  // namespace Tandrel
