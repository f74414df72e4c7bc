#pragma once

#include "engine/graphics/RoundedRect.h"
#include "engine/graphics/Tinted.h"
#include "engine/ui/Graphic.h"

namespace Tandrel {

/// The picture of a rectangle: from back to front a glow, a fill, a sprite inside the padding and a border, any of
/// which may be missing, all with the same round corners and all multiplied by `color`.
class Image : public Graphic, public Picture {
public:
    enum class Fit { Contain, Cover, Stretch };

    void BindFields(Binder& binder) override;
    void SetSprite(SpritePtr sprite) override;

    void Draw(DrawList& list, const Rect& outer, const Rect& inner) override;
    float PreferredWidth(std::optional<float> fixedHeight) override;
    float HeightFor(float width) override;
    bool IsBackground() const override { return true; }
    bool IsSolid() const override;

    Paint fill;
    Paint border;

private:
    /// Whether the sprite has a say in the layout.
    bool HasNaturalSize() const { return m_sprite && m_fit == Fit::Contain && m_slice == 0; }
    void DrawSprite(DrawList& list, Rect rect) const;
    void DrawSlices(DrawList& list, const Rect& rect) const;

    std::array<float, 4> m_radii{};
    float m_borderWidth = 2;
    Color m_glow = kClear;
    float m_glowSize = 24;
    Fit m_fit = Fit::Contain;
    /// The width of the sprite's rim that keeps its size while the middle stretches; 0 for none.
    float m_slice = 0;
};

}  // namespace Tandrel
