#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/runtime/Task.h"

namespace Tandrel::Platform {

/// The sign-in with the phone's account. One lives for the whole run.
class GoogleSignIn {
public:
    struct Configuration {
        std::string webClientId;
        bool requestIdToken = false;
        bool useGameSignIn = false;
    };

    struct Account {
        std::string userId;
        /// Empty unless the configuration requests it.
        std::string idToken;
        std::string displayName;
    };

    struct SignInError : std::runtime_error {
        SignInError(std::string statusName, const std::string& message)
            : std::runtime_error(message), status(std::move(statusName)) {}

        std::string status;
    };

    static GoogleSignIn& Current();

    virtual ~GoogleSignIn() = default;

    /// Gives nothing when the player cancels, and fails with a `SignInError`.
    virtual Task<std::optional<Account>> SignIn() = 0;
    virtual void SignOut() = 0;

    Configuration configuration;
};

}  // namespace Tandrel::Platform
