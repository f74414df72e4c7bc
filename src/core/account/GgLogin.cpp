#include "core/account/GgLogin.h"

#include "engine/runtime/Log.h"

namespace Tandrel::Account {

using Platform::GoogleSignIn;

namespace {

/// Logs how the sign-in has ended. Gives nothing when the player has cancelled it, and fails as it failed.
Task<std::optional<GoogleSignIn::Account>> Finished(Task<std::optional<GoogleSignIn::Account>> signIn) {
    try {
        const auto account = co_await signIn;
        Log::Error(account ? "Welcome: " + account->displayName + "!" : "Canceled");
        co_return account;
    } catch (const GoogleSignIn::SignInError& error) {
        Log::Error("Got Error: {} {}", error.status, error.what());
        throw;
    } catch (const std::exception& error) {
        Log::Error("Got Unexpected Exception?!?{}", error.what());
        throw;
    }
}

}  // namespace

Task<std::optional<GoogleSignIn::Account>> GgLogin::OnAuthenticationFinished(
    Task<std::optional<GoogleSignIn::Account>> signIn) {
    try {
        co_return co_await Finished(std::move(signIn));
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

Task<std::shared_ptr<User>> GgLogin::PerformLogin(std::optional<std::string> id) {
    std::optional<GoogleSignIn::Account> account;
    bool isAnswered = false;
    try {
        account = co_await Finished(GoogleSignIn::Current().SignIn());
        isAnswered = true;
    } catch (const std::exception&) {
        // A sign-in that failed is no answer of the player's, and nothing is sent.
    }
    std::shared_ptr<User> user;
    if (account) {
        user = co_await SendLogin(User("google", account->userId, account->idToken), id);
    } else if (isAnswered) {
        Decline();
    }
    Log::Warning("Gg Login user :{}", Describe(user));
    co_return user;
}

}  // namespace Tandrel::Account
