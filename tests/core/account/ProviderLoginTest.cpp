/*
 * Runs each test once for fb and once for google, tapping the buttons of the provider's sheet as a
 * player would. Tapping starts a login, steps the game until the sheet shows, presses a button and
 * awaits the result; logins that show no sheet are awaited directly. The later tests overwrite the
 * stored token with 0123, so that the server refuses it and ExpressLogin turns to the provider. A
 * sign-in that succeeds then brings the account back, one that fails keeps the player stored, and
 * a cancel makes a new guest.
 */
#include <functional>

#include "core/account/AccountHandler.h"
#include "core/account/StoredIdentity.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Preferences.h"
#include "engine/io/ProtectedStorage.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Strings.h"
#include "engine/runtime/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "platform/GoogleSignIn.h"
#include "platform/Outages.h"
#include "platform/Sheet.h"
#include "support/ServerTest.h"

namespace Tandrel::Account {
namespace {

class ProviderLoginTest : public ServerTest, public testing::WithParamInterface<std::string> {
protected:
    static AccountHandler& Handler() { return *AccountHandler::Instance(); }

    bool LoginTapping(std::string_view button, std::optional<std::string> id = std::nullopt) {
        return Tapping(button, [&] { return Handler().Login(GetParam(), std::move(id)); });
    }

    /// Taps a button of the provider's sheet, which the login shows.
    bool Tapping(std::string_view button, const std::function<Task<bool>()>& startLogin) {
        Platform::GoogleSignIn::Current().configuration.requestIdToken = true;
        // The task is held and not awaited yet: it cannot end before the sheet gets its tap, and
        // the game must be stepped for the sheet to appear.
        const Task<bool> login = startLogin();
        StepUntil([] { return World::Find<Popup>() && World::Find<Popup>()->IsVisible(); });
        // The fb sheet stops the game's clock while it is up and the google one leaves it running.
        // Once the sheet is gone the scale must be 1 for both.
        EXPECT_EQ(Clock::TimeScale(), GetParam() == "fb" ? 0 : 1);

        // The tap goes to the middle of the button on the screen and passes through the input
        // queue, so a button that is covered or out of place can fail the test.
        const Vec2 point = World::KeptRoot().Find(button)->GetComponent<RectTransform>()->ScreenRect().Center();
        Input::QueuePress(point);
        Input::QueueRelease(point);
        StepUntil([] { return !World::Find<Platform::Sheet>(); });
        EXPECT_EQ(Clock::TimeScale(), 1);
        return Await(login);
    }
};

TEST_P(ProviderLoginTest, ThePlayerFindsTheSameAccountAgainAfterALogout) {
    ASSERT_TRUE(LoginTapping("signInConfirm", ""));
    const User first = *Handler().user;
    EXPECT_EQ(first.platform, GetParam());
    EXPECT_EQ(Preferences::GetInt("ISREGISTER"), 1);
    EXPECT_FALSE(WasLogged(first.accessToken));

    Restart();
    EXPECT_TRUE(Await(Handler().ExpressLogin()));
    EXPECT_TRUE(Handler().Logout());
    // The logout has forgotten the stored player, so the account is found again by what the
    // provider says of the player.
    ASSERT_TRUE(LoginTapping("signInConfirm"));
    EXPECT_EQ(StoredIdentity::Id(), first._id);
}

TEST_P(ProviderLoginTest, ALoginThatDoesNotGoThroughRegistersNothing) {
    EXPECT_FALSE(LoginTapping("signInCancel"));
    // A cancel ends the login before the server is asked, hence no request of any kind.
    EXPECT_EQ(m_requests.Count("/"), 0);

    m_requests.Fail("PUT", Fault::Refuse);
    EXPECT_FALSE(LoginTapping("signInConfirm"));

    Platform::Outages::Set(Platform::Outages::Service::SignIn, true);
    // During the outage no sheet appears, so there is nothing to tap. The cancel, the refused
    // request and the outage give one log line each, which makes the 3 below.
    EXPECT_FALSE(Await(Handler().Login(GetParam())));
    EXPECT_EQ(TimesLogged("Login User False !!!"), 3);
    EXPECT_FALSE(Preferences::HasKey("ISREGISTER"));
    EXPECT_EQ(Clock::TimeScale(), 1);
}

TEST_P(ProviderLoginTest, APlayerWhoseTokenTheServerRefusesIsFoundAgainThroughTheProviderOrSetAside) {
    ASSERT_TRUE(LoginTapping("signInConfirm"));
    const User linked = *Handler().user;
    // The id is read when the lambda runs, so it also fits the guests stored later on.
    const auto refuseToken = [] { ProtectedStorage::Set(StoredIdentity::TokenName(StoredIdentity::Id()), "0123"); };
    const auto isCut = [](const std::string& id) {
        return Preferences::HasKey(App::Keys::PaymentInDoubt(App::Keys::FirstRunCut("gems", id)));
    };

    // Silence during the sign-in replaces nothing.
    Restart();
    refuseToken();
    m_requests.Fail("PUT", Fault::LoseReply);
    EXPECT_FALSE(Tapping("signInConfirm", [] { return Handler().ExpressLogin(); }));
    m_requests.Clear();
    EXPECT_EQ(StoredIdentity::Id(), linked._id);

    // The provider named last is asked first.
    Restart();
    const std::string other = GetParam() == "fb" ? "google" : "fb";
    // For fb the list becomes google,fb: the tested provider stands last, and its sheet must be
    // the one that appears.
    Preferences::SetString(StoredIdentity::kPlatformsKey, other + "," + GetParam());
    const std::string login = "PUT /users/" + linked._id + "?action=login";
    // The login whose reply was lost may have been counted too, so the test compares with the
    // count from before.
    const std::size_t loginsBefore = m_requests.Count(login);
    EXPECT_TRUE(Tapping("signInConfirm", [] { return Handler().ExpressLogin(); }));
    ASSERT_EQ(m_requests.Count(login), loginsBefore + 1);
    EXPECT_TRUE(Contains(m_requests.Requests(login).back().body, R"("platform":")" + GetParam() + '"'));
    // So that each sign-in below shows one sheet.
    Preferences::SetString(StoredIdentity::kPlatformsKey, GetParam());
    EXPECT_EQ(std::tie(Handler().user->_id, Handler().user->platform), std::tie(linked._id, GetParam()));
    EXPECT_EQ(std::pair(StoredIdentity::Id(), StoredIdentity::Token()),
              std::pair(linked._id, Handler().user->accessToken));
    EXPECT_FALSE(isCut(linked._id)) << "the account that the provider brings back keeps its wallet";
    // Once for the sign-in that met silence and once for the one that worked.
    EXPECT_EQ(TimesLogged("since the server refused it, so the player signs in through " + GetParam() + " again"), 2u);

    // A player who does not sign in, or whose identity our server refuses, gets a new guest's wallet.
    for (const bool isDeclined : {true, false}) {
        Restart();
        refuseToken();
        if (!isDeclined) {
            // This 401 carries the server's own mark, so it counts as a refusal of the player. The
            // rule ends after three answers, which lets the login of the new guest through.
            m_requests.Answer("PUT", {.status = 401, .headers = {{Server::kRefusalHeader, "player"}}}, {.count = 3});
        }
        EXPECT_TRUE(Tapping(isDeclined ? "signInCancel" : "signInConfirm", [] { return Handler().ExpressLogin(); }));
        EXPECT_EQ(Handler().user->platform, "guest");
        EXPECT_NE(StoredIdentity::Id(), linked._id);
        EXPECT_TRUE(isCut(StoredIdentity::Id()));

        // The new guest is no longer that account, so the next replacement does not ask the provider.
        Restart();
        refuseToken();
        // Awaited without a tap: if a sheet came up, this login would be left waiting for an
        // answer.
        EXPECT_TRUE(Await(Handler().ExpressLogin()));
        ASSERT_TRUE(Handler().user);
        Handler().Logout();
        EXPECT_FALSE(Preferences::HasKey(StoredIdentity::kPlatformsKey));
        // Signing in again finds the linked account, which outlived its replacement on this
        // device, and stores it for the next round of the loop.
        EXPECT_TRUE(Tapping("signInConfirm", [] { return Handler().Login(GetParam()); }));
        EXPECT_EQ(StoredIdentity::Id(), linked._id);
    }
}

TEST_P(ProviderLoginTest, AFailedSignInKeepsARefusedPlayerUntilThePlayerChoosesToBeAGuest) {
    ASSERT_TRUE(LoginTapping("signInConfirm"));
    const User linked = *Handler().user;
    const std::string doubt = App::Keys::PaymentInDoubt("Exchange_1_" + linked._id);
    Preferences::SetString(doubt, "k-1");
    // Both conditions are needed: the refused token sends ExpressLogin to the provider, and the
    // outage makes the sign-in fail.
    const auto refuseWithFailingSignIn = [this] {
        Restart();
        ProtectedStorage::Set(StoredIdentity::TokenName(StoredIdentity::Id()), "0123");
        Platform::Outages::Set(Platform::Outages::Service::SignIn, true);
    };
    const auto isCut = [](const std::string& id) {
        return Preferences::HasKey(App::Keys::PaymentInDoubt(App::Keys::FirstRunCut("gems", id)));
    };

    refuseWithFailingSignIn();
    const std::size_t loginsBefore = m_requests.Count("PUT");
    EXPECT_FALSE(Await(Handler().ExpressLogin()));
    EXPECT_FALSE(Handler().user);
    EXPECT_EQ(Handler().FailedProvider(), GetParam());
    // Nothing stored has changed, not even the refused token, so a later try can still bring the
    // account back.
    EXPECT_EQ(std::pair(StoredIdentity::Id(), StoredIdentity::Token()), std::pair(linked._id, std::string("0123")));
    EXPECT_EQ(StoredIdentity::Platforms(), std::vector{GetParam()});
    EXPECT_EQ(Preferences::GetString(doubt), "k-1");
    EXPECT_EQ(m_requests.Count("PUT"), loginsBefore) << "no guest was made";

    // The provider is back at the next try, and brings the account back.
    Platform::Outages::Set(Platform::Outages::Service::SignIn, false);
    // There is no restart in between: the same handler tries again, and its success clears the
    // failed provider.
    EXPECT_TRUE(Tapping("signInConfirm", [] { return Handler().ExpressLogin(); }));
    EXPECT_EQ(Handler().user->_id, linked._id);
    EXPECT_EQ(Handler().FailedProvider(), "");
    EXPECT_FALSE(isCut(linked._id));

    // The player chooses a new guest instead: it takes the player's place as after a cancel.
    refuseWithFailingSignIn();
    // The restart has forgotten the earlier failure. The choice to be a guest is open once an
    // express login of this run has failed at the provider; before that the call returns false.
    EXPECT_FALSE(Await(Handler().LoginAsGuestForFailedProvider())) << "no sign-in has failed yet";
    EXPECT_FALSE(Await(Handler().ExpressLogin()));
    EXPECT_TRUE(Await(Handler().LoginAsGuestForFailedProvider()));
    const User guest = *Handler().user;
    EXPECT_EQ(guest.platform, "guest");
    EXPECT_EQ(StoredIdentity::Id(), guest._id);
    EXPECT_TRUE(StoredIdentity::Platforms().empty());
    EXPECT_TRUE(isCut(guest._id));
    EXPECT_FALSE(Preferences::HasKey(doubt)) << "it went aside with the player";
    EXPECT_TRUE(WasLogged("plays as a new guest rather than sign in through " + GetParam()));
}

TEST_P(ProviderLoginTest, APlayerStoredBeforeTheListOfProvidersComesBackThroughItsPlatform) {
    ASSERT_TRUE(LoginTapping("signInConfirm"));
    const User linked = *Handler().user;
    // That version kept the platform of the last reply alone.
    Preferences::DeleteKey(StoredIdentity::kPlatformsKey);
    Restart();
    ProtectedStorage::Set(StoredIdentity::TokenName(StoredIdentity::Id()), "0123");
    // With the list gone the provider has to come from the stored platform, and the successful
    // login writes the list anew.
    EXPECT_TRUE(Tapping("signInConfirm", [] { return Handler().ExpressLogin(); }));
    EXPECT_EQ(Handler().user->_id, linked._id);
    EXPECT_EQ(StoredIdentity::Platforms(), std::vector{GetParam()});
}

// The provider becomes the end of the test's name, so a new value here may contain letters, digits
// and underscores but no other characters.
INSTANTIATE_TEST_SUITE_P(Providers, ProviderLoginTest, testing::Values("fb", "google"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace Tandrel::Account
