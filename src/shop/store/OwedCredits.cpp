#include "shop/store/OwedCredits.h"

#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/account/ReplacedIdentities.h"
#include "core/account/StoredIdentity.h"
#include "core/api/ApiHandler.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/RunLocal.h"
#include "shop/store/CoinExchange.h"
#include "shop/store/PreferenceKeys.h"

namespace Tandrel::Store {
namespace {

using Account::AccountHandler;
using Api::ApiHandler;

/// Those that the disk refused in this run.
RunLocal<std::vector<OwedCredit>> unkept;

std::vector<OwedCredit> LoadStored() {
    std::vector<OwedCredit> credits;
    Log::Guarded([&] {
        credits = JsonReader::Parse<std::vector<OwedCredit>>(Preferences::GetString(Keys::kOwedCredits, "[]"));
    });
    return credits;
}

std::vector<OwedCredit> LoadAll() {
    std::vector<OwedCredit> credits = LoadStored();
    credits.insert(credits.end(), unkept->begin(), unkept->end());
    return credits;
}

/// Whether the list reached the disk. When it did not, the stored list stays as it was.
bool SaveAll(const std::vector<OwedCredit>& credits) {
    nlohmann::json list;
    for (const OwedCredit& credit : credits) {
        list.push_back({{"playerId", credit.playerId},
                        {"item", {{"itemType", credit.item.itemType}, {"itemCount", credit.item.itemCount}}},
                        {"idempotencyKey", credit.idempotencyKey}});
    }
    const bool isSaved = Preferences::SaveChecked([&] {
        list.empty() ? Preferences::DeleteKey(Keys::kOwedCredits)
                     : Preferences::SetString(Keys::kOwedCredits, list.dump());
    });
    if (isSaved) unkept->clear();
    return isSaved;
}

void StrikeOff(const std::string& idempotencyKey) {
    std::vector<OwedCredit> credits = LoadAll();
    std::erase_if(credits, [&](const OwedCredit& credit) { return credit.idempotencyKey == idempotencyKey; });
    // One that stays stored is repeated under its key, and counted once.
    SaveAll(credits);
}

/// Our server's first answer to a key is final, so the next try of a refused credit needs a new one.
void GiveNewKey(const std::string& idempotencyKey) {
    std::vector<OwedCredit> credits = LoadAll();
    for (OwedCredit& credit : credits) {
        if (credit.idempotencyKey == idempotencyKey) credit.idempotencyKey = ApiHandler::NewIdempotencyKey();
    }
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
    if (SaveAll(all)) return added;
    for (OwedCredit& credit : added) {
        credit.isKept = false;
        unkept->push_back(credit);
    }
    return added;
}

void OwedCredits::OnCreate() {
    if (!ClaimInstance()) return;
    const Ref<AccountHandler> account = AccountHandler::Instance();
    account->onAnyLogin.Add(this, &OwedCredits::SendAfterLogin);
    account->onHeardAgain.Add(this, &OwedCredits::SeeOwedThrough);
}

Task<int> OwedCredits::Send(OwedCredit credit, double until) {
    if (!IsOwedToLoggedInPlayer(credit)) throw std::runtime_error("The player who is owed a credit is not logged in");
    // Sent without a record on the disk, a credit whose reply is lost would be lost with the run.
    if (!credit.isKept) throw std::runtime_error("A credit is owed whose record the disk refused");
    const auto user = AccountHandler::Instance()->user;
    const bool isGems = credit.item.itemType == ItemType::gem;
    const std::string path = fmt::format("users/{}/{}", user->_id, isGems ? "gems" : "tickets");

    m_keysOnTheirWay.insert(credit.idempotencyKey);
    const Finally arrive([&] { m_keysOnTheirWay.erase(credit.idempotencyKey); });
    const auto heard = std::make_shared<ApiHandler::Heard>();
    const auto reply = co_await ApiHandler::Configured()
                           .AddHeader(ApiHandler::kIdempotencyKey, credit.idempotencyKey)
                           .Hear(heard)
                           .Until(until)
                           .Post(path, Account::WalletAmount{credit.item.itemCount}, {"action=add"});
    if (!reply) {
        if (ApiHandler::IsOurRefusal(*heard, ApiHandler::kBalanceRefusalStatus, ApiHandler::kRefusedBalance)) {
            GiveNewKey(credit.idempotencyKey);
        } else {
            AccountHandler::Instance()->ChangeWentUnheard(user->_id, isGems ? "gems" : "tickets");
        }
        throw std::runtime_error(fmt::format("The credit to {} got no reply", path));
    }

    StrikeOff(credit.idempotencyKey);
    (isGems ? user->gems : user->tickets) = reply->amount;
    co_return reply->amount;
}

Fire OwedCredits::SendAfterLogin() {
    co_await SendWhatIsLeft(AccountHandler::kNoDeadline);
}

void OwedCredits::SeeOwedThrough() {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    account->HoldPaymentsUntil(SendWhatIsLeft(account->RepeatDeadline()));
}

Task<> OwedCredits::SendWhatIsLeft(double until) {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    co_await CoinExchange::SettleWhatIsInDoubt(until);
    if (!unkept->empty()) SaveAll(LoadAll());
    for (const OwedCredit& credit : LoadStored()) {
        if (!IsOwedToLoggedInPlayer(credit) || m_keysOnTheirWay.contains(credit.idempotencyKey)) continue;
        try {
            co_await Send(credit, until);
            // A repeat is answered with the balance of its first arrival.
            co_await (credit.item.itemType == ItemType::gem ? account->FetchGems(until) : account->FetchTickets(until));
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

}  // namespace Tandrel::Store
