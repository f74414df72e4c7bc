/*
 * Plays rewarded, interstitial and app-open advertisements in the running game and checks rewards,
 * revenue and refusals. A test first gets past the consent and language screens with Answer, then
 * asks the manager for an advertisement and closes it with CloseAfter. What came of it is read
 * from the log, the event names, the preferences and the screen.
 */
#include "engine/io/Preferences.h"
#include "platform/Outages.h"
#include "shop/ads/AdMobManager.h"
#include "support/GameTest.h"

namespace Tandrel::Ads {
namespace {

using testing::Contains;

class Advertisements : public GameTest {
protected:
    static constexpr int kNobodysReward = 3;

    static AdMobManager& Manager() { return *AdMobManager::instance; }

    void Answer(const char* consent) {
        Tap(consent);
        Tap("languageConfirm");
        StepSeconds(1);
    }

    // The time is how long the advertisement is watched. The half second after the tap lets the
    // closing take effect before a test looks.
    void CloseAfter(double seconds) {
        StepSeconds(seconds);
        Tap("adClose");
        StepSeconds(0.5);
    }
};

TEST_F(Advertisements, OnlyOneThatIsWatchedToItsEndRewardsAndEachIsReplaced) {
    Answer("consentAccept");
    ASSERT_TRUE(Manager().PlayRewardedAD(kNobodysReward));
    CloseAfter(2);
    EXPECT_FALSE(WasLogged("rewarded the user"));

    // Two seconds were too few for a reward, yet the advertisement was used up and replaced; six
    // are enough for this one.
    ASSERT_TRUE(Manager().PlayRewardedAD(kNobodysReward));
    EXPECT_TRUE(Manager().IsAnyAdsShowing());
    CloseAfter(6);
    EXPECT_TRUE(WasLogged("Rewarded ad rewarded the user. Type: Reward, amount: 1."));
    EXPECT_FALSE(Manager().IsAnyAdsShowing());
    EXPECT_TRUE(CanTap("startButton"));
}

TEST_F(Advertisements, RevenueIsSummedUntilItReachesACent) {
    Answer("consentAccept");
    ASSERT_TRUE(Manager().PlayInterstitialAD(0));
    CloseAfter(0);
    ASSERT_TRUE(Manager().PlayAppOpenAD());
    CloseAfter(0);
    // Two advertisements sum to 0.008, short of a cent, so the sum stays stored. The third takes
    // it past 0.01, which sends the event and starts again from 0.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("TroasCache"), 0.008f);
    EXPECT_THAT(TakeEventNames(), testing::Not(Contains("analytics Total_Ads_Revenue_001")));

    ASSERT_TRUE(Manager().PlayInterstitialAD(1));
    CloseAfter(0);
    EXPECT_THAT(TakeEventNames(), Contains("analytics Total_Ads_Revenue_001"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences::GetFloat("TroasCache", -1), 0);
}

TEST_F(Advertisements, AnExpiredOneIsRefusedWithAToastAndACoolDown) {
    Answer("consentAccept");
    // One second past an hour, on the wall clock alone.
    Game().MoveWallClock(3601);
    EXPECT_FALSE(Manager().PlayRewardedAD(kNobodysReward));
    StepSeconds(1);
    EXPECT_TRUE(SeesText("No ad is available"));
    // 1 + 2.9 = 3.9 s after the refusal the cool-down still holds, now without a toast; at 4.1 s
    // it is over.
    StepSeconds(2.9);
    EXPECT_FALSE(Manager().PlayRewardedAD(kNobodysReward));
    EXPECT_FALSE(SeesText("No ad is available"));
    StepSeconds(0.2);
    EXPECT_TRUE(Manager().PlayRewardedAD(kNobodysReward));
}

TEST_F(Advertisements, OneThatFailsToOpenLeavesNoCoverBehind) {
    Answer("consentAccept");
    Platform::Outages::Set(Platform::Outages::Service::Ads, true);
    // The call succeeds because the failure comes later, while opening. The last call fails since
    // no replacement could be loaded.
    EXPECT_TRUE(Manager().PlayInterstitialAD(1));
    Step(5);
    EXPECT_TRUE(CanTap("startButton"));
    EXPECT_THAT(TakeEventNames(), Contains("analytics interAd_FullScreenContentFailed"));
    EXPECT_TRUE(WasLogged("Load error string: No fill"));
    EXPECT_FALSE(Manager().PlayInterstitialAD(1));
}

TEST_F(Advertisements, NoneIsShownWithoutConsent) {
    Answer("consentDecline");
    Manager().PreloadInterstitialAds();
    Step(5);
    EXPECT_FALSE(Manager().PlayInterstitialAD(1));
}

}  // namespace
}  // namespace Tandrel::Ads
