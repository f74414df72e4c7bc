/*
 * Queues screen loads and carries them out from `Update`, oldest first and one at a time. Each
 * load is read, built and then activated, and its `PendingLoad` holds what the steps so far have
 * produced. A load that fails is logged and leaves the queue like a finished one, so those behind
 * it still get their turn.
 */
#include "engine/runtime/Screens.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/runtime/Changes.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"

namespace Tandrel::Screens {
namespace {

constexpr float kProgressWhenRead = 0.4f;
constexpr float kProgressWhenBuilt = 0.9f;

// `Advance` picks its step from these fields: an empty `screen` means nothing is read yet, a null
// `root` that nothing is built yet.
struct PendingLoad {
    int index = 0;
    bool isAtOnce = false;
    std::shared_ptr<LoadOperation> operation = std::make_shared<LoadOperation>();
    Template screen;
    std::shared_ptr<Object> root;
};

struct State {
    std::vector<std::string> names;
    int activeIndex = -1;
    // A deque, because a handler that `Activate` calls may enqueue another load while `Update`
    // still holds a reference to the front. Adding at the back leaves that reference valid.
    std::deque<PendingLoad> pending;
    Event<int> onLoaded;
    Event<int> onUnloaded;
};

RunLocal<State> state;

PendingLoad& Enqueue(std::string_view name, bool isAtOnce) {
    const auto found = std::ranges::find(state->names, name);
    if (found == state->names.end()) throw std::invalid_argument(fmt::format("There is no screen \"{}\"", name));
    return state->pending.emplace_back(PendingLoad{int(found - state->names.begin()), isAtOnce});
}

void Activate(PendingLoad& load) {
    // The index changes before the handlers run, so an unload handler that asks for `ActiveIndex`
    // already gets the incoming screen.
    const int previous = std::exchange(state->activeIndex, load.index);
    World::ClearScreen();
    if (previous >= 0) Log::Guarded([&] { state->onUnloaded(previous); });
    World::SetScreen(std::move(load.root));
    Log::Guarded([&] { state->onLoaded(load.index); });
}

/// Takes the next of a load's three steps, and tells whether that was the last.
bool Advance(PendingLoad& load) {
    if (!load.screen) {
        load.screen = Template::Load("screens/" + NameAt(load.index));
        load.operation->progress = kProgressWhenRead;
    } else if (!load.root) {
        load.root = load.screen.Build();
        load.operation->progress = kProgressWhenBuilt;
    } else {
        Activate(load);
        return true;
    }
    return false;
}

}  // namespace

void SetList(std::vector<std::string> names) {
    state->names = std::move(names);
}

std::string NameAt(int index) {
    if (index < 0 || index >= std::ssize(state->names)) {
        throw std::invalid_argument(fmt::format("There is no screen at build index {}", index));
    }
    return state->names[index];
}

int ActiveIndex() {
    return state->activeIndex;
}

std::string ActiveName() {
    return ActiveIndex() < 0 ? "" : NameAt(ActiveIndex());
}

void Load(std::string_view name) {
    Enqueue(name, true);
}

void Load(int index) {
    Load(NameAt(index));
}

std::shared_ptr<const LoadOperation> LoadAsync(std::string_view name) {
    return Enqueue(name, false).operation;
}

Event<int>& OnLoaded() {
    return state->onLoaded;
}

Event<int>& OnUnloaded() {
    return state->onUnloaded;
}

void Update() {
    if (state->pending.empty()) return;
    Changes::Note();
    PendingLoad& load = state->pending.front();
    try {
        // An at-once load takes all its steps in this call. Any other takes one per call, so its
        // progress goes to 0.4, 0.9 and then 1.
        while (!Advance(load)) {
            if (!load.isAtOnce) return;
        }
    } catch (const std::exception& error) {
        // The player keeps the screen that works, and whoever waits for the load goes on.
        Log::Exception(error);
    }
    *load.operation = {1, true};
    // Whoever called `LoadAsync` shares the operation and can still read it after the entry is
    // gone.
    state->pending.pop_front();
}

}  // namespace Tandrel::Screens
