#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Ads {

/// The toast that says that no advertisement is available. It is made when first needed, and goes with its screen.
class UIPopupAdLoadFailed : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    /// Once shown, it closes by itself.
    void EnablePopup(bool stat);

    static inline Ref<UIPopupAdLoadFailed> instance;

private:
    Routine IEClose();

    Ref<Object> popupPanel;
};

}  // namespace Tandrel::Ads
