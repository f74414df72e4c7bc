#pragma once

#include <string>
#include <string_view>

/// The player whom this device last logged in: the id among the preferences, the token in the protected storage.
namespace Tandrel::Account::StoredIdentity {

inline constexpr std::string_view kIdKey = "PLAYER_ID";
inline constexpr std::string_view kTokenKey = "PLAYER_ACCESS_TOKEN";

/// Empty when there is none.
std::string Id();
std::string Token();

/// Both are on the disk when this returns. Throws, having stored neither, when the token cannot be written.
void Store(const std::string& id, const std::string& token);
void Delete();

}  // namespace Tandrel::Account::StoredIdentity
