#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/runtime/Math.h"

namespace Tandrel {

/// What tweens and animators can fade.
class Fadeable {
public:
    virtual ~Fadeable() = default;

    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

/// Something drawn in a colour.
class Tinted : public Fadeable {
public:
    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    Color color;
};

/// Something that shows a sprite, or none, multiplied by its colour.
class Picture : public Tinted {
public:
    const SpritePtr& GetSprite() const { return m_sprite; }
    virtual void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }

protected:
    SpritePtr m_sprite;
};

}  // namespace Tandrel
