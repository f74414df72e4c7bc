/*
 * Draws a sprite as one quad around its object's origin, sized by its pixels.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/graphics/DrawList.h"
#include "engine/runtime/Binder.h"

namespace Tandrel {

void SpriteRenderer::BindFields(Binder& binder) {
    Drawable::BindFields(binder);
    binder.Field("sprite", m_sprite);
    binder.Field("tint", color);
    binder.Field("pixelsPerUnit", pixelsPerUnit);
}

void SpriteRenderer::Draw(DrawList& list) {
    // The negative height runs v from 1 down to 0, turning the picture over vertically.
    if (m_sprite) list.AddQuad(m_sprite.get(), LocalBounds(), color, {{0, 1}, {1, -1}});
}

Rect SpriteRenderer::LocalBounds() const {
    if (!m_sprite || color.a <= 0) return {};
    // 200 pixels at 100 per unit span -1 to 1.
    const Vec2 size = m_sprite->Size() / pixelsPerUnit;
    return {-size / 2.f, size};
}

}  // namespace Tandrel
