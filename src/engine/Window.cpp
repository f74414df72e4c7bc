/*
 * Opens an SDL window with a renderer and drives the engine from it. Each turn of the loop queues
 * the waiting events as game input, runs one frame with the measured time, draws if something may
 * have changed, and sleeps until the next frame is due. The game's screen is centred in the window
 * when the window is too wide or too flat a shape for it. The scale and offset for that are worked
 * out in one place, and both mouse positions and drawing depend on them.
 */
#include "engine/Window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include <SDL.h>
#include <fmt/core.h>
#include <malloc.h>

#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/io/Resources.h"
#include "engine/runtime/Changes.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Input.h"

namespace Tandrel {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The whole-number division gives 16,666,666 ns, so the loop runs at about 60 frames a second at
// most.
constexpr auto kShortestFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
// Shapes are width over height. The two limits bound the game's screen: a window 1000 pixels high
// gives it at most 750 of width, and one 450 wide at most 1050 of height.
constexpr float kNarrowestShape = 9.f / 21;
constexpr float kWidestShape = 3.f / 4;
constexpr float kDefaultShape = 9.f / 16;
constexpr float kShareOfDisplay = 0.9f;
constexpr float kTallestDefault = 1280;
// Blocks of 256 KiB and more get a mapping of their own, which returns to the system as soon as it
// is freed. Setting the threshold by hand also keeps glibc from raising it as such blocks are
// freed.
constexpr int kSmallestMappedBlock = 256 << 10;
constexpr int kSmallestSide = 240;
/// How much of the screen's width one notch of the wheel scrolls.
constexpr float kWheelNotch = 0.14f;

std::shared_ptr<void> StartVideo(bool isOffscreen) {
    // Left to itself, the allocator comes to keep the memory of every picture that was decoded on its way to a texture.
    mallopt(M_MMAP_THRESHOLD, kSmallestMappedBlock);
    // The click that brings the window to the front also reaches the game as a press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (isOffscreen) {
        // The override priority lets this win over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Without SDL's handlers, an interrupt or a termination signal keeps its usual effect
        // instead of becoming a quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (!SDL_getenv("SDL_VIDEODRIVER")) {
        // Left to itself, SDL would fall back on a window that nobody can see.
        const bool hasX11 = SDL_getenv("DISPLAY") != nullptr;
        if (!hasX11 && !SDL_getenv("WAYLAND_DISPLAY"))
            throw std::runtime_error("There is no display to open a window on");
        // X11 wins where both kinds of display are announced. A driver named in the environment
        // skips this choice and the check before it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, hasX11 ? "x11" : "wayland");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("There is no display to open a window on: {}", SDL_GetError()));
    }
    // A shared pointer calls its deleter even when it holds null, so this handle shuts video down
    // when its last copy goes. A unique pointer would not.
    return {nullptr, [](void*) { SDL_QuitSubSystem(SDL_INIT_VIDEO); }};
}

SDL_Window* OpenWindow(const Window::Options& options) {
    Vec2 size = options.size;
    // With 1000 usable points of height, nine tenths are 900, which rounds down to 896, and the
    // width is 504. Heights in steps of 16 keep the 9:16 width a whole number.
    if (size == Vec2{}) {
        SDL_Rect display{0, 0, 0, int(kTallestDefault)};
        SDL_GetDisplayUsableBounds(0, &display);
        size.y = std::floor(std::min(kTallestDefault, float(display.h) * kShareOfDisplay) / 16) * 16;
        size.x = size.y * kDefaultShape;
    }
    const Uint32 flags = options.isOffscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          int(size.x), int(size.y), flags | SDL_WINDOW_OPENGL);
    if (!window) throw std::runtime_error(fmt::format("Cannot open a window: {}", SDL_GetError()));
    SDL_SetWindowMinimumSize(window, kSmallestSide, kSmallestSide);
    return window;
}

// Only a paste becomes text here. Typed characters come as separate text events, so one keystroke
// can queue both a key and a text.
void HandleKey(const SDL_Keysym& key) {
    const bool isPaste = key.sym == SDLK_v && (key.mod & KMOD_CTRL);
    isPaste ? Input::QueueText(Application::Clipboard()) : Input::QueueKey(SDL_GetKeyName(key.sym));
}

}  // namespace

// Each member needs the one before it, and members are built in the order the class declares them,
// so that order must stay. When a later one throws, the earlier ones are still cleaned up.
Window::Window(const Options& options)
    : m_video(StartVideo(options.isOffscreen)),
      m_window(OpenWindow(options), SDL_DestroyWindow),
      m_renderer(std::make_unique<Renderer>(m_window.get())) {}

// Defined here because deleting the renderer needs its complete type, which the header only
// declares.
Window::~Window() = default;

void Window::SetIcon(const std::string& spritePath) {
    const SpritePtr sprite = Resources::Load<Sprite>(spritePath);
    if (!sprite) return;
    // The surface borrows these pixels without copying them, so `icon` has to live until the
    // surface is freed. SDL keeps its own copy for the window.
    Bitmap icon = sprite->Pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(m_window.get(), surface);
    SDL_FreeSurface(surface);
}

void Window::Run(Engine& engine) {
    AudioMixer::OpenDevice();
    RunFor(engine, std::numeric_limits<double>::infinity());
}

void Window::RunFor(Engine& engine, double seconds, const std::function<bool()>& isOver) {
    FitScreenToWindow();
    DrawList list;
    const auto start = SteadyClock::now();
    // Set back by one frame, so that the first step is about a sixtieth of a second and not almost
    // zero.
    auto frameStart = start - kShortestFrame;
    auto due = start;
    while (!Application::IsQuitRequested() && std::chrono::duration<double>(due - start).count() < seconds) {
        // Events are queued before the frame runs, so the frame can already act on them.
        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, engine);
        const auto now = SteadyClock::now();
        engine.RunFrame(std::chrono::duration<double>(now - std::exchange(frameStart, now)).count());

        // A frame in which nothing ran that could change the scene draws what the last one drew.
        if (Changes::Take() || m_needsDrawing) {
            Drawable::DrawAll(list);
            Show(list);
        }

        if (isOver && isOver()) return;
        // Counting from the last due time keeps small oversleeps from adding up. After a slow
        // frame the present wins, so missed frames are not rushed through: due at 100 ms and done
        // at 140 ms, the next one starts at 140, not at 117.
        due = std::max(due + kShortestFrame, SteadyClock::now());
        std::this_thread::sleep_until(due);
    }
}

bool Window::Present(const DrawList& list) {
    return m_renderer->Present(list, m_offset);
}

bool Window::Show(DrawList& list) {
    if (!m_needsDrawing && list.DrawsTheSameAs(m_shown)) return false;
    // The flag stays set while a picture is left out, so the same list is drawn again until it is
    // complete.
    m_needsDrawing = !Present(list);
    // A picture whose background is still being decoded is no picture yet.
    if (!m_needsDrawing && !std::exchange(m_hasShownPicture, true)) Log::Info("The first picture is up");
    // The list just drawn is what the next call compares with. The caller is left with the one
    // before it.
    std::swap(m_shown, list);
    return true;
}

Bitmap Window::Capture() {
    DrawList list;
    Drawable::DrawAll(list);
    return m_renderer->Capture(list);
}

// In a window of 1600 by 1200 pixels the screen becomes 900 by 1200, with an offset of 350 on the
// left. If that window is 800 points wide, there are 2 pixels to a point.
void Window::FitScreenToWindow() {
    int points = 1;
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(m_window.get(), &points, nullptr);
    SDL_GL_GetDrawableSize(m_window.get(), &width, &height);
    const Vec2 window(width, height);
    const Vec2 screen{std::min(window.x, std::round(window.y * kWidestShape)),
                      std::min(window.y, std::round(window.x / kNarrowestShape))};
    m_pixelsPerPoint = window.x / float(points);
    m_offset = {std::floor((window.x - screen.x) / 2), std::floor((window.y - screen.y) / 2)};
    Application::SetScreenSize(screen);
    // The offset may have moved although the list is the same, so the next list must be drawn in
    // any case.
    m_needsDrawing = true;
}

// With 2 pixels to a point and an offset of 350, the point 400 becomes 450, the middle of a screen
// 900 wide. Points in the side bars fall outside the screen's range.
Vec2 Window::ToScreen(int x, int y) const {
    return Vec2(x, y) * m_pixelsPerPoint - m_offset;
}

void Window::Handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_TEXTINPUT: return Input::QueueText(event.text.text);
        case SDL_KEYDOWN: return HandleKey(event.key.keysym);
        case SDL_MOUSEMOTION: return Input::QueueMove(ToScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) Input::QueuePress(ToScreen(event.button.x, event.button.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) Input::QueueRelease(ToScreen(event.button.x, event.button.y));
            return;
        case SDL_MOUSEWHEEL:
            // On a screen 900 pixels wide, one notch scrolls 126 pixels. The horizontal direction
            // is turned round, the vertical one is not.
            return Input::QueueWheel(
                ToScreen(event.wheel.mouseX, event.wheel.mouseY),
                Vec2{-event.wheel.preciseX, event.wheel.preciseY} * (kWheelNotch * Application::ScreenSize().x));
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return engine.SetPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return engine.SetPaused(false);
            // Every other window event lands here, not just a change of size, so a window that was
            // covered is drawn again too.
            return FitScreenToWindow();
    }
}

}  // namespace Tandrel
