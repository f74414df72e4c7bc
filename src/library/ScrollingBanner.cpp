/*
 * Moves a strip of equally wide pages so that one of them is in view, and colours the dot that
 * belongs to it. Drags and dot taps both end in SlideTo, which sets the target page and starts the
 * slide routine. While m_isSnapping is set, scrolling is off and further taps and drags are
 * ignored; FinishSlide ends that state.
 */
#include "library/ScrollingBanner.h"

#include <algorithm>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "library/ScrollRectEx.h"

namespace Tandrel::Library {
namespace {

constexpr float kSlideSeconds = 0.25f;

}  // namespace

void ScrollingBanner::BindFields(Binder& binder) {
    binder.Field("isResetOnEnable", m_isResetOnEnable);
    binder.Field("bannerElementCount", m_bannerElementCount);
    binder.Field("elementSize", m_elementSize);
    binder.Field("scrollRectEx", m_scrollRectEx);
    binder.Field("listTransform", m_listTransform);
    binder.Field("scrollbarTrigger", m_scrollbarTrigger);
    binder.Field("dotIndicator", m_dotIndicator);
    binder.Field("colorOn", m_colorOn);
    binder.Field("colorOff", m_colorOff);
}

void ScrollingBanner::ListOperations(Operations& operations) {
    operations.Add("ButtonIndicator", this, &ScrollingBanner::ButtonIndicator);
}

void ScrollingBanner::OnCreate() {
    // The directions set up in the scene are noted before the first slide switches them off, so
    // that EnableScrolling can bring them back.
    m_originalHori = m_scrollRectEx->horizontal;
    m_originalVert = m_scrollRectEx->vertical;
    ChangeDotIndicator(m_targetIndex);
    m_scrollbarTrigger->onBeginDrag.Add(this, [this](const PointerEvent&) { OnBeginDrag(); });
    m_scrollbarTrigger->onEndDrag.Add(this, [this](const PointerEvent&) { OnEndDrag(); });
}

void ScrollingBanner::OnShow() {
    if (!m_isResetOnEnable) return;
    m_targetIndex = 0;
    ChangeDotIndicator(0);
}

void ScrollingBanner::OnHide() {
    // Hiding stops the slide's routine, which would leave the carousel locked.
    if (m_isSnapping) FinishSlide();
}

void ScrollingBanner::ButtonIndicator(int index) {
    if (index < 0 || index >= m_bannerElementCount) return Log::Info("Scrolling Banner: no such page");
    if (!m_isSnapping) SlideTo(index);
}

void ScrollingBanner::ChangeBannerElement(int count) {
    m_bannerElementCount = count;
    for (int i = 0; i < std::ssize(m_dotIndicator); ++i) m_dotIndicator[i]->SetActive(i < count);
}

void ScrollingBanner::OnBeginDrag() {
    m_startPos = m_isSnapping ? std::nullopt : std::optional(m_listTransform->position.x);
}

void ScrollingBanner::OnEndDrag() {
    const float endPos = m_listTransform->position.x;
    if (m_isSnapping || !m_startPos || endPos == *m_startPos) return;
    // A strip that moved right uncovers the page before. From page 2 at -2076, letting go at -2000
    // asks for page 1, and letting go at -2100 for page 3.
    const int wanted = m_targetIndex + (endPos > *m_startPos ? -1 : 1);
    // At either end the wanted page is held to the range, so the strip slides back to the page it
    // was on: -1 becomes 0.
    SlideTo(std::max(0, std::min(wanted, m_bannerElementCount - 1)));
}

void ScrollingBanner::SlideTo(int index) {
    m_targetIndex = index;
    Start(AutoSnapping());
    ChangeDotIndicator(index);
}

Routine ScrollingBanner::AutoSnapping() {
    EnableScrolling(false);
    m_isSnapping = true;
    const Vec2 snapStartPos = m_listTransform->position;
    for (float elapsed = 0; elapsed < kSlideSeconds;) {
        // The start stays fixed and only the fraction grows: 0.1 s into the slide it is 0.4 of the
        // way.
        m_listTransform->position = Lerp(snapStartPos, TargetPosition(), elapsed / kSlideSeconds);
        elapsed += Clock::DeltaTime();
        co_await NextFrame();
    }
    // The loop stops before it writes a fraction of 1, so the exact end position is set here.
    FinishSlide();
}

void ScrollingBanner::FinishSlide() {
    m_listTransform->position = TargetPosition();
    m_isSnapping = false;
    EnableScrolling(true);
}

Vec2 ScrollingBanner::TargetPosition() const {
    // Later pages lie further left: with pages 1038 wide, page 3 is at x = -3114. The height is
    // left as it is.
    return {static_cast<float>(-m_targetIndex) * m_elementSize, m_listTransform->position.y};
}

void ScrollingBanner::ChangeDotIndicator(int index) const {
    // A page beyond the last dot leaves the colours unchanged.
    if (index >= std::ssize(m_dotIndicator)) return;
    for (const Ref<Image>& dot : m_dotIndicator) dot->color = m_colorOff;
    m_dotIndicator[index]->color = m_colorOn;
}

void ScrollingBanner::EnableScrolling(bool on) const {
    // A direction that was off from the start stays off.
    m_scrollRectEx->horizontal = m_originalHori && on;
    m_scrollRectEx->vertical = m_originalVert && on;
}

}  // namespace Tandrel::Library
