/*
 * Keeps a task's outcome and resumes its waiters.
 */
#include "engine/runtime/Task.h"

#include <stdexcept>

#include "engine/runtime/Log.h"

namespace Tandrel {

TaskStateBase::~TaskStateBase() {
    if (error && !isErrorSeen) Log::Exception(error);
}

void TaskStateBase::Finish() {
    isDone = true;
    // The list is emptied before anyone resumes, and `isDone` is already set, so a waiter can read
    // the result at once.
    for (const auto& waiter : std::exchange(waiters, {})) waiter->Resume();
}

void TaskStateBase::RethrowError() {
    if (!isDone) throw std::logic_error("The result of a task was read before the task was done");
    // Marks the error as seen, so the destructor does not log it too.
    isErrorSeen = true;
    if (error) std::rethrow_exception(error);
}

Fire Fire::promise_type::get_return_object() {
    Attach(std::coroutine_handle<promise_type>::from_promise(*this));
    return {};
}

void Fire::promise_type::unhandled_exception() {
    Log::Exception(std::current_exception());
}

}  // namespace Tandrel
