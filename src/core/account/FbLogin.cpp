/*
 * Signs the player in through the Facebook SDK and passes the resulting token on to the server.
 * The base class's Login calls Initialize while the SDK is not ready, then PerformLogin, which
 * ends in SendLogin, in Decline or in a logged error. After an error the outcome stays at the
 * SignInFailed that Login set beforehand.
 */
#include "core/account/FbLogin.h"

#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"
#include "platform/FacebookService.h"

namespace Tandrel::Account {

using Platform::FacebookService;

void FbLogin::OnHideGame(bool isGameShown) {
    Clock::SetTimeScale(isGameShown ? 1 : 0);
}

bool FbLogin::IsInitialized() const {
    return FacebookService::Current().IsInitialized();
}

Task<> FbLogin::Initialize() {
    if (!IsInitialized()) co_await FacebookService::Current().Init(&FbLogin::OnHideGame);
    // Asked again, since the return of Init alone is not taken for success.
    if (IsInitialized()) {
        FacebookService::Current().ActivateApp();
    } else {
        Log::Error("Failed to Initialize the Facebook SDK");
    }
}

bool FbLogin::Logout() {
    FacebookService::Current().LogOut();
    return true;
}

Task<std::shared_ptr<User>> FbLogin::PerformLogin(std::optional<std::string> id) {
    std::string error;
    try {
        error = co_await FacebookService::Current().LogInWithReadPermissions({"public_profile", "email"});
    } catch (const std::exception& failure) {
        error = std::string("The service failed: ") + failure.what();
    }
    const auto token = FacebookService::Current().CurrentAccessToken();
    std::shared_ptr<User> user;
    if (!error.empty()) {
        // A failed login is no answer of the player's, whatever token the service holds.
        Log::Error("Failed to login to FB: {}", error);
    } else if (token) {
        user = co_await SendLogin(User("fb", token->userId, token->tokenString), id);
    } else {
        // Neither an error nor a token is taken for a cancelled sign-in.
        Decline();
    }
    Log::Warning("FB Login user :{}", Describe(user));
    co_return user;
}

}  // namespace Tandrel::Account
