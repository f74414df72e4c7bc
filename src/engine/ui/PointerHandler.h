#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {

/// Where the finger is, in window pixels from the top left.
struct PointerEvent {
    Vec2 position{};
    /// Since the last event; for the beginning of a drag, since the press; for the wheel, how far it scrolls.
    Vec2 delta{};
    Vec2 pressPosition{};
};

/// A component that answers a finger. A press goes to the nearest object, from the one touched upwards, that takes
/// presses, and a drag to the nearest that takes that drag; every handler on that object hears of it.
class PointerHandler : public Component {
public:
    using Callback = void (PointerHandler::*)(const PointerEvent&);

    virtual bool TakesPresses() const { return false; }
    virtual bool TakesDrag(const PointerEvent&) const { return false; }
    virtual bool TakesWheel(const PointerEvent&) const { return false; }
    /// False for a control that swallows presses without answering them.
    virtual bool IsInteractable() const;

    virtual void OnPointerDown(const PointerEvent&) {}
    /// Also when a drag takes the finger away.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// The finger was lifted over the object that it pressed, and dragged nothing meanwhile.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    /// A finger came down on this object or inside it.
    virtual void OnInitializePotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnWheel(const PointerEvent&) {}

    /// Calls the shown handlers of one object.
    static void Send(const Ref<Object>& object, Callback callback, const PointerEvent& event);

protected:
    /// Hands an event to the handlers of every ancestor.
    void SendToAncestors(Callback callback, const PointerEvent& event) const;
};

}  // namespace Tandrel
