#pragma once

#include "engine/ui/Button.h"

namespace Tandrel {

/// A button that switches between on and off, showing its `onLook` or its `offLook`.
class Toggle : public Button {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    bool IsOn() const { return m_isOn; }
    /// Raises `onValueChanged` when that is a change.
    void SetOn(bool isOn);
    void SetOnWithoutNotify(bool isOn);

    Event<bool> onValueChanged;

private:
    Ref<Object> m_onLook;
    Ref<Object> m_offLook;
    bool m_isOn = false;
};

}  // namespace Tandrel
