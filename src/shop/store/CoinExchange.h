#pragma once

#include <optional>

#include "engine/runtime/Task.h"
#include "shop/store/OwedCredits.h"

/// Coins buy gems at a fixed rate. The spend of the coins is written down before it is sent, so that one whose reply
/// was lost, in this run or in one that was cut off, is seen through at the player's next login.
namespace Tandrel::Store::CoinExchange {

inline constexpr int kCoinsPerGem = 40;

/// Spends the logged-in player's coins for `gems` and records the gems as owed, without sending them. Gives nothing
/// when the server did not confirm the spend; sending the same number again then repeats it, and is not charged twice.
Task<std::optional<OwedCredit>> Spend(int gems);

/// Whether the spend for an exchange of `gems` by the logged-in player is on its way. A second tap meanwhile asks for
/// the same exchange, which the first one sees through.
bool IsOnItsWay(int gems);

/// Repeats each of the logged-in player's exchanges whose spend was not confirmed, and records the gems of those that
/// the server confirms. One that fails again is left for the next time.
Task<> SettleWhatIsInDoubt();

}  // namespace Tandrel::Store::CoinExchange
