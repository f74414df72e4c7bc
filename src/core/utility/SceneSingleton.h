#pragma once

#include "engine/runtime/World.h"

namespace Tandrel {

/// A component of which a screen has one, and which goes with that screen.
template <class T>
class SceneSingleton : public Component {
public:
    /// The screen's instance. One is made when the screen has none.
    static Ref<T> Instance() {
        if (!Existing()) m_instance = Object::Create("[Scene Singleton]" + TypeName(typeid(T))).AddComponent<T>();
        return m_instance;
    }

    /// The screen's instance, or none: for code that must not make one.
    static Ref<T> Existing() {
        if (!m_instance) m_instance = World::Find<T>();
        return m_instance;
    }

private:
    /// Being a `Ref`, the cache clears itself when the instance is destroyed.
    static inline Ref<T> m_instance;
};

}  // namespace Tandrel
