/*
 * Lets the player leave a finished chapter at once or watch an advertisement for 8 gems first.
 * AdMobManager calls AdCallBack after the reward, which plays the effects, hides the pop-up,
 * claims the gems 2 seconds later and then goes home, unless a rating is offered instead.
 */
#include "shop/ads/UIPopupRewardBonus.h"

#include "engine/graphics/ParticleSystem.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "shop/ads/AdMobManager.h"
#include "shop/store/ChapterExit.h"
#include "shop/store/Rewards.h"

namespace Tandrel::Ads {
namespace {

namespace ChapterExit = Store::ChapterExit;

constexpr Store::Item kReward{Store::ItemType::gem, 8};
// Sets only the size of the burst; the amount credited comes from kReward.
constexpr int kParticleCount = 2;
constexpr double kSecondsBeforeCredit = 2;
constexpr double kSecondsBeforeLeaving = 1;
constexpr double kSecondsBeforeEffect = 1;

}  // namespace

void UIPopupRewardBonus::BindFields(Binder& binder) {
    binder.Field("claimBtn", m_claimBtn);
    binder.Field("adsClaimBtn", m_adsClaimBtn);
    binder.Field("gemEffect", m_gemEffect);
}

void UIPopupRewardBonus::ListOperations(Operations& operations) {
    operations.Add("PlayAD", this, &UIPopupRewardBonus::PlayAD);
    operations.Add("RunGemEffect", this, &UIPopupRewardBonus::RunGemEffect);
}

void UIPopupRewardBonus::OnFirstFrame() {
    m_claimBtn->onClick.Add(this, &UIPopupRewardBonus::OnClick_NoThanks);
    m_adsClaimBtn->onClick.Add(this, &UIPopupRewardBonus::OnClick_RewardAdsGem);
}

void UIPopupRewardBonus::OnClick_NoThanks() const {
    // Just one of the two happens: if the rating is offered, this pop-up hides and does not go
    // home itself.
    ChapterExit::OfferRatingOnce() ? SetActive(false) : ChapterExit::ReturnHome();
}

void UIPopupRewardBonus::PlayAD() const {
    AdMobManager::instance->PlayRewardedAD(kChapterBonusReward);
}

Fire UIPopupRewardBonus::AdCallBack() {
    Store::Rewards::Burst(kReward.itemType, kParticleCount);
    m_gemEffect->Play();
    SetActive(false);
    co_await RealSeconds(kSecondsBeforeCredit);
    co_await Store::Rewards::Claim("ChapterBonus", kReward, Store::Rewards::Next::IsAnother);

    // The reader may have left the chapter during either wait.
    if (!IsAlive() || ChapterExit::OfferRatingOnce()) co_return;
    co_await RealSeconds(kSecondsBeforeLeaving);
    // Asked again because the object can also go during this last wait.
    if (IsAlive()) ChapterExit::ReturnHome();
}

Fire UIPopupRewardBonus::RunGemEffect() {
    co_await RealSeconds(kSecondsBeforeEffect);
    // Checked after the wait and not before it, as the effect may be gone by then.
    if (m_gemEffect) m_gemEffect->Play();
}

}  // namespace Tandrel::Ads
