#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Clock.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Platform {

/// Values that can be changed after the game has shipped. Those activated in an earlier run stay in force.
class RemoteConfig {
public:
    using Values = std::map<std::string, std::string>;

    struct Update {
        std::vector<std::string> updatedKeys;
        /// Empty when there is none.
        std::string error;
    };

    static RemoteConfig& Current();

    virtual ~RemoteConfig() = default;

    virtual Task<> SetDefaults(Values defaults) = 0;
    /// Always asks the server. A failure shows in `lastFetchSucceeded`.
    virtual Task<> Fetch() = 0;
    /// Puts the fetched values in force.
    virtual Task<> Activate() = 0;
    virtual Task<> SetMinimumFetchInterval(std::chrono::milliseconds interval) = 0;
    /// The active value, else the default, else the empty text.
    virtual std::string GetString(const std::string& key) const = 0;

    /// The base address that the values come from.
    std::string server;
    bool lastFetchSucceeded = false;
    Clock::WallTime lastFetchTime;
    /// Raised when values have changed on the server. They are fetched by then, and wait to be activated.
    Event<Update> onConfigUpdated;
};

}  // namespace Tandrel::Platform
