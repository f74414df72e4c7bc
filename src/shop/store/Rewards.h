#pragma once

#include <string>
#include <string_view>

#include "core/files/MiscData.h"
#include "engine/runtime/Task.h"

namespace Tandrel::Store {

using ItemType = Files::MiscData::ItemType;
/// An amount of gems or of tickets.
using Item = Files::MiscData::IAPContentStruct;

/// What the free rewards have in common.
namespace Rewards {

/// Sends particles to that currency's counter, where there is a particle controller.
void Burst(ItemType type, int particleCount);

/// What a later claim of the same name is.
enum class Next {
    /// The same reward, claimed again after a failure: when the replies of the first were lost, it is credited once.
    TriesAgain,
    /// A reward of its own, which a failed claim of that name is never tried again for.
    IsAnother,
};

/// Credits the reward of that name, and gives true once the server has confirmed it. A failure is explained to the
/// player. While one claim of a reward is on its way, another gives false at once.
Task<bool> Claim(std::string name, Item item, Next next = Next::TriesAgain);
bool IsClaiming(std::string_view name);

/// Opens the game's own page in the phone's store, and tells the analytics services that the player went there.
void OpenRatingPage();
void ReportRating();

}  // namespace Rewards
}  // namespace Tandrel::Store
