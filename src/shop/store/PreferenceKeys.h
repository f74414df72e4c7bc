#pragma once

#include <string_view>

/// The preference keys of purchases and rewards.
namespace Tandrel::Store::Keys {

/// Only their presence counts.
inline constexpr std::string_view kWelcomePackPurchased = "WelcomPackPurchased";
inline constexpr std::string_view kComboPackPurchased = "ComboPackPurchased";
inline constexpr std::string_view kFirstShowRateUs = "FirstShowRateUs";

inline constexpr std::string_view kMonthlyPackPurchaseTime = "MonthlyPackPurchaseTime";
/// A JSON list of what has been paid for and not credited yet.
inline constexpr std::string_view kOwedCredits = "OwedCredits";

/// The number of the last exchange of one gem, which makes each one's purpose its own.
inline constexpr std::string_view kExchangeSerial = "ExchangeSerial";

/// When each cool-down ends.
inline constexpr std::string_view kDiamondAdRewardTime = "DiamondAdRewardTime";
inline constexpr std::string_view kTicketAdRewardTime = "TicketAdRewardTime";
inline constexpr std::string_view kFloatingGemRewardTime = "FloatingGemRewardTime";

/// 1 once the reward has been credited.
inline constexpr std::string_view kRegisterRewardGem = "ISREGISTER_REWARD_GEM";
inline constexpr std::string_view kRegisterRewardTicket = "ISREGISTER_REWARD_TICKET";
inline constexpr std::string_view kRateUsCompleted = "RateUsCompleted";

/// As yyyyMMdd: the last day whose whole reward was credited, and the last for each of its halves.
inline constexpr std::string_view kDailyReward = "DailyReward";
inline constexpr std::string_view kDailyRewardGems = "DailyRewardGems";
inline constexpr std::string_view kDailyRewardTickets = "DailyRewardTickets";

}  // namespace Tandrel::Store::Keys
