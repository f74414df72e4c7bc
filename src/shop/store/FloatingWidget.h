#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel::Store {

/// A round button that floats over a screen. Only a release at the very point of the press counts as a tap.
class FloatingWidget : public Component {
public:
    void ListOperations(Operations& operations) override;

    virtual void EventTriggerDragStart();
    virtual void EventTriggerDragEnd();

protected:
    virtual void OnTap() = 0;

    bool HasPointerMoved() const;

private:
    Vec2 m_mouseDragStartPos{};
};

}  // namespace Tandrel::Store
