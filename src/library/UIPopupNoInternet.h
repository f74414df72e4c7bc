#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Task.h"

namespace Tandrel {
class Button;
class Canvas;
}  // namespace Tandrel

namespace Tandrel::Library {

/// A no-internet pop-up that a screen can place and listen to. The game's own checks open `InternetManager`'s instead.
class UIPopupNoInternet : public Component {
public:
    static inline Ref<UIPopupNoInternet> instance;

    void BindFields(Binder& binder) override;
    void OnCreate() override { instance = this; }
    void OnFirstFrame() override;

    /// Whether there is a network. Without one, the pop-up opens.
    bool CheckNetworking();
    void RetryCheckNetworking();
    /// Brings the pop-up back after a moment.
    Fire NetworkError();
    void ReEnableUI() const;

    /// Raised by each retry that succeeds.
    Event<> InternetConnectionDone;

private:
    Ref<Canvas> m_canvas;
    Ref<Button> m_retryBtn;
};

}  // namespace Tandrel::Library
