#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {
class Button;
}

namespace Tandrel::Story {

/// The chapter's settings: the music and sound switches, which it shares with the home screen's, and the way home.
class UIGameSettingPage : public Component {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnFirstFrame() override;

private:
    void ButtonToggleMusic(bool isEnableBGM);
    void ButtonToggleSFX(bool isEnableSFX);
    void OnClick_BackToHome();

    Ref<Button> enableMusicBtn;
    Ref<Button> disableMusicBtn;
    Ref<Button> enableSoundBtn;
    Ref<Button> disableSoundBtn;
    Ref<Button> backToHomeBtn;
};

}  // namespace Tandrel::Story
