#include "shop/store/OwedCredits.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/account/ReplacedIdentities.h"
#include "core/account/StoredIdentity.h"
#include "core/api/ApiHandler.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/RunLocal.h"
#include "shop/store/CoinExchange.h"
#include "shop/store/PreferenceKeys.h"
#include "shop/store/UndonePayments.h"

namespace Tandrel::Store {
namespace {

using Account::AccountHandler;
using Api::ApiHandler;

/// A credit whose save the disk refused in this run, and the payment whose doubt ends with it.
struct Pending {
    OwedCredit credit;
    std::string doubt;
};

RunLocal<std::vector<Pending>> pending;

std::vector<OwedCredit> LoadStored() {
    std::vector<OwedCredit> credits;
    Log::Guarded([&] {
        credits = JsonReader::Parse<std::vector<OwedCredit>>(Preferences::GetString(Keys::kOwedCredits, "[]"));
    });
    return credits;
}

bool IsStored(const std::string& idempotencyKey) {
    return std::ranges::any_of(LoadStored(),
                               [&](const OwedCredit& credit) { return credit.idempotencyKey == idempotencyKey; });
}

/// Writes the list, with every pending credit, and ends the doubts that those follow, all in one checked save. When
/// that reached the disk, gives the credits that were pending, which are stored now; else the stored list stays as it
/// was, and so do the doubts.
std::optional<std::vector<OwedCredit>> SaveWithPending(std::vector<OwedCredit> credits) {
    for (const Pending& each : *pending) credits.push_back(each.credit);
    nlohmann::json list;
    for (const OwedCredit& credit : credits) {
        list.push_back({{"playerId", credit.playerId},
                        {"item", {{"itemType", credit.item.itemType}, {"itemCount", credit.item.itemCount}}},
                        {"idempotencyKey", credit.idempotencyKey}});
    }
    const bool isSaved = Preferences::SaveChecked([&] {
        list.empty() ? Preferences::DeleteKey(Keys::kOwedCredits)
                     : Preferences::SetString(Keys::kOwedCredits, list.dump());
        for (const Pending& each : *pending) {
            if (!each.doubt.empty()) AccountHandler::EndDoubt(each.doubt);
        }
    });
    if (!isSaved) return std::nullopt;
    std::vector<OwedCredit> kept;
    for (Pending& each : std::exchange(*pending, {})) {
        each.credit.isKept = true;
        kept.push_back(std::move(each.credit));
    }
    return kept;
}

/// Gives those that were pending and are stored now.
std::vector<OwedCredit> StrikeOff(const std::string& idempotencyKey) {
    std::vector<OwedCredit> credits = LoadStored();
    std::erase_if(credits, [&](const OwedCredit& credit) { return credit.idempotencyKey == idempotencyKey; });
    // One that stays stored is repeated under its key, and counted once.
    return SaveWithPending(credits).value_or(std::vector<OwedCredit>{});
}

/// Our server's first answer to a key is final, so the next try of a refused credit needs a new one.
std::vector<OwedCredit> GiveNewKey(const std::string& idempotencyKey) {
    std::vector<OwedCredit> credits = LoadStored();
    for (OwedCredit& credit : credits) {
        if (credit.idempotencyKey == idempotencyKey) credit.idempotencyKey = ApiHandler::NewIdempotencyKey();
    }
    return SaveWithPending(credits).value_or(std::vector<OwedCredit>{});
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

std::vector<OwedCredit> OwedCredits::Record(const std::string& playerId, const std::vector<Item>& items,
                                            const std::string& doubt) {
    std::vector<OwedCredit> added;
    for (const Item& item : items) {
        added.push_back({playerId, item, ApiHandler::NewIdempotencyKey(), false});
        pending->push_back({added.back(), doubt});
    }
    const auto kept = SaveWithPending(LoadStored());
    if (!kept) return added;
    // The caller sends these; those that were pending before them go now.
    std::vector<OwedCredit> earlier;
    for (const OwedCredit& credit : *kept) {
        const bool isAdded = std::ranges::any_of(
            added, [&](const OwedCredit& each) { return each.idempotencyKey == credit.idempotencyKey; });
        if (!isAdded) earlier.push_back(credit);
    }
    if (!earlier.empty() && instance) instance->SendKept(earlier);
    for (OwedCredit& credit : added) credit.isKept = true;
    return added;
}

std::optional<OwedCredit> OwedCredits::PendingFor(const std::string& doubt) {
    const auto found = std::ranges::find(*pending, doubt, &Pending::doubt);
    if (doubt.empty() || found == pending->end()) return std::nullopt;
    return found->credit;
}

void OwedCredits::OnUpdate() {
    if (IsInstance() && !pending->empty()) KeepPending();
}

void OwedCredits::OnPause() {
    if (IsInstance() && !pending->empty()) KeepPending();
}

void OwedCredits::OnQuit() {
    // The last chance to keep them; the next login sends what reaches the disk now.
    if (IsInstance() && !pending->empty()) SaveWithPending(LoadStored());
}

void OwedCredits::KeepPending() {
    const auto kept = SaveWithPending(LoadStored());
    if (kept && !kept->empty()) SendKept(*kept);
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
            const std::vector<OwedCredit> kept = GiveNewKey(credit.idempotencyKey);
            if (!kept.empty()) SendKept(kept);
        } else {
            AccountHandler::Instance()->ChangeWentUnheard(user->_id, isGems ? "gems" : "tickets");
        }
        throw std::runtime_error(fmt::format("The credit to {} got no reply", path));
    }

    const std::vector<OwedCredit> kept = StrikeOff(credit.idempotencyKey);
    (isGems ? user->gems : user->tickets) = reply->amount;
    if (!kept.empty()) SendKept(kept);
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
    co_await CoinExchange::SettleWhatIsInDoubt(until);
    co_await UndonePayments::SeeThrough(until);
    // What is pending goes below once it is stored.
    if (!pending->empty()) SaveWithPending(LoadStored());
    co_await SendEach(LoadStored(), until);
}

Fire OwedCredits::SendKept(std::vector<OwedCredit> credits) {
    co_await SendEach(std::move(credits), AccountHandler::kNoDeadline);
}

Task<> OwedCredits::SendEach(std::vector<OwedCredit> credits, double until) {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    for (const OwedCredit& credit : credits) {
        // Another way may have sent it meanwhile.
        if (!IsOwedToLoggedInPlayer(credit) || m_keysOnTheirWay.contains(credit.idempotencyKey) ||
            !IsStored(credit.idempotencyKey)) {
            continue;
        }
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
