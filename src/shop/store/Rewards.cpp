#include "shop/store/Rewards.h"

#include <set>

#include "core/account/AccountHandler.h"
#include "engine/io/Application.h"
#include "engine/runtime/RunLocal.h"
#include "library/Notice.h"
#include "platform/Links.h"
#include "shop/analytics/Adjust_Manager.h"
#include "shop/analytics/FacebookAnalyticsManager.h"
#include "shop/store/ParticleController.h"

namespace Tandrel::Store::Rewards {
namespace {

RunLocal<std::set<std::string, std::less<>>> runningClaims;

Task<bool> Credit(std::string name, Item item, Next next) {
    try {
        const auto account = Account::AccountHandler::Instance();
        const bool isGems = item.itemType == ItemType::gem;
        if (next == Next::IsAnother) {
            co_return co_await (isGems ? account->ModifyGems(item.itemCount) : account->ModifyTickets(item.itemCount));
        }
        const std::string purpose = "Reward_" + name;
        co_return co_await (isGems ? account->CreditGems(item.itemCount, purpose)
                                   : account->CreditTickets(item.itemCount, purpose));
    } catch (const std::exception& error) {
        Log::Exception(error);
        co_return false;
    }
}

}  // namespace

void Burst(ItemType type, int particleCount) {
    const Ref<ParticleController> particles = ParticleController::instance;
    if (!particles) return;
    type == ItemType::gem ? particles->ShowGetGemEffect(particleCount) : particles->ShowGetTicketEffect(particleCount);
}

Task<bool> Claim(std::string name, Item item, Next next) {
    if (!runningClaims->insert(name).second) co_return false;
    const bool isCredited = co_await Credit(name, item, next);
    runningClaims->erase(name);
    if (!isCredited) Library::ShowNotice("Shop_Notice_RewardFailed");
    co_return isCredited;
}

bool IsClaiming(std::string_view name) {
    return runningClaims->contains(name);
}

void OpenRatingPage() {
    Platform::Links::Current().Open("market://details?id=" + Application::Identifier());
}

void ReportRating() {
    Analytics::Adjust_Manager::instance->RateUs();
    Analytics::FacebookAnalyticsManager::instance->RateUs();
}

}  // namespace Tandrel::Store::Rewards
