#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Tween.h"

namespace Tandrel::Story {

/// One dot of a typing indicator. It hops until it is stopped, which removes it.
class UIJumpEffect : public Component {
public:
    void BindFields(Binder& binder) override;
    void OnCreate() override;

    void Play(float delay);
    void Stop();

private:
    Routine IEPlay(float delay);
    void Jump();

    float m_jumpPower = 1;
    float m_duration = 1;
    bool m_playOnAwake = false;
    float m_awakePlayDelay = 0;
    Tween m_sequence;
};

}  // namespace Tandrel::Story
