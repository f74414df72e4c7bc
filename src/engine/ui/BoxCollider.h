#pragma once

#include "engine/graphics/Drawable.h"
#include "engine/runtime/Event.h"

namespace Tandrel {

/// An unseen box on the stage, centred on its object, that reports a press while it is enabled. Whatever takes touches
/// in a higher sorting order comes first.
class BoxCollider : public Drawable {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    void Draw(DrawList&) override {}
    bool Probe(TouchProbe& probe) override;
    Rect LocalBounds() const override { return {-size / 2.f, size}; }

    Event<> onPress;
    /// In world units.
    Vec2 size{1, 1};
};

}  // namespace Tandrel
