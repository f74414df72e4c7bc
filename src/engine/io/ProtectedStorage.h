#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Secrets, encrypted at rest under a key that is a file of the user's in the data folder.
namespace Tandrel::ProtectedStorage {

/// Nothing when the secret was never stored, or can no longer be decrypted.
std::optional<std::string> Get(std::string_view name);
/// On the disk when this returns. Throws when it cannot be written.
void Set(std::string_view name, std::string_view secret);
void Delete(std::string_view name);

}  // namespace Tandrel::ProtectedStorage
