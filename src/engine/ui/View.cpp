/*
 * Moves `m_progress` between 0 and 1, towards whichever end `m_isWanted` names, and has `Apply`
 * turn it into the transition effect of the object's `RectTransform`. `Show` and `Hide` set the
 * direction and `OnUpdate` takes the steps. On reaching 0, `FinishHiding` switches the object off
 * and raises `onHidden`.
 */
#include "engine/ui/View.h"

#include <algorithm>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Ease.h"
#include "engine/ui/RectTransform.h"

namespace Tandrel {
namespace {

constexpr float kSmallestScale = 0.88f;
constexpr float kRiseDistance = 140;
/// A view that is coming in counts as seen from its first moment.
constexpr float kFirstGlimpse = 0.01f;

}  // namespace

void View::SetShown(Object& object, bool isShown) {
    if (const Ref<View> view = object.GetComponent<View>()) return isShown ? view->Show() : view->Hide();
    object.SetActive(isShown);
}

void View::BindFields(Binder& binder) {
    binder.Choice("motion", m_motion, {{"fade", Motion::Fade}, {"grow", Motion::Grow}, {"rise", Motion::Rise}});
    binder.Field("seconds", m_seconds);
}

void View::ListOperations(Operations& operations) {
    operations.Add("Show", this, &View::Show);
    operations.Add("Hide", this, &View::Hide);
}

void View::OnShow() {
    m_isWanted = true;
    // A view reopened while closing goes on from where it was instead of starting over.
    m_progress = std::max(m_progress, kFirstGlimpse);
    Apply();
}

void View::OnHide() {
    // Read before `Conceal`, which makes `IsHidden` true. For the same reason a view that has
    // finished closing isn't finished a second time here.
    const bool wasClosing = !m_isWanted && !IsHidden();
    Conceal();
    // Otherwise it would come back with the parent that was hidden over it.
    if (wasClosing && !IsBeingDestroyed()) FinishHiding();
}

void View::Conceal() {
    m_isWanted = false;
    m_progress = 0;
    Apply();
}

void View::Show() {
    SetActive(true);
    // Turns round a view that is still easing out; running `OnShow` twice gives the same result.
    if (IsShown()) OnShow();
}

void View::Hide() {
    m_isWanted = false;
    Apply();
    // `OnUpdate` passes over a view that is already hidden, so a concealed one has to be finished
    // here.
    if (IsHidden() && Owner().IsActiveSelf()) FinishHiding();
}

void View::OnUpdate() {
    if (IsVisible() || IsHidden()) return;
    // At 60 frames a second, 0.22 seconds take about 14 updates; a duration of 0 takes one.
    const float step = m_seconds > 0 ? Clock::RealDeltaTime() / m_seconds : 1;
    m_progress = Clamp01(m_progress + (m_isWanted ? step : -step));
    Apply();
    if (IsHidden()) FinishHiding();
}

void View::FinishHiding() {
    SetActive(false);
    onHidden();
}

void View::Apply() {
    const float eased = Eased(Ease::OutCubic, m_progress);
    RectTransform::Effect& effect = GetComponent<RectTransform>()->transition;
    effect = {.tint = kWhite.WithAlpha(eased), .isInteractable = m_isWanted};
    // `OutBack` overshoots, so the view grows slightly past full size before settling.
    if (m_motion == Motion::Grow) effect.scale = Lerp(kSmallestScale, 1.f, Eased(Ease::OutBack, m_progress));
    if (m_motion == Motion::Rise) effect.offset.y = kRiseDistance * (1 - eased);
}

}  // namespace Tandrel
