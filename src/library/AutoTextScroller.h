#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {
class RectTransform;
}

namespace Tandrel::Library {

/// A marquee: slides a text from right to left, again and again.
class AutoTextScroller : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    Ref<RectTransform> m_userIDRect;
    float m_autoScrollDuration = 5;
    Vec2 m_lerpStartPoint{};
    Vec2 m_lerpEndPoint{};
    float m_timer = 0;
};

}  // namespace Tandrel::Library
