#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Template.h"
#include "story/handlers/Choice.h"
#include "story/ui/GemPayment.h"

namespace Tandrel::Story {

/// What the choice window and the chat both do with a tapped option: pay for it, remember it under `key`, report it and
/// undo the payment in doubt of any other option of the `offer`. Gives whether the window is to go on into the option's
/// branch, which it is not after a refusal or once it is gone.
Task<bool> PurchaseChoice(Ref<Component> window, Choice choice, std::string key, std::vector<GemPayment::Offered> offer,
                          Template packOffer = {});

}  // namespace Tandrel::Story
