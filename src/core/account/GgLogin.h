#pragma once

#include "core/account/LoginStrategy.h"
#include "platform/GoogleSignIn.h"

namespace Tandrel::Account {

/// Logs in with a Google account, which stays signed in after a logout.
class GgLogin : public LoginStrategy {
public:
    /// Logs how the sign-in has ended, and gives the account when there is one.
    static Task<std::optional<Platform::GoogleSignIn::Account>> OnAuthenticationFinished(
        Task<std::optional<Platform::GoogleSignIn::Account>> signIn);

private:
    Task<std::shared_ptr<User>> PerformLogin(std::optional<std::string> id) override;
};

}  // namespace Tandrel::Account
