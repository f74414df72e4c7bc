#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Secrets, encrypted at rest under a key that is a file of the user's in the data folder.
namespace Tandrel::ProtectedStorage {

/// Nothing when the secret was never stored, or can no longer be decrypted: its key file is gone, or its seal does not
/// open. Throws when a file is there and cannot be read, which says nothing of the secret.
std::optional<std::string> Get(std::string_view name);
/// On the disk when this returns. Throws when it cannot be written, and when a key file is there and cannot be read,
/// since a new key in its place would make every other secret unreadable.
void Set(std::string_view name, std::string_view secret);
void Delete(std::string_view name);

/// The secret's bytes as they are stored, sealed, or nothing when there is no such secret. Throws as `Get` does.
std::optional<std::string> Sealed(std::string_view name);

}  // namespace Tandrel::ProtectedStorage
