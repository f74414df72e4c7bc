#pragma once

#include <optional>

#include "engine/graphics/Drawable.h"

namespace Tandrel {

/// The root of a tree of rectangles. In screen space it covers the window, 1080 units wide; in world space it has a
/// size of its own and lies on the stage, centred on its parent. A canvas inside another is a root all the same.
class Canvas : public Drawable {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    static constexpr float kWidth = 1080;

    /// A screen-space canvas at the top of the active screen.
    static Ref<Canvas> Create(std::string name, int sortingOrder);

    void BindFields(Binder& binder) override;
    void Draw(DrawList& list) override;
    bool Probe(TouchProbe& probe) override;
    void ListVisible(std::vector<VisibleObject>& objects) override;

    RenderMode GetRenderMode() const;
    /// A canvas that leaves screen space stays where the camera sees it now, and from then on moves with the stage.
    void SetRenderMode(RenderMode mode);

    /// Whatever reads a rectangle does this first, and it costs nothing when nothing has changed.
    void UpdateLayout();
    Affine CanvasToScreen() const;

private:
    Vec2 Size() const;

    /// Set for a canvas that the screen file put on the stage.
    std::optional<Vec2> m_worldSize;
    float m_pixelsPerUnit = kPixelsPerUnit;
    /// Set while a screen-space canvas is left behind in the world.
    std::optional<Affine> m_canvasToWorld;
};

}  // namespace Tandrel
