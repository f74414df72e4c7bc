#pragma once

#include <string>
#include <vector>

namespace Tandrel {
class JsonReader;
}

namespace Tandrel::App {

/// The packaged configuration: the first of "Config - Dev" and "Config - Local" that is marked in use. It is found on
/// first access and kept for the run. A server named on the command line takes the place of its address.
struct Config {
    struct API {
        void Read(const JsonReader& json);

        /// The server's base address, without a trailing slash.
        std::string url;
    };

    struct Cache {
        enum class InvalidationDuration { DAILY };

        void Read(const JsonReader& json);
        /// Deletes the folders unless that was done today, and says whether it did. Throws when one cannot be deleted.
        bool ClearCahceIfExpired() const;

        InvalidationDuration invalidationDuration = InvalidationDuration::DAILY;
        /// Relative to the persistent data folder.
        std::vector<std::string> folders;
    };

    /// Null, with an error in the log, when none is in use.
    static const Config* Instance();
    /// `api.url` of the instance, or the empty text when there is none.
    static std::string ServerUrl();

    void Read(const JsonReader& json);

    bool inUse = false;
    API api;
    Cache cache;
};

}  // namespace Tandrel::App
