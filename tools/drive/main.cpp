/*
 * Runs the commands on standard input line by line and prints what each gives back, skipping blank
 * lines. The options are settled first, then one driver serves the whole loop. An exception that
 * escapes ends the program with a failure code.
 */
#include <iostream>

#include <CLI/CLI.hpp>

#include "drive/Commands.h"
#include "drive/TemporaryFolder.h"
#include "engine/runtime/Strings.h"
#include "launch/Game.h"

int main(int argc, char** argv) try {
    using namespace Tandrel;

    Drive::Driver::Options options;
    std::string size = "1080x1920";
    CLI::App app("Plays Velvetine from commands on standard input; see docs/driving.md");
    app.add_option("--data-dir", options.dataFolder, "The game's data folder; a temporary one when left out");
    app.add_option("--server", options.server, "The server's address; the local catalogue is served when left out");
    app.add_option("--seed", options.seed, "The seed of the game's random numbers");
    app.add_option("--size", size, "The screen's size")->type_name("WxH")->capture_default_str();
    app.add_flag("--debug", options.isDebug, "Show the debug tools");
    bool isLinkSlow = false;
    app.add_flag("--link", isLinkSlow, "Reach the server over a link that is 40 ms late each way, and cuts up replies");
    CLI11_PARSE(app, argc, argv);
    if (isLinkSlow) options.link.emplace();

    // Declared before the driver and so destroyed after it: a temporary folder is still there
    // while the driver shuts down.
    std::optional<TemporaryFolder> temporary;
    if (options.dataFolder.empty()) options.dataFolder = temporary.emplace().Path();
    options.size = Launch::ParseSize(size);

    Drive::Driver driver(options);
    // Quitting is tested before the read, so the loop does not wait for one more line.
    for (std::string line; !Application::IsQuitRequested() && std::getline(std::cin, line);) {
        // `std::endl` flushes, so a program at the other end of a pipe can read this before it
        // sends more.
        if (!Trim(line).empty()) std::cout << Drive::Execute(driver, line) << std::endl;
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "velvetine-drive: " << error.what() << '\n';
    return EXIT_FAILURE;
}
