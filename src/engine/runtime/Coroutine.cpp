/*
 * Resumes and stops coroutines through their shared switches, and lists the live ones so that
 * `StopAll` can reach them. `Attach` ties a frame to its switch and its list entry; the promise's
 * destructor undoes both.
 */
#include "engine/runtime/Coroutine.h"

#include "engine/runtime/Changes.h"
#include "engine/runtime/Log.h"

namespace Tandrel {
namespace {

std::list<std::shared_ptr<Coroutine>> liveCoroutines;
bool isStoppingAll = false;

}  // namespace

void Coroutine::Resume() {
    if (!IsActive()) return;
    Changes::Note();
    m_isRunning = true;
    m_handle.resume();
    m_isRunning = false;
    // A `Stop` during the run could only leave its mark, because a running frame cannot be
    // destroyed; it is carried out here.
    if (m_isStopped) Stop();
}

void Coroutine::Stop() {
    m_isStopped = true;
    if (!m_handle || m_isRunning) return;
    // A destructor in the frame may come back here.
    m_isRunning = true;
    m_handle.destroy();
}

void Coroutine::StopAll() {
    isStoppingAll = true;
    // All are marked before any is destroyed, so a destructor in one frame cannot resume another.
    for (const auto& coroutine : liveCoroutines) coroutine->m_isStopped = true;
    while (!liveCoroutines.empty()) {
        // A copy, because destroying the frame erases the list entry that a reference would point
        // to.
        const auto newest = liveCoroutines.back();
        newest->Stop();
    }
    isStoppingAll = false;
}

bool Coroutine::IsStoppingAll() {
    return isStoppingAll;
}

void PromiseBase::Attach(std::coroutine_handle<> handle) {
    m_coroutine->m_handle = handle;
    m_entry = liveCoroutines.insert(liveCoroutines.end(), m_coroutine);
}

PromiseBase::~PromiseBase() {
    m_coroutine->m_handle = nullptr;
    liveCoroutines.erase(m_entry);
}

Finally::~Finally() {
    if (!Coroutine::IsStoppingAll()) Log::Guarded(m_step);
}

}  // namespace Tandrel
