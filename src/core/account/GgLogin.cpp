#include "core/account/GgLogin.h"

#include "engine/runtime/Log.h"

namespace Tandrel::Account {

using Platform::GoogleSignIn;

Task<std::optional<GoogleSignIn::Account>> GgLogin::OnAuthenticationFinished(
    Task<std::optional<GoogleSignIn::Account>> signIn) {
    try {
        const auto account = co_await signIn;
        Log::Error(account ? "Welcome: " + account->displayName + "!" : "Canceled");
        co_return account;
    } catch (const GoogleSignIn::SignInError& error) {
        Log::Error("Got Error: {} {}", error.status, error.what());
    } catch (const std::exception& error) {
        Log::Error("Got Unexpected Exception?!?{}", error.what());
    }
    co_return std::nullopt;
}

Task<std::shared_ptr<User>> GgLogin::PerformLogin(std::optional<std::string> id) {
    std::shared_ptr<User> user;
    if (const auto account = co_await OnAuthenticationFinished(GoogleSignIn::Current().SignIn())) {
        user = co_await SendLogin(User("google", account->userId, account->idToken), id);
    }
    Log::Warning("Gg Login user :{}", Describe(user));
    co_return user;
}

}  // namespace Tandrel::Account
