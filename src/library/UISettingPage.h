#pragma once

#include <string_view>

#include "core/app/PreferenceKeys.h"
#include "engine/runtime/Component.h"
#include "library/StoredSwitch.h"

namespace Tandrel::Library {

/// The home screen's settings: music, sounds, language, terms, and the ways to reach the publisher. It sits above the
/// page that it shows and hides, so it is there for as long as the hub is.
class UISettingPage : public Component {
public:
    static constexpr std::string_view staticMusicState = App::Keys::kEnableMusic;
    static constexpr std::string_view staticSoundState = App::Keys::kEnableSound;

    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnFirstFrame() override;

    void EnableSettingPageCanvas(bool stat) const;
    void ButtonEnableSettingPage() const { EnableSettingPageCanvas(true); }
    void ButtonEmailUs() const;
    void ButtonInstagramUs() const;
    void ButtonOpenLanguagePanel() const;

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

    Ref<Button> m_closeSettingPageBtn;
    Ref<Object> m_settingPageCanvas;
    StoredSwitch m_music{staticMusicState};
    StoredSwitch m_sound{staticSoundState};
    Ref<Button> m_enableTermsBtn;
    Ref<Object> m_termsView;
    Ref<Button> m_disableTermsBtn;
};

}  // namespace Tandrel::Library
