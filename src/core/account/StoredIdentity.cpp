#include "core/account/StoredIdentity.h"

#include "engine/io/Preferences.h"
#include "engine/io/ProtectedStorage.h"
#include "engine/runtime/Log.h"

namespace Tandrel::Account::StoredIdentity {

std::string Id() {
    return Preferences::GetString(kIdKey);
}

std::string Token() {
    if (auto token = ProtectedStorage::Get(kTokenKey)) return std::move(*token);

    // Earlier versions kept the token among the preferences. It stays there only while it cannot be moved.
    std::string token = Preferences::GetString(kTokenKey);
    if (token.empty()) return token;
    Log::Guarded([&] {
        ProtectedStorage::Set(kTokenKey, token);
        Preferences::DeleteKey(kTokenKey);
    });
    return token;
}

std::string Platform() {
    return Preferences::GetString(kPlatformKey);
}

void Store(const std::string& id, const std::string& token, const std::string& platform) {
    ProtectedStorage::Set(kTokenKey, token);
    Preferences::DeleteKey(kTokenKey);
    Preferences::SetString(kIdKey, id);
    Preferences::SetString(kPlatformKey, platform);
    Preferences::Save();
}

void StorePlatform(const std::string& platform) {
    if (Platform() == platform) return;
    Preferences::SetString(kPlatformKey, platform);
    Preferences::Save();
}

void Delete() {
    Preferences::DeleteKey(kIdKey);
    Preferences::DeleteKey(kPlatformKey);
    Preferences::DeleteKey(kTokenKey);
    ProtectedStorage::Delete(kTokenKey);
}

}  // namespace Tandrel::Account::StoredIdentity
