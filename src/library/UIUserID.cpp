/*
 * Shows the id of the logged-in player, refreshes it on each login that AccountHandler announces,
 * and copies it to the clipboard on request.
 */
#include "library/UIUserID.h"

#include "core/account/AccountHandler.h"
#include "engine/io/Application.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Text.h"
#include "library/Toast.h"

namespace Tandrel::Library {

using Account::AccountHandler;

void UIUserID::BindFields(Binder& binder) {
    binder.Field("m_userId", m_userId);
    binder.Field("toastMsg", m_toastMsg);
}

void UIUserID::ListOperations(Operations& operations) {
    operations.Add("CopyToClipboard", this, &UIUserID::CopyToClipboard);
}

void UIUserID::OnCreate() {
    const Ref<AccountHandler> account = AccountHandler::Instance();
    account->onAnyLogin.Add(this, &UIUserID::OnLoggedIn);
    // A login that happened before this subscription will not be announced to it, so the id is
    // filled in directly.
    if (account->user) OnLoggedIn();
}

void UIUserID::OnLoggedIn() const {
    m_userId->SetText(AccountHandler::Instance()->user->_id);
}

void UIUserID::CopyToClipboard() const {
    const auto user = AccountHandler::Instance()->user;
    // Without a player there is no id, so neither the toast nor the clipboard is touched.
    if (!user) return;
    m_toastMsg->Show();
    Application::SetClipboard(user->_id);
}

}  // namespace Tandrel::Library
