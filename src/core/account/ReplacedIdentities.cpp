#include "core/account/ReplacedIdentities.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "core/account/StoredIdentity.h"
#include "core/app/Config.h"
#include "core/app/PreferenceKeys.h"
#include "engine/io/Crypto.h"
#include "engine/io/Preferences.h"
#include "engine/io/ProtectedStorage.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Account::ReplacedIdentities {
namespace {

constexpr std::size_t kNameDigits = 32;
/// A chain of replacements longer than this is taken for a loop.
constexpr int kLongestChain = 64;

std::string RecordName(const std::string& server, const std::string& id) {
    return "replaced/" + Crypto::Digest(server + '\n' + id).substr(0, kNameDigits);
}

std::optional<nlohmann::json> Record(const std::string& name) {
    const auto text = ProtectedStorage::Get(name);
    if (!text) return std::nullopt;
    auto record = nlohmann::json::parse(*text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    return record;
}

bool NamesPlayer(std::string_view purpose, const std::string& id) {
    for (const std::string& word : Split(purpose, '_')) {
        if (word == id) return true;
    }
    return false;
}

/// The payments in doubt whose purpose names the player, by their keys among the preferences.
std::map<std::string, std::string> DoubtsOf(const std::string& id) {
    const std::string prefix = App::Keys::PaymentInDoubt("");
    std::map<std::string, std::string> doubts;
    for (const auto& [key, value] : Preferences::All()) {
        const auto* idempotencyKey = std::get_if<std::string>(&value);
        if (idempotencyKey && key.starts_with(prefix) && NamesPlayer(std::string_view(key).substr(prefix.size()), id)) {
            doubts.emplace(key, *idempotencyKey);
        }
    }
    return doubts;
}

std::string Hex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

nlohmann::json NewRecord(const std::string& id, const std::string& server, const std::string& replacedBy,
                         const std::string& why) {
    // A token that is kept in no secret yet would be lost with the switch, which deletes it from the preferences.
    StoredIdentity::SealEarliestToken();
    const auto sealed = ProtectedStorage::Sealed(StoredIdentity::TokenName(id));
    const auto earlier = sealed ? sealed : ProtectedStorage::Sealed(StoredIdentity::kTokenKey);
    const auto since = std::chrono::duration_cast<std::chrono::seconds>(Clock::Now().time_since_epoch()).count();
    return {{"id", id},
            {"platform", StoredIdentity::Platform()},
            {"server", server},
            {"replacedAt", since},
            {"why", why},
            {"replacedBy", replacedBy},
            // Sealed as they were, under the key of the secrets: a token that could not be read stays as it was found.
            {"sealedToken", earlier ? nlohmann::json(Hex(*earlier)) : nlohmann::json()},
            {"paymentsInDoubt", nlohmann::json::object()}};
}

}  // namespace

std::vector<std::string> SetAside(const std::string& replacedBy, const std::string& why) {
    const std::string id = StoredIdentity::Id();
    if (id.empty() || id == replacedBy) return {};
    const std::string server = App::Config::ServerUrl();
    const std::string name = RecordName(server, id);
    const bool isThere = ProtectedStorage::Sealed(name).has_value();
    auto record = isThere ? Record(name) : NewRecord(id, server, replacedBy, why);
    // A record that can no longer be read is kept as it is, and the payments stay where they are.
    if (!record) return {};

    std::vector<std::string> keys;
    for (const auto& [key, idempotencyKey] : DoubtsOf(id)) {
        (*record)["paymentsInDoubt"][key] = idempotencyKey;
        keys.push_back(key);
    }
    // A record is there already only when the switch to the last replacement never happened, as when the run ended
    // first: what is owed goes to the replacement that is stored now.
    const bool isNewSuccessor = (*record)["replacedBy"] != replacedBy;
    (*record)["replacedBy"] = replacedBy;
    if (isThere && keys.empty() && !isNewSuccessor) return {};
    ProtectedStorage::Set(name, record->dump());
    Log::Warning("The player {} of {} is set aside for {}, who takes its place: {}", id, server, replacedBy, why);
    for (const std::string& key : keys) Log::Warning("The payment {} is set aside with the player {}", key, id);
    return keys;
}

std::string Successor(std::string id) {
    const std::string server = App::Config::ServerUrl();
    for (int step = 0; step < kLongestChain; ++step) {
        const auto record = Record(RecordName(server, id));
        if (!record || !(*record)["replacedBy"].is_string()) break;
        id = (*record)["replacedBy"].get<std::string>();
    }
    return id;
}

}  // namespace Tandrel::Account::ReplacedIdentities
