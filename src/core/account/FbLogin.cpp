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
    co_await FacebookService::Current().LogInWithReadPermissions({"public_profile", "email"});
    std::shared_ptr<User> user;
    if (const auto token = FacebookService::Current().CurrentAccessToken()) {
        user = co_await SendLogin(User("fb", token->userId, token->tokenString), id);
    }
    Log::Warning("FB Login user :{}", Describe(user));
    co_return user;
}

}  // namespace Tandrel::Account
