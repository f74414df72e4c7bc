/*
 * Runs the part of a login that the providers share. Login resets the outcome, prepares the
 * provider and hands over to the subclass's PerformLogin, which calls SendLogin once it has
 * credentials. SendLogin makes the request, checks the reply and records the outcome for
 * LastOutcome.
 */
#include "core/account/LoginStrategy.h"

#include "core/api/ApiHandler.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Ref.h"

namespace Tandrel::Account {

using Api::ApiHandler;

Task<std::shared_ptr<User>> LoginStrategy::Login(std::optional<std::string> id, double seconds) {
    // The handler may let go of this method while it waits.
    const std::shared_ptr<LoginStrategy> self = shared_from_this();
    m_outcome = Outcome::SignInFailed;
    m_seconds = seconds;
    if (!IsInitialized()) co_await Initialize();
    co_return co_await PerformLogin(id);
}

Task<> LoginStrategy::Initialize() {
    co_return;
}

Task<std::shared_ptr<User>> LoginStrategy::SendLogin(User credentials, std::optional<std::string> id) {
    const auto heard = std::make_shared<ApiHandler::Heard>();
    // The deadline counts from the request, not from Login, so a slow provider sign-in uses up
    // none of it: sent at 100 with 10 seconds, it ends at 110.
    auto user = co_await ApiHandler::Configured()
                    .Hear(heard)
                    .Until(Clock::RealTime() + m_seconds)
                    .Put("users", credentials, id, {"action=login"});
    // A player asked for by id must be that player; a new one must come from our server itself.
    const bool isAsked = id && !id->empty();
    // Asked for "a", a reply with "b" is dropped; with no id or an empty one, a reply that is not
    // direct is.
    if (user && (user->accessToken.empty() || (isAsked ? user->_id != *id : !heard->isDirect))) {
        Log::Error("The login's reply, of the player {}, is not the one asked for", user->_id);
        user = nullptr;
    }
    const bool isRefused =
        ApiHandler::IsOurRefusal(*heard, ApiHandler::kPlayerRefusalStatus, ApiHandler::kRefusedPlayer);
    m_outcome = user ? Outcome::LoggedIn : isRefused ? Outcome::Refused : Outcome::Unheard;
    if (user && !credentials.pId.empty()) Preferences::SetInt(App::Keys::kIsRegister, 1);
    co_return user;
}

std::string LoginStrategy::Describe(const std::shared_ptr<User>& user) {
    return user ? FullTypeName(typeid(User)) : "";
}

}  // namespace Tandrel::Account
