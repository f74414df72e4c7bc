#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace Tandrel {

class Binder;
class Operations;

/// A piece of behaviour on an object. It lives until it or its object is destroyed. An error in one of the callbacks is
/// logged and disturbs no other component.
class Component : public Entity {
public:
    /// Lists the fields that a screen file sets. Runs before `OnCreate`, when the whole file's objects exist.
    virtual void BindFields(Binder&) {}
    /// Lists the operations that a screen file may name in an `action`.
    virtual void ListOperations(Operations&) {}

    /// Once, when the object is first active.
    virtual void OnCreate() {}
    /// Each time that the component becomes enabled on an active object, the first time right after `OnCreate`.
    virtual void OnShow() {}
    /// Once, before the first `OnUpdate`. Every component of the screen has been created by then.
    virtual void OnFirstFrame() {}
    /// Every frame while shown. An override does not call this base version, which takes the component off the list.
    virtual void OnUpdate() { m_wantsUpdates = false; }
    /// Whether `OnUpdate` calls `Changes::Note` whenever it changes anything. Otherwise each frame in which it runs may
    /// look different from the last.
    virtual bool ReportsChanges() const { return false; }
    virtual void OnHide() {}
    /// Only for a component that was created. Whatever is destroyed along with it can still be reached.
    virtual void OnDestroy() {}
    /// The game went to the background, came back, or is about to end.
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnQuit() {}

    /// Throws once the object is destroyed.
    Object& Owner() const { return *m_owner; }
    void SetActive(bool isActive) const { Owner().SetActive(isActive); }

    template <class T>
    Ref<T> GetComponent() const {
        return Owner().GetComponent<T>();
    }

    bool IsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool isEnabled);
    /// Whether it is enabled, on an active object.
    bool IsShown() const { return m_isShown; }

    /// Destroys this component alone, at the end of the frame.
    void Destroy();
    bool IsBeingDestroyed() const { return m_isBeingDestroyed || !m_owner || m_owner->IsBeingDestroyed(); }

    /// Runs the routine up to its first wait, and on from there for as long as the object stays active.
    RoutineHandle Start(Routine routine);
    void StopAllRoutines();

private:
    friend class Object;
    friend class World;

    bool ShouldBeShown() const;
    void Refresh();
    void Retire();
    void Bury();

    Ref<Object> m_owner;
    std::vector<RoutineHandle> m_routines;
    bool m_isEnabled = true;
    bool m_isCreated = false;
    bool m_isShown = false;
    bool m_hadFirstFrame = false;
    bool m_wantsUpdates = true;
    bool m_isBeingDestroyed = false;
    bool m_isRetired = false;
};

}  // namespace Tandrel
