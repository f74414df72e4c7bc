#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/Object.h"

/// The finger and the keyboard. The window, or whoever plays in its place, queues what happens; the next frame routes
/// it to the widgets before any component is updated. Positions are window pixels from the top left.
namespace Tandrel::Input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
};

void QueuePress(Vec2 position);
void QueueMove(Vec2 position);
void QueueRelease(Vec2 position);
/// `distance` is how far the content under `position` should move.
void QueueWheel(Vec2 position, Vec2 distance);
void QueueText(std::string text);
/// A key by its SDL name, such as "Return".
void QueueKey(std::string name);

void Dispatch();

/// This frame's touch, whatever it landed on.
std::optional<Touch> CurrentTouch();
Vec2 PointerPosition();
bool WasKeyPressed(std::string_view name);

/// The object that would answer a tap at that point now, or none.
Ref<Object> TapTargetAt(Vec2 position);

}  // namespace Tandrel::Input
