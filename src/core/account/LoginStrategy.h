#pragma once

#include <limits>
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

    /// How the last login ended.
    enum class Outcome {
        LoggedIn,
        /// No request was sent, since the player cancelled the provider's sign-in.
        Declined,
        /// No request was sent, since the provider's sign-in failed: an error, an outage, no network, or a sheet that
        /// could not open. It says nothing of the player's wish, nor of the identity.
        SignInFailed,
        /// Our server answered that this identity is not that player's.
        Refused,
        /// No reply came that could be taken for our server's word, so nothing is known of the identity.
        Unheard,
    };

    virtual ~LoginStrategy() = default;

    /// Logs in as the player with this id or, without one, as whoever the server finds or makes. Gives null when the
    /// sign-in or the request has failed, and when the reply is not that player, or not our server's own, or holds no
    /// token. The request ends, unanswered, after `seconds` of real time.
    Task<std::shared_ptr<User>> Login(std::optional<std::string> id,
                                      double seconds = std::numeric_limits<double>::infinity());
    Outcome LastOutcome() const { return m_outcome; }

    virtual bool IsInitialized() const { return true; }
    virtual Task<> Initialize();
    virtual bool Logout() { return true; }

protected:
    virtual Task<std::shared_ptr<User>> PerformLogin(std::optional<std::string> id) = 0;

    /// Tells the server. A provider's login that it accepts marks the account as registered.
    Task<std::shared_ptr<User>> SendLogin(User credentials, std::optional<std::string> id);
    /// What the log says in a user's place, whose record holds a token.
    static std::string Describe(const std::shared_ptr<User>& user);
    /// The player has cancelled the sign-in. Anything else that ends it without a request is its failure.
    void Decline() { m_outcome = Outcome::Declined; }

private:
    Outcome m_outcome = Outcome::SignInFailed;
    double m_seconds = std::numeric_limits<double>::infinity();
};

}  // namespace Tandrel::Account
