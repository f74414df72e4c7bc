/*
 * Converts the player's record and the wallet amounts from and to JSON, and refuses a reply that
 * lacks the field which proves what it is.
 */
#include "core/account/User.h"

#include <nlohmann/json.hpp>

#include "engine/io/JsonReader.h"

namespace Tandrel::Account {
namespace {

// Writes an empty text as null and not as "", so User("guest") is sent with null for its _id, pId
// and accessToken.
nlohmann::json TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::json() : nlohmann::json(text);
}

}  // namespace

User::User(std::string loginPlatform, std::string providerId, std::string providerToken)
    : platform(std::move(loginPlatform)), pId(std::move(providerId)), accessToken(std::move(providerToken)) {}

void User::Read(const JsonReader& json) {
    Document::Read(json);
    // Checked before the fields below, so a refused reply leaves them as they were.
    if (_id.empty()) throw JsonError("The reply is not a user");
    json.Field("platform", platform);
    json.Field("pId", pId);
    json.Field("accessToken", accessToken);
    json.Field("gems", gems);
    json.Field("tickets", tickets);
    json.Field("coins", coins);
}

std::string User::ToJson() const {
    return nlohmann::json{{"_id", TextOrNull(_id)}, {"platform", TextOrNull(platform)},
                          {"pId", TextOrNull(pId)}, {"accessToken", TextOrNull(accessToken)},
                          {"gems", gems},           {"tickets", tickets},
                          {"coins", coins}}
        .dump();
}

void WalletAmount::Read(const JsonReader& json) {
    // The optional tells a missing amount from a real 0: {"amount": 0} is read as 0, while {}
    // throws and leaves the old amount.
    std::optional<int> balance;
    json.Field("amount", balance);
    if (!balance) throw JsonError("The reply is not a balance");
    amount = *balance;
}

std::string WalletAmount::ToJson() const {
    return nlohmann::json{{"amount", amount}}.dump();
}

}  // namespace Tandrel::Account
