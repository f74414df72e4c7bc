#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The player whom this device last logged in: the id among the preferences, the token in the protected storage.
namespace Tandrel::Account::StoredIdentity {

inline constexpr std::string_view kIdKey = "PLAYER_ID";
/// Of earlier versions, which kept one token for whoever was stored, first among the preferences and then as a secret.
/// Both are still read for the stored id until a login stores the token under its player's own name.
inline constexpr std::string_view kTokenKey = "PLAYER_ACCESS_TOKEN";
/// The login method that the server's last reply named for that player's account. The version before the list below
/// stored it at each express login, and kept nothing else of the providers.
inline constexpr std::string_view kPlatformKey = "PLAYER_PLATFORM";
/// The providers that the server's replies have named for that player, separated by commas, the last named last, so
/// that a player whom the server no longer knows by the token can sign in through them again.
inline constexpr std::string_view kPlatformsKey = "PLAYER_PLATFORMS";

/// Empty when there is none.
std::string Id();
/// Empty when there is none, or it can no longer be decrypted. Throws when it cannot be read, which says nothing of it.
std::string Token();
std::string Platform();
/// Of the stored player, the last named last, without "guest". A player stored by the version before the list has the
/// platform alone for its list, when that is "fb" or "google".
std::vector<std::string> Platforms();
/// The name of the secret that holds that player's token.
std::string TokenName(const std::string& id);

/// Switches to that player, whose login reply names `platform`. The token is written first under the player's own name
/// and the id next, so that a run which ends at any moment leaves the old player or the new one whole on the disk.
/// `alongside` changes preferences that are saved in the same step as the id. Throws, having switched nothing and
/// deleted nothing, when the token cannot be written or the preferences do not reach the disk.
void Store(const std::string& id, const std::string& token, const std::string& platform,
           const std::function<void()>& alongside = {});
/// Seals a token that the first versions kept among the preferences under the stored player's name, when no secret
/// holds one, as reading it does. Throws when it cannot be sealed.
void SealEarliestToken();
/// Of the player who is stored already, as a reply of the server has named it.
void StorePlatform(const std::string& platform);
/// Forgets the player. What was set aside of replaced players stays.
void Delete();

}  // namespace Tandrel::Account::StoredIdentity
