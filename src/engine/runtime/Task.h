#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/Coroutine.h"

namespace Tandrel {

/// The outcome of a task, and who waits for it. An error that nobody ever looked at is logged when the last holder
/// goes.
struct TaskStateBase {
    ~TaskStateBase();

    void Finish();
    void RethrowError();

    bool isDone = false;
    bool isErrorSeen = false;
    std::exception_ptr error;
    std::vector<std::shared_ptr<Coroutine>> waiters;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
struct TaskReturn : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_value(T value) { state->value.emplace(std::move(value)); }

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

template <>
struct TaskReturn<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    void return_void() {}

    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
};

/// A coroutine that is awaited. It runs at once up to its first wait, runs to its end whether or not anyone holds it,
/// and hands its result or its error to whoever awaits it. Copies name the same task.
template <class T = void>
class Task {
public:
    struct promise_type : TaskReturn<T> {
        using TaskReturn<T>::TaskReturn;

        struct FinalStep : std::suspend_always {
            void await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                const auto outcome = self.promise().state;
                self.destroy();
                outcome->Finish();
            }
        };

        Task get_return_object() {
            this->Attach(std::coroutine_handle<promise_type>::from_promise(*this));
            return Task(this->state);
        }
        std::suspend_never initial_suspend() { return {}; }
        FinalStep final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->state->error = std::current_exception(); }
    };

    explicit Task(std::shared_ptr<TaskState<T>> state) : m_state(std::move(state)) {}

    bool IsDone() const { return m_state->isDone; }
    bool HasFailed() const { return IsDone() && m_state->error; }

    /// The result of a task that is done. Throws the task's error when it failed.
    T Result() const {
        m_state->RethrowError();
        if constexpr (!std::is_void_v<T>) return *m_state->value;
    }

    bool await_ready() const { return IsDone(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const {
        m_state->waiters.push_back(waiter.promise().Switch());
    }
    T await_resume() const { return Result(); }

private:
    std::shared_ptr<TaskState<T>> m_state;
};

/// The finishing end of a task that is no coroutine: turns a callback into something to await. Only the first outcome
/// counts, and whoever waits goes on before `SetResult` returns. Copies name the same task.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(m_state); }
    bool IsDone() const { return m_state->isDone; }

    template <class... Value>
    void SetResult(Value&&... value) const {
        if (IsDone()) return;
        if constexpr (!std::is_void_v<T>) m_state->value.emplace(std::forward<Value>(value)...);
        Finish();
    }

    void SetError(std::exception_ptr error) const {
        if (IsDone()) return;
        m_state->error = std::move(error);
        Finish();
    }

private:
    void Finish() const {
        // A waiter may destroy this source.
        const auto state = m_state;
        state->Finish();
    }

    std::shared_ptr<TaskState<T>> m_state = std::make_shared<TaskState<T>>();
};

/// A coroutine that nobody awaits. It runs at once up to its first wait; an error ends it and is logged.
struct Fire {
    struct promise_type : PromiseBase {
        using PromiseBase::PromiseBase;

        Fire get_return_object();
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
};

/// Waits until every task has ended, then fails with the first of their errors, if any.
template <class T>
Task<> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr firstError;
    for (const Task<T>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace Tandrel
