#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {
class Button;
class Text;
}  // namespace Tandrel

namespace Tandrel::Story {

/// Says that the chapter or the book is complete. Its button reports that and leads home: the first time by way of the
/// rate-us pop-up, and from then on with an advertisement.
class UIPopupEndChapter : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnFirstFrame() override;

    /// Also decides whether the home screen opens the book's details again.
    void AssignPopupText() const;

private:
    void OnClick_ContinueButton();

    Ref<Button> continueBtn;
    Ref<Text> titleText;
    Ref<Text> descText;
    Ref<Text> btnText;
};

}  // namespace Tandrel::Story
