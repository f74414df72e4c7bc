/*
 * Runs the game from its first screen to home against a local server and checks what a launch
 * leaves behind: player, wallet, events, reminders and stored preferences. Interceptors and
 * outages make single requests or services fail, and Restart begins another launch on the same
 * install. Whether a launch counts as a first run hangs on the kIsFirstPlay preference, which the
 * tests set or delete themselves. The last fixture repeats one layout check for several window
 * shapes.
 */
#include <nlohmann/json.hpp>

#include "core/account/AccountHandler.h"
#include "core/app/Language.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/SceneController.h"
#include "core/app/ScreenIndex.h"
#include "core/app/TranslationTable.h"
#include "core/utility/LocalTime.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "launch/VersionManager.h"
#include "platform/Outages.h"
#include "platform/RemoteConfig.h"
#include "server/ServedContent.h"
#include "shop/store/OwedCredits.h"
#include "shop/store/PreferenceKeys.h"
#include "support/GameTest.h"
#include "support/Interceptor.h"

namespace Tandrel::Launch {
namespace {

using Account::AccountHandler;
using testing::Contains;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

class Launches : public GameTest {
protected:
    static std::string PlayerId() {
        // There is no user until a login has succeeded, so an empty id means that nobody is signed
        // in.
        const auto user = AccountHandler::Instance()->user;
        return user ? user->_id : "";
    }

    /// The next launch, of a player who has played before.
    void ComeBack() {
        // Going through the launch does not set this flag, so without it the restart would be
        // another first run with a new guest.
        Preferences::SetInt(App::Keys::kIsFirstPlay, 1);
        Restart();
    }

    void SetMinimumVersion(const std::string& version) {
        // Replaces the whole served file, which then holds this one key.
        Game().LocalServer()->Content().PutFile("remote-config.json",
                                                nlohmann::json{{"Min_Version_Android", version}}.dump());
    }
};

TEST_F(Launches, AFreshInstallReachesHomeWithItsStartingWallet) {
    Tap("consentAccept");
    EXPECT_EQ(TextOf("versionText"), "Version " + Application::Version());
    Tap("languageSpanish");
    Tap("languageConfirm");
    EXPECT_EQ(TextOf("startButton"), "Empezar");
    EXPECT_EQ(TextOf("versionText"), "Versión " + Application::Version());
    Tap("startButton");
    std::vector<std::string> spanishTips;
    // The tip on screen can be any of them, so all are collected. The loop ends at the first
    // number without a Spanish text, which means the keys must run from 0 without a gap.
    for (int tip = 0; const std::string* text =
                          App::TranslationTable::Packaged().Find("Loading_Tip" + std::to_string(tip), App::kSpanish);
         ++tip) {
        spanishTips.push_back(*text);
    }
    EXPECT_THAT(spanishTips, Contains(TextOf("tipsText")));
    AwaitScreen(App::kHomeScreen);

    EXPECT_EQ(AccountHandler::Instance()->user->gems, 80);
    EXPECT_EQ(AccountHandler::Instance()->user->tickets, 6);
    EXPECT_FALSE(Sees("m_firstPlayUI")) << "the first stories are in English";
    EXPECT_THAT(Exceptions(), IsEmpty());

    Restart();
    // Neither consent nor language is answered this time, so the button can be reached only if
    // both were remembered.
    StepUntil([this] { return CanTap("startButton"); }, "a launch without questions");
}

TEST_F(Launches, FirstLaunchEventsGoOutOncePerInstallAndEveryLaunchLeavesSeventeenReminders) {
    LaunchToHome();
    EXPECT_THAT(TakeEventNames(),
                IsSupersetOf({"custom GameLogo_Page", "attribution zqa002", "facebook GameLogo_Page",
                              "custom GameStart_Click", "attribution zqa003", "facebook GameStart_Click"}));
    Restart();
    // One minute before the year ends, so that reminders for the next day must carry the date into
    // 2027. The clock is set before the launch that schedules them.
    Clock::SetNow(LocalTime::ParseFull("Thursday, December 31, 2026 11:59:00 PM").value());
    LaunchToHome();

    // Seventeen empty entries stand in for the reminders of the launch before. If the new launch
    // did not cancel them first, the count below would be 34.
    std::vector<nlohmann::json> pending(17);
    for (const nlohmann::json& event : Game().TakeEvents()) {
        EXPECT_THAT(event["name"].get<std::string>(), Not(testing::ContainsRegex("^(Game|zqa)")));
        if (event["name"] == "CancelAll") pending.clear();
        if (event["name"] == "Schedule") pending.push_back(event["data"]);
    }
    // Stops the test here on a wrong count, because the lines below index up to 16.
    ASSERT_EQ(pending.size(), 17u);
    EXPECT_EQ(pending[0]["fireTime"], "2027-01-01 09:30:00");
    EXPECT_EQ(pending[1]["text"], "Claim your Welcome Pack before Midnight");
    EXPECT_EQ(pending[15]["fireTime"], "2027-01-08 16:30:00");
    EXPECT_NE(pending[16]["text"], "Get your Combo Pack before it expires!");
}

TEST_F(Launches, EveryLaunchOfAFirstRunIsANewGuestAndLaterOnesAreExpressLogins) {
    LaunchToHome();
    // The flag for a returning player is not set, so the restart makes a second guest, who
    // inherits the credit owed to the first.
    const std::string first = PlayerId();
    // A pack paid for whose credit got no reply.
    Store::OwedCredits::Record(first, {{Store::ItemType::gem, 5}});
    Restart();
    std::string second;
    {
        // Has to be in place before the launch, so that the request for the credit is counted. It
        // ends with this block, before the next launch gets an interceptor of its own.
        const Interceptor credits(*Game().LocalServer());
        LaunchToHome();
        second = PlayerId();
        StepUntil([] { return !Preferences::HasKey(Store::Keys::kOwedCredits); }, "the credit owed to the first guest");
        EXPECT_EQ(credits.Count("POST /users/" + second + "/gems?action=add"), 1u);
    }
    EXPECT_NE(second, first);

    ComeBack();
    Interceptor requests(*Game().LocalServer());
    LaunchToHome();
    EXPECT_EQ(PlayerId(), second);
    // Both the login of a new guest and a spend carry "action=" in their address; a returning
    // player's launch must send neither.
    EXPECT_EQ(requests.Count("action="), 0u) << "no login and no spend";
}

TEST_F(Launches, WithoutAnIdentityALaterLaunchIsANewGuest) {
    // The flag says that someone has played, but no identity is stored, so the launch has to fall
    // back to a new guest.
    Preferences::SetInt(App::Keys::kIsFirstPlay, 1);
    LaunchToHome();
    EXPECT_NE(PlayerId(), "");
}

TEST_F(Launches, AFailedLoginKeepsTheIdentityAndIsMadeAgainByTheStartButton) {
    LaunchToHome();
    const std::string player = PlayerId();
    ComeBack();
    Interceptor requests(*Game().LocalServer());
    requests.Fail("/users", Fault::Refuse);
    StepUntil([this] { return CanTap("startButton"); }, "the start button");
    // The start button appears although the login failed, and nobody is signed in yet.
    EXPECT_EQ(PlayerId(), "");

    // From here the server answers again, and the tap on the start button inside LaunchToHome
    // repeats the login for the stored player.
    requests.Clear();
    LaunchToHome();
    EXPECT_EQ(PlayerId(), player);
}

TEST_F(Launches, TheFirstRunsAdjustmentWaitsForALoginThatComesLate) {
    Interceptor requests(*Game().LocalServer());
    requests.Fail("action=login", Fault::Refuse);
    // Home is reached without any player, so the starting wallet cannot be set yet; the login made
    // by hand below has to trigger it.
    LaunchToHome();
    requests.Clear();
    AccountHandler::Instance()->Login("guest");
    StepUntil([this] { return Sees("m_firstPlayUI"); }, "the first-play panel");
    EXPECT_EQ(AccountHandler::Instance()->user->gems, 80);
}

TEST_F(Launches, AFirstRunsAdjustmentThatWasNotConfirmedIsMadeOnceAfterTheNextLoginOrSpend) {
    const auto wallet = [] {
        const auto user = AccountHandler::Instance()->user;
        return user ? std::pair(user->gems, user->tickets) : std::pair(0, 0);
    };
    // Both faults must lead to the same 80 gems and 6 tickets, so a repeated try may not take
    // anything twice. In the third case the player also spends 15 gems, which leaves 80 - 15 = 65.
    const struct {
        Fault fault;
        bool spendsFirst;
        std::pair<int, int> left;
    } kCases[] = {{Fault::Refuse, false, {80, 6}}, {Fault::LoseReply, false, {80, 6}}, {Fault::Refuse, true, {65, 6}}};
    for (const auto& [fault, spendsFirst, left] : kCases) {
        SCOPED_TRACE(fmt::format("fault {}, spends first {}", static_cast<int>(fault), spendsFirst));
        // Without the flag each case starts as a first run again, whatever the case before it
        // left.
        Preferences::DeleteKey(App::Keys::kIsFirstPlay);
        Restart();
        {
            // Lives until the tries are used up; after this block the spend requests go through.
            Interceptor requests(*Game().LocalServer());
            requests.Fail("action=spend", fault);
            LaunchToHome();
            // A login or a change of the wallet may start the next try in the frame of the third.
            StepUntil([&] { return requests.Count("tickets?action=spend") >= 3; }, "every try of the adjustment");
        }
        if (spendsFirst) {
            // This spend is the trigger for the adjustment, in place of a new login.
            AccountHandler::Instance()->PayGems(15, "AChoice");
        } else {
            ComeBack();
            LaunchToHome();
        }
        StepUntil([&] { return wallet() == left; }, "the starting wallet");
    }
}

TEST_F(Launches, ASecondVisitToHomeLeavesTheFinishedChapterMarkAlone) {
    LaunchToHome();
    Preferences::SetInt(App::Keys::kFinishChapter1Once, 1);
    App::SceneController::instance->LoadScene(App::kHomeScreen);
    AwaitScreen(App::kHomeScreen);
    // The log line proves that the second visit met the manager of the first, which is the
    // situation under test.
    EXPECT_TRUE(WasLogged("FirstPlayManager already exists"));
    EXPECT_EQ(Preferences::GetInt(App::Keys::kFinishChapter1Once), 1);
}

TEST_F(Launches, ALaunchWithoutANetworkRecoversThroughRetry) {
    Application::SetNetworkReachable(false);
    Tap("retryButton");
    // The pop-up closes on the tap and returns once the new attempt has failed as well.
    EXPECT_FALSE(CanTap("retryButton"));
    StepUntil([this] { return CanTap("retryButton"); }, "the pop-up to come back");

    Application::SetNetworkReachable(true);
    Tap("retryButton");
    LaunchToHome();
    EXPECT_NE(PlayerId(), "");
}

TEST_F(Launches, BundlesThatCannotBeHadAreOfferedAgain) {
    Interceptor requests(*Game().LocalServer());
    requests.Fail("/bundles/", Fault::CutShort);
    Tap("consentAccept");
    Tap("retryButton");
    // The first retry meets the same fault, so the offer has to come back a second time before the
    // server recovers.
    StepUntil([this] { return CanTap("retryButton"); }, "the pop-up to come back");
    requests.Clear();
    Tap("retryButton");
    LaunchToHome();
}

TEST_F(Launches, FailingConsentAndRemoteConfigurationHoldNothingUp) {
    Platform::Outages::Set(Platform::Outages::Service::Consent, true);
    Platform::Outages::Set(Platform::Outages::Service::RemoteConfig, true);
    LaunchToHome();
    EXPECT_TRUE(WasLogged("Remote data retrieval was unsuccessful"));
    // With no configuration to compare against, the version counts as supported and the player is
    // let in.
    EXPECT_TRUE(VersionManager::instance->versionSupported);
    EXPECT_TRUE(WasLogged("Firebase is initialized"));
    // Without an answer on consent, the ads must not start, while the rest of the launch goes on.
    EXPECT_FALSE(WasLogged("Admob start initializing"));
}

TEST_F(Launches, OnlyAWellFormedNewerMinimumVersionForcesAnUpdate) {
    const std::pair<const char*, bool> cases[] = {{"0.10.9", false}, {"1.0.0.7", false}, {"2.0", false},
                                                  {"2.x.0", false},  {"1.0.1", true},    {"10.0.0", true}};
    for (const auto& [minimum, isForced] : cases) {
        Restart();
        SetMinimumVersion(minimum);
        // A button that stays away cannot be waited for, so the launch gets a fixed time to show
        // it.
        StepSeconds(2);
        EXPECT_EQ(Sees("updateButton"), isForced) << minimum;
    }
    // The loop's last minimum, 10.0.0, is still in force, so the button is there once the consent
    // form is answered.
    Tap("consentDecline");
    Tap("updateButton");
    EXPECT_THAT(TakeEventNames(), Contains("links Open"));

    Restart();
    Platform::Outages::Set(Platform::Outages::Service::RemoteConfig, true);
    // The service is out, so the minimum must come from what the run before stored.
    StepUntil([this] { return Sees("updateButton"); }, "the minimum of the last run");
}

TEST_F(Launches, AChangeOnTheServerIsActivatedWithoutASecondVersionCheck) {
    LaunchToHome();
    SetMinimumVersion("9.0.0");
    StepUntil([this] { return WasLogged("Updated keys: Min_Version_Android"); }, "the live update", 40);
    // Leaves a few frames in which a second version check would bring up the button.
    Step(5);
    EXPECT_EQ(Platform::RemoteConfig::Current().GetString("Min_Version_Android"), "9.0.0");
    EXPECT_FALSE(Sees("updateButton"));
}

class StartScreenShapes : public GameTest, public testing::WithParamInterface<Vec2> {
protected:
    StartScreenShapes() : GameTest({.size = GetParam()}) {}

    /// The couple's feet stand this low in the start screen's picture, which covers the window.
    float FeetY() const {
        // The picture is scaled by the larger ratio and centred. For a window of 1080 x 2400 the
        // scale is 1.25, so the feet stand at 1200 + (1494 - 960) * 1.25 = 1867.5.
        constexpr Vec2 kPicture{1080, 1920};
        constexpr float kFeet = 1494;
        const Vec2 window = GetParam();
        const float scale = std::max(window.x / kPicture.x, window.y / kPicture.y);
        return window.y / 2 + (kFeet - kPicture.y / 2) * scale;
    }
};

TEST_P(StartScreenShapes, NothingCoversWhatIsReadOrTheCouple) {
    StepUntil([&] { return CanTap("consentAccept"); }, "the consent form");
    StepSeconds(1);
    // The button's parent is the sheet of the form, whose whole area must leave the texts below it
    // free.
    const Rect sheet =
        Game().FindTappable("consentAccept")->object->Parent()->GetComponent<RectTransform>()->ScreenRect();
    const std::vector<Drive::Seen> tree = Game().Tree();
    for (const char* text : {"progressBar", "progressPercentageText", "tipsText"}) {
        const auto seen = std::ranges::find_if(tree, [&](const Drive::Seen& each) { return each.Matches(text); });
        // Stops before the iterator is used, since a text that was not found has no rectangle.
        ASSERT_NE(seen, tree.end()) << text;
        EXPECT_TRUE(sheet.Intersection(seen->rect).IsEmpty()) << text;
    }

    Tap("consentAccept");
    Tap("languageConfirm");
    StepUntil([&] { return CanTap("startButton"); }, "the start button");
    // y grows downwards, so the top edge of the button must lie below the feet.
    EXPECT_GT(Game().FindTappable("startButton")->rect.origin.y, FeetY());
}

// The height names the test, so two shapes of the same height would clash.
INSTANTIATE_TEST_SUITE_P(Shapes, StartScreenShapes,
                         testing::Values(Vec2{1080, 1920}, Vec2{1080, 2400}, Vec2{1080, 1440}),
                         [](const auto& info) { return fmt::format("Height{}", info.param.y); });

}  // namespace
}  // namespace Tandrel::Launch
