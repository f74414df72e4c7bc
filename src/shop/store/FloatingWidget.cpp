/*
 * Tells a tap from a drag by comparing the pointer at release with its place at the press. A
 * subclass that overrides the two handlers has to call these, or its OnTap is not reached.
 */
#include "shop/store/FloatingWidget.h"

#include "engine/runtime/Operations.h"
#include "engine/ui/Input.h"

namespace Tandrel::Store {
namespace {

/// In square pixels.
constexpr float kLeastMovement = 9.9999994e-11f;

}  // namespace

void FloatingWidget::ListOperations(Operations& operations) {
    operations.Add("EventTriggerDragStart", this, &FloatingWidget::EventTriggerDragStart);
    operations.Add("EventTriggerDragEnd", this, &FloatingWidget::EventTriggerDragEnd);
}

void FloatingWidget::EventTriggerDragStart() {
    m_mouseDragStartPos = Input::PointerPosition();
}

void FloatingWidget::EventTriggerDragEnd() {
    if (!HasPointerMoved()) OnTap();
}

bool FloatingWidget::HasPointerMoved() const {
    const Vec2 moved = Input::PointerPosition() - m_mouseDragStartPos;
    // Squared lengths are compared, so no root is needed: 3 across and 4 down gives 25, a drag.
    return moved.x * moved.x + moved.y * moved.y >= kLeastMovement;
}

}  // namespace Tandrel::Store
