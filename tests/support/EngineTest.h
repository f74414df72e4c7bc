#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "drive/StillFrames.h"
#include "engine/Engine.h"
#include "engine/runtime/Object.h"
#include "support/TemporaryFolder.h"

namespace Tandrel {

/// A running engine on a fresh data folder, with no screen loaded. For the whole game, see `GameTest`.
class EngineTest : public testing::Test {
protected:
    EngineTest() { Start(); }

    void Start();
    void Quit() {
        m_stillFrames.reset();
        m_engine.reset();
    }
    void Restart();

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    /// Puts the objects that a screen file's text describes on the screen.
    static Ref<Object> Show(const std::string& markup);

    template <class T>
    static Ref<T> Place() {
        return Object::Create(TypeName(typeid(T))).AddComponent<T>();
    }

    bool WasLogged(const std::string& text) const;

    TemporaryFolder m_dataFolder;
    std::vector<std::string> m_log;
    std::optional<Engine> m_engine;
    std::optional<Drive::StillFrames> m_stillFrames;
};

}  // namespace Tandrel
