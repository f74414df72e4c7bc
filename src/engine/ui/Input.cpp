/*
 * Turns queued window events into calls on the widgets. The Queue functions only append; once a
 * frame `Dispatch` takes events off the front, and the router finds the object under the finger
 * and calls it through `PointerHandler::Send`. A press is followed from `Press` through `Move` to
 * `Release`, with the router remembering in between what was touched, pressed and dragged. Text
 * and keys need no hit test and go to the focused `InputField`.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <deque>
#include <ranges>
#include <vector>

#include "engine/graphics/Drawable.h"
#include "engine/io/Application.h"
#include "engine/runtime/Changes.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace Tandrel::Input {
namespace {

/// How far a finger may wander, in canvas units, and still be tapping.
constexpr float kDragThreshold = 20;

struct Happening {
    enum class Kind { Press, Move, Release, Wheel, Text, Key };

    Kind kind;
    Vec2 position{};
    Vec2 distance{};
    std::string text;
};

template <class Predicate>
bool HasHandler(const Object& object, Predicate wants) {
    return std::ranges::any_of(object.Components(), [&](const auto& component) {
        const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
        return handler && handler->IsShown() && wants(*handler);
    });
}

// Climbs from the touched object to the first one with a shown handler that qualifies. The canvas
// is tested before the loop stops, so its own handlers count, but nothing above it does. A null
// `touched` gives null.
template <class Predicate>
Ref<Object> NearestWith(const Ref<Object>& touched, Predicate wants) {
    for (Object* object = touched.Get(); object; object = object->Parent()) {
        if (HasHandler(*object, wants)) return object;
        if (object->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Ref<Object> PressTargetOf(const Ref<Object>& touched) {
    return NearestWith(touched, [](const PointerHandler& handler) { return handler.TakesPresses(); });
}

/// A narrow miss of a small control counts, unless the finger is squarely on another control beside it.
Ref<Object> TouchedAt(Vec2 position) {
    TouchProbe probe{position};
    const std::vector<Drawable*> layers = Drawable::InOrder();
    for (Drawable* layer : layers | std::views::reverse) {
        if (layer->Probe(probe)) break;
    }
    // Both a near miss and a hit can be set, as the probe goes on past a near miss. The near miss
    // wins if the hit leads to no control, or to one that contains the missed control's centre,
    // such as a card around a small button. A neighbouring button that does not contain it keeps
    // its hit.
    if (!probe.nearMiss) return probe.hit;
    const Ref<Object> pressed = PressTargetOf(probe.hit);
    const Ref<RectTransform> rect = pressed ? pressed->GetComponent<RectTransform>() : nullptr;
    const Vec2 missedCenter = probe.nearMiss->GetComponent<RectTransform>()->ScreenRect().Center();
    return rect && !rect->ScreenRect().Contains(missedCenter) ? probe.hit : probe.nearMiss;
}

class Router {
public:
    // With Press, Move, Move, Release queued, the first call handles the press and the second the
    // other three, so `CurrentTouch` reads Began, then Ended, then nothing.
    void Dispatch() {
        // A finger that rests on the screen still drives a drag, a press and what follows the finger.
        if (!queue.empty() || m_isDown) Changes::Note();
        m_keys.clear();
        m_touch = m_isDown ? std::optional(Touch{TouchPhase::Stationary, m_event.position}) : std::nullopt;
        // A press or a release ends the frame's share, so that even the quickest tap is seen beginning and ending.
        for (bool isFrameFull = false; !queue.empty() && !isFrameFull; queue.pop_front()) {
            // The reference stays good while a handler queues more, since `push_back` on a deque
            // moves no elements; the event is popped only after it is handled.
            const Happening& next = queue.front();
            isFrameFull = next.kind == Happening::Kind::Press || next.kind == Happening::Kind::Release;
            Log::Guarded([&] { Handle(next); });
        }
    }

    std::optional<Touch> CurrentTouch() const { return m_touch; }
    Vec2 Position() const { return m_event.position; }
    bool WasKeyPressed(std::string_view name) const { return std::ranges::find(m_keys, name) != m_keys.end(); }

    std::deque<Happening> queue;

private:
    void Handle(const Happening& happening) {
        const Ref<InputField> field = InputField::Focused();
        switch (happening.kind) {
            case Happening::Kind::Press: return Press(happening.position);
            case Happening::Kind::Move: return Move(happening.position);
            case Happening::Kind::Release: return Release(happening.position);
            case Happening::Kind::Wheel: return Wheel({happening.position, happening.distance, happening.position});
            case Happening::Kind::Text:
                if (field) field->Type(happening.text);
                return;
            case Happening::Kind::Key:
                m_keys.push_back(happening.text);
                if (field) field->PressKey(happening.text);
                return;
        }
    }

    void Press(Vec2 position) {
        // A second press without a release ends the one under way, so that its object still gets
        // `OnPointerUp`.
        if (m_isDown) Release(m_event.position);
        m_isDown = true;
        m_hasLeftThreshold = m_hasExited = false;
        m_event = {position, {}, position};
        m_touch = {TouchPhase::Began, position};
        m_touched = TouchedAt(position);
        m_pressed = PressTargetOf(m_touched);
        for (Ref<Object> object = m_touched; object; object = object->Parent()) {
            PointerHandler::Send(object, &PointerHandler::OnInitializePotentialDrag, m_event);
        }
        PointerHandler::Send(m_pressed, &PointerHandler::OnPointerDown, m_event);
    }

    // Without a finger down this only keeps the position current. `Release` calls it too, and an
    // unchanged position returns early, so no drag event comes with a zero delta.
    void Move(Vec2 position) {
        if (position == m_event.position) return;
        m_event.delta = position - std::exchange(m_event.position, position);
        if (!m_isDown) return;
        m_touch = {TouchPhase::Moved, position};

        // Turns canvas units into pixels: in a window half as wide as the canvas, 20 units are 10
        // pixels.
        const float threshold = kDragThreshold * Application::ScreenSize().x / Canvas::kWidth;
        if (!m_hasLeftThreshold && Length(position - m_event.pressPosition) > threshold) BeginDrag();
        PointerHandler::Send(m_dragged, &PointerHandler::OnDrag, m_event);
        // Sent at most once per press. Sliding back on gives no new event, but `Release` tests
        // again, so the click can still come.
        if (m_pressed && !m_hasExited && PressTargetOf(TouchedAt(position)) != m_pressed) {
            m_hasExited = true;
            PointerHandler::Send(m_pressed, &PointerHandler::OnPointerExit, m_event);
        }
    }

    // Runs at most once per press. The delta is widened to the whole way since the press, so
    // `TakesDrag` can judge the direction and the first `OnDrag`, which follows at once in `Move`,
    // loses no distance. If no one takes the drag, the press stays alive.
    void BeginDrag() {
        m_hasLeftThreshold = true;
        m_event.delta = m_event.position - m_event.pressPosition;
        m_dragged =
            NearestWith(m_touched, [this](const PointerHandler& handler) { return handler.TakesDrag(m_event); });
        if (!m_dragged) return;
        // Another object taking the drag ends the press here; with `m_pressed` cleared, neither an
        // exit nor a click follows. An object that drags what it pressed gets its `OnPointerUp` in
        // `Release`.
        if (m_pressed != m_dragged) {
            PointerHandler::Send(std::exchange(m_pressed, nullptr), &PointerHandler::OnPointerUp, m_event);
        }
        PointerHandler::Send(m_dragged, &PointerHandler::OnBeginDrag, m_event);
    }

    void Release(Vec2 position) {
        if (!m_isDown) return;
        // Must come while `m_isDown` still holds, or the last stretch of a drag would be lost. It
        // also sets the phase to Moved, so Ended is set after it.
        Move(position);
        m_isDown = false;
        m_touch = {TouchPhase::Ended, position};
        const Ref<Object> pressed = std::exchange(m_pressed, nullptr);
        const Ref<Object> dragged = std::exchange(m_dragged, nullptr);
        // A finger that held still taps what it pressed, even if that has slid or shrunk from under it since.
        const bool isClick =
            pressed && !dragged && (!m_hasLeftThreshold || PressTargetOf(TouchedAt(position)) == pressed);
        PointerHandler::Send(pressed, &PointerHandler::OnPointerUp, m_event);
        if (isClick) PointerHandler::Send(pressed, &PointerHandler::OnPointerClick, m_event);
        PointerHandler::Send(dragged, &PointerHandler::OnEndDrag, m_event);
    }

    // Needs no finger down and leaves a running press alone, since it builds its own event with
    // the scroll distance as `delta`.
    static void Wheel(const PointerEvent& event) {
        const auto takesWheel = [&](const PointerHandler& handler) { return handler.TakesWheel(event); };
        PointerHandler::Send(NearestWith(TouchedAt(event.position), takesWheel), &PointerHandler::OnWheel, event);
    }

    PointerEvent m_event;
    std::optional<Touch> m_touch;
    std::vector<std::string> m_keys;
    Ref<Object> m_touched;
    Ref<Object> m_pressed;
    Ref<Object> m_dragged;
    bool m_isDown = false;
    bool m_hasLeftThreshold = false;
    bool m_hasExited = false;
};

RunLocal<Router> router;

}  // namespace

void QueuePress(Vec2 position) {
    router->queue.push_back({Happening::Kind::Press, position});
}

void QueueMove(Vec2 position) {
    router->queue.push_back({Happening::Kind::Move, position});
}

void QueueRelease(Vec2 position) {
    router->queue.push_back({Happening::Kind::Release, position});
}

void QueueWheel(Vec2 position, Vec2 distance) {
    router->queue.push_back({Happening::Kind::Wheel, position, distance});
}

void QueueText(std::string text) {
    router->queue.push_back({.kind = Happening::Kind::Text, .text = std::move(text)});
}

void QueueKey(std::string name) {
    router->queue.push_back({.kind = Happening::Kind::Key, .text = std::move(name)});
}

void Dispatch() {
    router->Dispatch();
}

std::optional<Touch> CurrentTouch() {
    return router->CurrentTouch();
}

Vec2 PointerPosition() {
    return router->Position();
}

bool WasKeyPressed(std::string_view name) {
    return router->WasKeyPressed(name);
}

// Finds the object just as a press would, then asks whether it would answer. A disabled control
// gives null and not the control behind it, because it still takes the press.
Ref<Object> TapTargetAt(Vec2 position) {
    const Ref<Object> target = PressTargetOf(TouchedAt(position));
    const auto answers = [](const PointerHandler& handler) {
        return handler.TakesPresses() && handler.IsInteractable();
    };
    return target && HasHandler(*target, answers) ? target : nullptr;
}

}  // namespace Tandrel::Input
