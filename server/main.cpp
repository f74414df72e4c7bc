/*
 * Runs the local server as a console program: the command line overrides default options, a server
 * is built from them, and the main thread sleeps until a stop signal comes. Leaving the `try`
 * block then destroys the server, so a signal ends the program through its destructor. An
 * exception from the server is printed to stderr and gives exit status 1.
 */
#include <csignal>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "server/LocalServer.h"

namespace {

constexpr int kDefaultPort = 8642;
constexpr int kLargestPort = 65535;

std::filesystem::path DefaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. Without HOME too, the folder is relative to the
    // working directory.
    if (data && *data) return std::filesystem::path(data) / "velvetine-server";
    return std::filesystem::path(home ? home : ".") / ".local/share/velvetine-server";
}

}  // namespace

int main(int argc, char** argv) {
    Tandrel::Server::ServerOptions options{.dataFolder = DefaultDataFolder(), .port = kDefaultPort};
    CLI::App app("Velvetine's local content and account server");
    app.add_option("--port", options.port, "Loopback port; 0 takes a free one")
        ->check(CLI::Range(0, kLargestPort))
        ->capture_default_str();
    app.add_option("--data-dir", options.dataFolder, "Folder of the accounts")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // Blocked before the server's threads start, these signals reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        const Tandrel::Server::LocalServer server(options);
        fmt::print("Serving on {}\n", server.Url());
        // Stdout to a pipe or file is usually buffered in full, so without this the line would
        // stay unseen throughout the wait.
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        fmt::print(stderr, "velvetine-server: {}\n", error.what());
        return 1;
    }
}
