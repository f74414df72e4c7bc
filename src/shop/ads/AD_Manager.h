/*
 * Writes one log line for each event of a rewarded video or an interstitial, and does nothing else
 * with it. The handlers are static and share no state, so they may be called in any order and
 * without an instance. The component itself only claims its place as the single service when it is
 * created.
 */
#pragma once

#include <string_view>

#include "core/utility/PlacedService.h"

namespace Tandrel::Ads {

/// Log-only handlers for the events of a mediation network, to which none is attached. It lives for the whole run.
class AD_Manager : public PlacedService<AD_Manager> {
public:
    // The result of the claim is not looked at, because no set-up follows that a second copy would
    // have to skip.
    void OnCreate() override { ClaimInstance({}, SecondCopy::DestroysComponent); }

    // The plain handlers carry no id; those with Instance in their name say which advertisement
    // the event belongs to.
    static void OnRewardedVideoAvailabilityChanged(bool isAvailable) {
        Log::Info("Rewarded video available: {}", isAvailable);
    }
    static void OnRewardedVideoOpened() { Log::Info("Rewarded video opened"); }
    static void OnRewardedVideoClosed() { Log::Info("Rewarded video closed"); }
    static void OnRewardedVideoStarted() { Log::Info("Rewarded video started"); }
    static void OnRewardedVideoEnded() { Log::Info("Rewarded video ended"); }
    static void OnInterstitialReady() { Log::Info("Interstitial ready"); }
    static void OnInterstitialShowSucceeded() { Log::Info("Interstitial show succeeded"); }
    static void OnInterstitialClicked() { Log::Info("Interstitial clicked"); }
    static void OnInterstitialOpened() { Log::Info("Interstitial opened"); }
    static void OnInterstitialClosed() { Log::Info("Interstitial closed"); }
    // The id goes straight into the log line, and the handler keeps no view of it afterwards.
    static void OnRewardedVideoInstanceLoaded(std::string_view id) { Log::Info("Rewarded video {} loaded", id); }
    static void OnRewardedVideoInstanceOpened(std::string_view id) { Log::Info("Rewarded video {} opened", id); }
    static void OnRewardedVideoInstanceRewarded(std::string_view id) { Log::Info("Rewarded video {} rewarded", id); }
    static void OnRewardedVideoInstanceClosed(std::string_view id) { Log::Info("Rewarded video {} closed", id); }
    static void OnRewardedVideoInstanceClicked(std::string_view id) { Log::Info("Rewarded video {} clicked", id); }
    static void OnInterstitialInstanceReady(std::string_view id) { Log::Info("Interstitial {} ready", id); }
    static void OnInterstitialInstanceShowSucceeded(std::string_view id) {
        Log::Info("Interstitial {} show succeeded", id);
    }
    static void OnInterstitialInstanceClicked(std::string_view id) { Log::Info("Interstitial {} clicked", id); }
    static void OnInterstitialInstanceOpened(std::string_view id) { Log::Info("Interstitial {} opened", id); }
    static void OnInterstitialInstanceClosed(std::string_view id) { Log::Info("Interstitial {} closed", id); }
};

}  // namespace Tandrel::Ads
