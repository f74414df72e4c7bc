#include "core/account/LaunchLogin.h"

#include "core/account/AccountHandler.h"
#include "core/account/StoredIdentity.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"

namespace Tandrel::Account::LaunchLogin {
namespace {

RunLocal<std::optional<Task<>>> attempt;

Task<> Attempt(bool isGuestChosen) {
    try {
        const Ref<AccountHandler> account = AccountHandler::Instance();
        if (account->user) co_return;
        if (isGuestChosen) {
            co_await account->LoginAsGuestForFailedProvider();
            co_return;
        }
        // A stored player whose token is lost is not forgotten for a new guest: the express login deals with it.
        if (!StoredIdentity::Id().empty() && Preferences::HasKey(App::Keys::kIsFirstPlay)) {
            co_await account->ExpressLogin();
        } else {
            // Until the first run is over, each launch has a new guest; a paid credit still owed to the last one
            // follows.
            co_await account->LoginAsNewGuestInPlaceOfStored("the first run is not over");
        }
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace

Task<> Run() {
    if (!*attempt || (*attempt)->IsDone()) *attempt = Attempt(false);
    return **attempt;
}

Task<> AsGuestForFailedProvider() {
    while (*attempt && !(*attempt)->IsDone()) co_await Settled();
    const Task<> chosen = Attempt(true);
    *attempt = chosen;
    co_await chosen;
}

Task<> Settled() {
    if (const auto running = *attempt) co_await *running;
}

}  // namespace Tandrel::Account::LaunchLogin
