/*
 * Hands each pointer callback on to the event of the same name. Subscribing is the only switch:
 * any listener on a press event makes the object take presses, and any on a drag event makes it
 * take drags.
 */
#pragma once

#include "engine/runtime/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Tandrel {

/// Turns what a finger does on its object into events. It takes only what somebody listens for.
class EventTrigger : public PointerHandler {
public:
    void BindFields(Binder& binder) override;

    bool TakesPresses() const override;
    bool TakesDrag(const PointerEvent&) const override;
    // Raised without asking `IsInteractable`, unlike a click, so a listener that cares has to
    // check for itself.
    void OnPointerDown(const PointerEvent& event) override { onPointerDown(event); }
    void OnPointerUp(const PointerEvent& event) override { onPointerUp(event); }
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override { onPointerExit(event); }
    void OnBeginDrag(const PointerEvent& event) override { onBeginDrag(event); }
    void OnDrag(const PointerEvent& event) override { onDrag(event); }
    void OnEndDrag(const PointerEvent& event) override { onEndDrag(event); }

    Event<PointerEvent> onPointerDown;
    Event<PointerEvent> onPointerUp;
    Event<PointerEvent> onPointerClick;
    Event<PointerEvent> onPointerExit;
    Event<PointerEvent> onBeginDrag;
    Event<PointerEvent> onDrag;
    Event<PointerEvent> onEndDrag;
};

}  // namespace Tandrel
