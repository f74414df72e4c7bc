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

void Store(const std::string& id, const std::string& token) {
    ProtectedStorage::Set(kTokenKey, token);
    Preferences::DeleteKey(kTokenKey);
    Preferences::SetString(kIdKey, id);
    Preferences::Save();
}

void Delete() {
    Preferences::DeleteKey(kIdKey);
    Preferences::DeleteKey(kTokenKey);
    ProtectedStorage::Delete(kTokenKey);
}

}  // namespace Tandrel::Account::StoredIdentity
