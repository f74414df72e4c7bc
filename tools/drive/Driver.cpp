/*
 * Builds the game with whatever stands between it and its server, then drives it frame by frame.
 * Input methods queue events and run frames through `Step`, which is where game time passes.
 * Finding a target goes through `Tree`, whose drawing order decides what lies on top. Log lines
 * and events gather through listeners until they are taken, and pictures come from an offscreen
 * window that is made on first use.
 */
#include "drive/Driver.h"

#include <ranges>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Window.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Drawable.h"
#include "engine/io/HttpClient.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "launch/Game.h"
#include "platform/Outbox.h"
#include "server/LocalServer.h"

// The OpenGL driver keeps memory of its own until the process ends, which is no leak of ours.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
// Works until the end of the enclosing scope, so it has to stand before the calls that it covers.
#define VELVETINE_IGNORE_DRIVER_LEAKS const __lsan::ScopedDisabler ignoreLeaks

// The leak checker sometimes misjudges the size of that driver's thread-local storage, and then crashes reading it.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
#endif
#ifndef VELVETINE_IGNORE_DRIVER_LEAKS
#define VELVETINE_IGNORE_DRIVER_LEAKS
#endif

namespace Tandrel::Drive {
namespace {

constexpr std::chrono::milliseconds kTimeForRequests(20);
// 60 / 4 gives 15 frames, a quarter of a second of game time.
constexpr int kDragFrames = Driver::kFramesPerSecond / 4;
/// Pictures are drawn into a texture, so the unseen window's own size does not matter.
constexpr Vec2 kUnseenWindowSize{64, 64};

}  // namespace

bool Seen::Matches(std::string_view target) const {
    if (object->name == target || Action() == target) return true;
    // The slashes put before both sides make only whole path parts match: "Panel/Play" fits
    // "Home/Panel/Play" but not "Home/SidePanel/Play". The check on the name comes first and
    // spares most objects the building of a path.
    return target.ends_with(object->name) && ("/" + object->Path()).ends_with("/" + std::string(target));
}

bool Seen::IsTappable() const {
    // The hit test has to give this very object. When another one covers the centre, or takes the
    // tap in its place, this is false.
    return Input::TapTargetAt(rect.Center()) == object;
}

std::optional<std::string> Seen::Label() const {
    // No value means that there is no `Text` component, which differs from a label that is empty.
    const Ref<Text> text = object->GetComponent<Text>();
    return text ? std::optional(text->PlainText()) : std::nullopt;
}

std::string Seen::Action() const {
    const Ref<Button> button = object->GetComponent<Button>();
    return button ? button->Action() : "";
}

Driver::Driver(const Options& options) {
    if (options.server.empty()) {
        m_server = std::make_unique<Server::LocalServer>(Server::ServerOptions{options.dataFolder + "/server"});
    }
    // Each layer below takes the address so far and puts its own in its place. With both options
    // set, requests go from the game to the link, then the gateway, then the local server.
    std::string server = m_server ? m_server->Url() : options.server;
    // The gateway passes requests to a `LocalServer` object, not to an address, so the option has
    // no effect when `options.server` names a server elsewhere.
    if (options.gateway && m_server) server = (m_gateway = std::make_unique<Drive::Gateway>(*m_server))->Url();
    if (options.link) server = m_link.emplace(server, *options.link).Url();
    // Built after the layers, because it needs the final address.
    m_game = std::make_unique<Launch::Game>(
        Engine::Options{.application = {.dataFolder = options.dataFolder, .server = server, .isDebug = options.isDebug},
                        .seed = options.seed});
    Application::SetScreenSize(options.size);
    Clock::SetNow(Clock::Now());
    if (options.checksStillFrames) m_stillFrames.emplace();
    Log::Listen([this](Log::Level level, std::string_view text) { m_log.push_back({level, std::string(text)}); });
    Platform::Outbox::Listen([this](const nlohmann::json& event) { m_events.push_back(event); });
}

// Defaulted here, where the types that the header only declares are complete. Members go in
// reverse order of declaration, so the game goes before the link, gateway and server it talks to,
// and before the log and events that its listeners fill.
Driver::~Driver() = default;

void Driver::Step(int frames) {
    // A frame is 1/60 s of game time however long it really takes.
    const auto runFrame = [this] { m_game->RunFrame(1.0 / kFramesPerSecond); };
    for (int i = 0; i < frames; ++i) {
        // Frames run as fast as the loop does, so without this real-time wait game time could run
        // far ahead of the answers to requests.
        HttpClient::Current().Wait(kTimeForRequests);
        // A hook that is set must call `runFrame` itself, or the game stands still for that step.
        aroundFrame ? aroundFrame(runFrame) : runFrame();
        if (m_stillFrames) m_stillFrames->Check();
    }
}

void Driver::Tap(std::string_view target) {
    const auto seen = FindTappable(target);
    if (!seen) throw std::runtime_error(fmt::format("Nothing tappable is called {}", target));
    TapAt(seen->rect.Center());
}

void Driver::TapAt(Vec2 point) {
    Input::QueuePress(point);
    Input::QueueRelease(point);
    Step(2);
}

void Driver::Drag(Vec2 from, Vec2 to) {
    Input::QueuePress(from);
    Step();
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        // The cast avoids integer division, which would give 0 up to the last frame. From x = 0 to
        // x = 150 each move is 10 pixels, and the fifteenth lands on `to` before the release.
        Input::QueueMove(Lerp(from, to, float(frame) / kDragFrames));
        Step();
    }
    Input::QueueRelease(to);
    Step();
}

void Driver::Type(std::string text) {
    Input::QueueText(std::move(text));
    Step();
}

void Driver::PressKey(std::string name) {
    Input::QueueKey(std::move(name));
    Step();
}

void Driver::SetPaused(bool isPaused) {
    m_game->SetPaused(isPaused);
}

void Driver::MoveWallClock(double seconds) {
    Clock::SetNow(Clock::Now() + std::chrono::round<Clock::WallTime::duration>(std::chrono::duration<double>(seconds)));
}

std::vector<Seen> Driver::Tree() const {
    std::vector<VisibleObject> objects;
    for (Drawable* layer : Drawable::InOrder()) layer->ListVisible(objects);
    std::vector<Seen> tree;
    for (VisibleObject& visible : objects) tree.push_back({std::move(visible.object), visible.rect});
    return tree;
}

std::optional<Seen> Driver::FindTappable(std::string_view target) const {
    const std::vector<Seen> tree = Tree();
    // What is drawn later lies on top, so searching from the back finds the topmost match first.
    for (const Seen& seen : tree | std::views::reverse) {
        if (seen.Matches(target) && seen.IsTappable()) return seen;
    }
    return std::nullopt;
}

Bitmap Driver::Shot() {
    // Stands before `UnseenWindow`, so that it also covers the window's creation on the first
    // call.
    VELVETINE_IGNORE_DRIVER_LEAKS;
    return UnseenWindow().Capture();
}

bool Driver::Present() {
    VELVETINE_IGNORE_DRIVER_LEAKS;
    DrawList list;
    Drawable::DrawAll(list);
    return UnseenWindow().Present(list);
}

Window& Driver::UnseenWindow() {
    if (!m_window) m_window = std::make_unique<Window>(Window::Options{.size = kUnseenWindowSize, .isOffscreen = true});
    return *m_window;
}

std::vector<LogLine> Driver::TakeLog() {
    // Hands over the gathered lines and leaves an empty list to go on with.
    return std::exchange(m_log, {});
}

std::vector<nlohmann::json> Driver::TakeEvents() {
    return std::exchange(m_events, {});
}

}  // namespace Tandrel::Drive
