#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Event.h"

/// The game's screens, of which one is active at a time. Loading one destroys every object that is not kept across
/// screens, and happens between frames, never under running game code.
namespace Tandrel::Screens {

struct LoadOperation {
    /// Stays below 1 until the load is done.
    float progress = 0;
    bool isDone = false;
};

/// Names the screens in the order of their build indices. Each is the packaged file "screens/<name>.xml".
void SetList(std::vector<std::string> names);
/// Throws for an index that is not in the list.
std::string NameAt(int index);

/// -1 and the empty text until the first screen is loaded.
int ActiveIndex();
std::string ActiveName();

/// Loads the screen at the start of the next frame. Throws for a screen that is not in the list.
void Load(std::string_view name);
void Load(int index);
/// Loads the screen over the next few frames.
std::shared_ptr<const LoadOperation> LoadAsync(std::string_view name);

/// Raised with the build index: after a screen's components were created, and after they were destroyed.
Event<int>& OnLoaded();
Event<int>& OnUnloaded();

/// Moves the pending loads on by one frame.
void Update();

}  // namespace Tandrel::Screens
