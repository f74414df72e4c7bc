// The settings page's account links.

#include "core/account/AccountHandler.h"
#include "core/account/FbLogin.h"
#include "core/account/GgLogin.h"
#include "core/api/ApiHandler.h"
#include "core/app/FirstPlayManager.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/Settings.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "library/Notice.h"
#include "library/Toast.h"
#include "library/UISettingPage.h"
#include "platform/FacebookService.h"
#include "shop/store/UIShop.h"

namespace Tandrel::Library {
namespace {

using Account::User;
using Platform::FacebookService;
using Platform::GoogleSignIn;

}  // namespace

void UISettingPage::BindLinkingFields(Binder& binder) {
    m_facebook.BindFields(binder, "facebookLoginBtn", "facebookLogoutBtn");
    m_apple.BindFields(binder, "appleLoginBtn", "appleLogoutBtn");
    m_google.BindFields(binder, "googleLoginBtn", "googleLogoutBtn");
    binder.Field("_fb_gg_LoginPage", m_fbGgLoginPage);
    binder.Field("_fb_gg_LoginFalse", m_fbGgLoginFalse);
    binder.Field("shopToFacebookErrorText", m_shopToFacebookErrorText);
    binder.Field("shopToGoogleErrorText", m_shopToGoogleErrorText);
    binder.Field("loginSuccessToast", m_loginSuccessToast);
}

void UISettingPage::OnCreate() {
    // The Google configuration is set while the page is being created, ahead of the SignIn() that
    // a button press starts. Asking for the id token here is what lets OnClick_GoogleLoginBtn pass
    // account->idToken on to Link.
    GoogleSignIn::Current().configuration = {
        .webClientId = App::Settings::Current().webClientId, .requestIdToken = true, .useGameSignIn = false};
    std::make_shared<Account::FbLogin>()->Initialize();
}

void UISettingPage::SetUpLinkingRows() {
    m_facebook.enableBtn->onClick.Add(this, &UISettingPage::OnClick_FacebookLoginBtn);
    m_facebook.disableBtn->onClick.Add(this, &UISettingPage::OnClick_FacebookLogoutBtn);
    m_apple.enableBtn->onClick.Add(this, &UISettingPage::OnClick_AppleLoginBtn);
    m_apple.disableBtn->onClick.Add(this, &UISettingPage::OnClick_AppleLogoutBtn);
    m_google.enableBtn->onClick.Add(this, &UISettingPage::OnClick_GoogleLoginBtn);
    m_google.disableBtn->onClick.Add(this, &UISettingPage::OnClick_GoogleLogoutBtn);
    // The switches start from what is stored now; the handler below brings them up to date after a
    // later login.
    RefreshLinks();
    // A player who takes the stored one's place brings links of its own.
    Account::AccountHandler::Instance()->onAnyLogin.Add(this, &UISettingPage::RefreshLinks);
}

void UISettingPage::RefreshLinks() const {
    for (const StoredSwitch* link : {&m_facebook, &m_apple, &m_google}) link->Refresh();
}

Fire UISettingPage::OnClick_FacebookLoginBtn() {
    // Read before the first co_await. The stored player can change while the provider's screen is
    // up, and the identity must go to the one who pressed the button.
    const std::string playerId = Account::StoredIdentity::Id();
    const std::string error = co_await FacebookService::Current().LogInWithReadPermissions({"public_profile", "email"});
    const auto token = FacebookService::Current().CurrentAccessToken();
    // The token decides the outcome, because the error text is empty both after a login and after
    // a cancel, and so cannot tell them apart.
    if (!token) {
        Log::Info("Failed to login to FB: {}", error);
        co_return ShowLinkFailure(m_shopToFacebookErrorText);
    }
    if (co_await Link(playerId, User("fb", token->userId, token->tokenString), m_facebook, m_shopToFacebookErrorText)) {
        m_loginSuccessToast->Show();
    }
}

Fire UISettingPage::OnClick_GoogleLoginBtn() {
    // Taken ahead of the sign-in for the same reason as in the Facebook handler.
    const std::string playerId = Account::StoredIdentity::Id();
    const auto account = co_await Account::GgLogin::OnAuthenticationFinished(GoogleSignIn::Current().SignIn());
    if (!account) {
        Log::Info("Failed to login to Google");
        co_return ShowLinkFailure(m_shopToGoogleErrorText);
    }
    co_await Link(playerId, User("google", account->userId, account->idToken), m_google, m_shopToGoogleErrorText);
}

// Both ids come from the caller, so no provider is asked here. The null failure matches neither
// error text, so ShowLinkFailure hides both and opens the failure panel alone.
Fire UISettingPage::AppleLoginSuccess(std::string gameUserId, std::string appleUserId) {
    if (co_await Link(gameUserId, User("apple", appleUserId), m_apple, nullptr)) m_loginSuccessToast->Show();
}

// Sends the identity to the server under playerId, and writes to the device only once the reply
// names that same player. Each early return comes before the first write, so a failed link leaves
// the preferences and the switch as they were. The arguments are taken by value because they must
// live in the coroutine's frame across the request.
Task<bool> UISettingPage::Link(std::string playerId, User identity, StoredSwitch provider, Ref<Object> failure) {
    const auto heard = std::make_shared<Api::ApiHandler::Heard>();
    const auto linked =
        co_await Api::ApiHandler::Configured().Hear(heard).Put("users", identity, playerId, {"action=loginupdate"});
    // Tested ahead of the reply itself, so that a taken identity gets its own notice instead of
    // the general failure panel.
    if (Api::ApiHandler::IsOurRefusal(*heard, Api::ApiHandler::kIdentityRefusalStatus,
                                      Api::ApiHandler::kRefusedIdentity)) {
        Log::Info("The {} identity belongs to another player, and is not linked to {}", identity.platform, playerId);
        ShowNotice("Link_Notice_Taken");
        co_return false;
    }
    // A reply about someone else counts as a failure too: if playerId is "a1" and the reply's _id
    // is "b2", nothing is stored.
    if (!linked || linked->_id != playerId) {
        ShowLinkFailure(failure);
        co_return false;
    }
    // The provider can bring this account back if our server ever refuses its token. An unlink is the device's alone,
    // since the server keeps the link.
    if (playerId == Account::StoredIdentity::Id()) Account::StoredIdentity::StorePlatform(ToLower(linked->platform));

    // A first run would leave this player behind at the next launch.
    App::FirstPlayManager::SetNotFirstPlay();
    Preferences::SetInt(App::Keys::kIsRegister, 1);
    provider.Set(true);
    View::SetShown(*m_fbGgLoginPage, false);
    // The shops look at their rewards last, when the link has already been recorded.
    for (const Ref<Store::UIShop>& shop : *Store::UIShop::allInstances) shop->CheckRewardUI();
    co_return true;
}

void UISettingPage::ShowLinkFailure(const Ref<Object>& wording) const {
    // Both texts are set on each call, not just the matching one, so a Google failure that follows
    // a Facebook one does not leave the two showing together.
    for (const Ref<Object>& text : {m_shopToFacebookErrorText, m_shopToGoogleErrorText})
        text->SetActive(text == wording);
    View::SetShown(*m_fbGgLoginFalse, true);
}

void UISettingPage::OnClick_FacebookLogoutBtn() const {
    // Logging out drops the current access token, which OnClick_FacebookLoginBtn would otherwise
    // still find and take for a successful login.
    FacebookService::Current().LogOut();
    m_facebook.Set(false);
}

void UISettingPage::OnClick_GoogleLogoutBtn() const {
    GoogleSignIn::Current().SignOut();
    m_google.Set(false);
}

}  // namespace Tandrel::Library
