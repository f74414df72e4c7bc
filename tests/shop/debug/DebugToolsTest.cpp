/*
 * Works the debug menu and the popups and pages that it opens, in a game launched with debugging
 * on. TapInMenu opens the menu and taps one entry; the tests then follow the entry through and
 * check the wallet, the stored preferences, the screen and that no exception was raised.
 */
#include "core/account/AccountHandler.h"
#include "core/app/ScreenIndex.h"
#include "engine/graphics/skeleton/SkeletonAnimation.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/World.h"
#include "support/ShopTest.h"

namespace Tandrel::Debug {
namespace {

using Account::AccountHandler;
using testing::IsEmpty;

class DebugTools : public ShopTest {
protected:
    DebugTools() : ShopTest({.isDebug = true}) {}

    void TapInMenu(std::string_view target) {
        Tap("debugMenuBtn");
        Tap(target);
    }

    // The menu is opened only once the line "Goodbye." is on the screen, so the test must have
    // written a book that contains it.
    void OpenBonusIn(int chapter) {
        OpenChapter(chapter);
        AwaitLine("Goodbye.");
        TapInMenu("chapterBonusBtn");
    }
};

TEST_F(DebugTools, TheMenuChangesTheWalletAndIsThereOnlyForDebugging) {
    Arrive();
    TapInMenu("DebugMenu.OnClickDebugAddDiamond");
    // The menu is still open after the first entry, so this is a plain tap.
    Tap("DebugMenu.OnClickDebugReduceTicket");
    ExpectChange({50, -1});
    Buy("testPurchaseBtn");
    ExpectChange({20});
    EXPECT_EQ(TextOf("m_gemLabel"), "130");

    // The option is read at launch, hence the relaunch before looking.
    m_options.isDebug = false;
    Relaunch();
    EXPECT_FALSE(Sees("debugMenuBtn"));
}

TEST_F(DebugTools, TheChapterBonusPaysForAnAdvertisementAndLeadsHomeEitherWay) {
    WriteBook("Anna | Goodbye.\n@story | ends");
    Arrive();
    OpenBonusIn(1);
    Tap("adsClaimBtn");
    WatchAd();
    ExpectChange({8});
    Tap("exitBtn");
    Tap("adClose");
    AwaitScreen(App::kHomeScreen);
    Tap("closeOtherGamesBtn");
    Tap("claimBtn");
    ExpectChange({20, 2});

    // Claiming without an advertisement pays nothing, but still leads home and moves the book on
    // from chapter 2 to 3.
    OpenBonusIn(2);
    Tap("claimBtn");
    AwaitScreen(App::kHomeScreen);
    ExpectChange({});
    EXPECT_EQ(Preferences::GetInt(m_book.id + "_ChapterIndex"), 3);
    EXPECT_THAT(Exceptions(), IsEmpty());
}

TEST_F(DebugTools, TheTicketPopupPaysForAnAdvertisementAndOnItsCollectPanel) {
    Arrive();
    TapInMenu("adRewardBtn");
    Tap("claimBtn");
    WatchAd();
    ExpectChange({0, 1});
    Tap("closeBtn");

    // The collect time is stored as a number of year, month, day and hour: 2024, 03, 03 and 14
    // give 2024030314, and the five minutes are dropped.
    SetClock("03/03/2024 14:05:00");
    TapInMenu("adCollectBtn");
    Tap("collectBtn");
    ExpectChange({0, 1});
    EXPECT_EQ(Preferences::GetInt("adLastReawardTime"), 2024030314);
}

TEST_F(DebugTools, OnlyAWholeNumberJumpsToAChapter) {
    Play("Anna | Hello.\n@story | ends");
    TapInMenu("chapterInput");
    // The order matters: "3" sets the chapter, and "a" must then leave that 3 as it was, without
    // an exception.
    for (const auto& [typed, chapter] : {std::pair{"3", 3}, {"a", 3}}) {
        Tap("chapterInput");
        Game().Type(typed);
        Game().PressKey("Return");
        EXPECT_EQ(Preferences::GetInt(m_book.id + "_ChapterIndex"), chapter);
    }
    EXPECT_THAT(Exceptions(), IsEmpty());
}

TEST_F(DebugTools, KeysDressTheTestFigure) {
    Arrive();
    TapInMenu("figureTestBtn");
    for (const char* key : {"W", "P", "S", "C", "Left"}) Game().PressKey(key);

    const Skeleton& figure = World::Find<SkeletonAnimation>()->GetSkeleton();
    EXPECT_EQ(figure.SkinName(), "clothes2");
    EXPECT_EQ(figure.AttachmentName("hair_second_mid"), "hair_second_mid_3");
    EXPECT_EQ(figure.AttachmentName("Blush"), "Blush2");
    EXPECT_TRUE(WasLogged("commandExpression : happy"));
    EXPECT_THAT(Exceptions(), IsEmpty());
}

TEST_F(DebugTools, AfterALogoutTheLoginPageNeedsTheAgreementAndRecoversFromFailures) {
    Arrive();
    Preferences::SetInt("ISFIRSTPLAY", 1);
    Tap("debugMenuBtn");
    StepSeconds(0.5);
    EXPECT_EQ(TextOf("logoutBtn"), "Logout guest");
    Tap("logoutBtn");
    StepSeconds(1);
    EXPECT_FALSE(AccountHandler::Instance()->user);
    TapInMenu("loginPageBtn");

    // Without the agreement neither button may send a login, so the count must stay where it is.
    const std::size_t logins = m_server->Count("action=login");
    Tap("m_guestLoginButton");
    Tap("nextSceneBtn");
    StepSeconds(0.5);
    EXPECT_EQ(m_server->Count("action=login"), logins);

    // Both ways in fail now: the guest login is refused by the server, and the Google sign-in is
    // cancelled by the player.
    m_server->Fail("action=login", Fault::Refuse);
    Tap("m_policyAgreeToggle");
    Tap("m_guestLoginButton");
    Tap("m_googleLoginButton");
    Tap("signInCancel");
    StepUntil([&] { return SeesText("your Google account"); }, "the failure panel");

    // The server has to answer again before the panel is confirmed, since no login button is
    // tapped after that and the game still gets in as a guest.
    m_server->Clear();
    Tap("confirmLoginFalseBtn");
    StepUntil([&] { return CanTap("m_shopBtn"); }, "the home screen");
    EXPECT_EQ(AccountHandler::Instance()->user->platform, "guest");
}

}  // namespace
}  // namespace Tandrel::Debug
