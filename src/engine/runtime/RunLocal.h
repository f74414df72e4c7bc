#pragma once

#include <functional>
#include <optional>
#include <utility>

namespace Tandrel {

/// Registers a step for the end of this run of the game. Steps run newest first.
void AtEndOfRun(std::function<void()> step);
/// Runs and forgets those steps. The engine calls it as it shuts down.
void EndRun();

/// Static state that lasts for one run: made on first use, and dropped when the engine shuts down, so that a second run
/// in the same process starts as a new process would.
///
///     static inline RunLocal<bool> isBGMOn{true};
///     if (*isBGMOn) ...
template <class T>
class RunLocal {
public:
    RunLocal() : m_make([](std::optional<T>& value) { value.emplace(); }) {}
    explicit RunLocal(T initial)
        : m_make([initial = std::move(initial)](std::optional<T>& value) { value.emplace(initial); }) {}
    RunLocal(const RunLocal&) = delete;
    RunLocal& operator=(const RunLocal&) = delete;

    T& operator*() {
        if (!m_value) {
            m_make(m_value);
            AtEndOfRun([this] { m_value.reset(); });
        }
        return *m_value;
    }
    T* operator->() { return &**this; }

private:
    std::function<void(std::optional<T>&)> m_make;
    std::optional<T> m_value;
};

}  // namespace Tandrel
