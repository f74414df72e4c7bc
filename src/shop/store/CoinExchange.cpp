#include "shop/store/CoinExchange.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "core/account/AccountHandler.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"

namespace Tandrel::Store::CoinExchange {
namespace {

using Account::AccountHandler;

constexpr std::string_view kPurpose = "Exchange_";

/// The player is in it, since a repeat must not charge another player who logs in on this device.
std::string PurposeOf(int gems, const std::string& playerId) {
    return std::string(kPurpose) + std::to_string(gems) + "_" + playerId;
}

/// The numbers of gems of the player's exchanges that are in doubt.
std::vector<int> InDoubt(const std::string& playerId) {
    const std::string prefix = App::Keys::PaymentInDoubt(std::string(kPurpose));
    const std::string suffix = "_" + playerId;
    std::vector<int> found;
    for (const auto& [key, value] : Preferences::All()) {
        if (!key.starts_with(prefix) || !key.ends_with(suffix) || key.size() <= prefix.size() + suffix.size()) continue;
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size() - suffix.size();
        int gems = 0;
        const auto [end, error] = std::from_chars(first, last, gems);
        if (error == std::errc{} && end == last && gems > 0) found.push_back(gems);
    }
    return found;
}

}  // namespace

Task<std::optional<OwedCredit>> Spend(int gems) {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    if (!account->user) throw std::runtime_error("No player is logged in to exchange coins");
    const std::string playerId = account->user->_id;
    if (!co_await account->PayCoins(gems * kCoinsPerGem, PurposeOf(gems, playerId))) co_return std::nullopt;
    co_return OwedCredits::Record(playerId, {{ItemType::gem, gems}}).front();
}

bool IsOnItsWay(int gems) {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    return account->user && account->IsPaymentOnItsWay(PurposeOf(gems, account->user->_id));
}

Task<> SettleWhatIsInDoubt() {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    if (!account->user) co_return;
    const std::string playerId = account->user->_id;
    for (const int gems : InDoubt(playerId)) {
        // One that is on its way in this run is answered there.
        if (account->IsPaymentOnItsWay(PurposeOf(gems, playerId))) continue;
        if (account->user && account->user->_id == playerId) co_await Spend(gems);
    }
}

}  // namespace Tandrel::Store::CoinExchange
