#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/runtime/Task.h"

namespace Tandrel::Platform {

/// The mobile analytics service. One lives for the whole run.
class MobileAnalytics {
public:
    using Parameters = std::map<std::string, std::variant<double, std::string>>;

    /// The names of the standard parameters.
    static constexpr auto kValue = "value";
    static constexpr auto kCurrency = "currency";
    /// The dependency status under which the platform can be used.
    static constexpr auto kAvailable = "Available";

    static MobileAnalytics& Current();

    virtual ~MobileAnalytics() = default;

    /// Gives the status's name.
    virtual Task<std::string> CheckAndFixDependencies() = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace Tandrel::Platform
