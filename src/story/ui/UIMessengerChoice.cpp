/*
 * Binds the parts of one chat answer by name and swaps the object that shows a free answer for the
 * one that shows a paid one.
 */
#include "story/ui/UIMessengerChoice.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tandrel::Story {

void UIMessengerChoice::BindFields(Binder& binder) {
    binder.Field("choiceBtn", choiceBtn);
    binder.Field("choiceText", choiceText);
    binder.Field("choicePayment", choicePayment);
    binder.Field("choiceCost", choiceCost);
    binder.Field("choicePaidoff", choicePaidoff);
    binder.Field("normalButton", normalButton);
    binder.Field("premiumButton", premiumButton);
}

void UIMessengerChoice::EnableButton(bool isPremium) const {
    // Both are set on each call, so exactly one of them is switched on whatever was active before.
    normalButton->SetActive(!isPremium);
    premiumButton->SetActive(isPremium);
}

}  // namespace Tandrel::Story
