#include "core/account/StoredIdentity.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/io/Crypto.h"
#include "engine/io/Preferences.h"
#include "engine/io/ProtectedStorage.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Account::StoredIdentity {
namespace {

/// Enough of a digest to tell players apart, which keeps whatever the server sends as an id out of a file's name.
constexpr std::size_t kNameDigits = 32;
constexpr std::string_view kGuest = "guest";

/// Nothing when there is no such secret, and empty when it is there and cannot be decrypted.
std::optional<std::string> SecretIfThere(std::string_view name) {
    if (!ProtectedStorage::Sealed(name)) return std::nullopt;
    return ProtectedStorage::Get(name).value_or("");
}

/// The first versions kept the token among the preferences. It stays there only while it cannot be sealed.
void SealAmongPreferences(const std::string& id, const std::string& token) {
    ProtectedStorage::Set(TokenName(id), token);
    Preferences::SaveChecked([] { Preferences::DeleteKey(kTokenKey); });
}

std::string EarlierToken(const std::string& id) {
    if (auto token = SecretIfThere(kTokenKey)) return std::move(*token);
    std::string token = Preferences::GetString(kTokenKey);
    if (token.empty() || id.empty()) return token;
    Log::Guarded([&] { SealAmongPreferences(id, token); });
    return token;
}

void SetPlatforms(const std::vector<std::string>& platforms) {
    platforms.empty() ? Preferences::DeleteKey(kPlatformsKey)
                      : Preferences::SetString(kPlatformsKey, fmt::format("{}", fmt::join(platforms, ",")));
}

/// The list with `platform` moved to its end, when it is a provider's.
std::vector<std::string> Naming(std::vector<std::string> platforms, const std::string& platform) {
    if (platform.empty() || platform == kGuest || platform.find(',') != std::string::npos) return platforms;
    std::erase(platforms, platform);
    platforms.push_back(platform);
    return platforms;
}

void DeleteEarlierTokens(const std::string& exceptFor) {
    Log::Guarded([&] {
        ProtectedStorage::Delete(kTokenKey);
        if (!exceptFor.empty()) ProtectedStorage::Delete(TokenName(exceptFor));
    });
}

}  // namespace

std::string Id() {
    return Preferences::GetString(kIdKey);
}

std::string Token() {
    const std::string id = Id();
    if (!id.empty()) {
        if (auto token = SecretIfThere(TokenName(id))) return std::move(*token);
    }
    return EarlierToken(id);
}

std::string Platform() {
    return Preferences::GetString(kPlatformKey);
}

std::vector<std::string> Platforms() {
    if (!Preferences::HasKey(kPlatformsKey)) {
        const std::string platform = Platform();
        if (platform == "fb" || platform == "google") return {platform};
    }
    std::vector<std::string> platforms;
    for (std::string& platform : Split(Preferences::GetString(kPlatformsKey), ',')) {
        if (!platform.empty() && platform != kGuest) platforms.push_back(std::move(platform));
    }
    return platforms;
}

std::string TokenName(const std::string& id) {
    return fmt::format("{}_{}", kTokenKey, Crypto::Digest(id).substr(0, kNameDigits));
}

void Store(const std::string& id, const std::string& token, const std::string& platform,
           const std::function<void()>& alongside) {
    if (id.empty() || token.empty()) throw std::invalid_argument("A player is stored with an id and a token");
    const std::string previous = Id();
    ProtectedStorage::Set(TokenName(id), token);

    const bool isSaved = Preferences::SaveChecked([&] {
        Preferences::DeleteKey(kTokenKey);
        Preferences::SetString(kIdKey, id);
        Preferences::SetString(kPlatformKey, platform);
        SetPlatforms(Naming(previous == id ? Platforms() : std::vector<std::string>{}, platform));
        if (alongside) alongside();
    });
    // Of the previous player nothing has changed on the disk but, when it is this same player, its token, for the one
    // that the server has just given it.
    if (!isSaved) throw std::runtime_error(fmt::format("The player {} could not be stored", id));
    DeleteEarlierTokens(previous == id ? "" : previous);
}

void SealEarliestToken() {
    const std::string id = Id();
    if (id.empty() || ProtectedStorage::Sealed(TokenName(id)) || ProtectedStorage::Sealed(kTokenKey)) return;
    const std::string token = Preferences::GetString(kTokenKey);
    if (!token.empty()) SealAmongPreferences(id, token);
}

void StorePlatform(const std::string& platform) {
    const std::vector<std::string> platforms = Naming(Platforms(), platform);
    if (Platform() == platform && Platforms() == platforms) return;
    Preferences::SetString(kPlatformKey, platform);
    SetPlatforms(platforms);
    Preferences::Save();
}

void Delete() {
    const std::string id = Id();
    for (const std::string_view key : {kIdKey, kPlatformKey, kPlatformsKey, kTokenKey}) Preferences::DeleteKey(key);
    // The id goes first, since an id left without its token would be taken for a player whose token was lost.
    Preferences::Save();
    DeleteEarlierTokens(id);
}

}  // namespace Tandrel::Account::StoredIdentity
