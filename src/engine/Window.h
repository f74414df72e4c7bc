#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/DrawList.h"
#include "engine/runtime/Math.h"

union SDL_Event;
struct SDL_Window;

namespace Tandrel {

class DrawList;
class Engine;
class Renderer;

/// The portrait window that stands in for a phone's screen, or an unseen one for taking pictures.
class Window {
public:
    struct Options {
        std::string title;
        /// Zero for the largest 9:16 window that suits the display.
        Vec2 size{};
        bool isOffscreen = false;
    };

    /// Throws, with a message fit for the player, when there is no display to open it on.
    explicit Window(const Options& options);
    ~Window();

    /// Takes a packaged picture as the window's icon.
    void SetIcon(const std::string& spritePath);
    /// Runs frames until the window is closed, the process is told to end, or the game quits.
    void Run(Engine& engine);
    /// Runs frames as `Run` does, without sound, for at most that many seconds, or until `isOver` holds after a frame;
    /// for watching a screen left alone, or timing what a player waits for.
    void RunFor(Engine& engine, double seconds, const std::function<bool()>& isOver = {});
    /// Shows a list. False while a large picture of it is still being decoded, and left out.
    bool Present(const DrawList& list);
    /// Draws the list unless it is what the window shows already. It may swap the list for an older one. True when it
    /// drew.
    bool Show(DrawList& list);
    /// The picture of the scene as it is now.
    Bitmap Capture();

private:
    void Handle(const SDL_Event& event, Engine& engine);
    void FitScreenToWindow();
    Vec2 ToScreen(int x, int y) const;

    /// Shuts the video system down after the window and its renderer.
    std::shared_ptr<void> m_video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::unique_ptr<Renderer> m_renderer;
    /// Where the game's screen lies in a window whose shape is outside those of phones and tablets.
    Vec2 m_offset{};
    float m_pixelsPerPoint = 1;
    DrawList m_shown;
    bool m_needsDrawing = true;
    bool m_hasShownPicture = false;
};

}  // namespace Tandrel
