/*
 * Switches a pop-up between an offer panel and a collect panel. The claim button asks AdMobManager
 * for a rewarded advertisement, AdCallBack turns to the collect panel, and the collect button
 * plays the burst, resets the pop-up to its offer and then claims one ticket. What is shown lives
 * in the bound objects and not in fields of its own, so the methods that change it can be const.
 */
#include "shop/ads/UIPopupAdReward.h"

#include "core/utility/LocalTime.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "shop/ads/AdMobManager.h"
#include "shop/ads/PreferenceKeys.h"
#include "shop/store/Rewards.h"

namespace Tandrel::Ads {
namespace {

constexpr Store::Item kReward{Store::ItemType::ticket, 1};
constexpr double kSecondsOfLoading = 2;
constexpr double kSecondsBeforeCredit = 1;

}  // namespace

void UIPopupAdReward::BindFields(Binder& binder) {
    binder.Field("popupADReward", m_popupADReward);
    binder.Field("normalPanel", m_normalPanel);
    binder.Field("collectPanel", m_collectPanel);
    binder.Field("normalAvaliable", m_normalAvaliable);
    binder.Field("normalCoolDown", m_normalCoolDown);
    binder.Field("rewardTimer", m_rewardTimer);
    binder.Field("closeBtn", m_closeBtn);
    binder.Field("claimBtn", m_claimBtn);
    binder.Field("collectBtn", m_collectBtn);
}

void UIPopupAdReward::ListOperations(Operations& operations) {
    operations.Add("EnableADPopup", this, &UIPopupAdReward::EnableADPopup);
    operations.Add("AdCallBack", this, &UIPopupAdReward::AdCallBack);
}

void UIPopupAdReward::OnFirstFrame() {
    m_closeBtn->onClick.Add(this, &UIPopupAdReward::OnClick_CloseADPopup);
    m_claimBtn->onClick.Add(this, &UIPopupAdReward::OnClick_PlayRewardGem);
    m_collectBtn->onClick.Add(this, &UIPopupAdReward::OnClick_GetRewardGem);
    ChangeADPopupStat(kNormalPanel);
    ChangeAdStat(true);
}

void UIPopupAdReward::EnableADPopup(bool isEnable) const {
    View::SetShown(*m_popupADReward, isEnable);
}

void UIPopupAdReward::ChangeAdStat(bool stat) const {
    m_claimBtn->interactable = stat;
    m_rewardTimer->SetActive(!stat);
    m_normalAvaliable->SetActive(stat);
    m_normalCoolDown->SetActive(!stat);
}

void UIPopupAdReward::ChangeADPopupStat(int stat) const {
    // Any other value leaves both panels as they are.
    if (stat != kNormalPanel && stat != kCollectPanel) return Log::Info("error AD stat");
    m_normalPanel->SetActive(stat == kNormalPanel);
    m_collectPanel->SetActive(stat == kCollectPanel);
    // Undoes the disabling in OnClick_GetRewardGem, so each new turn to this panel can be
    // collected.
    if (stat == kCollectPanel) m_collectBtn->interactable = true;
}

void UIPopupAdReward::PlayAd() const {
    // Disabled only when the advertisement is really shown, so that the player can try again after
    // a failure.
    if (AdMobManager::instance->PlayRewardedAD(kTicketReward)) m_claimBtn->interactable = false;
}

void UIPopupAdReward::AdCallBack() const {
    const Clock::WallTime now = Clock::Now();
    // The day number moves up two digits to make room for the hour: 20240305 at 14 hours gives
    // 2024030514, which still fits in a 32-bit int.
    Preferences::SetInt(Keys::kLastRewardTime, LocalTime::DayNumber(now) * 100 + LocalTime::Split(now).tm_hour);
    ChangeADPopupStat(kCollectPanel);
}

Routine UIPopupAdReward::WaitAdLoading() {
    co_await Seconds(kSecondsOfLoading);
    ChangeADPopupStat(kCollectPanel);
}

Fire UIPopupAdReward::OnClick_GetRewardGem() {
    // Comes before the waits, so that a second click cannot claim the ticket twice.
    m_collectBtn->interactable = false;
    Store::Rewards::Burst(kReward.itemType, kReward.itemCount);
    ChangeADPopupStat(kNormalPanel);
    m_popupADReward->SetActive(false);
    ChangeAdStat(true);
    // The pop-up is already back on its offer by now, and the steps after this wait use no member
    // of it.
    co_await RealSeconds(kSecondsBeforeCredit);
    co_await Store::Rewards::Claim(std::string(Keys::kAdReward), kReward, Store::Rewards::Next::IsAnother);
    Preferences::SetInt(Keys::kAdReward, adreward_max);
}

}  // namespace Tandrel::Ads
