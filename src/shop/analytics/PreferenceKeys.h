/*
 * Holds the names under which analytics keeps its once-only marks in the preferences.
 */
#pragma once

#include <string_view>

namespace Tandrel::Analytics::Keys {

inline constexpr std::string_view kRecordedFirstPlay = "recordedFirstPlayyAnalytics";
// Changing this text would orphan the stored mark, and existing installs would report the event
// again.
inline constexpr std::string_view kAdjustEngagedUser = "AdjustEngagedUser";
inline constexpr std::string_view kFacebookEngagedUser = "FBEngagedUser";

}  // namespace Tandrel::Analytics::Keys
