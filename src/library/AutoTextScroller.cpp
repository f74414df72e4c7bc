/*
 * Slides the rectangle at a steady pace between two points that are worked out once, on the first
 * frame, then jumps back and starts over.
 */
#include "library/AutoTextScroller.h"

#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/RectTransform.h"

namespace Tandrel::Library {

void AutoTextScroller::BindFields(Binder& binder) {
    binder.Field("userIDRect", m_userIDRect);
    binder.Field("AutoScrollDuration", m_autoScrollDuration);
}

void AutoTextScroller::OnFirstFrame() {
    const float width = m_userIDRect->Size().x;
    // A text 200 wide runs from x = 100 to x = -200, and is at -50 halfway through the duration.
    m_lerpStartPoint = {width / 2, 0};
    m_lerpEndPoint = {-width, 0};
}

void AutoTextScroller::OnUpdate() {
    Vec2& position = m_userIDRect->Owner().position;
    if (m_timer < m_autoScrollDuration) {
        position = Lerp(m_lerpStartPoint, m_lerpEndPoint, m_timer / m_autoScrollDuration);
        m_timer += Clock::DeltaTime();
    } else {
        m_timer = 0;
        position = {m_userIDRect->Size().x / 2, 0};
    }
}

}  // namespace Tandrel::Library
