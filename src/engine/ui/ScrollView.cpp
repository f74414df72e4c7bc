/*
 * Moves the first child of a view by changing its `position`, which runs from 0 at the start down
 * to minus `Range()` at the far end. While a finger drags, `OnDrag` places the content and
 * `OnUpdate` only measures its speed. After release `OnUpdate` hands each axis to `Glide`, which
 * spends that speed and pulls the content back inside its ends. The wheel and the setters of
 * normalized positions place the content directly and cancel the speed they would otherwise
 * compete with.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Binder.h"
#include "engine/runtime/Changes.h"
#include "engine/runtime/Clock.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace Tandrel {
namespace {

constexpr int kX = Layout::kX;
constexpr int kY = Layout::kY;

/// Rates of decay, a second: of a glide, of a glide past an end, and of the distance past that end.
constexpr float kFriction = 2.6f;
constexpr float kBraking = 28;
constexpr float kSpring = 12;
/// How quickly the measured speed follows the finger.
constexpr float kSpeedTracking = 20;
// In canvas units a second; a slower glide is stopped outright, as exponential decay alone would
// never reach zero.
constexpr float kRestingSpeed = 12;
constexpr float kRestingDistance = 0.25f;
/// The furthest that a finger can pull the content past an end.
constexpr float kStretch = 260;

int MainAxisOf(Vec2 movement) {
    return std::abs(movement.x) > std::abs(movement.y) ? kX : kY;
}

// Lets content follow the finger freely within its range and ever more reluctantly past it. A
// finger 520 units past an end shows 260 * 520 / (520 + 520) = 130 units of gap, and no distance
// reaches `kStretch`.
float Stretched(float position, float range) {
    const float inside = std::clamp(position, -range, 0.f);
    const float beyond = position - inside;
    return inside + kStretch * beyond / (std::abs(beyond) + 2 * kStretch);
}

}  // namespace

void ScrollView::BindFields(Binder& binder) {
    binder.Field("horizontal", horizontal);
    // Set before `vertical` is read, so a view that names only `horizontal` scrolls along one
    // axis; scrolling both ways takes both fields.
    vertical = !horizontal;
    binder.Field("vertical", vertical);
    binder.Field("inertia", inertia);
    if (Owner().ChildCount() == 0) binder.FailField("content", "a scroll view needs a child to move");

    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!binder.Has("clip")) rect->clipsChildren = true;
    for (const int axis : {kX, kY}) rect->EditLayout().axes[axis].overflows = Scrolls(axis);
}

// Content 1500 high with 40 of padding in a view 1000 high can travel 540, so its `position` runs
// from 0 to -540. Content that fits gives 0, never a negative range.
Vec2 ScrollView::Range() const {
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    const Vec2 excess = Content().GetComponent<RectTransform>()->Size() + rect->GetLayout().Padding() - rect->Size();
    return {std::max(0.f, excess.x), std::max(0.f, excess.y)};
}

// Converts a movement, not a point: subtracting the origin cancels the translation and leaves the
// scale and rotation.
Vec2 ScrollView::ToUnits(Vec2 pixels) const {
    const Affine toLocal = GetComponent<RectTransform>()->LocalToScreen().Inverse();
    return toLocal * pixels - toLocal.origin;
}

float ScrollView::Share(int axis) const {
    const float range = Range()[axis];
    // Content that fits has no range to divide by and counts as being at its start.
    return range > 0 ? -Content().position[axis] / range : 0;
}

// With a range of 540, a vertical normalized position of 0.25 arrives as a share of 0.75 and puts
// the content at -405.
void ScrollView::SetShare(int axis, float share) {
    Content().position[axis] = -share * Range()[axis];
    m_velocity[axis] = 0;
}

float ScrollView::VerticalNormalizedPosition() const {
    return 1 - Share(kY);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    SetShare(kY, 1 - position);
}

float ScrollView::HorizontalNormalizedPosition() const {
    return Share(kX);
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
    SetShare(kX, position);
}

void ScrollView::OnUpdate() {
    const float seconds = Clock::RealDeltaTime();
    const Vec2 position = Content().position;
    const Vec2 velocity = m_velocity;
    const bool wasDragging = m_isDragging;
    // A drag that was handed down from a view that has since gone never reports its end.
    m_isDragging = m_isDragging && Input::CurrentTouch();
    if (m_isDragging && seconds > 0) {
        // Blends towards the latest speed so that one uneven frame doesn't decide the glide. At 60
        // frames a second each update closes a third of the gap; from 0.05 seconds up it takes the
        // new speed whole.
        m_velocity = Lerp(m_velocity, (position - m_lastPosition) / seconds, Clamp01(kSpeedTracking * seconds));
    } else if (position != Vec2{} || m_velocity != Vec2{}) {
        // Content resting anywhere but its start still comes through here, so it is pulled back if
        // its range shrinks.
        const Vec2 range = Range();
        for (const int axis : {kX, kY}) Glide(axis, range[axis], seconds);
    }
    m_lastPosition = position;
    if (Content().position != position || m_velocity != velocity || m_isDragging != wasDragging) Changes::Note();
}

void ScrollView::Glide(int axis, float range, float seconds) {
    float& velocity = m_velocity[axis];
    // Without inertia the speed is dropped, but the spring below still brings the content back
    // from past an end.
    if (!Scrolls(axis) || !inertia || std::abs(velocity) < kRestingSpeed) velocity = 0;
    if (!Scrolls(axis)) return;

    float& position = Content().position[axis];
    position += velocity * seconds;
    const float inside = std::clamp(position, -range, 0.f);
    // The exponential gives the same decay over a given time at any frame rate. A gap of 100 units
    // shrinks to about 82 in a sixtieth of a second.
    const float beyond = (position - inside) * std::exp(-kSpring * seconds);
    velocity *= std::exp(-(beyond == 0 ? kFriction : kBraking) * seconds);
    position = std::abs(beyond) < kRestingDistance ? inside : inside + beyond;
}

void ScrollView::OnHide() {
    m_isDragging = false;
    StopMovement();
}

// Equal movement on both axes counts as vertical.
bool ScrollView::TakesDrag(const PointerEvent& event) const {
    return Scrolls(MainAxisOf(event.delta));
}

bool ScrollView::TakesWheel(const PointerEvent& event) const {
    // A view without inertia turns pages, and the wheel would leave it between two.
    return Scrolls(MainAxisOf(event.delta)) && (inertia || MainAxisOf(event.delta) == kY);
}

void ScrollView::OnInitializePotentialDrag(const PointerEvent&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    m_isDragging = true;
    // Resetting `m_lastPosition` keeps movement from before the drag out of its first speed
    // sample.
    m_positionAtDragStart = m_lastPosition = Content().position;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!m_isDragging) return;
    // Measured from the start of the drag rather than added up event by event, so the stretch
    // isn't applied again to an already stretched position.
    const Vec2 wanted = m_positionAtDragStart + ToUnits(event.position - event.pressPosition);
    const Vec2 range = Range();
    for (const int axis : {kX, kY}) {
        if (Scrolls(axis)) Content().position[axis] = Stretched(wanted[axis], range[axis]);
    }
}

// The measured speed is kept, for `Glide` to carry on from.
void ScrollView::OnEndDrag(const PointerEvent&) {
    m_isDragging = false;
}

void ScrollView::OnWheel(const PointerEvent& event) {
    const int axis = MainAxisOf(event.delta);
    float& position = Content().position[axis];
    // The wheel stops dead at the ends, without the stretch of a drag.
    position = std::clamp(position + ToUnits(event.delta)[axis], -Range()[axis], 0.f);
    StopMovement();
}

}  // namespace Tandrel
