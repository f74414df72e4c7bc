/*
 * Maps between world units and window pixels for the camera on show. Both conversions go through
 * View, which is worked out anew at each call from the object's position, the window's size and
 * the optional bounds.
 */
#include "engine/graphics/Camera.h"

#include <glm/common.hpp>

#include "engine/io/Application.h"
#include "engine/runtime/Binder.h"

namespace Tandrel {
namespace {

Ref<Camera> mainCamera;

Affine ViewFrom(Vec2 center, float halfHeight) {
    const Vec2 middle = Application::ScreenSize() / 2.f;
    const float pixelsPerUnit = middle.y / halfHeight;
    // Moves the centre to the origin first, then scales and shifts to mid-window; y flips because
    // window rows count downwards. At 1280x720 and a half height of 5, a unit is 72 pixels.
    return Affine::From(middle, 0, {pixelsPerUnit, -pixelsPerUnit}) * Affine::From(-center);
}

}  // namespace

Ref<Camera> Camera::Main() {
    return mainCamera;
}

Affine Camera::ViewOf(const Ref<Camera>& camera) {
    if (camera) return camera->View();
    return mainCamera ? mainCamera->View() : ViewFrom({}, kRestingSize);
}

void Camera::BindFields(Binder& binder) {
    binder.Field("orthographicSize", orthographicSize);
    binder.Field("main", m_isMain);
    if (binder.Has("bounds")) binder.Field("bounds", m_bounds.emplace());
}

void Camera::OnShow() {
    if (m_isMain) mainCamera = this;
}

Affine Camera::View() const {
    const Vec2 center = Owner().WorldPosition();
    if (!m_bounds) return ViewFrom(center, orthographicSize);
    const Vec2 halfView = Application::ScreenSize() / Application::ScreenSize().y * orthographicSize;
    // Where the bounds are smaller than the view, room is 0 and the view stays centred on that
    // axis.
    const Vec2 room = glm::max(*m_bounds / 2.f - halfView, 0.f);
    return ViewFrom(glm::clamp(center, -room, room), orthographicSize);
}

Vec2 Camera::WorldToScreen(Vec2 worldPoint) const {
    return View() * worldPoint;
}

Vec2 Camera::ScreenToWorld(Vec2 screenPoint) const {
    return View().Inverse() * screenPoint;
}

}  // namespace Tandrel
