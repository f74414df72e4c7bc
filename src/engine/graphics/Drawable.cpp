/*
 * Keeps a register of drawables, which each one joins on construction, and draws those that are
 * shown in sorting order. DrawAll resets the list, then gives every drawable a fresh state with
 * its own transform.
 */
#include "engine/graphics/Drawable.h"

#include <algorithm>

#include "engine/graphics/DrawList.h"
#include "engine/io/Application.h"
#include "engine/runtime/Binder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RunLocal.h"

namespace Tandrel {
namespace {

RunLocal<std::vector<Ref<Drawable>>> drawables;

}  // namespace

Drawable::Drawable() {
    drawables->emplace_back(this);
}

std::vector<Drawable*> Drawable::InOrder() {
    // Refs to destroyed drawables are dropped here, before the loop below dereferences the rest.
    std::erase_if(*drawables, [](const Ref<Drawable>& drawable) { return !drawable; });
    std::vector<Drawable*> shown;
    for (const Ref<Drawable>& drawable : *drawables) {
        if (drawable->IsShown()) shown.push_back(drawable.Get());
    }
    // Stable, so drawables of equal order keep the order in which they were constructed.
    std::ranges::stable_sort(shown, {}, &Drawable::sortingOrder);
    return shown;
}

void Drawable::DrawAll(DrawList& list) {
    list.Reset(Application::ScreenSize());
    const DrawList::State initial = list.state;
    for (Drawable* drawable : InOrder()) {
        // Undoes whatever tint, clip or group the previous drawable left behind, even if its
        // drawing was cut short.
        list.state = initial;
        list.state.transform = drawable->LocalToScreen();
        Log::Guarded([&] { drawable->Draw(list); });
    }
    list.RecordRevisions();
}

void Drawable::BindFields(Binder& binder) {
    binder.Field("sortingOrder", sortingOrder);
    if (binder.Has("camera")) binder.Field("camera", camera);
}

void Drawable::ListVisible(std::vector<VisibleObject>& objects) {
    if (!LocalBounds().IsEmpty()) objects.push_back({Owner(), LocalToScreen().Bounds(LocalBounds())});
}

}  // namespace Tandrel
