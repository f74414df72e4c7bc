#pragma once

#include <string>

#include "engine/runtime/Math.h"

/// What the game may know about itself and the device that it runs on.
namespace Tandrel::Application {

enum class Platform { Android, IPhone };
enum class Language { English, Portuguese, Spanish, Other };

struct Settings {
    /// The persistent data folder.
    std::string dataFolder;
    std::string identifier;
    /// The server address that the command line gave, which holds over the configured one; or empty.
    std::string server;
    bool isDebug = false;
};

void Configure(Settings settings);

const std::string& DataFolder();
const std::string& Identifier();
const std::string& ServerOverride();
bool IsDebug();
std::string Version();
/// Always an Android phone, so that the paths that depend on it run.
Platform CurrentPlatform();
Language SystemLanguage();

bool IsNetworkReachable();
void SetNetworkReachable(bool isReachable);

/// False while the game is in the background.
bool IsInForeground();
void SetInForeground(bool isInForeground);

/// The window's size in pixels.
Vec2 ScreenSize();
void SetScreenSize(Vec2 size);

std::string Clipboard();
void SetClipboard(const std::string& text);

/// Asks for the game to end after this frame.
void Quit();
bool IsQuitRequested();

}  // namespace Tandrel::Application
