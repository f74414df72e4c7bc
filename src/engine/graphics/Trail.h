#pragma once

#include <deque>

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Tinted.h"

namespace Tandrel {

/// A ribbon of light along the way that its object has just come. Disabling it clears it.
class Trail : public Drawable, public Tinted {
public:
    void BindFields(Binder& binder) override;
    void OnUpdate() override;
    void OnHide() override { m_marks.clear(); }
    void Draw(DrawList& list) override;

private:
    struct Mark {
        Vec2 position;
        double time;
    };

    float m_width = 0.1f;
    float m_seconds = 0.3f;
    std::deque<Mark> m_marks;
};

}  // namespace Tandrel
