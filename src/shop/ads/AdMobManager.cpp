/*
 * Settles consent, starts the advertising service once, and passes requests on to one slot for
 * each advertisement. OnCreate builds the slots and OnFirstFrame starts the consent update;
 * whichever of the two calls to InitializeIfAllowed first finds consent starts the service, which
 * then loads the slots. A rewarded show stores its callback id, and the slot's reward event later
 * uses that id to pick the receiver. The slots share one cover-up object.
 */
#include "shop/ads/AdMobManager.h"

#include <algorithm>

#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "core/app/Settings.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Screens.h"
#include "engine/runtime/World.h"
#include "platform/AdConsent.h"
#include "platform/Advertising.h"
#include "shop/ads/PreferenceKeys.h"
#include "shop/ads/UIPopupAdLoadFailed.h"
#include "shop/ads/UIPopupRewardBonus.h"
#include "shop/analytics/FirebaseManager.h"
#include "shop/store/ChapterExit.h"
#include "shop/store/UIShop.h"
#include "story/player/StoryHandler.h"

namespace Tandrel::Ads {
namespace {

using App::SceneController;
using Platform::AdConsent;

constexpr int kExpireHours = 1;
constexpr int kAppOpenExpireHours = 4;
constexpr float kProgressWhenAsking = 0.25f;
constexpr float kProgressWhenAsked = 0.5f;
constexpr float kProgressWhenInformed = 0.75f;

}  // namespace

void AdMobManager::BindFields(Binder& binder) {
    binder.Field("backgroundCoverUp", backgroundCoverUp);
    binder.Field("adLoadFailedPopup", adLoadFailedPopup);
}

void AdMobManager::ListOperations(Operations& operations) {
    operations.Add("ButtonPlayRewardedAD", this, &AdMobManager::ButtonPlayRewardedAD);
}

void AdMobManager::OnCreate() {
    // When the claim fails, the method ends before any slot is added, so this copy neither loads
    // nor shows anything.
    if (!ClaimInstance("AdMobManager already exists, destory object")) return;
    backgroundCoverUp->SetActive(false);

    using Format = Platform::Ad::Format;
    const App::Settings& settings = App::Settings::Current();
    rewardedAd = AddSlot({Format::Rewarded, settings.rewardedAdUnitId, "Rewarded ad",
                          "rewardedAd_FullScreenContentFailed", kExpireHours});
    rewardedAd->onRewarded.Add(this, [this] { Start(IEFinishWatchingAD()); });
    rewardedAd->onClosed.Add(this, &Store::UIShop::RefreshAdsUI);
    for (const std::string& unitId : settings.interstitialAdUnitIds) {
        // The size is read before the new slot is pushed, so the number in the title equals the
        // placement: two unit ids give placements 0 and 1.
        const std::string title = fmt::format("Interstitial ad placement {}", interstitialAd.size());
        interstitialAd.push_back(
            AddSlot({Format::Interstitial, unitId, title, "interAd_FullScreenContentFailed", kExpireHours}));
        interstitialAd.back()->onClosed.Add(this, &AdMobManager::ApplyChapterFinishRule);
    }
    appOpenAd = AddSlot({Format::AppOpen, settings.appOpenAdUnitId, "App open ad", "appOpenAd_FullScreenContentFailed",
                         kAppOpenExpireHours});
}

Ref<AdSlot> AdMobManager::AddSlot(AdSlot::Setup setup) {
    const Ref<AdSlot> slot = Owner().AddComponent<AdSlot>();
    slot->setup = std::move(setup);
    // Filled in here for all formats, which is why the setups in OnCreate leave it out.
    slot->setup.coverUp = backgroundCoverUp;
    return slot;
}

void AdMobManager::OnFirstFrame() {
    consentJobID = SceneController::instance->StartNewLoadingJob();
    SceneController::instance->UpdateJobProgress(consentJobID, kProgressWhenAsking);
    OnConsentInfoUpdated(AdConsent::Current().Update());
    // Consent from an earlier run is enough to start, without waiting for the update to end.
    InitializeIfAllowed("Initialize AdMob in Update, because consent is already approved before.");
    SceneController::instance->UpdateJobProgress(consentJobID, kProgressWhenAsked);
}

Fire AdMobManager::OnConsentInfoUpdated(Task<> update) {
    // Runs on success, on an exception and on the early return alike, so the loading job reaches 1
    // even when consent fails.
    const Finally closeJob([this] { SceneController::instance->UpdateJobProgress(consentJobID, 1); });
    try {
        co_await update;
        SceneController::instance->UpdateJobProgress(consentJobID, kProgressWhenInformed);
        co_await AdConsent::Current().ShowFormIfRequired();
    } catch (const std::exception& error) {
        co_return Log::Error(error.what());
    }
    InitializeIfAllowed("Initialize AdMob after consent is approved.");
    Log::Info("Privacy options requirement status: {}", AdConsent::Current().PrivacyOptionsRequirementStatus());
}

void AdMobManager::InitializeIfAllowed(std::string_view logLine) {
    // A refusal leaves the flag false, so the call after the consent form can still start the
    // service. Once it has started, the later call does nothing.
    if (mobileAdsStartedInit || !AdConsent::Current().CanRequestAds()) return;
    Log::Info(logLine);
    InitializeMobileAds();
}

Fire AdMobManager::InitializeMobileAds() {
    // Set before the wait below, so that a second call during that wait is turned away.
    mobileAdsStartedInit = true;
    Log::Info("Admob start initializing");
    for (const auto& [className, isReady] : co_await Platform::Advertising::Current().Initialize()) {
        // Keeps the last part of the class name without its suffix: "a.b.FooMediationAdapter"
        // becomes "Foo", and the event is "AdMobAdptr_Suc_Foo" when the adapter is ready.
        const std::string shortName = ReplaceAll(Split(className, '.').back(), "MediationAdapter", "");
        Analytics::FirebaseManager::instance->LogEvent((isReady ? "AdMobAdptr_Suc_" : "AdMobAdptr_Fail_") + shortName);
        Log::Info("Adapter: {} {}.", className, isReady ? "is initialized" : "not ready");
    }
    CreateAndLoadRewardedAd();
    for (const Ref<AdSlot>& slot : interstitialAd) slot->Load();
    CreateAndLoadAppOpenAd();
}

Ref<AdSlot> AdMobManager::Interstitial(int placement) const {
    if (placement >= 0 && placement < std::ssize(interstitialAd)) return interstitialAd[placement];
    Log::Warning("Interstitial ad placement {} is not in the settings", placement);
    return nullptr;
}

void AdMobManager::CreateAndLoadInterstitialAd(int placement) {
    if (const Ref<AdSlot> slot = Interstitial(placement)) slot->Load();
}

void AdMobManager::PreloadInterstitialAd(int placement) {
    const Ref<AdSlot> slot = Interstitial(placement);
    // Loading drops the advertisement that the slot holds, so one that can still be shown is left
    // alone.
    if (slot && !slot->CanShow()) slot->Load();
}

bool AdMobManager::PlayInterstitialAD(int placement) {
    const Ref<AdSlot> slot = Interstitial(placement);
    return slot && slot->Show();
}

void AdMobManager::PreloadInterstitialAds() {
    for (int placement = 0; placement < std::ssize(interstitialAd); ++placement) PreloadInterstitialAd(placement);
}

bool AdMobManager::PlayRewardedAD(int callbackID) {
    // A failure at second 10 blocks attempts until second 14, without the pop-up. The time starts
    // at -4, so an attempt at second 0 passes: 0 - (-4) is 4, which is not less than 4.
    if (Clock::RealTime() - lastLoadRewardedAdFailedTime < loadAdFailedCoolDown) {
        Log::Warning("Rewarded ad load failed in cool down");
        return false;
    }
    if (rewardedAd->Show()) {
        // Stored only once the advertisement is shown, so a failed request leaves the id of the
        // earlier one in place.
        callBackID = callbackID;
        return true;
    }
    lastLoadRewardedAdFailedTime = Clock::RealTime();
    ShowAdLoadFailedPopup();
    return false;
}

bool AdMobManager::IsAnyAdsShowing() const {
    const auto isShowing = [](const Ref<AdSlot>& slot) { return slot->IsShowing(); };
    return isShowing(rewardedAd) || std::ranges::any_of(interstitialAd, isShowing) || isShowing(appOpenAd);
}

void AdMobManager::ShowAdLoadFailedPopup() const {
    if (!adLoadFailedPopup) return;
    // A toast that still exists is shown again; otherwise a new one is made, which shows itself in
    // its OnCreate.
    if (UIPopupAdLoadFailed::instance) return UIPopupAdLoadFailed::instance->EnablePopup(true);
    adLoadFailedPopup.Instantiate();
}

Routine AdMobManager::IEFinishWatchingAD() {
    // Lets the current frame finish first, so PlayRewardedAD has stored its id even if the reward
    // comes while Show is still running.
    co_await EndOfFrame();
    FinishWatchingAD();
}

void AdMobManager::FinishWatchingAD() const {
    // An id that RewardId does not list, such as 3, matches neither branch and has no effect.
    if (callBackID == kChapterBonusReward) {
        if (const auto bonus = World::Find<UIPopupRewardBonus>()) bonus->AdCallBack();
    } else if (callBackID == kTicketReward || callBackID == kGemReward || callBackID == kRefreshOnlyReward) {
        Store::UIShop::WatchAdCallBack(callBackID);
    }
}

void AdMobManager::ApplyChapterFinishRule() {
    // On the chapter screen, whoever showed the advertisement has started the way home already.
    if (Screens::ActiveIndex() == App::kChapterScreen && !Preferences::HasKey(Keys::kRemoveAdsPopupShown)) return;
    const auto story = Story::StoryHandler::Existing();
    const auto* plot = story ? story->currentPlot() : nullptr;
    // Goes home only when the story stands on a line reading "ends", in any letter case. No story,
    // no plot or an empty line means staying, and so does the presence of the key.
    if (!plot || ToLower(plot->Line.value_or("")) != "ends" || Preferences::HasKey(Keys::kMiddleChapterAdNotPlayed))
        return;
    Store::ChapterExit::ReturnHome();
}

}  // namespace Tandrel::Ads
