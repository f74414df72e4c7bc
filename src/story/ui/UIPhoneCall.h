#pragma once

#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Animator;
class Button;
class Image;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

/// The phone's screen during a call. Its answer button starts the call's timer and moves the story on.
class UIPhoneCall : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    void ChangeProfilePic(SpritePtr sprite) const;
    /// Rings for that many seconds. With 0, nobody picks up.
    Task<> Dials(std::string characterName, float pickUpTime);
    void ReceiveCallFrom(std::string characterName);

private:
    void Ring(std::string characterName, std::string status, std::string caption);
    void SetRinging(bool isRinging) const;
    void OnAnswerButtonClicked();
    Routine AccumulateCallTime();

    Ref<Image> m_targetProfilePic;
    Ref<Text> m_targetName;
    Ref<Text> m_callStatus;
    Ref<Object> m_acceptLabel;
    Ref<Text> accept_Description;
    Ref<Button> m_answerButton;
    Ref<Animator> phoneCall_effectAni;
    RoutineHandle m_accumulateCallTime;
    int m_callTime = 0;
    /// Tells a call that nobody picked up from a later one.
    int m_callCount = 0;
};

}  // namespace Tandrel::Story
