#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Template.h"
#include "story/handlers/Choice.h"
#include "story/player/StoryHandler.h"
#include "story/ui/GemPayment.h"

namespace Tandrel {
class Button;
class Image;
class Popup;
class ScrollView;
class Text;
class View;
}  // namespace Tandrel

namespace Tandrel::Story {

class UIMsgDialog;

/// The phone chat of a messenger scene, with its bubbles and its list of answers. It lives for that one scene.
class UIMessenger : public SceneSingleton<UIMessenger> {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;
    void OnCreate() override;
    void OnUpdate() override;

    /// These end when the pop-up is all the way in, and all the way out.
    Task<> Show(std::string characterName);
    Task<> Hide();

    void Send(const Plot& plot);
    void OnChoiceCreated(Choice choice);
    void OnChooseChoice();

private:
    void OnClicked();
    void OpenAnswers();
    Fire OnClickedChoice(Choice choice);
    void PlaySoundEffect();
    void HideTouchHint();

    Ref<Image> m_profilePic;
    Template m_msgLeftPrefab;
    Template m_msgRightPrefab;
    Template m_choicePrefab;
    Ref<Object> m_msgViewTransform;
    Ref<Text> m_targetNameLabel;
    Ref<Text> m_inputfieldLabel;
    Ref<View> m_choicesView;
    Ref<ScrollView> m_chatScrollRect;
    Ref<Button> m_proceedButton;
    Ref<Button> m_inputfieldButton;
    Ref<Object> staticText;
    Ref<Object> m_touchToContinue;
    Ref<Object> m_touchChoiceTips;
    bool countDownTouchContinueTimer = false;
    float countTouchContinueTime = 0;
    Ref<Popup> m_popup;
    Ref<UIMsgDialog> m_currentMsg;
    int m_currentMsgPlotId = -1;
    /// The answers on offer, at the prices of the script.
    std::vector<GemPayment::Offered> m_offered;
};

}  // namespace Tandrel::Story
