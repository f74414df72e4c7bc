#pragma once

#include <string_view>

namespace Tandrel::Ads::Keys {

/// Advertising revenue in US dollars that has not been reported as a sum yet.
inline constexpr std::string_view kTroasCache = "TroasCache";
/// Only their presence counts.
inline constexpr std::string_view kRemoveAdsPopupShown = "RemoveAdsPopupShown";
inline constexpr std::string_view kMiddleChapterAdNotPlayed = "MiddleChapterAdNotPlayed";

}  // namespace Tandrel::Ads::Keys
