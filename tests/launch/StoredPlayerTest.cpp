#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/account/LaunchLogin.h"
#include "core/account/StoredIdentity.h"
#include "core/api/ApiHandler.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/io/ProtectedStorage.h"
#include "platform/Outages.h"
#include "shop/store/OwedCredits.h"
#include "shop/store/PreferenceKeys.h"
#include "support/HomeTest.h"
#include "support/RawClient.h"

namespace Tandrel::Launch {
namespace {

using Account::AccountHandler;
namespace StoredIdentity = Account::StoredIdentity;

std::string PlayerId();

/// The player whom the phone keeps, at launch, over loopback and over a slow link.
class StoredPlayer : public HomeTest, public testing::WithParamInterface<bool> {
protected:
    StoredPlayer()
        : HomeTest({.link = GetParam() ? std::optional(Drive::LinkOptions{}) : std::nullopt, .gateway = true}) {}

    static std::tuple<int, int, int> Wallet() {
        const auto user = AccountHandler::Instance()->user;
        return user ? std::tuple(user->gems, user->tickets, user->coins) : std::tuple(0, 0, 0);
    }

    /// As the server would after it has dropped the player's tokens.
    static void SpoilToken() { ProtectedStorage::Set(StoredIdentity::TokenName(StoredIdentity::Id()), "0123"); }

    void AwaitLogin() {
        const Task<> settled = Account::LaunchLogin::Settled();
        StepUntil([&] { return settled.IsDone(); }, "the launch's login");
    }

    void LinkGoogle() {
        Tap("settingsBtn");
        Tap("googleLoginBtn");
        Tap("signInConfirm");
        StepUntil([&] { return StoredIdentity::Platforms() == std::vector<std::string>{"google"}; }, "the link");
    }

    /// The server has dropped the player's token, and the sign-in cannot be had, at the launch and at Play.
    void PlayWhileTheSignInFails(std::string_view book);
};

std::string PlayerId() {
    const auto user = AccountHandler::Instance()->user;
    return user ? user->_id : "";
}

void StoredPlayer::PlayWhileTheSignInFails(std::string_view book) {
    PrepareRelaunch();
    SpoilToken();
    Platform::Outages::Set(Platform::Outages::Service::SignIn, true);
    GoHome();
    AwaitLogin();
    OpenBook(book);
    Tap("playButton");
    StepUntil([&] { return SeesText("We couldn't connect your Google account"); }, "the failure panel");
    EXPECT_FALSE(SeesText("Facebook"));
    EXPECT_EQ(PlayerId(), "");
}

TEST_P(StoredPlayer, OnlyOurServersRefusalReplacesThePlayerWithANewPhonesGuestWhoIsSentWhatWasOwed) {
    GoHome();
    StepUntil([&] { return Wallet() == std::tuple(80, 6, 120); }, "the first run's wallet");
    const std::string old = PlayerId();
    Store::OwedCredits::Record(old, {{Store::ItemType::gem, 5}});
    const std::string exchange = App::Keys::PaymentInDoubt("Exchange_3_" + old);
    Preferences::SetString(exchange, Api::ApiHandler::NewIdempotencyKey());
    Preferences::SetInt(App::Keys::kLoginFacebook, 1);

    // What a portal, a proxy or another server on the way answers.
    const std::function<void(Drive::Gateway&)> kOnTheWay[] = {
        [](auto& gateway) {
            gateway.Answer("GET /users/", {.status = 404, .body = "<html>Not here</html>", .contentType = "text/html"});
        },
        [](auto& gateway) {
            gateway.Answer("GET /users/", {.status = 401, .body = "<html>Sign in</html>", .contentType = "text/html"});
        },
        [](auto& gateway) { gateway.Redirect("GET /users/", "http://127.0.0.1:9"); },
    };
    for (const auto& answer : kOnTheWay) {
        PrepareRelaunch();
        answer(*Game().Gateway());
        GoHome();
        AwaitLogin();
        EXPECT_EQ(PlayerId(), "");
        EXPECT_EQ(StoredIdentity::Id(), old);
    }

    PrepareRelaunch();
    SpoilToken();
    GoHome();
    // The guest has what a new phone's has, with the credit on top, and nothing of the old player's exchange.
    StepUntil([&] { return PlayerId() != old && Wallet() == std::tuple(85, 6, 120); }, "the new guest's wallet");
    const std::string guest = PlayerId();
    EXPECT_EQ(StoredIdentity::Id(), guest);
    EXPECT_FALSE(Preferences::HasKey(Store::Keys::kOwedCredits));
    EXPECT_FALSE(Preferences::HasKey(exchange));
    EXPECT_EQ(Preferences::GetInt(App::Keys::kLoginFacebook), 0) << "the new guest is linked to nothing";
    EXPECT_FALSE(WasLogged("0123"));

    Relaunch();
    EXPECT_EQ(PlayerId(), guest);
    EXPECT_EQ(Wallet(), std::tuple(85, 6, 120));
}

TEST_P(StoredPlayer, AnAccountLinkedInTheSettingsComesBackThroughItsProviderWhenItsTokenIsRefused) {
    GoHome();
    const std::string player = PlayerId();
    Tap("settingsBtn");
    Tap("facebookLoginBtn");
    Tap("signInConfirm");
    StepUntil([&] { return Sees("loginSuccessToast"); }, "the toast");
    EXPECT_EQ(StoredIdentity::Platform(), "fb");
    // The server keeps the link, so the unlink of the device leaves the provider to bring the account back.
    Tap("facebookLogoutBtn");
    EXPECT_EQ(StoredIdentity::Platforms(), std::vector<std::string>{"fb"});

    // Also as the version before the list of providers stored it, with the platform alone.
    for (const bool isStoredBefore : {false, true}) {
        PrepareRelaunch();
        if (isStoredBefore) Preferences::DeleteKey(StoredIdentity::kPlatformsKey);
        SpoilToken();
        Tap("signInConfirm");
        GoHome();
        AwaitLogin();
        EXPECT_EQ(PlayerId(), player);
        EXPECT_EQ(Wallet(), std::tuple(80, 6, 120));
        EXPECT_EQ(StoredIdentity::Id(), player);
    }
}

TEST_P(StoredPlayer, AFailedSignInKeepsThePlayerForItsProviderUnlessThePlayerChoosesToPlayAsAGuest) {
    GoHome();
    const std::string player = PlayerId();
    LinkGoogle();
    AccountHandler::Instance()->PayGems(15, "AChoice");
    StepUntil([&] { return Wallet() == std::tuple(65, 6, 120); }, "the player's own wallet");
    Store::OwedCredits::Record(player, {{Store::ItemType::gem, 5}});
    const auto isAnyoneCut = [] {
        return std::ranges::any_of(Preferences::All(), [](const auto& entry) {
            return entry.first.starts_with(App::Keys::PaymentInDoubt("FirstRunCut_"));
        });
    };
    PlayWhileTheSignInFails(kGales);
    Tap("closeLoginFailedBtn");
    EXPECT_EQ(StoredIdentity::Id(), player);
    EXPECT_EQ(StoredIdentity::Platforms(), std::vector<std::string>{"google"});
    EXPECT_TRUE(Preferences::HasKey(Store::Keys::kOwedCredits));
    EXPECT_FALSE(isAnyoneCut());

    // The next Play tries the provider again, and the player comes back through it to its own wallet and credit.
    Platform::Outages::Set(Platform::Outages::Service::SignIn, false);
    Tap("playButton");
    Tap("signInConfirm");
    StepUntil([&] { return PlayerId() == player && Wallet() == std::tuple(70, 5, 120); }, "the player's wallet");
    EXPECT_FALSE(isAnyoneCut());

    // "Play as a guest" is the player's decline: a new phone's guest takes the player's place, and plays.
    // Its first chapter is paid for already, and would start without asking for the player.
    PlayWhileTheSignInFails(kWaltz);
    Tap("playAsGuestBtn");
    StepUntil([&] { return PlayerId() != "" && Wallet() == std::tuple(80, 5, 120); }, "the new guest's wallet");
    const std::string guest = PlayerId();
    EXPECT_NE(guest, player);
    EXPECT_EQ(StoredIdentity::Id(), guest);
    EXPECT_TRUE(StoredIdentity::Platforms().empty());
    EXPECT_EQ(Preferences::GetInt(App::Keys::kLoginGoogle), 0);
    Relaunch();
    EXPECT_EQ(PlayerId(), guest);
}

TEST_P(StoredPlayer, AGuestInTheLinkedPlayersPlaceShowsNoLinkGetsNoLinkingGiftAndCannotTakeTheIdentity) {
    GoHome();
    const std::string player = PlayerId();
    LinkGoogle();
    const Server::Request link = Requests().Requests("action=loginupdate").at(0);
    PlayWhileTheSignInFails(kGales);

    // The guest's login waits, with a sign of its own.
    Requests().Hold("PUT /users?action=login");
    Tap("playAsGuestBtn");
    StepUntil([&] { return Sees("waitingSign") && SeesText("Signing you in"); }, "the waiting sign");
    Requests().Clear();
    StepUntil([&] { return PlayerId() != ""; }, "the new guest");
    const std::string guest = PlayerId();
    ASSERT_NE(guest, player);

    // Back from the guest's chapter, the hub's settings and shop show that the guest has linked nothing.
    Tap("ControlsCanvas/settingsBtn");
    Tap("backToHomeBtn");
    Tap("topBar/settingsBtn");
    EXPECT_TRUE(Sees("googleLoginBtn"));
    EXPECT_FALSE(Sees("googleLogoutBtn"));
    Tap("closeSettingPageBtn");
    Tap("m_adBtn");
    EXPECT_TRUE(Sees("_gemRegRewardBtn_login"));
    EXPECT_FALSE(Sees("_gemRegRewardBtn_claim"));

    // The guest links the Google account that the replaced player holds, unlinking first where the row offers that.
    Platform::Outages::Set(Platform::Outages::Service::SignIn, false);
    Tap("m_homeBtn");
    Tap("topBar/settingsBtn");
    if (Sees("googleLogoutBtn")) Tap("googleLogoutBtn");
    Tap("googleLoginBtn");
    Tap("signInConfirm");
    constexpr auto kTaken = "already belongs to another player";
    StepUntil([&] { return SeesText(kTaken) || Sees("googleLogoutBtn"); }, "the link's answer");
    EXPECT_TRUE(SeesText(kTaken));
    EXPECT_EQ(Preferences::GetInt(App::Keys::kLoginGoogle), 0);
    EXPECT_EQ(Preferences::GetInt(App::Keys::kIsRegister), 0);
    EXPECT_TRUE(StoredIdentity::Platforms().empty());

    // On the server, the identity still leads to the player who linked it, and the guest holds none.
    const std::string server = Game().LocalServer()->Url();
    const RawReply login =
        Exchange(server, RawRequest("PUT /users?action=login HTTP/1.1",
                                    {"Host: 127.0.0.1", "Content-Type: application/json"}, link.body));
    EXPECT_EQ(nlohmann::json::parse(login.body).at("_id"), player);
    const RawReply record =
        Exchange(server, RawRequest(fmt::format("GET /users/{} HTTP/1.1", guest),
                                    {"Host: 127.0.0.1", "Authorization: Bearer " + StoredIdentity::Token()}));
    EXPECT_EQ(nlohmann::json::parse(record.body).at("platform"), "guest");
}

TEST_P(StoredPlayer, WhileNoPlayerIsSignedInTheExchangeSendsNothingAndCountsNoCoins) {
    GoHome();
    Tap("settingsBtn");
    Tap("googleLoginBtn");
    Tap("signInConfirm");
    StepUntil([&] { return StoredIdentity::Platforms() == std::vector<std::string>{"google"}; }, "the link");
    // Kept, but not signed in: the server has dropped the token, and the provider cannot be reached.
    PrepareRelaunch();
    SpoilToken();
    Platform::Outages::Set(Platform::Outages::Service::SignIn, true);
    GoHome();
    AwaitLogin();
    ASSERT_EQ(PlayerId(), "");

    Tap("m_coinBtn");
    StepUntil([&] { return CanTap("exchangeAllBtn"); }, "the exchange");
    EXPECT_FALSE(SeesText("You have") || Sees("playerCoinAmountText") || Sees("exchangeAllAmountText"));
    for (const char* button : {"exchangeSingleBtn", "exchangeAllBtn"}) {
        SCOPED_TRACE(button);
        Tap(button);
        StepUntil([&] { return CanTap("noticeOkBtn"); }, "the notice");
        EXPECT_THAT(TextOf("noticeText"), testing::HasSubstr("We couldn't sign you in"));
        Tap("noticeOkBtn");
    }
    EXPECT_EQ(Requests().Count("coins?action=spend"), 0u);
    EXPECT_FALSE(WasLogged("No player is logged in"));
}

/// A deadline is the same over any link, and a wait of its length is long enough to run once.
using SilentLogin = HomeTest;

TEST_F(SilentLogin, ALoginThatHearsNothingEndsInTimeAndKeepsThePlayer) {
    // A launch's login begins with the run, as the clock does.
    const auto expectNotice = [&](std::string_view request) {
        OpenBook(kGales);
        Tap("playButton");
        AwaitAfter(
            0, AccountHandler::kLoginSeconds, [&] { return SeesText("We couldn't sign you in"); }, "the notice");
        EXPECT_EQ(Requests().Count(request), 1u) << "nothing but the deadline ends the attempt on its way";
    };
    // The launch's login of a new phone, then the express login of a later launch.
    Requests().Hold("PUT /users");
    LaunchToHome();
    expectNotice("PUT /users");
    EXPECT_EQ(StoredIdentity::Id(), "");

    Relaunch();
    const std::string player = PlayerId();
    ASSERT_NE(player, "");
    PrepareRelaunch();
    Requests().Hold("GET /users/");
    LaunchToHome();
    expectNotice("GET /users/");
    EXPECT_EQ(StoredIdentity::Id(), player);

    Relaunch();
    EXPECT_EQ(PlayerId(), player);
}

INSTANTIATE_TEST_SUITE_P(Links, StoredPlayer, testing::Bool(),
                         [](const auto& test) { return test.param ? "OverASlowLink" : "OverLoopback"; });

}  // namespace
}  // namespace Tandrel::Launch
