/*
 * Runs the login buttons of a page through AccountHandler and loads the next screen once a login
 * succeeds. Each path hands its login task to Await, which locks the canvas group while the login
 * runs and, on failure, unlocks it and shows the start page again. A failed provider login also
 * opens a panel whose confirm button goes on as a guest.
 */
#include "core/account/UILoginPage.h"

#include "core/account/AccountHandler.h"
#include "core/account/StoredIdentity.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/SceneController.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace Tandrel::Account {

void UILoginPage::BindFields(Binder& binder) {
    binder.Field("m_canvasGroup", m_canvasGroup);
    binder.Field("m_guestLoginButton", m_guestLoginButton);
    binder.Field("m_fbLoginButton", m_fbLoginButton);
    binder.Field("m_googleLoginButton", m_googleLoginButton);
    binder.Field("m_policyAgreeToggle", m_policyAgreeToggle);
    binder.Field("m_nextScene", m_nextScene);
    binder.Field("start_page", m_startPage);
    binder.Field("firstLoginFalseUI", m_firstLoginFalseUI);
    binder.Field("isFirstloginFasleFB_text", m_facebookFailureText);
    binder.Field("isFirstloginFasleGG_text", m_googleFailureText);
    binder.Field("confirmLoginFalseBtn", m_confirmLoginFalseBtn);
}

void UILoginPage::ListOperations(Operations& operations) {
    operations.Add("NextScenesButtonPressed", this, &UILoginPage::NextScenesButtonPressed);
}

void UILoginPage::OnCreate() {
    m_guestLoginButton->onClick.Add(this, &UILoginPage::OnGuestButtonPressed);
    m_fbLoginButton->onClick.Add(this, &UILoginPage::OnFbLoginButtonPressed);
    m_googleLoginButton->onClick.Add(this, &UILoginPage::OnGoogleButtonPressed);
    m_confirmLoginFalseBtn->onClick.Add(this, &UILoginPage::OnGuestButtonPressed);
    m_canvasGroup->interactable = true;
}

void UILoginPage::OnFirstFrame() {
    m_startPage->SetActive(true);
}

Fire UILoginPage::OnGuestButtonPressed() {
    // Without the agreed policy the press does nothing: the page stays as it is and no login
    // starts.
    if (!m_policyAgreeToggle->IsOn()) co_return;
    m_startPage->SetActive(false);
    if (co_await Await(AccountHandler::Instance()->Login("guest"))) Screens::Load(m_nextScene);
}

Fire UILoginPage::LoginWithProvider(std::string platform) {
    if (!m_policyAgreeToggle->IsOn()) co_return;
    // Unlike a guest login, this one passes the stored id along, which is empty when no player is
    // stored.
    const auto login = AccountHandler::Instance()->Login(platform, StoredIdentity::Id());
    if (co_await Await(login)) co_return Screens::Load(m_nextScene);
    // Await has already unlocked the page, so the panel's button can be pressed. One text shows
    // and the other hides, whatever an earlier failure left visible.
    m_facebookFailureText->SetActive(platform == "fb");
    m_googleFailureText->SetActive(platform != "fb");
    m_firstLoginFalseUI->SetActive(true);
}

Fire UILoginPage::NextScenesButtonPressed() {
    // A first launch takes the guest path, which still checks the policy toggle; the express login
    // below does not.
    if (!Preferences::HasKey(App::Keys::kIsFirstPlay)) {
        OnGuestButtonPressed();
        co_return;
    }
    m_startPage->SetActive(false);
    if (!co_await Await(AccountHandler::Instance()->ExpressLogin())) co_return;
    Log::Info("notfirstplay");
    App::SceneController::instance->LoadScene(m_nextScene);
}

Task<bool> UILoginPage::Await(Task<bool> login) {
    m_canvasGroup->interactable = false;
    try {
        // On success the canvas group stays locked, so its buttons cannot start a second login
        // while the next screen loads.
        if (co_await login) co_return true;
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    m_canvasGroup->interactable = true;
    m_startPage->SetActive(true);
    co_return false;
}

}  // namespace Tandrel::Account
