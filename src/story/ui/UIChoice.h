#pragma once

#include "core/utility/SceneSingleton.h"

namespace Tandrel {
class Button;
class CanvasGroup;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

/// The button of one option in the choice window. It lives from its "creates" line until its set has faded out.
class UIChoice : public SceneSingleton<UIChoice> {
public:
    void BindFields(Binder& binder) override;
    void ListOperations(Operations& operations) override;

    void AssignChoiceStyle(bool isPremium, bool isPaid);
    /// Fading out ends with the option's removal.
    void FadingEffect(bool isFadeIn);
    void ButtonSFX() const;

    Ref<Button> buyBtn;
    Ref<Text> infoText;
    Ref<Text> gemCostText;
    /// The option that was taken lingers a little.
    bool isSelected = false;
    Ref<CanvasGroup> canvasGroup;

private:
    Routine IEFadingEffect(bool isFadeIn);

    Ref<Object> normalBg;
    Ref<Object> gemBgOutlayer;
    Ref<Object> gemBg;
    Ref<Object> gemPaid;
    bool isPremiumChoice = false;
    RoutineHandle m_fading;
};

}  // namespace Tandrel::Story
