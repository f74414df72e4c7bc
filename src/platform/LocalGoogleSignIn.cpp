#include "engine/runtime/RunLocal.h"
#include "platform/GoogleSignIn.h"
#include "platform/SignInSheet.h"

namespace Tandrel::Platform {
namespace {

/// The stand-in. It shows its sheet for every sign-in, so there is nothing to sign out of.
class LocalGoogleSignIn : public GoogleSignIn {
public:
    Task<std::optional<Account>> SignIn() override {
        try {
            const auto account = co_await SignInSheet::Ask("Google");
            if (!account) co_return std::nullopt;
            co_return Account{account->userId, configuration.requestIdToken ? account->token : "",
                              SignInSheet::kDisplayName};
        } catch (const std::runtime_error& error) {
            throw SignInError("NetworkError", error.what());
        }
    }

    void SignOut() override {}
};

}  // namespace

GoogleSignIn& GoogleSignIn::Current() {
    static RunLocal<LocalGoogleSignIn> service;
    return *service;
}

}  // namespace Tandrel::Platform
