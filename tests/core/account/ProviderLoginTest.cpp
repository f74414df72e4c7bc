#include <functional>

#include "core/account/AccountHandler.h"
#include "core/account/StoredIdentity.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Clock.h"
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
        const Task<bool> login = startLogin();
        StepUntil([] { return World::Find<Popup>() && World::Find<Popup>()->IsVisible(); });
        EXPECT_EQ(Clock::TimeScale(), GetParam() == "fb" ? 0 : 1);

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
    ASSERT_TRUE(LoginTapping("signInConfirm"));
    EXPECT_EQ(StoredIdentity::Id(), first._id);
}

TEST_P(ProviderLoginTest, ALoginThatDoesNotGoThroughRegistersNothing) {
    EXPECT_FALSE(LoginTapping("signInCancel"));
    EXPECT_EQ(m_requests.Count("/"), 0);

    m_requests.Fail("PUT", Fault::Refuse);
    EXPECT_FALSE(LoginTapping("signInConfirm"));

    Platform::Outages::Set(Platform::Outages::Service::SignIn, true);
    EXPECT_FALSE(Await(Handler().Login(GetParam())));
    EXPECT_EQ(TimesLogged("Login User False !!!"), 3);
    EXPECT_FALSE(Preferences::HasKey("ISREGISTER"));
    EXPECT_EQ(Clock::TimeScale(), 1);
}

TEST_P(ProviderLoginTest, AnIdentityThatTheServerRefusesIsFoundAgainThroughItsProvider) {
    ASSERT_TRUE(LoginTapping("signInConfirm"));
    const User linked = *Handler().user;
    Restart();
    Preferences::SetString(StoredIdentity::kIdKey, "6761ffffffffffff");
    EXPECT_TRUE(Tapping("signInConfirm", [] { return Handler().ExpressLogin(); }));
    EXPECT_EQ(std::tie(Handler().user->_id, Handler().user->platform), std::tie(linked._id, GetParam()));
    EXPECT_EQ(StoredIdentity::Id(), linked._id);
    EXPECT_EQ(TimesLogged("status 401, so the player signs in through " + GetParam() + " again"), 1u);

    // A player who does not sign in gets a new guest's wallet in this run all the same.
    Restart();
    Preferences::SetString(StoredIdentity::kIdKey, "6761ffffffffffff");
    EXPECT_TRUE(Tapping("signInCancel", [] { return Handler().ExpressLogin(); }));
    EXPECT_EQ(Handler().user->platform, "guest");
    EXPECT_NE(StoredIdentity::Id(), linked._id);
}

INSTANTIATE_TEST_SUITE_P(Providers, ProviderLoginTest, testing::Values("fb", "google"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace Tandrel::Account
