#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "drive/Gateway.h"
#include "drive/SlowLink.h"
#include "drive/StillFrames.h"
#include "engine/graphics/Bitmap.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Object.h"

namespace Tandrel {
class Window;
}
namespace Tandrel::Launch {
class Game;
}
namespace Tandrel::Server {
class LocalServer;
}

namespace Tandrel::Drive {

/// An object as a player sees it now.
struct Seen {
    /// Whether `target` is its name or its action, or the end of its path.
    bool Matches(std::string_view target) const;
    /// Whether a tap on its centre would reach it.
    bool IsTappable() const;
    /// Without tags; nothing for an object that has no label.
    std::optional<std::string> Label() const;
    std::string Action() const;

    Ref<Object> object;
    /// In window pixels.
    Rect rect;
};

struct LogLine {
    Log::Level level;
    std::string text;
};

/// Runs the real game without a window, on a stepped clock, and plays it through the same routing as a finger. The game
/// quits as a player would when the driver goes.
class Driver {
public:
    static constexpr int kFramesPerSecond = 60;

    struct Options {
        std::string dataFolder;
        /// Empty to serve the local catalogue from within, with the server's data under the data folder.
        std::string server;
        /// Puts a slow link between the game and the server.
        std::optional<LinkOptions> link;
        /// Puts a `Gateway` between the game, or its slow link, and the local server.
        bool gateway = false;
        std::uint32_t seed = 1;
        Vec2 size{1080, 1920};
        bool isDebug = false;
        /// Gathers the picture after every frame, and throws from `Step` when one that noted no change drew something
        /// else than the frame before: the game's window would have kept showing the old picture.
        bool checksStillFrames = false;
    };

    explicit Driver(const Options& options);
    ~Driver();

    void Step(int frames = 1);
    /// Throws when nothing tappable matches.
    void Tap(std::string_view target);
    void TapAt(Vec2 point);
    void Drag(Vec2 from, Vec2 to);
    void Type(std::string text);
    void PressKey(std::string name);
    void SetPaused(bool isPaused);
    void MoveWallClock(double seconds);

    /// Every visible object, in drawing order.
    std::vector<Seen> Tree() const;
    /// The topmost tappable object that matches.
    std::optional<Seen> FindTappable(std::string_view target) const;
    Bitmap Shot();
    /// Draws as the game's own window does, which waits for no picture. False while one is still on its way.
    bool Present();
    /// What was logged since the last time.
    std::vector<LogLine> TakeLog();
    /// Since the last time; only while still frames are checked.
    FrameCounts TakeFrameCounts() { return m_stillFrames ? m_stillFrames->TakeCounts() : FrameCounts{}; }
    /// What went to outside services since the last time, each as `{service, name, data}`.
    std::vector<nlohmann::json> TakeEvents();

    /// When set, each frame is run through this, for whoever measures or shows the frames.
    std::function<void(const std::function<void()>& runFrame)> aroundFrame;

    /// The game itself, for a window that runs its frames in real time.
    Launch::Game& Game() { return *m_game; }
    /// Null when the game talks to a server elsewhere.
    Server::LocalServer* LocalServer() const { return m_server.get(); }
    /// Null unless the options asked for one.
    Drive::Gateway* Gateway() const { return m_gateway.get(); }

private:
    Window& UnseenWindow();

    std::vector<LogLine> m_log;
    std::vector<nlohmann::json> m_events;
    std::unique_ptr<Server::LocalServer> m_server;
    std::unique_ptr<Drive::Gateway> m_gateway;
    std::optional<SlowLink> m_link;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Launch::Game> m_game;
    std::optional<StillFrames> m_stillFrames;
};

}  // namespace Tandrel::Drive
