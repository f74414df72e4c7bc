#pragma once

#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/runtime/Component.h"

namespace Tandrel {

class DrawList;

/// An object that can be seen, with where it is in window pixels.
struct VisibleObject {
    Ref<Object> object;
    Rect rect;
};

/// The search for what lies under a finger, from front to back.
struct TouchProbe {
    Vec2 point{};
    /// What stopped the search.
    Ref<Object> hit;
    /// The nearest small control that the finger missed only narrowly, before the search stopped.
    Ref<Object> nearMiss;
    float missDistance = 0;
};

/// One layer of the picture: a canvas, a sprite, a figure, particles. Layers are drawn by `sortingOrder`, and those of
/// the same order as they were made.
class Drawable : public Component {
public:
    /// Pixels of art to a world unit, at which the resting camera of a 1920 pixel window shows art at its own size.
    static constexpr float kPixelsPerUnit = 192;

    Drawable();

    /// Those that are shown, from back to front, for use on the spot.
    static std::vector<Drawable*> InOrder();
    static void DrawAll(DrawList& list);

    void BindFields(Binder& binder) override;

    /// The list's transform is this object's own space on entry: world units, y up.
    virtual void Draw(DrawList& list) = 0;
    /// Tells whether the finger stops here.
    virtual bool Probe(TouchProbe&) { return false; }
    virtual void ListVisible(std::vector<VisibleObject>& objects);
    /// What it covers, in its own space.
    virtual Rect LocalBounds() const { return {}; }

    Affine WorldToScreen() const { return Camera::ViewOf(camera); }
    Affine LocalToScreen() const { return WorldToScreen() * Owner().LocalToWorld(); }

    int sortingOrder = 0;
    /// None for the main camera.
    Ref<Camera> camera;
};

}  // namespace Tandrel
