#pragma once

#include "engine/runtime/Task.h"

/// The login that a launch makes, and that is made again whenever the player goes on without one.
namespace Tandrel::Account::LaunchLogin {

/// Logs in unless there is a user: with the stored identity once the first run is over, else as a new guest, waiting
/// `AccountHandler::kLoginSeconds` at most for a reply. Callers that overlap share one attempt. It never fails; an
/// error is logged, and leaves the game without a user.
Task<> Run();

/// The player's choice, after a provider's sign-in failed for the stored player, to go on as a new guest in that
/// player's place. An attempt under way is awaited first, and one that has logged a player in leaves nothing to do.
/// Never fails, as `Run` does not.
Task<> AsGuestForFailedProvider();

/// Ends when no attempt is under way.
Task<> Settled();

}  // namespace Tandrel::Account::LaunchLogin
