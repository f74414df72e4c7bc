#pragma once

#include "core/account/LoginStrategy.h"

namespace Tandrel::Account {

/// Logs in without a provider.
class GuestLogin : public LoginStrategy {
private:
    Task<std::shared_ptr<User>> PerformLogin(std::optional<std::string> id) override {
        return SendLogin(User("guest"), std::move(id));
    }
};

}  // namespace Tandrel::Account
