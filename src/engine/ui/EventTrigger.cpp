/*
 * Fills the events from a binder, and decides by their subscribers which gestures to take.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/runtime/Binder.h"

namespace Tandrel {

void EventTrigger::BindFields(Binder& binder) {
    const auto bind = [&binder](const char* name, Event<PointerEvent>& event) {
        Event<> operations;
        binder.Field(name, operations);
        // Added only when there is something to call, as an empty forwarder would count as a
        // subscriber and make the trigger take the gesture. The local event is captured by copy
        // because it ends with this call.
        if (operations.HasSubscribers()) event.Add([operations](const PointerEvent&) { operations(); });
    };
    bind("onPointerDown", onPointerDown);
    bind("onPointerUp", onPointerUp);
    bind("onPointerClick", onPointerClick);
    bind("onPointerExit", onPointerExit);
    bind("onBeginDrag", onBeginDrag);
    bind("onDrag", onDrag);
    bind("onEndDrag", onEndDrag);
}

bool EventTrigger::TakesPresses() const {
    return onPointerDown.HasSubscribers() || onPointerUp.HasSubscribers() || onPointerClick.HasSubscribers() ||
           onPointerExit.HasSubscribers();
}

bool EventTrigger::TakesDrag(const PointerEvent&) const {
    return onBeginDrag.HasSubscribers() || onDrag.HasSubscribers() || onEndDrag.HasSubscribers();
}

void EventTrigger::OnPointerClick(const PointerEvent& event) {
    if (IsInteractable()) onPointerClick(event);
}

}  // namespace Tandrel
