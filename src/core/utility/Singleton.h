#pragma once

#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/World.h"

namespace Tandrel {

/// An application-wide component that is made on first use and kept across screens. All its callers are on the main
/// thread, so finding or making it takes no lock.
template <class T>
class Singleton : public Component {
public:
    /// None once an instance was destroyed or the game is quitting.
    static Ref<T> Instance() {
        if (*m_ShuttingDown) {
            Log::Warning("[Singleton] Instance '{}' already destroyed. Returning null.", FullTypeName(typeid(T)));
            return nullptr;
        }
        if (!m_Instance) m_Instance = World::Find<T>();
        if (!m_Instance) {
            Object& object = Object::Create("[Singletone] " + FullTypeName(typeid(T)), &World::KeptRoot());
            m_Instance = object.AddComponent<T>();
        }
        return m_Instance;
    }

private:
    void OnDestroy() final { *m_ShuttingDown = true; }
    void OnQuit() final { *m_ShuttingDown = true; }

    static inline RunLocal<bool> m_ShuttingDown;
    static inline Ref<T> m_Instance;
};

}  // namespace Tandrel
