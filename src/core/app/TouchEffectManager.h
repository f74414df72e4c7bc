#pragma once

#include "engine/runtime/Component.h"

namespace Tandrel {
class Camera;
class ParticleSystem;
class Trail;
}  // namespace Tandrel

namespace Tandrel::App {

/// Draws a ripple and sparkles where a finger lands, and a trail behind it while it moves. Every copy that a screen
/// brings stays for the rest of the run.
class TouchEffectManager : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;
    void OnUpdate() final;
    bool ReportsChanges() const final { return true; }

private:
    void Begin(Vec2 effectPos);
    void Follow(Vec2 effectPos);
    void End();

    Ref<Object> m_canvas;
    Ref<Camera> m_rendererCamera;
    Ref<ParticleSystem> m_psRipple;
    Ref<ParticleSystem> m_psTapSparkle;
    Ref<ParticleSystem> m_psSparkle;
    Ref<Trail> m_trSparkle;
};

}  // namespace Tandrel::App
