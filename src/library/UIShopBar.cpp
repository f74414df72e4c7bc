/*
 * Keeps a row of tabs snapped to a centre mark. The first frame measures the gap between the first
 * two tabs, and each update outside a drag finds the tab nearest the mark and moves the panel part
 * of the way to that tab's offset. One gap serves for the whole row, so the tabs must be evenly
 * spaced.
 */
#include "library/UIShopBar.h"

#include <cmath>
#include <limits>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/RectTransform.h"

namespace Tandrel::Library {
namespace {

/// The share of the way that is covered in a second's worth of one frame.
constexpr float kGlideRate = 10;

}  // namespace

void UIShopBar::BindFields(Binder& binder) {
    binder.Field("panel", m_panel);
    binder.Field("bttn", m_bttn);
    binder.Field("center", m_center);
}

void UIShopBar::ListOperations(Operations& operations) {
    operations.Add("StartDrag", this, &UIShopBar::StartDrag);
    operations.Add("EndDrag", this, &UIShopBar::EndDrag);
}

void UIShopBar::OnFirstFrame() {
    if (m_bttn.size() < 2) return;
    const float gap = m_bttn[1]->RectInParent().Center().x - m_bttn[0]->RectInParent().Center().x;
    m_bttnDistance = static_cast<int>(std::abs(gap));
}

void UIShopBar::OnUpdate() {
    if (m_dragging) return;
    // With a gap of 300, tab 2 rests at -600.
    const auto target = static_cast<float>(-m_bttnDistance * NearestButton());
    // A frame of 0.02 s covers 0.2 of the remaining way; the clamp keeps frames longer than 0.1 s
    // from overshooting.
    m_panel->position.x = Lerp(m_panel->position.x, target, Clamp01(Clock::DeltaTime() * kGlideRate));
}

int UIShopBar::NearestButton() const {
    const float centre = m_center->ScreenRect().Center().x;
    float least = std::numeric_limits<float>::max();
    int nearest = 0;
    for (int i = 0; i < std::ssize(m_bttn); ++i) {
        const float distance = std::abs(centre - m_bttn[i]->ScreenRect().Center().x);
        if (distance > least) continue;
        least = distance;
        nearest = i;
    }
    return nearest;
}

}  // namespace Tandrel::Library
