/*
 * Tests touches against the box and passes a pointer press on its owner on as `onPress`.
 */
#include "engine/ui/BoxCollider.h"

#include "engine/runtime/Binder.h"
#include "engine/ui/EventTrigger.h"

namespace Tandrel {

void BoxCollider::BindFields(Binder& binder) {
    Drawable::BindFields(binder);
    binder.Field("size", size);
    bool isEnabled = true;
    binder.Field("enabled", isEnabled);
    SetEnabled(isEnabled);
}

void BoxCollider::OnCreate() {
    // This subscription is also what makes the trigger take presses.
    Owner().AddComponent<EventTrigger>()->onPointerDown.Add(this, [this](const PointerEvent&) { onPress(); });
}

bool BoxCollider::Probe(TouchProbe& probe) {
    // The inverse brings the screen point into the box's own space.
    if (!LocalBounds().Contains(LocalToScreen().Inverse() * probe.point)) return false;
    probe.hit = Owner();
    return true;
}

}  // namespace Tandrel
