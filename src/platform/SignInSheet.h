#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Task.h"

/// The sheet that both sign-in stand-ins show.
///
/// A device has one test account with each provider. Its token is a random secret and its user id is derived from that,
/// so the local server can tell that the two belong together.
namespace Tandrel::Platform::SignInSheet {

struct Credentials {
    std::string userId;
    std::string token;
};

inline constexpr auto kDisplayName = "Test Reader";

/// Gives nothing when the player cancels. Fails without a network, and while the sign-ins are told to.
Task<std::optional<Credentials>> Ask(std::string provider);

}  // namespace Tandrel::Platform::SignInSheet
