/*
 * Keeps `m_isOn` and the two looks in step, so that one look is active exactly when the other is
 * not, and flips them on each click.
 */
#include "engine/ui/Toggle.h"

#include "engine/runtime/Binder.h"

namespace Tandrel {

void Toggle::BindFields(Binder& binder) {
    Button::BindFields(binder);
    binder.Field("isOn", m_isOn);
    binder.Field("onLook", m_onLook);
    binder.Field("offLook", m_offLook);
}

void Toggle::OnCreate() {
    // Brings the looks in line with the bound value without raising `onValueChanged`.
    SetOnWithoutNotify(m_isOn);
    onClick.Add(this, [this] { SetOn(!m_isOn); });
}

void Toggle::SetOn(bool isOn) {
    if (m_isOn == isOn) return;
    SetOnWithoutNotify(isOn);
    onValueChanged(isOn);
}

void Toggle::SetOnWithoutNotify(bool isOn) {
    m_isOn = isOn;
    m_onLook->SetActive(isOn);
    m_offLook->SetActive(!isOn);
}

}  // namespace Tandrel
