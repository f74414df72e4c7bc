#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Template.h"
#include "story/handlers/Choice.h"

namespace Tandrel::Story {

/// What the choice window and the chat both do with a tapped option: pay for it, remember it under `key` and report it.
/// Gives whether the window is to go on into the option's branch, which it is not after a refusal or once it is gone.
Task<bool> PurchaseChoice(Ref<Component> window, Choice choice, std::string key, Template packOffer = {});

}  // namespace Tandrel::Story
