#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/account/AccountHandler.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Task.h"
#include "engine/runtime/Template.h"

/// How the chapter's windows take gems for an option, an answer or a style.
namespace Tandrel::Story::GemPayment {

/// Spends the cost on the server, unless it is 0 or less, with the waiting sign up meanwhile. A payment that the server
/// refuses gives false after `Refuse`; one that was never sent gives false after `Unsent`; one that gets no answer by
/// `until`, or fails, gives false after `Unheard`, and a second one under the same key is charged at most once in all.
///
/// The reader may have left the chapter by the time that it gives true. So the payer stores what was bought first,
/// under the `key` that it made before the wait, and only then looks whether it is still alive.
Task<bool> Pay(Ref<Component> payer, int cost, std::string key, Template packOffer = {},
               double until = Account::AccountHandler::PaymentDeadline());

/// Shows the not-enough-gems panel and, given the pack offer's template, the welcome pack while that is unbought. Does
/// nothing once the payer is gone.
void Refuse(const Ref<Component>& payer, const Template& packOffer = {});

/// An option, an answer or a style on offer at a line, by the key under which it is paid for.
struct Offered {
    std::string key;
    int cost = 0;
};

/// The reader has taken the one under `taken` at a line that offered these: the payment in doubt of any other is
/// undone, and its gems come back once the server has answered. Call it beside the record of what was taken, so that
/// both go in one save.
void UndoTheOthers(const std::vector<Offered>& offer, std::string_view taken);

/// Tells the reader that the gems could not be spent for want of a connection, and that a second tap may try again.
/// Does nothing once the payer is gone.
void Unheard(const Ref<Component>& payer);

/// Tells the reader that nothing was charged, since the payment could not be sent. Does nothing once the payer is gone.
void Unsent(const Ref<Component>& payer);

}  // namespace Tandrel::Story::GemPayment
