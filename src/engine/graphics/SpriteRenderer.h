#pragma once

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Tinted.h"

namespace Tandrel {

/// Shows a sprite on the stage, centred on its object.
class SpriteRenderer : public Drawable, public Picture {
public:
    void BindFields(Binder& binder) override;
    void Draw(DrawList& list) override;
    Rect LocalBounds() const override;

    float pixelsPerUnit = kPixelsPerUnit;
};

}  // namespace Tandrel
