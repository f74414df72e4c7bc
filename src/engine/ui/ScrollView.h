#pragma once

#include "engine/ui/PointerHandler.h"

namespace Tandrel {

class RectTransform;

/// A window onto its first child, which a finger or the wheel moves. The child glides on when it is let go, and springs
/// back from past its ends. A drag across its direction is left to whatever holds it.
class ScrollView : public PointerHandler {
public:
    void BindFields(Binder& binder) override;
    void OnUpdate() final;
    bool ReportsChanges() const final { return true; }
    void OnHide() override;

    /// The child that moves. Its `position` is 0 at the start and negative further on.
    Object& Content() const { return Owner().Child(0); }
    /// 1 shows the top and 0 the bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    /// 0 shows the left end and 1 the right.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    void StopMovement() { m_velocity = {}; }

    bool TakesDrag(const PointerEvent& event) const override;
    bool TakesWheel(const PointerEvent& event) const override;
    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    /// Along an axis that is switched off, the view leaves its content where the game puts it.
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    /// How far the content can travel.
    Vec2 Range() const;
    Vec2 ToUnits(Vec2 pixels) const;
    float Share(int axis) const;
    void SetShare(int axis, float share);
    void Glide(int axis, float range, float seconds);

    Vec2 m_velocity{};
    Vec2 m_positionAtDragStart{};
    Vec2 m_lastPosition{};
    bool m_isDragging = false;
};

}  // namespace Tandrel
