#pragma once

#include <array>

#include "engine/graphics/DrawList.h"

namespace Tandrel {

/// A colour, or a straight blend from one to another across a shape.
struct Paint {
    Color from = kClear;
    Color to = kClear;
    /// (0, 1) runs from top to bottom, (1, 0) from left to right and (0.5, 0.5) from corner to corner.
    Vec2 direction{0, 1};

    static Paint Solid(Color color) { return {color, color}; }
    bool IsVisible() const { return from.a > 0 || to.a > 0; }
    Paint operator*(const Color& tint) const { return {from * tint, to * tint, direction}; }
};

/// A rectangle with round corners, drawn as triangles with a soft edge one pixel wide, so it is sharp at any size.
struct RoundedRect {
    void Fill(DrawList& list, const Paint& paint) const;
    /// Fills it with the part `uv` of a texture.
    void Fill(DrawList& list, const Texture& texture, const Rect& uv, Color tint) const;
    /// A line along the inside of its edge.
    void Stroke(DrawList& list, const Paint& paint, float width) const;
    /// A halo that fades away over `reach` units outside its edge.
    void Glow(DrawList& list, Color color, float reach) const;

    Rect rect;
    /// Clockwise from the top left. Each is at most half the shorter side.
    std::array<float, 4> radii{};
};

}  // namespace Tandrel
