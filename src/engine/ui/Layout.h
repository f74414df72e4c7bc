#pragma once

#include <array>
#include <optional>

#include "engine/runtime/Math.h"

namespace Tandrel {

class Binder;

/// A size or a distance in a layout.
struct Extent {
    enum class Kind {
        /// Stretches over the room that it is given, and asks for its content's size.
        Auto,
        /// Its content's size.
        Fit,
        Units,
        /// A share of the parent, 1 being all of it.
        Share
    };

    static Extent Units(float units) { return {Kind::Units, units}; }
    static Extent Share(float share) { return {Kind::Share, share}; }

    bool IsGiven() const { return kind == Kind::Units || kind == Kind::Share; }
    float In(float room) const { return kind == Kind::Share ? value * room : value; }

    Kind kind = Kind::Auto;
    float value = 0;
};

enum class Flow { Stack, Row, Column, Grid };
enum class Align { Stretch, Start, Center, End, Between };

/// How a canvas object is placed in its parent and how it places its children. See docs/screens.md.
struct Layout {
    struct Axis {
        float Clamp(float length) const { return length < min ? min : (length > max ? max : length); }

        Extent size;
        /// Distances from the parent's edges: left and right, or top and bottom.
        std::optional<Extent> start;
        std::optional<Extent> end;
        /// From the parent's centre.
        std::optional<float> offset;
        float min = 0;
        float max = 1e9f;
        /// Whether children may be longer than this object, as a scroll view's content is.
        bool overflows = false;
    };

    static constexpr int kX = 0;
    static constexpr int kY = 1;

    void BindFields(Binder& binder);
    /// An object that names an edge is out of its parent's flow, and adds nothing to its parent's size.
    bool IsPinned() const { return axes[kX].start || axes[kX].end || axes[kY].start || axes[kY].end; }
    Vec2 Padding() const { return paddingStart + paddingEnd; }

    std::array<Axis, 2> axes;
    /// Width over height, for a height that follows the width; 0 for none.
    float aspect = 0;
    /// Its share of the room left over in a row or column.
    float grow = 0;
    /// Replaces the parent's `align` for this object.
    std::optional<Align> place;
    /// Whether it is scaled down when it is taller than its parent.
    bool shrinksToFit = false;

    Flow flow = Flow::Stack;
    Vec2 paddingStart{};
    Vec2 paddingEnd{};
    float spacing = 0;
    int columns = 1;
    /// Across and along the flow; in a stack, horizontal and vertical.
    Align align = Align::Stretch;
    Align justify = Align::Stretch;
};

}  // namespace Tandrel
