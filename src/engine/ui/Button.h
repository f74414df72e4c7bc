#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Tandrel {

/// Raises `onClick` when it is tapped. It sinks under a finger, and is dimmed while it is not interactable.
class Button : public PointerHandler {
public:
    /// Raised with the `sound` of any button that is tapped, for whoever plays the game's sounds.
    static Event<std::string>& OnSound();

    void BindFields(Binder& binder) override;
    void OnUpdate() final;
    bool ReportsChanges() const final { return true; }
    void OnHide() override;

    bool TakesPresses() const override { return true; }
    bool IsInteractable() const override { return interactable && PointerHandler::IsInteractable(); }
    void OnPointerDown(const PointerEvent&) override { m_isPressed = IsInteractable(); }
    void OnPointerUp(const PointerEvent&) override { m_isPressed = false; }
    void OnPointerExit(const PointerEvent&) override { m_isPressed = false; }
    void OnPointerClick(const PointerEvent&) override;

    /// The "Class.Operation" that its screen file binds, or the empty text.
    const std::string& Action() const { return m_action; }

    Event<> onClick;
    bool interactable = true;

private:
    void ApplyLook();

    std::string m_action;
    std::string m_sound;
    std::vector<Ref<Object>> m_shows;
    std::vector<Ref<Object>> m_hides;
    bool m_hasFeedback = true;
    bool m_isPressed = false;
    /// Each from 0 to 1, as the look eases in.
    float m_pressedShare = 0;
    float m_disabledShare = 0;
};

}  // namespace Tandrel
