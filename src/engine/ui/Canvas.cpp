/*
 * Maps a canvas to the screen and keeps its layout current. Drawing, probing and listing each
 * update the layout before they read a rectangle, then pass `CanvasToScreen` down to the root
 * `RectTransform`, which the object must therefore have.
 */
#include "engine/ui/Canvas.h"

#include "engine/graphics/DrawList.h"
#include "engine/io/Application.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Arranger.h"

namespace Tandrel {

Ref<Canvas> Canvas::Create(std::string name, int sortingOrder) {
    Object& object = Object::Create(std::move(name));
    object.AddComponent<RectTransform>();
    const Ref<Canvas> canvas = object.AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

void Canvas::BindFields(Binder& binder) {
    Drawable::BindFields(binder);
    // Touched only when the entry exists, since merely having a value puts the canvas in world
    // space.
    if (binder.Has("worldSize")) binder.Field("worldSize", m_worldSize.emplace());
    binder.Field("pixelsPerUnit", m_pixelsPerUnit);
}

Canvas::RenderMode Canvas::GetRenderMode() const {
    return m_worldSize || m_canvasToWorld ? RenderMode::WorldSpace : RenderMode::ScreenSpace;
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == GetRenderMode()) return;
    if (mode == RenderMode::WorldSpace) {
        // `CanvasToScreen` still gives the screen-space mapping here. Undoing the camera now and
        // applying it again at each use keeps the canvas in place at the switch.
        m_canvasToWorld = WorldToScreen().Inverse() * CanvasToScreen();
    } else {
        // Either value alone means world space, so both have to go.
        m_canvasToWorld.reset();
        m_worldSize.reset();
    }
}

Vec2 Canvas::Size() const {
    if (m_worldSize) return *m_worldSize * m_pixelsPerUnit;
    const Vec2 screen = Application::ScreenSize();
    // The width is fixed and the height follows the window: 540 by 960 pixels give 1080 by 1920
    // units.
    return {kWidth, kWidth * screen.y / screen.x};
}

Affine Canvas::CanvasToScreen() const {
    if (m_canvasToWorld) return WorldToScreen() * *m_canvasToWorld;
    if (!m_worldSize) return Affine::From({}, 0, Vec2(Application::ScreenSize().x / kWidth));
    const Vec2 flip{1, -1};
    // Canvas y runs down and world y up, hence the flip. A size of 4 by 2 puts the canvas origin
    // at (-2, 1) from the parent's centre.
    return WorldToScreen() * Owner().Parent()->LocalToWorld() *
           Affine::From(-*m_worldSize * flip / 2.f, 0, flip / m_pixelsPerUnit);
}

void Canvas::UpdateLayout() {
    Arranger::Arrange(*GetComponent<RectTransform>(), {{}, Size()});
}

void Canvas::Draw(DrawList& list) {
    UpdateLayout();
    list.state.transform = CanvasToScreen();
    list.state.restingScale = list.Scale();
    GetComponent<RectTransform>()->Draw(list);
}

bool Canvas::Probe(TouchProbe& probe) {
    UpdateLayout();
    return GetComponent<RectTransform>()->Probe(probe, CanvasToScreen(), {{}, Application::ScreenSize()});
}

void Canvas::ListVisible(std::vector<VisibleObject>& objects) {
    UpdateLayout();
    GetComponent<RectTransform>()->ListVisible(objects, CanvasToScreen(), {{}, Application::ScreenSize()});
}

}  // namespace Tandrel
