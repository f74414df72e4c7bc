#pragma once

#include <string_view>

#include "core/app/PreferenceKeys.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "library/StoredSwitch.h"

namespace Tandrel::Account {
struct User;
}

namespace Tandrel::Library {

class Toast;

/// The home screen's settings: music, sounds, language, account links, terms, and the ways to reach the publisher. It
/// sits above the page that it shows and hides, so it is there for as long as the hub is.
class UISettingPage : public Component {
public:
    static constexpr std::string_view staticMusicState = App::Keys::kEnableMusic;
    static constexpr std::string_view staticSoundState = App::Keys::kEnableSound;
    static constexpr std::string_view staticFbLoginState = App::Keys::kLoginFacebook;
    static constexpr std::string_view staticAppleLoginState = App::Keys::kLoginApple;
    static constexpr std::string_view staticGgLoginState = App::Keys::kLoginGoogle;

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    void EnableSettingPageCanvas(bool stat) const;
    void ButtonEnableSettingPage() const { EnableSettingPageCanvas(true); }
    void ButtonEmailUs() const;
    void ButtonInstagramUs() const;
    void ButtonOpenLanguagePanel() const;

    /// Each signs in with the provider, and links that identity to the stored player on the server.
    Fire OnClick_FacebookLoginBtn();
    Fire OnClick_GoogleLoginBtn();
    Fire AppleLoginSuccess(std::string gameUserId, std::string appleUserId);
    /// This platform has no such sign-in.
    void OnClick_AppleLoginBtn() const {}

private:
    void OnClick_CloseSettingPageBtn() const { EnableSettingPageCanvas(false); }
    void OnClick_EnableMusicBtn() const { SwitchMusic(true); }
    void OnClick_DisableMusicBtn() const { SwitchMusic(false); }
    void OnClick_EnableSoundBtn() const { SwitchSound(true); }
    void OnClick_DisableSoundBtn() const { SwitchSound(false); }
    void OnClick_EnableTermsBtn() const;
    void OnClick_DisableTermsBtn() const;
    void SwitchMusic(bool isOn) const;
    void SwitchSound(bool isOn) const;
    void RefreshSwitches() const;

    void BindLinkingFields(Binder& binder);
    void SetUpLinkingRows();
    void RefreshLinks() const;
    /// False, with nothing stored and the reader told why, when the server gives no reply, showing `failure`, or
    /// answers that the identity belongs to another player.
    Task<bool> Link(std::string playerId, Account::User identity, StoredSwitch provider, Ref<Object> failure);
    void ShowLinkFailure(const Ref<Object>& wording) const;
    /// An unlink stays on the device: the server keeps the identity.
    void OnClick_FacebookLogoutBtn() const;
    void OnClick_GoogleLogoutBtn() const;
    void OnClick_AppleLogoutBtn() const {}

    Ref<Button> m_closeSettingPageBtn;
    Ref<Object> m_settingPageCanvas;
    StoredSwitch m_music{staticMusicState};
    StoredSwitch m_sound{staticSoundState};
    Ref<Button> m_enableTermsBtn;
    Ref<Object> m_termsView;
    Ref<Button> m_disableTermsBtn;

    StoredSwitch m_facebook{staticFbLoginState};
    StoredSwitch m_apple{staticAppleLoginState};
    StoredSwitch m_google{staticGgLoginState};
    Ref<Object> m_fbGgLoginPage;
    Ref<Object> m_fbGgLoginFalse;
    Ref<Object> m_shopToFacebookErrorText;
    Ref<Object> m_shopToGoogleErrorText;
    Ref<Toast> m_loginSuccessToast;
};

}  // namespace Tandrel::Library
