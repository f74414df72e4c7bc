/*
 * Holds the settings and the state of the device in one `RunLocal` record, which plain functions
 * read and change. Most values are simply what was last set, but the language is worked out from
 * the environment at each call, and the clipboard goes through SDL while its video part is
 * running. Quitting only raises a flag for others to read.
 */
#include "engine/io/Application.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include <SDL.h>

#include "engine/runtime/Changes.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel::Application {
namespace {

struct State {
    Settings settings;
    /// Stands in for the system's when there is no window.
    std::string clipboard;
    Vec2 screenSize{1080, 1920};
    bool isNetworkReachable = true;
    bool isInForeground = true;
    bool isQuitRequested = false;
};

RunLocal<State> state;

}  // namespace

void Configure(Settings settings) {
    state->settings = std::move(settings);
}

const std::string& DataFolder() {
    return state->settings.dataFolder;
}

const std::string& Identifier() {
    return state->settings.identifier;
}

const std::string& ServerOverride() {
    return state->settings.server;
}

bool IsDebug() {
    return state->settings.isDebug;
}

std::string Version() {
    return VELVETINE_VERSION;
}

Platform CurrentPlatform() {
    return Platform::Android;
}

// The first variable that is set and not empty decides, even if its language is not among the
// known ones: with LC_ALL as "fr_FR" and LANG as "en_GB" the result is `Other`. Only the start
// counts, so "pt_BR" and "pt_PT" are both Portuguese.
Language SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale = value;
        if (locale.starts_with("pt")) return Language::Portuguese;
        if (locale.starts_with("es")) return Language::Spanish;
        return locale.starts_with("en") ? Language::English : Language::Other;
    }
    return Language::Other;
}

bool IsNetworkReachable() {
    return state->isNetworkReachable;
}

void SetNetworkReachable(bool isReachable) {
    state->isNetworkReachable = isReachable;
}

bool IsInForeground() {
    return state->isInForeground;
}

void SetInForeground(bool isInForeground) {
    state->isInForeground = isInForeground;
}

Vec2 ScreenSize() {
    return state->screenSize;
}

void SetScreenSize(Vec2 size) {
    // Compared before the assignment, or no change would ever be noted.
    if (state->screenSize != size) Changes::Note();
    state->screenSize = size;
}

std::string Clipboard() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return state->clipboard;
    // SDL hands over ownership of the text, so it is released with `SDL_free` once the returned
    // string has copied it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text.get();
}

void SetClipboard(const std::string& text) {
    state->clipboard = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

void Quit() {
    state->isQuitRequested = true;
}

bool IsQuitRequested() {
    return state->isQuitRequested;
}

}  // namespace Tandrel::Application
