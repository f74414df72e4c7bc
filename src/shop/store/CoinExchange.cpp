#include "shop/store/CoinExchange.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "shop/store/PreferenceKeys.h"

namespace Tandrel::Store::CoinExchange {
namespace {

using Account::AccountHandler;

constexpr std::string_view kPurpose = "Exchange_";

/// The player is in it, since a repeat must not charge another player who logs in on this device. Earlier versions
/// wrote no serial, and the exchange of all coins still writes none, so that its next tap repeats it.
std::string PurposeOf(int gems, const std::string& playerId, std::optional<int> serial = std::nullopt) {
    std::string purpose = std::string(kPurpose) + std::to_string(gems) + "_" + playerId;
    return serial ? purpose + "_" + std::to_string(*serial) : purpose;
}

std::optional<int> ReadNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number <= 0) return std::nullopt;
    return number;
}

/// One of the player's exchanges that is in doubt.
struct Doubt {
    int gems;
    std::string purpose;
};

/// "Exchange_<gems>_<player>" or "Exchange_<gems>_<player>_<serial>" of this player; nothing for another player's.
std::optional<Doubt> ReadDoubt(std::string_view purpose, const std::string& playerId) {
    if (!purpose.starts_with(kPurpose)) return std::nullopt;
    const std::string_view rest = purpose.substr(kPurpose.size());
    const std::size_t gemsEnd = rest.find('_');
    if (gemsEnd == std::string_view::npos) return std::nullopt;
    const std::optional<int> gems = ReadNumber(rest.substr(0, gemsEnd));
    const std::string_view player = rest.substr(gemsEnd + 1);
    if (!gems || !player.starts_with(playerId)) return std::nullopt;
    const std::string_view serial = player.substr(playerId.size());
    const bool isOwn = serial.empty() || (serial.starts_with('_') && ReadNumber(serial.substr(1)));
    if (!isOwn) return std::nullopt;
    return Doubt{*gems, std::string(purpose)};
}

std::vector<Doubt> InDoubt(const std::string& playerId) {
    const std::string prefix = App::Keys::PaymentInDoubt("");
    std::vector<Doubt> found;
    for (const auto& [key, value] : Preferences::All()) {
        if (!key.starts_with(prefix)) continue;
        if (auto doubt = ReadDoubt(std::string_view(key).substr(prefix.size()), playerId)) found.push_back(*doubt);
    }
    return found;
}

std::string LoggedInId() {
    const auto user = AccountHandler::Instance()->user;
    if (!user) throw std::runtime_error("No player is logged in to exchange coins");
    return user->_id;
}

/// The doubt of the spend ends only in the save that records its gems.
constexpr auto kEndWithGems = AccountHandler::DoubtEnd::WithCallersRecord;

Task<Outcome> Spend(int gems, std::string playerId, std::string purpose, double until) {
    // Its spend was made, and a repeat would record the gems again.
    if (auto pending = OwedCredits::PendingFor(purpose)) co_return Outcome{AccountHandler::Answer::Made, pending};
    const AccountHandler::Answer answer =
        co_await AccountHandler::Instance()->TryPayCoins(gems * kCoinsPerGem, purpose, until, kEndWithGems);
    if (answer != AccountHandler::Answer::Made) co_return Outcome{answer, std::nullopt};
    co_return Outcome{answer, OwedCredits::Record(playerId, {{ItemType::gem, gems}}, purpose).front()};
}

}  // namespace

Task<Outcome> SpendForOne(double until) {
    const std::string playerId = LoggedInId();
    // Stored with the doubt, before the spend is sent.
    const int serial = Preferences::GetInt(Keys::kExchangeSerial) + 1;
    Preferences::SetInt(Keys::kExchangeSerial, serial);
    return Spend(1, playerId, PurposeOf(1, playerId, serial), until);
}

Task<Outcome> SpendForAll(int gems, double until) {
    const std::string playerId = LoggedInId();
    return Spend(gems, playerId, PurposeOf(gems, playerId), until);
}

bool IsAllOnItsWay(int gems) {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    return account->user && account->IsPaymentOnItsWay(PurposeOf(gems, account->user->_id));
}

Task<std::vector<OwedCredit>> SettleWhatIsInDoubt(double until) {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    std::vector<OwedCredit> credits;
    if (!account->user) co_return credits;
    const std::string playerId = account->user->_id;
    for (const Doubt& doubt : InDoubt(playerId)) {
        if (!account->user || account->user->_id != playerId) break;
        if (OwedCredits::PendingFor(doubt.purpose)) continue;
        const auto answer =
            co_await account->SettleCoins(doubt.gems * kCoinsPerGem, doubt.purpose, until, kEndWithGems);
        if (answer == AccountHandler::Answer::Made) {
            credits.push_back(OwedCredits::Record(playerId, {{ItemType::gem, doubt.gems}}, doubt.purpose).front());
        }
    }
    co_return credits;
}

}  // namespace Tandrel::Store::CoinExchange
