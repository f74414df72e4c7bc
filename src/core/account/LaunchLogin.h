#pragma once

#include "engine/runtime/Task.h"

/// The login that a launch makes, and that is made again whenever the player goes on without one.
namespace Tandrel::Account::LaunchLogin {

/// Logs in unless there is a user: with the stored identity once the first run is over, else as a new guest, waiting
/// `AccountHandler::kLoginSeconds` at most for a reply. Callers that overlap share one attempt. It never fails; an
/// error is logged, and leaves the game without a user.
Task<> Run();

/// Ends when no attempt is under way.
Task<> Settled();

}  // namespace Tandrel::Account::LaunchLogin
