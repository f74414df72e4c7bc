#pragma once

#include <vector>

#include "core/utility/PlacedService.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Template.h"
#include "shop/ads/AdSlot.h"

namespace Tandrel::Ads {

/// Who gets the reward of a rewarded advertisement.
enum RewardId { kChapterBonusReward = 0, kTicketReward = 1, kGemReward = 2, kRefreshOnlyReward = 4 };

/// Settles the player's consent behind the loading screen, then keeps every format of advertisement ready and shows one
/// on request. It lives for the whole run.
class AdMobManager : public PlacedService<AdMobManager> {
public:
    /// The interstitial that follows a chapter.
    static constexpr int kChapterEndPlacement = 1;

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    void CreateAndLoadRewardedAd() { rewardedAd->Load(); }
    /// A placement that the settings do not name is never loaded, and never shown.
    void CreateAndLoadInterstitialAd(int placement);
    void CreateAndLoadAppOpenAd() { appOpenAd->Load(); }
    /// Each asks for an interstitial only where none is ready to be shown.
    void PreloadInterstitialAd(int placement);
    void PreloadInterstitialAds();

    /// Each gives true when the advertisement is shown.
    bool PlayRewardedAD(int callbackID);
    bool PlayInterstitialAD(int placement);
    bool PlayAppOpenAD() { return appOpenAd->Show(); }
    void ButtonPlayRewardedAD(int adUnitId) { PlayRewardedAD(adUnitId); }
    bool IsAnyAdsShowing() const;

    Ref<AdSlot> rewardedAd;
    /// By placement.
    std::vector<Ref<AdSlot>> interstitialAd;
    Ref<AdSlot> appOpenAd;

private:
    /// Seconds of real time after a failed attempt in which a rewarded advertisement is not tried again.
    static constexpr double loadAdFailedCoolDown = 4;

    Ref<AdSlot> AddSlot(AdSlot::Setup setup);
    /// Null for a placement that the settings do not name.
    Ref<AdSlot> Interstitial(int placement) const;
    Fire OnConsentInfoUpdated(Task<> update);
    void InitializeIfAllowed(std::string_view logLine);
    Fire InitializeMobileAds();
    void ShowAdLoadFailedPopup() const;
    Routine IEFinishWatchingAD();
    void FinishWatchingAD() const;
    static void ApplyChapterFinishRule();

    Ref<Object> backgroundCoverUp;
    Template adLoadFailedPopup;
    bool mobileAdsStartedInit = false;
    int callBackID = 0;
    double lastLoadRewardedAdFailedTime = -loadAdFailedCoolDown;
    int consentJobID = 0;
};

}  // namespace Tandrel::Ads
