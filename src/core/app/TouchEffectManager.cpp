/*
 * Lets particles and a trail follow the player's touch. `OnUpdate` reads the current touch,
 * converts its screen position to world coordinates and passes it on by phase to `Begin`, `Follow`
 * or `End`.
 */
#include "core/app/TouchEffectManager.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Trail.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Changes.h"
#include "engine/ui/Input.h"

namespace Tandrel::App {

void TouchEffectManager::BindFields(Binder& binder) {
    binder.Field("touchEffect_Canvas", m_canvas);
    binder.Field("rendererCamera", m_rendererCamera);
    binder.Field("psRipple", m_psRipple);
    binder.Field("psTapSparkle", m_psTapSparkle);
    binder.Field("psSparkle", m_psSparkle);
    binder.Field("trSparkle", m_trSparkle);
}

void TouchEffectManager::OnCreate() {
    Owner().KeepAcrossScreens();
    // A canvas within the owner is kept along with it, so only one that stands outside needs a
    // call of its own.
    if (!m_canvas->IsWithin(Owner())) m_canvas->KeepAcrossScreens();
}

void TouchEffectManager::OnUpdate() {
    const auto touch = Input::CurrentTouch();
    if (!touch) return;
    Changes::Note();
    const Vec2 effectPos = m_rendererCamera->ScreenToWorld(touch->position);
    switch (touch->phase) {
        case Input::TouchPhase::Began: return Begin(effectPos);
        case Input::TouchPhase::Moved:
        case Input::TouchPhase::Stationary: return Follow(effectPos);
        case Input::TouchPhase::Ended: return End();
    }
}

void TouchEffectManager::Begin(Vec2 effectPos) {
    // The trail is moved before it is enabled, so that it does not draw a streak from the place
    // where the last touch ended.
    Follow(effectPos);
    for (const auto& particles : {m_psRipple, m_psTapSparkle, m_psSparkle}) {
        particles->Owner().SetWorldPosition(effectPos);
        particles->Play();
    }
    m_trSparkle->SetEnabled(true);
}

void TouchEffectManager::Follow(Vec2 effectPos) {
    // Only the sparkle and the trail move on; the ripple and the tap sparkle stay where the touch
    // began.
    m_psSparkle->Owner().SetWorldPosition(effectPos);
    m_trSparkle->Owner().SetWorldPosition(effectPos);
}

void TouchEffectManager::End() {
    // The ripple and the tap sparkle are not stopped here, so a short tap does not cut them off.
    m_psSparkle->Stop();
    m_trSparkle->SetEnabled(false);
}

}  // namespace Tandrel::App
