#pragma once

#include <string>
#include <string_view>

/// The player whom this device last logged in: the id among the preferences, the token in the protected storage.
namespace Tandrel::Account::StoredIdentity {

inline constexpr std::string_view kIdKey = "PLAYER_ID";
inline constexpr std::string_view kTokenKey = "PLAYER_ACCESS_TOKEN";
/// The login method of that player's account, so that a player whom the server no longer knows by the id can sign in
/// through it again. Earlier versions kept none.
inline constexpr std::string_view kPlatformKey = "PLAYER_PLATFORM";

/// Empty when there is none.
std::string Id();
std::string Token();
std::string Platform();

/// Both are on the disk when this returns. Throws, having stored neither, when the token cannot be written.
void Store(const std::string& id, const std::string& token, const std::string& platform);
/// Of the player who is stored already.
void StorePlatform(const std::string& platform);
void Delete();

}  // namespace Tandrel::Account::StoredIdentity
