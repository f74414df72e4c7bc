/*
 * Claims free rewards by name on the player's account and supplies the effects around them:
 * particles, failure notices, the store page and the analytics calls. Claim holds the name in a
 * shared set while Credit asks the account handler, and hands an answer other than Made to
 * Explain. The Next value decides both which account call is used and how a lost reply is
 * explained.
 */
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

// Keyed by name alone, so claims of different items under one name exclude each other.
RunLocal<std::set<std::string, std::less<>>> runningClaims;

using Account::AccountHandler;

Task<AccountHandler::Answer> Credit(std::string name, Item item, Next next) {
    // The awaits stay inside the try so that a failure while the request runs is caught too, and
    // Claim can go on to release the name.
    try {
        const auto account = AccountHandler::Instance();
        const bool isGems = item.itemType == ItemType::gem;
        if (next == Next::IsAnother) {
            co_return co_await (isGems ? account->TryModifyGems(item.itemCount)
                                       : account->TryModifyTickets(item.itemCount));
        }
        // The name ChapterRating gives the purpose Reward_ChapterRating, the same again on a
        // retry.
        const std::string purpose = "Reward_" + name;
        co_return co_await (isGems ? account->TryCreditGems(item.itemCount, purpose)
                                   : account->TryCreditTickets(item.itemCount, purpose));
    } catch (const std::exception& error) {
        // Such as no player to credit, before anything was sent.
        Log::Exception(error);
        co_return AccountHandler::Answer::Unsent;
    }
}

/// The server may have credited a reward whose reply was lost. Only one that is credited under its name's key is
/// credited once however often it is claimed.
void Explain(AccountHandler::Answer answer, Next next) {
    if (answer != AccountHandler::Answer::Unheard) return Library::ShowNotice("Shop_Notice_RewardFailed");
    if (next == Next::TriesAgain) return Library::ShowNotice("Shop_Notice_RewardUnconfirmedOnce");
    Library::ShowNotice("Shop_Notice_RewardUnconfirmed");
}

}  // namespace

void Burst(ItemType type, int particleCount) {
    const Ref<ParticleController> particles = ParticleController::instance;
    if (!particles) return;
    // A type other than gem is shown as tickets.
    type == ItemType::gem ? particles->ShowGetGemEffect(particleCount) : particles->ShowGetTicketEffect(particleCount);
}

Task<bool> Claim(std::string name, Item item, Next next) {
    // A duplicate is turned away without a notice, since the running claim explains its own
    // failure.
    if (!runningClaims->insert(name).second) co_return false;
    const AccountHandler::Answer answer = co_await Credit(name, item, next);
    runningClaims->erase(name);
    if (answer != AccountHandler::Answer::Made) Explain(answer, next);
    co_return answer == AccountHandler::Answer::Made;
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
