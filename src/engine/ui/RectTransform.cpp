/*
 * Places one object on its canvas and carries drawing and touch tests down through its children.
 * Layout leaves a rectangle in `m_rect`, `LocalToParent` adds position, pivot, rotation and
 * scales, and `Draw`, `Probe` and `ListVisible` multiply these mappings on the way down. Those
 * three walk the lists that `RefreshParts` gathered and do not update the layout themselves, so it
 * must be current before they run. `Draw` goes from back to front, `Probe` from front to back.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <ranges>

#include "engine/graphics/DrawList.h"
#include "engine/runtime/Binder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace Tandrel {
namespace {

/// A control takes taps over at least this many units each way, however small it is drawn.
constexpr float kSmallestTapSize = 120;
/// How far a badge or a glow may stick out of a parent that is itself scrolled out of sight.
constexpr float kOverhang = 160;

}  // namespace

void RectTransform::BindFields(Binder& binder) {
    m_layout.BindFields(binder);
    binder.Field("pivot", pivot);
    binder.Field("clip", clipsChildren);
    if (binder.Has("blocks")) binder.Field("blocks", blocksTouches.emplace());
    if (binder.Has("backdrop")) binder.Field("backdrop", backdrop.emplace());
}

// Marks the layout stale before the caller changes it, so make the changes at once; edits through
// a reference kept past the next layout go unnoticed.
Layout& RectTransform::EditLayout() {
    Owner().InvalidateLayout();
    return m_layout;
}

Vec2 RectTransform::Size() {
    return RectInParent().size;
}

Rect RectTransform::RectInParent() {
    if (const auto canvas = Owner().GetComponentInParent<Canvas>()) canvas->UpdateLayout();
    return {m_rect.origin + Owner().position, m_rect.size};
}

Affine RectTransform::LocalToScreen() {
    if (const auto canvas = GetComponent<Canvas>()) {
        canvas->UpdateLayout();
        return canvas->CanvasToScreen() * LocalToParent();
    }
    // The parent is asked first, because the climb ends at the canvas, which updates the layout
    // and with it the `m_rect` that `LocalToParent` reads.
    const auto parent = Owner().Parent() ? Owner().Parent()->GetComponent<RectTransform>() : nullptr;
    const Affine parentToScreen = parent ? parent->LocalToScreen() : Affine{};
    return parentToScreen * LocalToParent();
}

Rect RectTransform::ScreenRect() {
    const Affine toScreen = LocalToScreen();
    return toScreen.Bounds({{}, m_rect.size});
}

void RectTransform::MoveCenterTo(Vec2 screenPoint) {
    const Affine screenToParent = Owner().Parent()->GetComponent<RectTransform>()->LocalToScreen().Inverse();
    // With a laid-out centre of (120, 60) and a target at (200, 60) in the parent, the position
    // becomes (80, 0).
    Owner().position = screenToParent * screenPoint - m_rect.Center();
}

bool RectTransform::IsInteractable() const {
    for (const Object* object = &Owner(); object; object = object->Parent()) {
        const auto rect = object->GetComponent<RectTransform>();
        const auto group = object->GetComponent<CanvasGroup>();
        if ((rect && !rect->transition.isInteractable) || (group && !group->interactable)) return false;
        if (object->GetComponent<Canvas>()) break;
    }
    return true;
}

void RectTransform::RefreshParts() {
    Object& object = Owner();
    // A valid object is not entered, so a change deep down must also mark its ancestors. `m_parts`
    // holds raw pointers, so adding or removing a component or a child has to invalidate the
    // layout too.
    if (!object.IsLayoutInvalid()) return;
    object.MarkLayoutValid();
    m_needsArranging = true;
    m_preferredWidth.reset();
    m_measuredSize.reset();

    m_parts = {};
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            // Backgrounds go to the front of the list and are thus drawn first, wherever they
            // stand among the components.
            m_parts.graphics.insert(graphic->IsBackground() ? m_parts.graphics.begin() : m_parts.graphics.end(),
                                    graphic);
        } else if (auto* handler = dynamic_cast<PointerHandler*>(component.get())) {
            m_parts.handlers.push_back(handler);
        } else if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) {
            m_parts.group = group;
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Object& child = object.Child(i);
        RectTransform* rect = child.IsActiveSelf() ? child.GetComponent<RectTransform>().Get() : nullptr;
        // A child with its own canvas is not drawn or probed from here.
        if (!rect || child.GetComponent<Canvas>()) continue;
        rect->RefreshParts();
        m_parts.children.push_back(rect);
    }
}

Affine RectTransform::LocalToParent() const {
    const Object& object = Owner();
    const Vec2 center = m_rect.size * pivot;
    Affine mapping = Affine::From(m_rect.origin + center + object.position + transition.offset, object.rotation,
                                  object.scale * (m_fitScale * feedback.scale * transition.scale));
    // Shifts the origin so that rotation and scale work around the pivot: a 100 by 100 object at
    // the origin, scaled by 2 around (50, 50), covers -50 to 150 both ways.
    mapping.origin = mapping * -center;
    return mapping;
}

float RectTransform::GroupAlpha() const {
    return (m_parts.group ? m_parts.group->alpha : 1) * transition.tint.a;
}

bool RectTransform::IsCulled(const Affine& toScreen, const Rect& clip) const {
    // A culled object takes its children with it, hence the margin. A backdrop covers the screen
    // wherever its object lies, so it rules culling out.
    return !backdrop && toScreen.Bounds(Rect{{}, m_rect.size}.Expanded(Vec2(kOverhang))).Intersection(clip).IsEmpty();
}

Rect RectTransform::ClipFor(const Affine& toScreen, const Rect& clip) const {
    return clipsChildren ? toScreen.Bounds({{}, m_rect.size}).Intersection(clip) : clip;
}

void RectTransform::Draw(DrawList& list) {
    const DrawList::State outside = list.state;
    const Affine toScreen = outside.transform * LocalToParent();
    if (GroupAlpha() <= 0 || IsCulled(toScreen, outside.clip)) return;

    list.state.tint = outside.tint * feedback.tint * kWhite.WithAlpha(GroupAlpha());
    if (backdrop) {
        // The quad is given in screen coordinates, so the object's own mapping must not apply to
        // it yet.
        list.state.transform = {};
        list.AddQuad(nullptr, {{}, list.ScreenSize()}, *backdrop);
    }
    list.state.transform = toScreen;
    list.state.restingScale *= m_fitScale;
    for (Graphic* graphic : m_parts.graphics) {
        if (!graphic->IsEnabled()) continue;
        graphic->Draw(list, {{}, m_rect.size}, {m_layout.paddingStart, m_rect.size - m_layout.Padding()});
    }
    // Set after the object's own graphics, so that only its children are clipped to it.
    list.state.clip = ClipFor(toScreen, outside.clip);
    for (RectTransform* child : m_parts.children) child->Draw(list);
    list.state = outside;
}

bool RectTransform::Probe(TouchProbe& probe, const Affine& parentToScreen, const Rect& clip) {
    const Affine toScreen = parentToScreen * LocalToParent();
    // Both must hold: something transparent that is still interactable can be touched.
    const bool isConcealed = transition.tint.a <= 0 && !transition.isInteractable;
    if (isConcealed || (m_parts.group && !m_parts.group->blocksRaycasts) || !clip.Contains(probe.point) ||
        IsCulled(toScreen, {probe.point, {1, 1}})) {
        return false;
    }
    for (RectTransform* child : m_parts.children | std::views::reverse) {
        if (child->Probe(probe, toScreen, ClipFor(toScreen, clip))) return true;
    }

    const Rect own{{}, m_rect.size};
    const Vec2 point = toScreen.Inverse() * probe.point;
    const bool isControl = std::ranges::any_of(m_parts.handlers, &PointerHandler::IsEnabled);
    const bool isSolid = std::ranges::any_of(m_parts.graphics, &Graphic::IsSolid);
    // An 80 by 200 control gets 20 more units at left and right and none above or below.
    const Vec2 margin{std::max(0.f, kSmallestTapSize - own.size.x) / 2,
                      std::max(0.f, kSmallestTapSize - own.size.y) / 2};
    if (backdrop || (blocksTouches.value_or(isControl || isSolid) && own.Contains(point))) {
        probe.hit = Owner();
        return true;
    }
    const float distance = Length(point - own.Center());
    // A near miss is noted but does not end the search: something behind may still be hit, and
    // `TouchedAt` in Input.cpp chooses between the two. Of several near misses the one with the
    // closest centre stays.
    if (isControl && own.Expanded(margin).Contains(point) && (!probe.nearMiss || distance < probe.missDistance)) {
        probe.nearMiss = Owner();
        probe.missDistance = distance;
    }
    return false;
}

void RectTransform::ListVisible(std::vector<VisibleObject>& objects, const Affine& parentToScreen, const Rect& clip) {
    const Affine toScreen = parentToScreen * LocalToParent();
    if (GroupAlpha() <= 0 || IsCulled(toScreen, clip)) return;
    const Rect bounds = toScreen.Bounds({{}, m_rect.size});
    // An object outside the clip is not listed, but its children are still tried, as they may
    // stick out into view.
    if (!bounds.Intersection(clip).IsEmpty()) objects.push_back({Owner(), bounds});
    for (RectTransform* child : m_parts.children) child->ListVisible(objects, toScreen, ClipFor(toScreen, clip));
}

}  // namespace Tandrel
