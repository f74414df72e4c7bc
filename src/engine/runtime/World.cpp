/*
 * Keeps two trees of objects, one for the current screen and one that outlasts it, and drives
 * their components through their callbacks. A component queued by AwaitFirstFrame gets its first
 * call in RunFirstFrames, which also puts it on the list that RunUpdates walks. DestroyLater only
 * notes its target until DestroyDoomed runs, while ClearScreen and SetScreen destroy at once. The
 * lists hold references that can become empty, so each is tested before use.
 */
#include "engine/runtime/World.h"

#include <algorithm>

#include "engine/runtime/Changes.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel {
namespace {

struct State {
    std::shared_ptr<Object> screenRoot;
    std::shared_ptr<Object> keptRoot;
    std::vector<Ref<Component>> awaitingFirstFrame;
    std::vector<Ref<Component>> updated;
    std::vector<Ref<Object>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
};

RunLocal<State> state;

bool TakesPart(const Ref<Component>& component) {
    return component && component->IsShown() && !component->IsBeingDestroyed();
}

}  // namespace

Object& World::RootIn(std::shared_ptr<Object>& slot) {
    if (!slot) slot = Object::CreateDetached("");
    // The exchange returns the old flag, so a tree is refreshed only the first time that it is
    // seen as a root.
    if (!std::exchange(slot->m_isWorldRoot, true)) slot->RefreshActive();
    return *slot;
}

Object& World::ScreenRoot() {
    return RootIn(state->screenRoot);
}

Object& World::KeptRoot() {
    return RootIn(state->keptRoot);
}

Component* World::FindComponent(bool includeInactive, const std::function<bool(Component&)>& matches) {
    Component* found = nullptr;
    const auto visit = [&](Object& object) {
        return std::ranges::any_of(object.Components(), [&](const auto& component) {
            if (matches(*component) && !component->IsBeingDestroyed()) found = component.get();
            return found != nullptr;
        });
    };
    // Kept objects come first: the screen is searched only when the search of the kept tree
    // returns false.
    if (!KeptRoot().Search(includeInactive, visit)) ScreenRoot().Search(includeInactive, visit);
    return found;
}

void World::ClearScreen() {
    if (!state->screenRoot) return;
    DestroyNow(*state->screenRoot);
    state->screenRoot.reset();
}

void World::SetScreen(std::shared_ptr<Object> root) {
    ClearScreen();
    state->screenRoot = std::move(root);
    // Called for its effect: it marks the new tree as a root and refreshes it. A null `root` is
    // replaced by an empty object.
    RootIn(state->screenRoot);
}

void World::AwaitFirstFrame(Component& component) {
    state->awaitingFirstFrame.emplace_back(component);
}

void World::RunFirstFrames() {
    while (!state->awaitingFirstFrame.empty()) {
        // The list is taken whole, as a first frame may queue more components. The outer loop runs
        // those too, within the same call.
        for (const Ref<Component>& component : std::exchange(state->awaitingFirstFrame, {})) {
            // A hidden component leaves the queue with its flag still unset, so it can be queued
            // again later. The exchange stops a component that is listed twice.
            if (!TakesPart(component) || std::exchange(component->m_hadFirstFrame, true)) continue;
            state->updated.push_back(component);
            Changes::Note();
            Log::Guarded([&] { component->OnFirstFrame(); });
        }
    }
}

void World::RunUpdates() {
    for (const Ref<Component>& component : state->updated) {
        if (!TakesPart(component)) continue;
        if (!component->ReportsChanges()) Changes::Note();
        Log::Guarded([&] { component->OnUpdate(); });
    }
    // Erasing waits until the walk is over, so that nothing shifts under it. Components that are
    // merely hidden stay on the list.
    std::erase_if(state->updated, [](const auto& component) { return !component || !component->m_wantsUpdates; });
}

void World::DestroyLater(Object& object) {
    state->doomedObjects.emplace_back(object);
}

void World::DestroyLater(Component& component) {
    state->doomedComponents.emplace_back(component);
}

void World::DestroyDoomed() {
    if (!state->doomedObjects.empty() || !state->doomedComponents.empty()) Changes::Note();
    // Destroying one thing may doom another, so both lists are drained until they stay empty.
    while (!state->doomedObjects.empty() || !state->doomedComponents.empty()) {
        for (const Ref<Component>& component : std::exchange(state->doomedComponents, {})) {
            if (component) DestroyNow(*component);
        }
        for (const Ref<Object>& object : std::exchange(state->doomedObjects, {})) {
            if (object) DestroyNow(*object);
        }
    }
}

void World::DestroyNow(Object& object) {
    object.Doom();
    Object::ComponentList components;
    object.CollectComponents(components);
    // The components retire while the tree is still in place. Only then is it detached and marked
    // as destroyed.
    for (const auto& component : components) component->Retire();
    object.Detach()->MarkTreeDestroyed();
}

void World::DestroyNow(Component& component) {
    // Keeps the component alive after the erase below drops its owner's share, and is the value
    // that the erase looks for.
    const auto share = std::static_pointer_cast<Component>(component.shared_from_this());
    Object& owner = component.Owner();
    component.Retire();
    component.Bury();
    std::erase(owner.m_components, share);
    owner.InvalidateLayout();
}

void World::Broadcast(void (Component::*callback)()) {
    Object::ComponentList components;
    KeptRoot().CollectComponents(components);
    ScreenRoot().CollectComponents(components);
    // The components are gathered before the first call, so callbacks may change the trees. One
    // that an earlier callback hid is skipped when its turn comes.
    for (const auto& component : components) {
        if (TakesPart(*component)) Log::Guarded([&] { (*component.*callback)(); });
    }
}

void World::DestroyEverything() {
    ClearScreen();
    DestroyNow(KeptRoot());
    state->keptRoot.reset();
    // ScreenRoot makes a new root on demand, so a call to it while the kept objects went down
    // would have left one behind.
    ClearScreen();
}

}  // namespace Tandrel
