/*
 * Eases a button between its looks and carries out its click. Pointer callbacks only set a flag;
 * each update moves two shares towards the pressed and the disabled state, and `ApplyLook` turns
 * them into a scale and a tint on the object's `RectTransform`.
 */
#include "engine/ui/Button.h"

#include "engine/runtime/Binder.h"
#include "engine/runtime/Changes.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/RunLocal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"

namespace Tandrel {
namespace {

constexpr float kPressSeconds = 0.06f;
/// Slow enough that a button which is blocked for a quick request does not flicker.
constexpr float kDisableSeconds = 0.25f;
constexpr float kPressedScale = 0.96f;
constexpr Color kPressedTint{0.86f, 0.86f, 0.86f, 1};
constexpr Color kDisabledTint{0.62f, 0.58f, 0.64f, 1};

/// Tells whether `share` moved.
bool Approach(float& share, bool isOn, float seconds) {
    // A frame of 0.015 seconds moves a press of 0.06 seconds by a quarter, so it takes four
    // frames.
    const float step = Clock::RealDeltaTime() / seconds;
    const float next = Clamp01(share + (isOn ? step : -step));
    return std::exchange(share, next) != next;
}

}  // namespace

Event<std::string>& Button::OnSound() {
    static RunLocal<Event<std::string>> onSound;
    return *onSound;
}

void Button::BindFields(Binder& binder) {
    binder.Field("action", m_action);
    // The same entry is read twice, as text for `Action` and as the operation to call.
    binder.Field("action", onClick);
    binder.Field("interactable", interactable);
    binder.Field("feedback", m_hasFeedback);
    binder.Field("sound", m_sound);
    if (binder.Has("shows")) binder.Field("shows", m_shows);
    if (binder.Has("hides")) binder.Field("hides", m_hides);
}

void Button::OnUpdate() {
    // Kept in a variable so that both shares advance in every update.
    const bool pressMoved = Approach(m_pressedShare, m_isPressed, kPressSeconds);
    if (!Approach(m_disabledShare, !interactable, kDisableSeconds) && !pressMoved) return;
    Changes::Note();
    ApplyLook();
}

void Button::OnHide() {
    m_isPressed = false;
    // Drops the press at once instead of easing it out.
    m_pressedShare = 0;
    ApplyLook();
}

void Button::ApplyLook() {
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!rect || !m_hasFeedback) return;
    rect->feedback.scale = Lerp(1.f, kPressedScale, m_pressedShare);
    rect->feedback.tint = Lerp(kWhite, kPressedTint, m_pressedShare) * Lerp(kWhite, kDisabledTint, m_disabledShare);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (!m_sound.empty()) OnSound()(m_sound);
    // Hiding goes first, so an object in both lists ends up shown. Subscribers of `onClick` run
    // after the switch.
    for (const Ref<Object>& object : m_hides) View::SetShown(*object, false);
    for (const Ref<Object>& object : m_shows) View::SetShown(*object, true);
    onClick();
}

}  // namespace Tandrel
