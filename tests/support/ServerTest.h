#pragma once

#include <functional>
#include <optional>

#include "drive/Gateway.h"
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

    /// Puts `m_gateway` between the game and the server, from now on and in every later run.
    void UseGateway();

    TemporaryFolder m_serverFolder;
    Server::LocalServer m_server{{.dataFolder = m_serverFolder.Path()}};
    Interceptor m_requests{m_server};
    std::optional<Drive::Gateway> m_gateway;

private:
    void Configure();
    void Connect();
};

}  // namespace Tandrel
