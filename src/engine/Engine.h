#pragma once

#include <cstdint>
#include <string>

#include "engine/io/Application.h"

namespace Tandrel {

/// One run of the game: it opens the data folder, steps frames when it is told to, and on its destruction quits the
/// game and resets all static state. There is one at a time. It has no window; see `Window`.
class Engine {
public:
    struct Options {
        Application::Settings application;
        /// Empty for the folder "resources" beside the program.
        std::string resourceFolder;
        std::uint32_t seed = 1;
        bool isVerbose = false;
    };

    /// Throws, with a message fit for the player, when the data folder cannot be used.
    explicit Engine(const Options& options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    void RunFrame(double seconds);
    /// Tells the game that it went to the background, or came back.
    void SetPaused(bool isPaused);

private:
    bool m_isPaused = false;
};

}  // namespace Tandrel
