/*
 * Finds the story player by testing components for a type that also derives from `StoryPlayer`.
 */
#include "core/app/StoryPlayer.h"

#include "engine/runtime/World.h"

namespace Tandrel::App {

StoryPlayer* StoryPlayer::Find() {
    const auto isPlayer = [](Component& component) { return dynamic_cast<StoryPlayer*>(&component) != nullptr; };
    // The cast of a null result is null again.
    return dynamic_cast<StoryPlayer*>(World::FindComponent(false, isPlayer));
}

}  // namespace Tandrel::App
