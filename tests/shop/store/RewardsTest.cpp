/*
 * Drives the game through its shop and home screens and checks what each free reward does to the
 * wallet: advertisements, registration, the daily claim, ratings and the floating gift. A test
 * taps its way to a reward, often makes the server refuse, hold or lose the credit, and then
 * compares the wallet with the change it expects. Each wallet check counts from the one before it,
 * so the order of the checks matters. Restarts and clock moves show which waits and claims outlast
 * a session.
 */
#include <functional>

#include "core/app/ScreenIndex.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Screens.h"
#include "platform/Outages.h"
#include "support/ShopTest.h"

namespace Tandrel::Store {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Parts of the notices' texts. The first goes with a credit that the server itself turned down,
// the second with one whose fate is unknown, and the third with an unknown one that a later try
// repeats safely.
constexpr auto kFailedNotice = "didn't reach your wallet";
constexpr auto kUnconfirmed = "We couldn't confirm your reward";
constexpr auto kOnce = "it will not be credited twice";
constexpr double kHour = 3600;

// Inherits the constructors of ShopTest so that LostRewards can pass a link through it.
class Rewards : public ShopTest {
protected:
    using ShopTest::ShopTest;

    /// The home button offers the daily reward once a chapter has been finished and the other games have been shown.
    void ArriveAsAReader() {
        Arrive();
        Preferences::SetInt("ISFIRSTPLAY", 1);
        Preferences::SetInt("FinishChapter1Once", 1);
        Tap("m_homeBtn");
        // Closing this panel leaves the daily reward open, so a test can tap claimBtn right away.
        Tap("closeOtherGamesBtn");
    }

    void OpenFreeRewards() {
        Tap("m_adBtn");
        StepSeconds(0.5);
    }

    // Presses the home button itself and leaves the popup open when there is one, so a claim can
    // follow without another tap.
    bool IsDailyRewardOffered() {
        Tap("m_homeBtn");
        StepSeconds(0.5);
        return Sees("dailyLoginRewardPopup");
    }
};

TEST_F(Rewards, EachAdvertisementPaysAndThenCountsDownAcrossARestart) {
    Arrive();
    Preferences::SetInt("ISFIRSTPLAY", 1);
    OpenFreeRewards();
    Tap("diamondAdBtn");
    WatchAd();
    ExpectChange({2});
    // The prefix accepts 01:59:50 to 01:59:59, which leaves the steps since the payment up to ten
    // seconds of a two-hour wait.
    EXPECT_THAT(TextOf("diamondAdTimerText"), StartsWith("01:59:5"));
    EXPECT_FALSE(CanTap("diamondAdBtn"));

    Tap("shopTicketBtn");
    ScrollAndTap("ticketAdBtn");
    WatchAd();
    ExpectChange({0, 1});
    EXPECT_THAT(TextOf("ticketAdTimerText"), StartsWith("00:59:5"));
    // One hour ends the ticket's wait but only about half of the diamond's, so after the relaunch
    // the diamond timer must still be running.
    Game().MoveWallClock(kHour);
    Step(2);
    EXPECT_TRUE(CanTap("ticketAdBtn"));

    Relaunch();
    OpenFreeRewards();
    EXPECT_TRUE(Sees("diamondAdTimerText"));
    EXPECT_FALSE(CanTap("diamondAdBtn"));
    EXPECT_THAT(Exceptions(), IsEmpty());
}

TEST_F(Rewards, AnAdvertisementThatEarnsNothingLeavesItsButtonReady) {
    // A stored time that the game cannot parse must not lock the button.
    Preferences::SetString("DiamondAdRewardTime", "2099-01-05 10:00");
    Arrive();
    OpenFreeRewards();
    Tap("diamondAdBtn");
    EXPECT_TRUE(WasLogged("Diamond ad next watch time string parse failed"));
    Tap("adClose");

    m_server->Fail("action=add", Fault::Refuse);
    Tap("diamondAdBtn");
    WatchAd();
    DismissNotice(kOnce);

    // The advertisement loaded earlier is too old after two hours, so the tap brings a toast
    // instead of a video.
    Game().MoveWallClock(2 * kHour);
    Tap("diamondAdBtn");
    StepUntil([&] { return Sees("UIPopupAdLoadFailed/popupPanel"); }, "the toast about the expired advertisement");
    EXPECT_TRUE(CanTap("diamondAdBtn"));
    // The unreadable time is gone, and neither the closed advertisement nor the refused credit has
    // started a new wait.
    EXPECT_FALSE(Preferences::HasKey("DiamondAdRewardTime"));
    ExpectChange({});
}

TEST_F(Rewards, EachRegisterRewardIsPaidOnceAfterALink) {
    Arrive();
    OpenFreeRewards();
    Tap("_gemRegRewardBtn_login");
    Tap("shopToGoogleLoginBtn");
    Tap("signInConfirm");

    m_server->Fail("action=add", Fault::Refuse);
    Tap("_gemRegRewardBtn_claim");
    DismissNotice(kOnce);
    m_server->Clear();
    // Keeps the first claim's credit under way while the second tap lands; two taps must still pay
    // 20, not 40.
    m_server->Hold("action=add");
    Tap("_gemRegRewardBtn_claim");
    Tap("_gemRegRewardBtn_claim");
    m_server->Clear();
    ExpectChange({20});
    EXPECT_FALSE(Sees("_gemRegRewardBtn_claim"));

    Relaunch();
    // The ticket reward is claimed apart from the gem one and is still due after the restart.
    Tap("m_ticketBtn");
    ScrollAndTap("_ticketRegRewardBtn_claim");
    ExpectChange({0, 2});
    OpenFreeRewards();
    EXPECT_FALSE(Sees("_gemRegRewardBtn_login") || Sees("_gemRegRewardBtn_claim"));
}

TEST_F(Rewards, ARegisterRewardIsClaimedOnlyWhileThePlayerIsRegistered) {
    Arrive();
    OpenFreeRewards();
    Tap("_gemRegRewardBtn_login");
    Tap("shopToGoogleLoginBtn");
    Tap("signInConfirm");
    StepUntil([&] { return CanTap("_gemRegRewardBtn_claim"); }, "the claim");
    // As a new guest in the linked player's place would leave it, while the shop still shows the claim.
    Preferences::SetInt("ISREGISTER", 0);
    // The button on show is out of date, so the claim has to look at the registration again when
    // tapped.
    Tap("_gemRegRewardBtn_claim");
    Step(2);
    ExpectChange({});
    EXPECT_TRUE(Sees("_gemRegRewardBtn_login"));
    EXPECT_FALSE(Preferences::HasKey("ISREGISTER_REWARD_GEM"));
}

TEST_F(Rewards, TheDailyOneIsDueOnceOnEachDay) {
    SetClock("03/01/2027 10:00:00");
    ArriveAsAReader();
    Tap("claimBtn");
    EXPECT_FALSE(IsDailyRewardOffered());
    ExpectChange({20, 2});
    // The day is kept as year, month and day in one number, so a later day is always a larger
    // number.
    EXPECT_EQ(Preferences::GetInt("DailyReward"), 20270301);

    // Later on the same day, and with the clock set back to the day before, nothing new is due.
    for (const char* time : {"03/01/2027 23:50:00", "02/28/2027 10:00:00"}) {
        SetClock(time);
        EXPECT_FALSE(IsDailyRewardOffered()) << time;
    }
    // Eleven minutes after 23:50 is enough, since the calendar day counts and not 24 hours.
    SetClock("03/02/2027 00:01:00");
    ASSERT_TRUE(IsDailyRewardOffered());
    Tap("claimBtn");
    ExpectChange({20, 2});
    EXPECT_EQ(Preferences::GetInt("AdReward"), 4);
}

TEST_F(Rewards, ARepeatedDailyClaimSendsOnlyWhatIsStillOwed) {
    SetClock("03/01/2027 10:00:00");
    ArriveAsAReader();
    // Only the ticket half fails; the 20 gems are credited, so the repeat must add the 2 tickets
    // alone.
    m_server->Fail("/tickets?action=add", Fault::Refuse);
    Tap("claimBtn");
    DismissNotice(kOnce);
    ExpectChange({20});

    m_server->Clear();
    ASSERT_TRUE(IsDailyRewardOffered());
    Tap("claimBtn");
    ExpectChange({0, 2});
    EXPECT_FALSE(IsDailyRewardOffered());
}

/// Straight from the server, and over a slow link.
class LostRewards : public Rewards, public testing::WithParamInterface<bool> {
protected:
    LostRewards() : Rewards(Link(GetParam())) {}
};

TEST_P(LostRewards, TheFloatingRatingPaysOnceAndOnlyWhenCredited) {
    const auto rate = [&] {
        Tap("floatingRateUs");
        Tap("rateUsBtn");
    };
    Arrive();
    // Only our server's refusal says that nothing was credited. A reply that is lost, or a gateway's error, may come
    // from a credit that was made: the next try repeats it under the same key.
    const std::function<void()> kFailures[] = {
        [&] { m_server->Answer("action=add", Server::RefusalReply({Server::kConflict})); },
        [&] { m_server->Fail("action=add", Fault::Refuse); },
        [&] { m_server->Fail("action=add", Fault::LoseReply); },
    };
    // Failure 0 is the server's own refusal and shows the plain notice; 1 and 2 leave the outcome
    // open and show the unconfirmed one. However many of these tries reached the server, the final
    // rating must bring the total to 10.
    for (std::size_t failure = 0; failure < std::size(kFailures); ++failure) {
        SCOPED_TRACE(failure);
        kFailures[failure]();
        rate();
        const char* notice = failure == 0 ? kFailedNotice : kOnce;
        StepUntil([&] { return SeesText(notice); }, notice);
        EXPECT_EQ(SeesText(kUnconfirmed), failure > 0);
        DismissNotice(notice);
        m_server->Clear();
    }
    rate();
    ExpectChange({10});

    // Empties the list of events, so that the check below sees only the second rating, which opens
    // the link but pays nothing.
    TakeEventNames();
    rate();
    ExpectChange({});
    EXPECT_THAT(TakeEventNames(), testing::ElementsAre("links Open"));
}

TEST_P(LostRewards, TheFloatingGiftIsTakenOnceOnEachVisitHome) {
    Arrive();
    // The gift of a visit whose reply was lost is no reason to keep the next one.
    m_server->Fail("action=add", Fault::LoseReply);
    for (int visit = 0; visit < 2; ++visit) {
        Tap("floatingGemObj");
        Tap("freeGemsBtn");
        if (visit == 0) {
            // It is a credit of its own, which a later tap does not repeat.
            StepUntil([&] { return SeesText(kUnconfirmed); }, "the notice");
            EXPECT_FALSE(SeesText(kOnce) || SeesText(kFailedNotice));
            DismissNotice(kUnconfirmed);
        }
        m_server->Clear();
        // On the first visit the credit was made although its reply was lost, so both visits end
        // with 2 more gems.
        ExpectChange({2});
        EXPECT_TRUE(Sees("freeGemsBtn") && !CanTap("freeGemsBtn"));
        Tap("closeFreeGemsBtn");
        StepSeconds(0.5);
        // Loading the home screen again starts a new visit, without which the gift's button would
        // stay disabled.
        Screens::Load(App::kHomeScreen);
        StepSeconds(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shop, LostRewards, testing::Bool(),
                         [](const auto& info) { return info.param ? "OverALink" : "Direct"; });

TEST_F(Rewards, TheShopShortcutSlidesUpAndDownAndOnlyATapOpensTheShop) {
    Arrive();
    const Vec2 start = Game().FindTappable("floatingShop")->rect.Center();
    Game().Drag(start, {200, 0});
    const Vec2 end = Game().FindTappable("floatingShop").value().rect.Center();
    // Only the height may change, and the drag must not count as a tap, so the shop stays closed.
    EXPECT_NEAR(end.x, start.x, 0.01);
    EXPECT_LT(end.y, 250);
    EXPECT_FALSE(Sees("m_shopPage"));

    Tap("floatingShop");
    EXPECT_TRUE(Sees("m_shopPage"));
}

TEST_F(Rewards, TheFirstChaptersEndAsksForARatingAndLaterOnesShowAnAdvertisement) {
    WriteBook("@story | ends");
    Arrive();
    OpenChapter(1);
    Tap("continueBtn");
    Tap("commentBtn");
    EXPECT_FALSE(CanTap("exitBtn"));
    AwaitScreen(App::kHomeScreen);
    ExpectChange({10});
    EXPECT_THAT(TakeEventNames(), Contains("links Open"));
    EXPECT_EQ(Preferences::GetInt(m_book.id + "_ChapterIndex"), 2);

    // With a chapter finished, the other games and the daily reward come up at home and are
    // cleared before the next chapter.
    Tap("closeOtherGamesBtn");
    Tap("claimBtn");
    OpenChapter(2);
    Tap("continueBtn");
    Tap("adClose");
    AwaitScreen(App::kHomeScreen);
    EXPECT_EQ(Preferences::GetInt(m_book.id + "_ChapterIndex"), 3);
    // The earlier take removed the first chapter's events, so a link found here could only come
    // from the second.
    EXPECT_THAT(TakeEventNames(), Not(Contains("links Open")));
    EXPECT_THAT(Exceptions(), IsEmpty());
}

}  // namespace
}  // namespace Tandrel::Store
