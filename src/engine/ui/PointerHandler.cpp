/*
 * Delivers pointer events to the handlers of one object or of its ancestors, and tells whether a
 * handler may answer now.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/runtime/Log.h"
#include "engine/ui/RectTransform.h"

namespace Tandrel {

bool PointerHandler::IsInteractable() const {
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    return !IsBeingDestroyed() && (!rect || rect->IsInteractable());
}

void PointerHandler::Send(const Ref<Object>& object, Callback callback, const PointerEvent& event) {
    if (!object) return;
    // Loops over a copy, so that a callback may add or remove components. `IsShown` is asked just
    // before each call, so a handler hidden by an earlier one is skipped.
    for (const auto& component : std::vector(object->Components())) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && handler->IsShown()) Log::Guarded([&] { (handler->*callback)(event); });
    }
}

void PointerHandler::SendToAncestors(Callback callback, const PointerEvent& event) const {
    for (Ref<Object> object = Owner().Parent(); object; object = object->Parent()) Send(object, callback, event);
}

}  // namespace Tandrel
