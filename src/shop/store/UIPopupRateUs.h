#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {
class Button;
}

namespace Tandrel::Store {

/// Asks for a rating at the end of the device's first finished chapter. Either answer leads home.
class UIPopupRateUs : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnFirstFrame() override;

    void OnClickCommentRateUs();
    void OnClickExit();

private:
    void TakeAnswer(const Ref<Button>& tapped) const;
    Routine DelayLoadScene();

    Ref<Button> m_commentBtn;
    Ref<Button> m_exitBtn;
};

}  // namespace Tandrel::Store
