#pragma once

#include "engine/runtime/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Tandrel {

class RectTransform;

/// A value from 0 to 1, shown as the width of its `fillRect`. A progress bar is one that is not interactable.
class Slider : public PointerHandler {
public:
    void BindFields(Binder& binder) override;

    float Value() const { return m_value; }
    void SetValue(float value);

    bool TakesPresses() const override { return interactable; }
    bool TakesDrag(const PointerEvent&) const override { return interactable; }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

    Event<float> onValueChanged;
    bool interactable = true;

private:
    void ShowValue();

    Ref<RectTransform> m_fillRect;
    float m_value = 0;
};

}  // namespace Tandrel
