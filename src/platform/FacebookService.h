#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Task.h"

namespace Tandrel::Platform {

/// The social network's login and app-event service. One lives for the whole run.
class FacebookService {
public:
    struct AccessToken {
        std::string userId;
        std::string tokenString;
    };

    static FacebookService& Current();

    virtual ~FacebookService() = default;

    virtual bool IsInitialized() const = 0;
    /// Ends whether or not it has succeeded. `onHideGame` gets false while the service's own screens cover the game,
    /// and true when they are gone.
    virtual Task<> Init(std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, float valueToSum) = 0;
    virtual void LogPurchase(float amount, const std::string& currency,
                             const std::map<std::string, std::string>& parameters) = 0;

    /// Gives the service's error text, which is empty after a login and when the player has cancelled.
    virtual Task<std::string> LogInWithReadPermissions(std::vector<std::string> permissions) = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    bool IsLoggedIn() const { return CurrentAccessToken().has_value(); }
    virtual void LogOut() = 0;
};

}  // namespace Tandrel::Platform
