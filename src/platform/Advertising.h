#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/runtime/Task.h"
#include "platform/Ad.h"

namespace Tandrel::Platform {

/// The advertising service. One lives for the whole run, and raises everything on the main thread.
class Advertising {
public:
    struct LoadError : std::runtime_error {
        LoadError(const std::string& message, std::string info)
            : std::runtime_error(message), responseInfo(std::move(info)) {}

        /// Empty when no network answered.
        std::string responseInfo;
    };

    static Advertising& Current();

    virtual ~Advertising() = default;

    /// Tells, by its class name, whether each mediation adapter is ready.
    virtual Task<std::map<std::string, bool>> Initialize() = 0;
    /// Fails with a `LoadError`.
    virtual Task<std::shared_ptr<Ad>> Load(Ad::Format format, std::string unitId) = 0;
    /// Ends when the inspector is closed, and fails when it cannot be shown.
    virtual Task<> OpenInspector() = 0;
};

}  // namespace Tandrel::Platform
