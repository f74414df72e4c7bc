#include "core/account/LoginStrategy.h"

#include "core/api/ApiHandler.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Ref.h"

namespace Tandrel::Account {

Task<std::shared_ptr<User>> LoginStrategy::Login(std::optional<std::string> id) {
    if (!IsInitialized()) co_await Initialize();
    co_return co_await PerformLogin(id);
}

Task<> LoginStrategy::Initialize() {
    co_return;
}

Task<std::shared_ptr<User>> LoginStrategy::SendLogin(User credentials, std::optional<std::string> id) {
    const auto user = co_await Api::ApiHandler::Configured().Put("users", credentials, id, {"action=login"});
    if (user && !credentials.pId.empty()) Preferences::SetInt(App::Keys::kIsRegister, 1);
    co_return user;
}

std::string LoginStrategy::Describe(const std::shared_ptr<User>& user) {
    return user ? FullTypeName(typeid(User)) : "";
}

}  // namespace Tandrel::Account
