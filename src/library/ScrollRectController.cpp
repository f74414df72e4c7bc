#include "library/ScrollRectController.h"

#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/ScrollView.h"

namespace Tandrel::Library {
namespace {

constexpr float kDisableSeconds = 2;

/// Adds this frame to `timer`. When that reaches `limit`, it starts over and the answer is true.
bool RunsOut(float& timer, float limit) {
    timer += Clock::DeltaTime();
    if (timer < limit) return false;
    timer = 0;
    return true;
}

}  // namespace

void ScrollRectController::BindFields(Binder& binder) {
    binder.Field("scrollRect", m_scrollRect);
    binder.Field("putDownTime", m_putDownTime);
}

void ScrollRectController::OnUpdate() {
    if (m_isPutDown) {
        m_curDisableTime = 0;
        if (RunsOut(m_curDownTime, m_putDownTime)) m_scrollRect->SetEnabled(true);
    } else if (m_isPointerExit && m_scrollRect->IsEnabled()) {
        if (RunsOut(m_curDisableTime, kDisableSeconds)) m_scrollRect->SetEnabled(false);
    }
}

void ScrollRectController::OnPointerDown(const PointerEvent&) {
    m_isPointerExit = false;
    m_isPutDown = true;
}

}  // namespace Tandrel::Library
