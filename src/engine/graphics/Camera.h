#pragma once

#include <optional>

#include "engine/runtime/Component.h"

namespace Tandrel {

/// An orthographic view of the stage, centred on its object. Window pixels count from the top left.
class Camera : public Component {
public:
    static constexpr float kRestingSize = 5;

    /// The main camera of the active screen, or none.
    static Ref<Camera> Main();
    /// The mapping of `camera`; when that is none, the main camera's, or else that of a camera at rest at the origin.
    static Affine ViewOf(const Ref<Camera>& camera);

    void BindFields(Binder& binder) override;
    void OnShow() override;

    Vec2 WorldToScreen(Vec2 worldPoint) const;
    Vec2 ScreenToWorld(Vec2 screenPoint) const;

    /// Half the height of the view, in world units.
    float orthographicSize = kRestingSize;

private:
    Affine View() const;

    bool m_isMain = true;
    /// The size of an area around the origin that the view does not leave, wherever the object goes.
    std::optional<Vec2> m_bounds;
};

}  // namespace Tandrel
