#include "engine/runtime/Routine.h"

#include "engine/runtime/Log.h"

namespace Tandrel {

Routine Routine::promise_type::get_return_object() {
    Attach(std::coroutine_handle<promise_type>::from_promise(*this));
    return Routine(Switch());
}

void Routine::promise_type::unhandled_exception() {
    Log::Exception(std::current_exception());
}

void RoutineHandle::Stop() const {
    // The routine may hold the last share in whatever holds this handle.
    if (const auto coroutine = m_coroutine) coroutine->Stop();
}

Wait RoutineHandle::operator co_await() const {
    return Until([routine = *this] { return !routine.IsRunning(); });
}

}  // namespace Tandrel
