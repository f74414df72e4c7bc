/*
 * Turns changes of state into callbacks. `Refresh` compares whether the component should be shown
 * with whether it is, and calls only on a difference; `Retire` ends that for good, and `Bury` then
 * cuts the tie to the owner.
 */
#include "engine/runtime/Component.h"

#include "engine/runtime/Changes.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/World.h"

namespace Tandrel {

void Component::SetEnabled(bool isEnabled) {
    if (m_isEnabled != isEnabled) Changes::Note();
    m_isEnabled = isEnabled;
    Refresh();
}

void Component::Destroy() {
    if (IsBeingDestroyed()) return;
    m_isBeingDestroyed = true;
    World::DestroyLater(*this);
}

RoutineHandle Component::Start(Routine routine) {
    const RoutineHandle handle(routine.m_coroutine);
    // Handles of ended routines are dropped here, so the list does not grow with each start.
    std::erase_if(m_routines, [](const RoutineHandle& earlier) { return !earlier.IsRunning(); });
    m_routines.push_back(handle);
    if (IsAlive()) routine.m_coroutine->Resume();
    // The routine's first stretch may itself have retired the component or deactivated the object,
    // so this is checked after it ran.
    if (m_isRetired || !m_owner || !m_owner->IsActive()) handle.Stop();
    return handle;
}

void Component::StopAllRoutines() {
    // The list is emptied first, so code that runs during a stop can change `m_routines` without
    // disturbing this loop.
    for (const RoutineHandle& routine : std::exchange(m_routines, {})) routine.Stop();
}

bool Component::ShouldBeShown() const {
    // Pending destruction does not hide a component that is already shown, but keeps a hidden one
    // from appearing.
    return m_isCreated && m_isEnabled && m_owner->IsActive() && (m_isShown || !IsBeingDestroyed());
}

void Component::Refresh() {
    if (m_isRetired || !m_owner) return;
    if (!m_owner->IsActive()) {
        StopAllRoutines();
    } else if (!m_isCreated && !IsBeingDestroyed()) {
        m_isCreated = true;
        Log::Guarded([this] { OnCreate(); });
    }

    // Asked after `OnCreate`, which may have disabled the component. The flag flips before the
    // callback, so a nested `Refresh` sees the new state.
    if (m_isShown == ShouldBeShown()) return;
    m_isShown = !m_isShown;
    if (m_isShown && !m_hadFirstFrame) World::AwaitFirstFrame(*this);
    Log::Guarded([this] { m_isShown ? OnShow() : OnHide(); });
}

void Component::Retire() {
    if (std::exchange(m_isRetired, true)) return;
    StopAllRoutines();
    if (std::exchange(m_isShown, false)) Log::Guarded([this] { OnHide(); });
    if (m_isCreated) Log::Guarded([this] { OnDestroy(); });
}

void Component::Bury() {
    MarkDestroyed();
    // An owner that lives on must not be reached through a component that was taken off it.
    if (m_owner) m_owner = nullptr;
}

}  // namespace Tandrel
