/*
 * Forwards the shop's Facebook and Google buttons to the settings page, which does the linking,
 * and then brings the player back to the shop. Both handlers end in StayInShop, which differs only
 * in whose error text it shows.
 */
#include "shop/store/UIRegisterRewardLogin.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "library/UISettingPage.h"
#include "shop/store/UIShop.h"

namespace Tandrel::Store {

void UIRegisterRewardLogin::BindFields(Binder& binder) {
    binder.Field("uISettingPage", m_uISettingPage);
    binder.Field("uIShop", m_uIShop);
    binder.Field("shopToFacebookLoginBtn", m_shopToFacebookLoginBtn);
    binder.Field("shopToGoogleLoginBtn", m_shopToGoogleLoginBtn);
    binder.Field("shopToFacebookErrorText", m_shopToFacebookErrorText);
    binder.Field("shopToGoogleErrorText", m_shopToGoogleErrorText);
}

void UIRegisterRewardLogin::OnFirstFrame() {
    m_shopToFacebookLoginBtn->onClick.Add(this, &UIRegisterRewardLogin::OnClick_FacebookLoginBtn);
    m_shopToGoogleLoginBtn->onClick.Add(this, &UIRegisterRewardLogin::OnClick_GoogleLoginBtn);
}

void UIRegisterRewardLogin::OnClick_FacebookLoginBtn() const {
    // Must come before StayInShop, which closes the settings page's canvas and refreshes the
    // shop's rewards after the login call.
    m_uISettingPage->OnClick_FacebookLoginBtn();
    StayInShop(true);
}

void UIRegisterRewardLogin::OnClick_GoogleLoginBtn() const {
    m_uISettingPage->OnClick_GoogleLoginBtn();
    StayInShop(false);
}

void UIRegisterRewardLogin::StayInShop(bool isFacebook) const {
    m_uISettingPage->EnableSettingPageCanvas(false);
    // Exactly one of the two texts is active afterwards, so the one left from an earlier tap on
    // the other button disappears.
    m_shopToFacebookErrorText->SetActive(isFacebook);
    m_shopToGoogleErrorText->SetActive(!isFacebook);
    m_uIShop->CheckRewardUI();
}

}  // namespace Tandrel::Store
