#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Template.h"

/// How the chapter's windows take gems for an option, an answer or a style.
namespace Tandrel::Story::GemPayment {

/// Spends the cost on the server, unless it is 0 or less. A payment that is refused or fails gives false, after
/// `Refuse`.
///
/// The reader may have left the chapter by the time that it gives true. So the payer stores what was bought first,
/// under the `key` that it made before the wait, and only then looks whether it is still alive.
Task<bool> Pay(Ref<Component> payer, int cost, std::string key, Template packOffer = {});

/// Shows the not-enough-gems panel and, given the pack offer's template, the welcome pack while that is unbought. Does
/// nothing once the payer is gone.
void Refuse(const Ref<Component>& payer, const Template& packOffer = {});

}  // namespace Tandrel::Story::GemPayment
