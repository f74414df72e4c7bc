/*
 * Declares the interface for reporting to the attribution service: Current() gives the instance,
 * Start() takes the app's configuration, and Track() reports an event by its token, with an amount
 * and currency where it has revenue.
 */
#pragma once

#include <optional>
#include <string>

namespace Tandrel::Platform {

/// The install-attribution service, which knows events by their tokens.
class Attribution {
public:
    struct Configuration {
        std::string appToken;
        std::string environment;
        std::string logLevel;
        bool allowsSuppressLogLevel = false;
    };

    struct Revenue {
        double amount = 0;
        std::string currency;
    };

    static Attribution& Current();

    virtual ~Attribution() = default;

    virtual void Start(const Configuration& configuration) = 0;
    virtual void Track(const std::string& eventToken, const std::optional<Revenue>& revenue) = 0;
};

}  // namespace Tandrel::Platform
