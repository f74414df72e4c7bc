#pragma once

#include <string>
#include <vector>

/// What this device knew of the players that it had to give up for others, kept aside in the protected storage for
/// support: one record for each player and server, never deleted, never tried for a login, and shown on no screen.
namespace Tandrel::Account::ReplacedIdentities {

/// Sets the stored player aside before `replacedBy` is stored in its place: its token's sealed bytes as they are, its
/// id, platform and server, when and why, and its payments in doubt, those whose purpose names it. Gives the keys of
/// those payments, which go with the switch to the new player, so that nothing repeats them for another player. A
/// record of that player and server that is there already is kept, and only gains payments. A token that is kept only
/// among the preferences is sealed first, under the player's name. Throws, having set nothing aside, when that token
/// cannot be sealed or the record cannot be written.
std::vector<std::string> SetAside(const std::string& replacedBy, const std::string& why);

/// The player to whom what is owed to `id` now goes: the last of its replacements on this server, or `id` itself.
std::string Successor(std::string id);

}  // namespace Tandrel::Account::ReplacedIdentities
