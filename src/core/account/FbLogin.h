#pragma once

#include "core/account/LoginStrategy.h"

namespace Tandrel::Account {

/// Logs in with a Facebook account.
class FbLogin : public LoginStrategy {
public:
    /// Game time stands still while the service's own screens hide the game.
    static void OnHideGame(bool isGameShown);

    bool IsInitialized() const override;
    /// A failure is logged, and does not stop the login that follows.
    Task<> Initialize() override;
    bool Logout() override;

private:
    Task<std::shared_ptr<User>> PerformLogin(std::optional<std::string> id) override;
};

}  // namespace Tandrel::Account
