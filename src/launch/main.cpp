/*
 * Turns the command line into engine options, opens the window and runs the game in it. The
 * defaults are set before parsing, so an argument replaces only the value it names. A standard
 * exception on the way, such as the one for a malformed size, is printed to stderr and ends in the
 * failure code.
 */
#include <cstdlib>
#include <random>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "engine/Window.h"
#include "launch/Game.h"

namespace {

using namespace Tandrel;

std::string DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is passed over in favour of HOME; "/data" gives
    // "/data/velvetine".
    if (dataHome && *dataHome == '/') return std::string(dataHome) + "/velvetine";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/velvetine";
}

}  // namespace

int main(int argc, char** argv) try {
    Engine::Options options{.application = {.dataFolder = DefaultDataFolder()}, .seed = std::random_device()()};
    std::string size;
    CLI::App app("Velvetine: illustrated interactive romance stories");
    app.set_version_flag("--version", "Velvetine " + Application::Version());
    app.add_option("--data-dir", options.application.dataFolder, "Where progress, downloads and the log are kept")
        ->capture_default_str();
    app.add_option("--server", options.application.server, "The server's address, in place of the configured one");
    app.add_option("--size", size, "The window's size")->type_name("WxH");
    app.add_flag("--debug", options.application.isDebug, "Show the debug tools");
    app.add_flag("--verbose", options.isVerbose, "Write the log to the terminal too");
    // The macro returns from main itself after --help, --version or a parse error, so no window
    // opens then.
    CLI11_PARSE(app, argc, argv);

    Window window({.title = "Velvetine", .size = size.empty() ? Vec2{} : Launch::ParseSize(size)});
    Launch::Game game(options);
    window.SetIcon("ui/window_icon");
    window.Run(game);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "velvetine: {}\n", error.what());
    return EXIT_FAILURE;
}
