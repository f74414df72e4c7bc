/*
 * Keeps a value from 0 to 1 and shows it as the share of the width that `m_fillRect` takes, with
 * drags and presses setting it through `SetValue`.
 */
#include "engine/ui/Slider.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/RectTransform.h"

namespace Tandrel {

void Slider::BindFields(Binder& binder) {
    binder.Field("fillRect", m_fillRect);
    binder.Field("interactable", interactable);
    binder.Field("value", m_value);
    ShowValue();
}

void Slider::SetValue(float value) {
    // An unchanged value causes neither a new layout nor an event.
    if (std::exchange(m_value, Clamp01(value)) == Clamp01(value)) return;
    ShowValue();
    onValueChanged(m_value);
}

void Slider::ShowValue() {
    Layout::Axis& horizontal = m_fillRect->EditLayout().axes[Layout::kX];
    horizontal.start = Extent::Units(0);
    horizontal.size = Extent::Share(m_value);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!interactable || !IsInteractable()) return;
    const Rect track = GetComponent<RectTransform>()->ScreenRect();
    // On a track 200 pixels wide starting at 100, a finger at 250 gives 0.75.
    SetValue((event.position.x - track.origin.x) / track.size.x);
}

}  // namespace Tandrel
