#pragma once

#include "engine/graphics/Tinted.h"
#include "engine/runtime/Component.h"

namespace Tandrel {

/// Fades, disables or lets fingers through an object and everything under it.
class CanvasGroup : public Component, public Fadeable {
public:
    void BindFields(Binder& binder) override;

    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    /// Sets all three: opaque and usable, or invisible and out of the way.
    void SetVisible(bool isVisible);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace Tandrel
