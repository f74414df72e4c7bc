#pragma once

#include <string>

#include "core/account/AccountHandler.h"
#include "engine/runtime/Task.h"

/// A payment of gems for an option, an answer or a style that went unheard is undone when the reader takes another at
/// that line, since the server may well have made it. The undo repeats the spend under its stored key, so that it is
/// made once whether or not the first copy arrived, and what was made is given back as an owed credit.
namespace Tandrel::Store::UndonePayments {

/// Undoes the logged-in player's payment in doubt for `purpose`, of `cost` gems. Its key moves to a doubt of its own,
/// whose purpose names the currency, the amount, the player and `purpose`, so that it is never repeated for another
/// player, and `purpose` is free for a new payment under a new key. Nothing reaches the disk here: the undo goes with
/// the save that records what the reader took instead. False when there was nothing to undo.
bool Undo(const std::string& purpose, int cost);

/// Whether the logged-in player has an undo that the server has not answered yet.
bool IsAnyWaiting();

/// Repeats each of the logged-in player's undos, the round that is running if there is one, with the payments of taps
/// held behind it. For each that the server made, the doubt ends in the checked save that records the refund as owed,
/// and only then is the refund sent. Our server's refusal ends an undo with nothing to give back; one that is not
/// answered by `until` waits for the next round, and a refund that is not credited stays owed. A round that is running
/// keeps its own deadline.
Task<> SeeThrough(double until = Account::AccountHandler::kNoDeadline);

}  // namespace Tandrel::Store::UndonePayments
