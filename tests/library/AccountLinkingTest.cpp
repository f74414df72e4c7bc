/*
 * Drives the settings page's Facebook and Google buttons against a test server and checks what the
 * player sees together with what is sent and stored. The fixture's constructor has already arrived
 * in the game and opened the settings, so a test can tap a provider straight away. After a
 * relaunch the settings must be opened again.
 */
#include "core/account/StoredIdentity.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "support/ShopTest.h"

namespace Tandrel::Library {
namespace {

class AccountLinking : public ShopTest {
protected:
    AccountLinking() {
        Arrive();
        Tap("settingsBtn");
    }
};

TEST_F(AccountLinking, ALinkKeepsThePlayerAndAnUnlinkKeepsTheRegistration) {
    // Read before the link, because the request, the label and the clipboard are all compared with
    // it: linking must not swap the player.
    const std::string player = Account::StoredIdentity::Id();
    Tap("facebookLoginBtn");
    Tap("signInConfirm");
    StepUntil([&] { return Sees("loginSuccessToast"); }, "the toast");
    EXPECT_EQ(m_server->Count("PUT /users/" + player + "?action=loginupdate"), 1u);

    Relaunch();
    Tap("settingsBtn");
    Tap("facebookLogoutBtn");
    EXPECT_TRUE(CanTap("facebookLoginBtn"));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("LoginFacebook", -1), 0);
    EXPECT_EQ(Preferences::GetInt("ISREGISTER"), 1);
    EXPECT_FALSE(Sees("appleLoginBtn"));

    EXPECT_EQ(TextOf("m_userId"), player);
    Tap("_userIdLayout");
    EXPECT_EQ(Application::Clipboard(), player);
    EXPECT_TRUE(Sees("toastMsg"));
}

TEST_F(AccountLinking, ACancelledOrUnansweredLinkIsExplainedAndStoresNothing) {
    // A 409 without our server's mark says nothing of who holds the identity.
    m_server->Fail("action=loginupdate", Fault::Refuse, {.count = 6});
    m_server->Answer("action=loginupdate", {.status = Server::kConflict});
    for (const char* answer : {"signInCancel", "signInConfirm", "signInConfirm"}) {
        for (const auto& [button, provider] :
             {std::pair{"facebookLoginBtn", "your Facebook account"}, {"googleLoginBtn", "your Google account"}}) {
            Tap(button);
            Tap(answer);
            StepUntil([&] { return CanTap("closeLinkFailedBtn"); }, "the notice");
            EXPECT_TRUE(SeesText(provider));
            EXPECT_FALSE(SeesText("another player"));
            Tap("closeLinkFailedBtn");
        }
    }
    // Asks for the key and not its value, so even a stored 0 would fail.
    for (const char* key : {"LoginFacebook", "LoginGoogle", "ISREGISTER", "ISFIRSTPLAY"}) {
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    }
}

}  // namespace
}  // namespace Tandrel::Library
