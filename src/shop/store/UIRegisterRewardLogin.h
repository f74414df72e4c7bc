#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {
class Button;
}
namespace Tandrel::Library {
class UISettingPage;
}

namespace Tandrel::Store {

class UIShop;

/// The shop's panel of ways to link the account. The linking itself is the settings page's.
class UIRegisterRewardLogin : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnFirstFrame() override;

    void OnClick_FacebookLoginBtn() const;
    void OnClick_GoogleLoginBtn() const;

private:
    void StayInShop(bool isFacebook) const;

    Ref<Library::UISettingPage> m_uISettingPage;
    Ref<UIShop> m_uIShop;
    Ref<Button> m_shopToFacebookLoginBtn;
    Ref<Button> m_shopToGoogleLoginBtn;
    Ref<Object> m_shopToFacebookErrorText;
    Ref<Object> m_shopToGoogleErrorText;
};

}  // namespace Tandrel::Store
