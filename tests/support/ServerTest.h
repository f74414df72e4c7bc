#pragma once

#include <functional>

#include "engine/runtime/Task.h"
#include "support/EngineTest.h"
#include "support/Interceptor.h"

namespace Tandrel {

/// A running engine that knows the core components and has a local server of its own, with no screen loaded.
class ServerTest : public EngineTest {
protected:
    ServerTest() { Connect(); }
    ~ServerTest() override;

    /// The same phone and the same server, in a new run.
    void Restart();

    /// Steps frames, giving requests their time, until the condition holds.
    void StepUntil(const std::function<bool()>& condition);

    template <class T>
    T Await(const Task<T>& task) {
        StepUntil([&] { return task.IsDone(); });
        return task.Result();
    }

    std::size_t TimesLogged(const std::string& text) const;

    TemporaryFolder m_serverFolder;
    Server::LocalServer m_server{{.dataFolder = m_serverFolder.Path()}};
    Interceptor m_requests{m_server};

private:
    void Connect();
};

}  // namespace Tandrel
