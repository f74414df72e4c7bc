/*
 * Ties a running engine to a local server and steps frames until awaited work is done. Connect
 * sets up each run, at construction and again after a restart, while the server and any gateway
 * live on in the fixture.
 */
#include "support/ServerTest.h"

#include <algorithm>

#include "core/CoreCatalog.h"
#include "engine/io/AssetDelivery.h"
#include "engine/io/HttpClient.h"
#include "engine/runtime/Strings.h"
#include "platform/PlatformCatalog.h"

namespace Tandrel {
namespace {

constexpr int kMostFrames = 2000;
constexpr std::chrono::milliseconds kTimeForRequests(20);

}  // namespace

ServerTest::~ServerTest() {
    // The server would wait for the game's idle connections.
    Quit();
}

void ServerTest::Restart() {
    EngineTest::Restart();
    Connect();
}

void ServerTest::StepUntil(const std::function<bool()>& condition) {
    // The condition is checked before each frame, so one that already holds costs no step. One
    // that never holds ends in an exception after 2000 frames.
    for (int frame = 0; !condition(); ++frame) {
        if (frame == kMostFrames) throw std::logic_error("What the test waits for does not happen");
        HttpClient::Current().Wait(kTimeForRequests);
        Step();
    }
}

std::size_t ServerTest::TimesLogged(const std::string& text) const {
    return std::count_if(m_log.begin(), m_log.end(), [&](const std::string& line) { return Contains(line, text); });
}

void ServerTest::UseGateway() {
    // A second call keeps the gateway that is there, and Configure picks it again after each
    // restart.
    if (!m_gateway) m_gateway.emplace(m_server);
    Configure();
}

void ServerTest::Configure() {
    Application::Configure(
        {.dataFolder = m_dataFolder.Path(), .server = m_gateway ? m_gateway->Url() : m_server.Url()});
}

void ServerTest::Connect() {
    Configure();
    AddPlatformTypes(Catalog::Current());
    AddCoreTypes(Catalog::Current());
    // Assets are fetched from the server's own address, even when a gateway stands before it for
    // the rest.
    AssetDelivery::SetServer(m_server.Url());
}

}  // namespace Tandrel
