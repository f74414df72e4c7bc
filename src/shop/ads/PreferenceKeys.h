#pragma once

#include <string_view>

namespace Tandrel::Ads::Keys {

/// Advertising revenue in US dollars that has not been reported as a sum yet.
inline constexpr std::string_view kTroasCache = "TroasCache";
/// Only their presence counts.
inline constexpr std::string_view kRemoveAdsPopupShown = "RemoveAdsPopupShown";
inline constexpr std::string_view kMiddleChapterAdNotPlayed = "MiddleChapterAdNotPlayed";
/// Written by the ticket pop-up: the hour of its last reward as yyyyMMddHH, and a count that nothing reads.
inline constexpr std::string_view kLastRewardTime = "adLastReawardTime";
inline constexpr std::string_view kAdReward = "AdReward";

}  // namespace Tandrel::Ads::Keys
