#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/account/StoredIdentity.h"
#include "core/account/User.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Account {

/// A way of signing in, which ends with the server's record of the player. `AccountHandler` holds one from a login to
/// the logout.
class LoginStrategy : public std::enable_shared_from_this<LoginStrategy> {
public:
    static constexpr std::string_view KEY_ID = StoredIdentity::kIdKey;
    static constexpr std::string_view KEY_TOKEN = StoredIdentity::kTokenKey;

    virtual ~LoginStrategy() = default;

    /// Logs in as the player with this id or, without one, as whoever the server finds or makes. Gives null when the
    /// sign-in or the request has failed.
    Task<std::shared_ptr<User>> Login(std::optional<std::string> id);

    virtual bool IsInitialized() const { return true; }
    virtual Task<> Initialize();
    virtual bool Logout() { return true; }

protected:
    virtual Task<std::shared_ptr<User>> PerformLogin(std::optional<std::string> id) = 0;

    /// Tells the server. A provider's login that it accepts marks the account as registered.
    static Task<std::shared_ptr<User>> SendLogin(User credentials, std::optional<std::string> id);
    /// What the log says in a user's place, whose record holds a token.
    static std::string Describe(const std::shared_ptr<User>& user);
};

}  // namespace Tandrel::Account
