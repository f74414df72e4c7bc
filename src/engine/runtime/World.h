#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/Component.h"

namespace Tandrel {

/// Every object of this run: those of the active screen, and those kept across screens.
class World {
public:
    static Object& ScreenRoot();
    static Object& KeptRoot();

    /// The first component of that type on an active object, or none. It walks the scene, so it is not for every frame.
    template <class T>
    static Ref<T> Find(bool includeInactive = false) {
        const auto matches = [](Component& component) { return dynamic_cast<T*>(&component) != nullptr; };
        return dynamic_cast<T*>(FindComponent(includeInactive, matches));
    }
    static Component* FindComponent(bool includeInactive, const std::function<bool(Component&)>& matches);

    /// Destroys the active screen's objects at once.
    static void ClearScreen();
    /// Makes `root` the active screen, and brings its objects to life in their order.
    static void SetScreen(std::shared_ptr<Object> root);

    static void RunFirstFrames();
    static void RunUpdates();
    static void DestroyDoomed();
    /// Calls one of the application callbacks on every component that is shown.
    static void Broadcast(void (Component::*callback)());
    static void DestroyEverything();

private:
    friend class Component;
    friend class Object;

    static void AwaitFirstFrame(Component& component);
    static void DestroyLater(Object& object);
    static void DestroyLater(Component& component);
    static void DestroyNow(Object& object);
    static void DestroyNow(Component& component);
    static Object& RootIn(std::shared_ptr<Object>& slot);
};

}  // namespace Tandrel
