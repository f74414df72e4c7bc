#pragma once

#include <optional>

#include "engine/runtime/Component.h"

namespace Tandrel {

class DrawList;

/// Something drawn in the rectangle of a canvas object. Lengths are in canvas units.
class Graphic : public Component {
public:
    /// `outer` is the whole rectangle, and `inner` what its padding leaves.
    virtual void Draw(DrawList& list, const Rect& outer, const Rect& inner) = 0;

    /// The room that it would like inside the padding.
    virtual float PreferredWidth(std::optional<float> fixedHeight) = 0;
    virtual float HeightFor(float width) = 0;

    /// Whether it is drawn under the other graphics of its object.
    virtual bool IsBackground() const { return false; }
    /// Whether it hides what is behind it, so that a finger should not reach through.
    virtual bool IsSolid() const { return false; }
};

}  // namespace Tandrel
