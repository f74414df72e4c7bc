/*
 * Keeps two pairs of buttons in step with the music and sound settings, showing in each pair only
 * the button that leads to the other state. The first frame connects the taps and takes the
 * present state from AudioManager. From then on a toggle applies the change, swaps the pair and
 * stores the setting.
 */
#include "story/ui/UIGameSettingPage.h"

#include "core/app/AudioManager.h"
#include "core/app/LoadingJob.h"
#include "core/app/PreferenceKeys.h"
#include "core/app/ScreenIndex.h"
#include "core/app/SystemController.h"
#include "engine/io/Preferences.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"

namespace Tandrel::Story {
namespace {

using App::AudioManager;

// When the setting is on, only the disable button can be seen, and the other way round.
void ShowSwitch(Button& enable, Button& disable, bool isOn) {
    enable.SetActive(!isOn);
    disable.SetActive(isOn);
}

}  // namespace

void UIGameSettingPage::BindFields(Binder& binder) {
    binder.Field("enableMusicBtn", enableMusicBtn);
    binder.Field("disableMusicBtn", disableMusicBtn);
    binder.Field("enableSoundBtn", enableSoundBtn);
    binder.Field("disableSoundBtn", disableSoundBtn);
    binder.Field("backToHomeBtn", backToHomeBtn);
}

void UIGameSettingPage::ListOperations(Operations& operations) {
    operations.Add("OnClick_BackToHome", this, &UIGameSettingPage::OnClick_BackToHome);
}

void UIGameSettingPage::OnFirstFrame() {
    enableMusicBtn->onClick.Add(this, [this] { ButtonToggleMusic(true); });
    disableMusicBtn->onClick.Add(this, [this] { ButtonToggleMusic(false); });
    enableSoundBtn->onClick.Add(this, [this] { ButtonToggleSFX(true); });
    disableSoundBtn->onClick.Add(this, [this] { ButtonToggleSFX(false); });
    backToHomeBtn->onClick.Add(this, &UIGameSettingPage::OnClick_BackToHome);
    // Only the buttons are brought into line here; the audio already is in this state, so it is
    // not toggled.
    ShowSwitch(*enableMusicBtn, *disableMusicBtn, *AudioManager::isBGMOn);
    ShowSwitch(*enableSoundBtn, *disableSoundBtn, *AudioManager::isSFXOn);
}

void UIGameSettingPage::ButtonToggleMusic(bool isEnableBGM) {
    AudioManager::instance->ToggleBGM(isEnableBGM);
    ShowSwitch(*enableMusicBtn, *disableMusicBtn, isEnableBGM);
    // The flag is stored as 1 or 0.
    Preferences::SetInt(App::Keys::kEnableMusic, isEnableBGM);
}

void UIGameSettingPage::ButtonToggleSFX(bool isEnableSFX) {
    AudioManager::instance->ToggleSFX(isEnableSFX);
    ShowSwitch(*enableSoundBtn, *disableSoundBtn, isEnableSFX);
    Preferences::SetInt(App::Keys::kEnableSound, isEnableSFX);
}

void UIGameSettingPage::OnClick_BackToHome() {
    // The record is saved before the scene that holds this page is replaced.
    App::SystemController::instance->SaveRecord();
    // A local, so the job lasts until the method returns, after the scene has been requested.
    const App::LoadingJob job;
    App::SystemController::instance->ShowBackHomeBookDetails = false;
    App::SceneController::instance->LoadScene(App::kHomeScreen);
}

}  // namespace Tandrel::Story
