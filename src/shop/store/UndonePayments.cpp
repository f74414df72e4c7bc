#include "shop/store/UndonePayments.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "core/account/AccountHandler.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Strings.h"
#include "shop/store/OwedCredits.h"

namespace Tandrel::Store::UndonePayments {
namespace {

using Account::AccountHandler;

/// Only gems are undone, but the currency is part of the record, so that another could be told apart.
constexpr std::string_view kGemsUndo = "Undo_gems_";

constexpr auto kEndWithRefund = AccountHandler::DoubtEnd::WithCallersRecord;

/// The round of repeats that is running, which a second start joins rather than racing it.
RunLocal<std::optional<Task<>>> running;

std::string PurposeOf(int cost, const std::string& playerId, const std::string& purpose) {
    return fmt::format("{}{}_{}_{}", kGemsUndo, cost, playerId, purpose);
}

struct Waiting {
    int cost = 0;
    std::string purpose;
};

/// "Undo_gems_<cost>_<player>_<purpose>" of this player; nothing for another player's.
std::optional<Waiting> Read(std::string_view purpose, const std::string& playerId) {
    if (!purpose.starts_with(kGemsUndo)) return std::nullopt;
    const std::string_view rest = purpose.substr(kGemsUndo.size());
    const std::size_t costEnd = rest.find('_');
    if (costEnd == std::string_view::npos || !rest.substr(costEnd + 1).starts_with(playerId + "_")) return std::nullopt;
    int cost = 0;
    try {
        cost = ParseInt(rest.substr(0, costEnd));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (cost <= 0) return std::nullopt;
    return Waiting{cost, std::string(purpose)};
}

std::vector<Waiting> WaitingFor(const std::string& playerId) {
    const std::string prefix = App::Keys::PaymentInDoubt("");
    std::vector<Waiting> found;
    for (const auto& [key, value] : Preferences::All()) {
        if (!key.starts_with(prefix)) continue;
        if (auto undo = Read(std::string_view(key).substr(prefix.size()), playerId)) found.push_back(std::move(*undo));
    }
    return found;
}

/// Gives the refunds that the server's answers have left owed. An undo made while the round runs is tried in it too.
Task<std::vector<OwedCredit>> Settle(std::string playerId, double until) {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    std::vector<OwedCredit> refunds;
    std::set<std::string> tried;
    for (bool isAnyNew = true; isAnyNew;) {
        isAnyNew = false;
        for (const Waiting& undo : WaitingFor(playerId)) {
            if (!account->user || account->user->_id != playerId) co_return refunds;
            if (!tried.insert(undo.purpose).second) continue;
            isAnyNew = true;
            // Its spend was made, and its refund waits for the disk; a repeat would record the refund again.
            if (OwedCredits::PendingFor(undo.purpose)) continue;
            // The doubt ends only in the checked save that records the refund, so that the disk never holds the one
            // without the other.
            const auto answer = co_await account->SettleGems(undo.cost, undo.purpose, until, kEndWithRefund);
            if (answer == AccountHandler::Answer::Made) {
                refunds.push_back(OwedCredits::Record(playerId, {{ItemType::gem, undo.cost}}, undo.purpose).front());
            }
        }
    }
    co_return refunds;
}

Task<> Round(double until) {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    if (!account->user) co_return;
    const std::vector<OwedCredit> refunds = co_await Settle(account->user->_id, until);
    for (const OwedCredit& refund : refunds) {
        // A pending one is sent once it is stored.
        if (!refund.isKept) continue;
        try {
            co_await OwedCredits::instance->Send(refund, until);
        } catch (const std::exception& error) {
            // It stays owed, and goes with the next login's.
            Log::Exception(error);
        }
    }
    if (refunds.empty()) co_return;
    try {
        // A repeat is answered with the balance of its first arrival, and a credit raises no event.
        co_await account->FetchGems(until);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

}  // namespace

bool Undo(const std::string& purpose, int cost) {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    // One on its way is answered to the window that sent it, or to none, and stays in doubt as it is.
    if (!account->user || cost <= 0 || !AccountHandler::IsPaymentInDoubt(purpose) ||
        account->IsPaymentOnItsWay(purpose)) {
        return false;
    }
    const std::string record = App::Keys::PaymentInDoubt(purpose);
    Preferences::SetString(App::Keys::PaymentInDoubt(PurposeOf(cost, account->user->_id, purpose)),
                           Preferences::GetString(record));
    Preferences::DeleteKey(record);
    return true;
}

bool IsAnyWaiting() {
    const auto user = AccountHandler::Instance()->user;
    return user && !WaitingFor(user->_id).empty();
}

Task<> SeeThrough(double until) {
    if (!running->has_value() || (*running)->IsDone()) {
        *running = Round(until);
        AccountHandler::Instance()->HoldPaymentsUntil(**running);
    }
    return **running;
}

}  // namespace Tandrel::Store::UndonePayments
