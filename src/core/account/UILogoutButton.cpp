/*
 * Reveals a button once a user is known, labels it with that user's platform, and loads the next
 * screen after a logout.
 */
#include "core/account/UILogoutButton.h"

#include "core/account/AccountHandler.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Screens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tandrel::Account {

void UILogoutButton::BindFields(Binder& binder) {
    binder.Field("m_nextScene", m_nextScene);
    m_button = GetComponent<Button>();
}

void UILogoutButton::OnCreate() {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    m_button->onClick.Add(this, &UILogoutButton::OnClick);
    account->onLoggedIn.Add(this, &UILogoutButton::OnLoggedIn);
    // A login from before this subscription would go unheard, so a user who is already there is
    // shown at once.
    account->user ? OnLoggedIn(*account->user) : SetActive(false);
}

void UILogoutButton::OnLoggedIn(const User& user) const {
    SetActive(true);
    Owner().GetComponentInChildren<Text>(true)->SetText("Logout " + user.platform);
}

void UILogoutButton::OnClick() const {
    // Stays disabled after a successful logout, while the next screen loads; a failed one makes it
    // usable again.
    m_button->interactable = false;
    if (AccountHandler::Instance()->Logout()) return Screens::Load(m_nextScene);
    m_button->interactable = true;
}

}  // namespace Tandrel::Account
