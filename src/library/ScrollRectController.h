#pragma once

#include "engine/ui/PointerHandler.h"

namespace Tandrel {
class ScrollView;
}

namespace Tandrel::Library {

/// Switches a scroll view on after a short press on this object, and off again a while after the finger has left.
class ScrollRectController : public PointerHandler {
public:
    void BindFields(Binder& binder) override;
    void OnUpdate() override;

    bool TakesPresses() const override { return true; }
    void OnPointerUp(const PointerEvent&) override { m_isPutDown = false; }
    void OnPointerExit(const PointerEvent&) override { m_isPointerExit = true; }
    void OnPointerDown(const PointerEvent&) override;

private:
    Ref<ScrollView> m_scrollRect;
    bool m_isPointerExit = true;
    bool m_isPutDown = false;
    float m_putDownTime = 0.35f;
    /// Short presses add up.
    float m_curDownTime = 0;
    float m_curDisableTime = 0;
};

}  // namespace Tandrel::Library
