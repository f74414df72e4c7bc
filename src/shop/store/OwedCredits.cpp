#include "shop/store/OwedCredits.h"

#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/account/ReplacedIdentities.h"
#include "core/account/StoredIdentity.h"
#include "core/api/ApiHandler.h"
#include "engine/io/Preferences.h"
#include "shop/store/CoinExchange.h"
#include "shop/store/PreferenceKeys.h"

namespace Tandrel::Store {
namespace {

using Account::AccountHandler;
using Api::ApiHandler;

std::vector<OwedCredit> LoadAll() {
    std::vector<OwedCredit> credits;
    Log::Guarded([&] {
        credits = JsonReader::Parse<std::vector<OwedCredit>>(Preferences::GetString(Keys::kOwedCredits, "[]"));
    });
    return credits;
}

void SaveAll(const std::vector<OwedCredit>& credits) {
    nlohmann::json list;
    for (const auto& [playerId, item, key] : credits) {
        list.push_back({{"playerId", playerId},
                        {"item", {{"itemType", item.itemType}, {"itemCount", item.itemCount}}},
                        {"idempotencyKey", key}});
    }
    list.empty() ? Preferences::DeleteKey(Keys::kOwedCredits) : Preferences::SetString(Keys::kOwedCredits, list.dump());
    Preferences::Save();
}

void StrikeOff(const std::string& idempotencyKey) {
    std::vector<OwedCredit> credits = LoadAll();
    std::erase_if(credits, [&](const OwedCredit& credit) { return credit.idempotencyKey == idempotencyKey; });
    SaveAll(credits);
}

/// Also when it was recorded for a player whom the logged-in one has replaced, before or after the replacement.
bool IsOwedToLoggedInPlayer(const OwedCredit& credit) {
    const auto user = AccountHandler::Instance()->user;
    if (!user) return false;
    if (credit.playerId.empty() || credit.playerId == user->_id) return true;
    bool isOwed = false;
    Log::Guarded([&] { isOwed = Account::ReplacedIdentities::Successor(credit.playerId) == user->_id; });
    return isOwed;
}

}  // namespace

void OwedCredit::Read(const JsonReader& json) {
    json.Field("playerId", playerId);
    json.Field("item", item);
    json.Field("idempotencyKey", idempotencyKey);
}

std::string OwedCredits::CurrentPlayerId() {
    const auto user = AccountHandler::Instance()->user;
    return user ? user->_id : Account::StoredIdentity::Id();
}

std::vector<OwedCredit> OwedCredits::Record(const std::string& playerId, const std::vector<Item>& items) {
    std::vector<OwedCredit> all = LoadAll();
    std::vector<OwedCredit> added;
    for (const Item& item : items) {
        added.push_back({playerId, item, ApiHandler::NewIdempotencyKey()});
        all.push_back(added.back());
    }
    SaveAll(all);
    return added;
}

void OwedCredits::OnCreate() {
    if (ClaimInstance()) AccountHandler::Instance()->onAnyLogin.Add(this, &OwedCredits::SendWhatIsLeft);
}

Task<int> OwedCredits::Send(OwedCredit credit) {
    if (!IsOwedToLoggedInPlayer(credit)) throw std::runtime_error("The player who is owed a credit is not logged in");
    const auto user = AccountHandler::Instance()->user;
    const bool isGems = credit.item.itemType == ItemType::gem;
    const std::string path = fmt::format("users/{}/{}", user->_id, isGems ? "gems" : "tickets");

    m_keysOnTheirWay.insert(credit.idempotencyKey);
    const Finally arrive([&] { m_keysOnTheirWay.erase(credit.idempotencyKey); });
    const auto reply = co_await ApiHandler::Configured()
                           .AddHeader(ApiHandler::kIdempotencyKey, credit.idempotencyKey)
                           .Post(path, Account::WalletAmount{credit.item.itemCount}, {"action=add"});
    if (!reply) throw std::runtime_error(fmt::format("The credit to {} got no reply", path));

    StrikeOff(credit.idempotencyKey);
    (isGems ? user->gems : user->tickets) = reply->amount;
    co_return reply->amount;
}

Fire OwedCredits::SendWhatIsLeft() {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    co_await CoinExchange::SettleWhatIsInDoubt();
    for (const OwedCredit& credit : LoadAll()) {
        if (!IsOwedToLoggedInPlayer(credit) || m_keysOnTheirWay.contains(credit.idempotencyKey)) continue;
        try {
            co_await Send(credit);
            // A repeat is answered with the balance of its first arrival.
            co_await (credit.item.itemType == ItemType::gem ? account->FetchGems() : account->FetchTickets());
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

}  // namespace Tandrel::Store
