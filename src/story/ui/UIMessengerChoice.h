#pragma once

#include "core/utility/SceneSingleton.h"

namespace Tandrel {
class Button;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

/// The button of one answer in the chat. It lives until an answer of its offer is taken.
class UIMessengerChoice : public SceneSingleton<UIMessengerChoice> {
public:
    void BindFields(Binder& binder) override;

    /// Switches between the free and the paid look.
    void EnableButton(bool isPremium) const;

    Ref<Button> choiceBtn;
    Ref<Text> choiceText;
    Ref<Object> choicePayment;
    Ref<Text> choiceCost;
    Ref<Object> choicePaidoff;

private:
    Ref<Object> normalButton;
    Ref<Object> premiumButton;
};

}  // namespace Tandrel::Story
