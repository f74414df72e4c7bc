/*
 * Repeats a hop without end, as each finished jump starts the next, until Stop kills the tween and
 * destroys the object.
 */
#include "story/ui/UIJumpEffect.h"

#include "engine/runtime/Binder.h"

namespace Tandrel::Story {

void UIJumpEffect::BindFields(Binder& binder) {
    binder.Field("m_jumpPower", m_jumpPower);
    binder.Field("m_duration", m_duration);
    binder.Field("m_playOnAwake", m_playOnAwake);
    binder.Field("m_awakePlayDelay", m_awakePlayDelay);
}

void UIJumpEffect::OnCreate() {
    if (m_playOnAwake) Play(m_awakePlayDelay);
}

void UIJumpEffect::Play(float delay) {
    Start(IEPlay(delay));
}

void UIJumpEffect::Stop() {
    m_sequence.Kill();
    // Killing the tween is not enough: a routine still in its delay would go on to start the first
    // jump.
    StopAllRoutines();
    Owner().Destroy();
}

Routine UIJumpEffect::IEPlay(float delay) {
    if (delay > 0) co_await RealSeconds(delay);
    Jump();
}

void UIJumpEffect::Jump() {
    m_sequence = Tween::Jump(Owner(), {0, -m_jumpPower}, m_duration).OnComplete(this, [this] { Jump(); });
}

}  // namespace Tandrel::Story
