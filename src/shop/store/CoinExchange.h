#pragma once

#include <optional>
#include <vector>

#include "core/account/AccountHandler.h"
#include "engine/runtime/Task.h"
#include "shop/store/OwedCredits.h"

/// Coins buy gems at a fixed rate. The spend of the coins is written down before it is sent, so that one whose reply
/// was lost, in this run or in one that was cut off, is seen through at the player's next login, or at a try of the
/// account's schedule. It stays written down until the gems that it bought are recorded as owed, in the same save.
namespace Tandrel::Store::CoinExchange {

inline constexpr int kCoinsPerGem = 40;

/// What the server made of the spend of the coins, and the gems that it has left owed.
struct Outcome {
    Account::AccountHandler::Answer answer = Account::AccountHandler::Answer::Unheard;
    std::optional<OwedCredit> credit;
};

/// Spends the logged-in player's coins for one gem, as an exchange of its own however many others are on their way.
/// Records the gem as owed, without sending it, once the server confirms; that record may be pending. One that gets no
/// answer by `until` is seen through later without a tap.
Task<Outcome> SpendForOne(double until);

/// Spends the logged-in player's coins for `gems` at once, in the same way. When it got no answer, sending the same
/// number again repeats it, and is not charged twice; while its gems are pending, that gives them and sends nothing.
Task<Outcome> SpendForAll(int gems, double until);

/// Whether the exchange of all the coins for `gems` by the logged-in player is on its way. A second tap meanwhile asks
/// for the same exchange, which the first one sees through.
bool IsAllOnItsWay(int gems);

/// Repeats each of the logged-in player's exchanges whose spend was not confirmed, each under its own stored key, and
/// records the gems of those that the server confirms, which it gives. One that a tap or another settle has ended or
/// sent meanwhile is left to it, and one that fails again is left for the next time.
Task<std::vector<OwedCredit>> SettleWhatIsInDoubt(double until = Account::AccountHandler::kNoDeadline);

}  // namespace Tandrel::Store::CoinExchange
